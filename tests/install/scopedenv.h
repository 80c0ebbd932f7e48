/*
 * Each set or unset first saves the variable's earlier state. The destructor replays the saves
 * newest first, so a variable changed twice ends at the value it had before the first change.
 */
#pragma once
// Sets environment variables for one test and puts the previous values back afterwards.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtGlobal>

class ScopedEnv {
public:
    ScopedEnv() = default;
    // Copying is deleted, so one list of saves can never be restored twice.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name.constData(), it->value);
            else
                qunsetenv(it->name.constData());
        }
    }
    void set(const char* name, const QByteArray& value) {
        save(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        save(name);
        qunsetenv(name);
    }

private:
    struct Saved {
        QByteArray name;
        bool wasSet;
        QByteArray value;
    };
    void save(const char* name) { saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)}); }
    QList<Saved> saved_;
};

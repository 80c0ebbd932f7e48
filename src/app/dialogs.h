#pragma once
// Message boxes, questions, input boxes and file choosers go through this one interface:
// the program uses Qt dialogs, tests answer from a script and read what was asked.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace app {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString& text) = 0;
    virtual bool question(const QString& text, const QString& title = {}) = 0;  // yes / no
    virtual std::optional<QString> input(const QString& title, const QString& prompt, bool masked = false) = 0;
    virtual std::optional<QString> openFile(const QString& title, const QString& filterName,
                                            const QString& pattern) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title) = 0;
};

// Answers from a script, in order; records every question asked.
class ScriptedDialogs : public Dialogs {
public:
    struct Asked {
        QString kind;   // "message", "question", "input", "openFile", "chooseFolder"
        QString title;
        QString text;
        bool masked = false;
    };
    void message(const QString& text) override;
    bool question(const QString& text, const QString& title) override;
    std::optional<QString> input(const QString& title, const QString& prompt, bool masked) override;
    std::optional<QString> openFile(const QString& title, const QString& filterName, const QString& pattern) override;
    std::optional<QString> chooseFolder(const QString& title) override;

    std::deque<bool> yesNo;                        // answers to questions; "no" when empty
    std::deque<std::optional<QString>> answers;    // answers to inputs and choosers; cancel when empty
    std::vector<Asked> asked;
    QStringList messages() const;                  // the texts of the message boxes shown
};

} // namespace app

#pragma once
#include "shell/dialogs.h"
#include <QStringList>
#include <deque>
#include <vector>

namespace testsupport {

// Answers from a script, in order; records every question asked.
class ScriptedDialogs : public shell::Dialogs {
public:
    struct Asked {
        QString kind;   // "message", "question", "input", "openFile", "chooseFolder", "saveFile"
        QString title;
        QString text;
        bool masked = false;
    };
    void message(const QString& text) override;
    bool question(const QString& text, const QString& title) override;
    std::optional<QString> input(const QString& title, const QString& prompt, bool masked) override;
    std::optional<QString> openFile(const QString& title, const QString& filterName, const QString& pattern) override;
    std::optional<QString> chooseFolder(const QString& title) override;
    std::optional<QString> saveFile(const QString& title, const QString& filterName, const QString& pattern) override;

    std::deque<bool> yesNo;                        // answers to questions; "no" when empty
    std::deque<std::optional<QString>> answers;    // answers to inputs and choosers; cancel when empty
    std::vector<Asked> asked;
    QStringList messages() const;                  // the texts of the message boxes shown
};

} // namespace testsupport

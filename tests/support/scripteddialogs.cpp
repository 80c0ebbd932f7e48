/*
 * Stands in for the user's dialogs: each call is appended to asked with its kind, title and text,
 * and its answer is taken from the front of the yesNo or answers queue.
 */
#include "scripteddialogs.h"

namespace testsupport {

void ScriptedDialogs::message(const QString& text) { asked.push_back({"message", {}, text}); }

bool ScriptedDialogs::question(const QString& text, const QString& title) {
    asked.push_back({"question", title, text});
    // An exhausted script answers no, so a test that does not script a question takes the refusing
    // path.
    if (yesNo.empty()) return false;
    bool a = yesNo.front();
    yesNo.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::input(const QString& title, const QString& prompt, bool masked) {
    asked.push_back({"input", title, prompt, masked});
    // input, openFile, chooseFolder and saveFile all pop the one answers queue, so a script lists
    // their answers in the order the calls happen, whatever their kind; a nullopt entry cancels
    // just that call.
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::openFile(const QString& title, const QString& filterName,
                                                 const QString& pattern) {
    // The filter is recorded as it would be displayed, name then pattern in parentheses.
    asked.push_back({"openFile", title, filterName + " (" + pattern + ")"});
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString& title) {
    asked.push_back({"chooseFolder", title, {}});
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::saveFile(const QString& title, const QString& filterName,
                                                 const QString& pattern) {
    asked.push_back({"saveFile", title, filterName + " (" + pattern + ")"});
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
}

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const auto& a : asked)
        if (a.kind == "message") out << a.text;
    return out;
}

} // namespace testsupport

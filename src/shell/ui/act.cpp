/*
 * Implements the non-template helpers of a writing act: the failure text, a step run with engine
 * failures caught, logged and told, a print that runs after recording, and a void recording
 * wrapped as a bool act.
 */
#include "shell/ui/act.h"

namespace shell {

QString notDoneText(const QString& head, const QString& error, const QString& stays) {
    // A step without a head of its own (a window that names no printing failure) tells the error alone.
    QString text = head.isEmpty() ? error : head + ": " + error;
    if (!stays.isEmpty()) text += "\nNada foi gravado: " + stays;
    return text;
}

bool attemptStep(Desk& desk, QObject* sender, const QString& head, const QString& stays,
                 const std::function<void()>& settle, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const data::DbError& e) {
        if (settle) settle();
        desk.Trataerros(sender, e.message());
        desk.dialogs.message(notDoneText(head, e.message(), stays));
        return false;
    }
}

QString printAfterRecording(Desk& desk, QObject* sender, const std::function<void()>& print) {
    try {
        print();
        return {};
    } catch (const data::DbError& e) {
        desk.Trataerros(sender, e.message());
        return e.message();
    }
}

bool recordAct(Desk& desk, QObject* sender, const QString& notRecorded, const QString& stays,
               const std::function<void()>& record) {
    return runAct<bool>(desk, sender, {.notRecorded = notRecorded, .stays = stays, .record = [&] {
                                           record();
                                           return true;
                                       }});
}

} // namespace shell

#pragma once
// One writing act of a window, run in the same steps by every window that writes:
//
//   check    a rule's check before anything is printed or recorded, refused like the recording
//   print    the paper that goes first, when the act prints before it records
//   record   the rule, inside its own unit of work; it returns the rule's outcome
//   refusal  the outcome that recorded nothing, told with its text
//   done     what follows a recorded act (refreshing, the notice, closing the window)
//
// An engine failure while printing or recording ends the act with nothing recorded: it is logged
// through the desk's error handler and told as "<what> NÃO FOI GRAVADA: <error>\nNada foi gravado:
// <what stays>". The window gives its own texts. The waiting panel or gauge a window shows meanwhile
// is put away by `settle` on every way out except the recorded one, which puts it away itself.
#include "data/dberror.h"
#include "shell/desk.h"
#include <QString>
#include <functional>

class QObject;

namespace shell {

template <class Outcome>
struct Act {
    // "A VENDA NÃO FOI GRAVADA": the head of the text of a recording that failed. Without it an
    // engine failure of the recording is not caught here and reaches the handler's guard (logged).
    QString notRecorded;
    // "a venda continua aberta.": what stays as it was, told after "Nada foi gravado: " (no line
    // when empty).
    QString stays;
    // "A VENDA NÃO FOI IMPRESSA": the head of the text of a print-first that failed.
    QString notPrinted;
    // Puts away the waiting panel or gauge.
    std::function<void()> settle;
    // A refusal found before anything is printed or recorded: an outcome told like the recording's.
    std::function<Outcome()> check;
    // Prints first when the act is printed: true when the paper went or was not asked for; false
    // when it did not go and the window told why. An engine failure is told with notPrinted.
    std::function<bool()> print;
    std::function<Outcome()> record;
    // The text of an outcome that recorded nothing; empty for a recorded one.
    std::function<QString(const Outcome&)> refusal;
    // Steps of a refusal, before and after its text is shown (refreshing the register, closing).
    std::function<void(const Outcome&)> beforeRefusal;
    std::function<void(const Outcome&)> afterRefusal;
    std::function<void(const Outcome&)> done;
};

// "<head>: <error>", and "\nNada foi gravado: <stays>" when something stays.
QString notDoneText(const QString& head, const QString& error, const QString& stays);

// Runs step; an engine failure is settled, logged and told with head and stays, and gives false.
bool attemptStep(Desk& desk, QObject* sender, const QString& head, const QString& stays,
                 const std::function<void()>& settle, const std::function<void()>& step);

// Prints after a recorded act: the error text when the paper did not go (logged), empty when it went.
QString printAfterRecording(Desk& desk, QObject* sender, const std::function<void()>& print);

// Runs the act's steps in turn; true when it was recorded (and its done step ran).
template <class Outcome>
bool runAct(Desk& desk, QObject* sender, const Act<Outcome>& act) {
    const auto settle = [&] {
        if (act.settle) act.settle();
    };
    const auto refused = [&](const Outcome& outcome) {
        const QString refusal = act.refusal ? act.refusal(outcome) : QString();
        if (refusal.isEmpty()) return false;
        settle();
        if (act.beforeRefusal) act.beforeRefusal(outcome);
        desk.dialogs.message(refusal);
        if (act.afterRefusal) act.afterRefusal(outcome);
        return true;
    };
    if (act.check && refused(act.check())) return false;
    if (act.print) {
        bool printed = false;
        if (!attemptStep(desk, sender, act.notPrinted, act.stays, settle, [&] { printed = act.print(); }))
            return false;
        if (!printed) {
            settle();
            return false;
        }
    }
    Outcome outcome{};
    if (act.notRecorded.isEmpty()) {
        outcome = act.record();
    } else if (!attemptStep(desk, sender, act.notRecorded, act.stays, settle, [&] { outcome = act.record(); })) {
        return false;
    }
    if (refused(outcome)) return false;
    if (act.done) act.done(outcome);
    return true;
}

// An act whose rule refuses nothing (a register's store or delete): `record` runs as runAct runs a
// recording, an engine failure told with `notRecorded` and `stays`. True when it was recorded.
bool recordAct(Desk& desk, QObject* sender, const QString& notRecorded, const QString& stays,
               const std::function<void()>& record);

} // namespace shell

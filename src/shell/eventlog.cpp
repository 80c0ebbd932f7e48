/*
 * Adds one dated and timed row to the error table for each event, and recognises an invalid-date
 * message by a substring test that ignores letter case.
 */
#include "shell/eventlog.h"
#include "data/reader.h"
#include "data/textformat.h"

namespace shell {

void logEvent(data::Handles& h, const QDateTime& now, const QString& message) { logEvent(h.Tb_erros, now, message); }

void logEvent(data::Table& t, const QDateTime& now, const QString& message) {
    data::HandleScope keep(t);
    // The handle is opened with an empty filter before the insert, so the new row is added on an
    // open handle.
    data::openOn(t, data::Filter());
    t.insert();
    t.setText("data", data::dateText(now.date()));
    t.setText("hora", data::timeText(now.time()));
    // The database key never goes into the log, whatever message carried it.
    t.setText("evento", t.database().withoutKey(message).toUpper());
    t.post();
}

bool isInvalidDateMessage(const QString& message) {
    return message.toUpper().contains(QStringLiteral("IS NOT A VALID DATE").toUpper());
}

} // namespace shell

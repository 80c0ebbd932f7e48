#include "shell/eventlog.h"
#include "data/reader.h"
#include "data/textformat.h"

namespace shell {

void logEvent(data::Handles& h, const QDateTime& now, const QString& message) {
    data::Table& t = h.Tb_erros;
    data::HandleScope keep(t);
    data::openOn(t, data::Filter());
    t.insert();
    t.setText("data", data::dateText(now.date()));
    t.setText("hora", data::timeText(now.time()));
    t.setText("evento", message.toUpper());
    t.post();
}

bool isInvalidDateMessage(const QString& message) {
    return message.toUpper().contains(QStringLiteral("IS NOT A VALID DATE").toUpper());
}

} // namespace shell

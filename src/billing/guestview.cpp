/*
 * Builds the guest screen's text: the clock line from the week-day name, date and time, and the
 * account lines only when an account is open.
 */
#include "billing/guestview.h"
#include "billing/calendar.h"
#include "data/textformat.h"

namespace billing {

QString guestClockLine(const QDateTime& now) {
    return weekDayName(now.date()) + " " + data::dateText(now.date()) + " " + data::timeText(now.time());
}

QStringList guestAccountLines(const GuestView& v, const QDateTime& now) {
    if (!v.account) return {};
    // The exit is read from now, not from the view, so each refresh shows the current time.
    return {"FECHAMENTO DE CONTA",
            "QUARTO: " + v.quarto,
            "HORA DE ENTRADA: " + v.entrada,
            "HORA DE SAIDA: " + data::dateText(now.date()) + " - " + data::timeText(now.time()),
            "VALOR QUARTO: " + v.valor.report(),
            "VALOR CONSUMO: " + v.consumo.report(),
            "VALOR TOTAL: " + v.total.report()};
}

} // namespace billing

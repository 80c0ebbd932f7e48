/*
 * Turns a date's weekday and a month number into fixed Portuguese names.
 */
#include "billing/calendar.h"

namespace billing {

QString weekDayName(const QDate& d) {
    static const char* names[] = {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the minus one.
    return names[d.dayOfWeek() - 1];
}

QString monthName(int month) {
    static const char* names[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    // Months outside 1 to 12 give an empty string.
    if (month < 1 || month > 12) return {};
    // fromUtf8 keeps the cedilla of "março".
    return QString::fromUtf8(names[month - 1]);
}

} // namespace billing

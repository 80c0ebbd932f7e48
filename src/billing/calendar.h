#pragma once
#include <QDate>
#include <QString>

namespace billing {

// "DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO": the tariff keys.
QString weekDayName(const QDate& d);
// Full Brazilian month name in lower case: "janeiro" ... "março" ... "dezembro".
QString monthName(int month);

} // namespace billing

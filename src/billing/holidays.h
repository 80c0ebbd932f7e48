#pragma once
// The holidays of the house: "feriados" rows by day ("05") and month name ("março").
#include "data/handles.h"
#include <QDate>
#include <QString>

namespace billing {

// The description of the first holiday on this day and month, "" when it is an ordinary day.
// The holidays handle is left closed with its filter off.
QString holidayOn(data::Handles& h, const QDate& day);

} // namespace billing

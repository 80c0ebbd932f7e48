#pragma once
// The tariff: one "config_valores" row per room type and day ("DOMINGO" .. "SABADO", or
// "FERIADOS"), and the tolerance in "config"."trolerancia".
#include "billing/charge.h"
#include "data/handles.h"
#include <QString>

namespace billing {

inline const QString FERIADOS = QStringLiteral("FERIADOS");

// The row of the room type for the day: "FERIADOS" on a holiday, else the week-day name; the
// first such row in table order. No row: every price 0. The handle is left open and filtered on
// the row, as the account window shows it.
TariffPrices lookupTariff(data::Handles& h, const QString& tipo, const QString& weekDay, bool holiday);

// The tolerance in whole minutes (the stored amount rounded; empty reads 0).
int readTolerance(data::Handles& h);
void storeTolerance(data::Handles& h, int minutes);

} // namespace billing

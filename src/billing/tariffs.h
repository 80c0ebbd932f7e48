#pragma once
// The tariff: one "config_valores" row per room type and day ("DOMINGO" .. "SABADO", or
// "FERIADOS"), and the tolerance in "config"."trolerancia".
#include "billing/charge.h"
#include "data/handles.h"
#include "shell/gridmodel.h"
#include <QStringList>
#include <QString>

namespace billing {

inline const QString FERIADOS = QStringLiteral("FERIADOS");

// The row of the room type for the day: "FERIADOS" on a holiday, else the week-day name; the
// first such row in table order. No row: every price 0. The tariff handle is put back as it was
// (the tariff window may be listing a type).
TariffPrices lookupTariff(data::Handles& h, const QString& tipo, const QString& weekDay, bool holiday);

// The tolerance in whole minutes (the stored amount rounded; empty reads 0).
int readTolerance(data::Handles& h);
void storeTolerance(data::Handles& h, int minutes);

// The days a type has a row for, in the order new rows are made: the week days, then holidays.
QStringList tariffDays();
// The room type names, in table order.
QStringList roomTypes(data::Handles& h);

// The tariff grid: "Tipo", "Dia/Semana", "2 h", "30 MIN", "Diaria", "Pernoite", all edited in place.
std::vector<shell::GridModel::Column> tariffColumns();
// The rows of a type, in table order; the handle is left filtered on the type, as the grid shows it.
int listTariffs(data::Handles& h, const QString& tipo, shell::GridModel& grid);
// One field of one row, as typed. A price must be an amount from 0,00 to 999.999,99 (or nothing,
// which reads as 0); anything else is refused with the text to show, and what was stored stays.
// Returns that text, empty when stored.
QString storeTariffField(data::Handles& h, qint64 rowid, const QString& field, const QString& text);
// "Limpar": every row of the type.
void clearTariffs(data::Handles& h, const QString& tipo);
// The days of tariffDays() the type has no row for (a row counts only under the exact day name the
// lookup searches), in that order.
QStringList missingTariffDays(data::Handles& h, const QString& tipo);
// The rows the type is missing, every price 0, so that their prices can be typed; the rows it has
// are left alone. Decided inside the act. Returns the number of rows made.
int createTariffRows(data::Handles& h, const QString& tipo);

// Extra values ("Valoresextras") attached to rooms ("Valoresextrasitens"); no total includes them.
// Attaches the extra `extraRowid` to the room named `quarto`: its description, value and kind.
void attachExtra(data::Handles& h, qint64 extraRowid, const QString& quarto);
// Removes the attached extra `itemRowid`; false (nothing removed) when there is none.
bool removeExtra(data::Handles& h, qint64 itemRowid);

} // namespace billing

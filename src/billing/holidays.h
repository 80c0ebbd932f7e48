#pragma once
// The holidays of the house: "feriados" rows by day ("05") and month name ("março").
#include "data/handles.h"
#include "shell/gridmodel.h"
#include <QDate>
#include <QString>

namespace billing {

// The description of the first holiday on this day and month, "" when it is an ordinary day.
// The holidays handle is put back as it was.
QString holidayOn(data::Handles& h, const QDate& day);

// The month names the holiday window offers and stores, lower case ("janeiro" .. "dezembro"):
// the query offers the same words, so that it finds what was stored.
QStringList monthNames();
// The day numbers offered: "01" .. "32".
QStringList dayNumbers();

// The holiday grid's columns: "Dia", "Mês", "Descrição".
std::vector<shell::GridModel::Column> holidayColumns();
// The holidays of a day and month ("Consultar"), or all of them; the handle is put back as it
// was.
void listHolidays(data::Handles& h, shell::GridModel& grid, const QString& dia = {}, const QString& mes = {},
                  bool all = true);
// "Confirmar": one holiday as entered (nothing is validated, as the register always allowed).
void addHoliday(data::Handles& h, const QString& dia, const QString& mes, const QString& descicao);
void deleteHoliday(data::Handles& h, qint64 rowid);

} // namespace billing

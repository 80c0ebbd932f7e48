/*
 * Reads and edits the holiday table: a lookup by day and month name, the window's choice lists and
 * grid columns, a listing into a grid, and adding and deleting rows. The listing and the adding
 * hold the shared holidays handle in a HandleScope, and adding runs in its own unit of work.
 */
#include "billing/holidays.h"
#include "billing/calendar.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"

namespace billing {

QString holidayOn(data::Handles& h, const QDate& today) {
    // The day is the first two characters of the date text, so the lookup matches the two-digit
    // "dia" the window stores, such as "05".
    const QString day = data::dateText(today).left(2);
    const QString month = monthName(today.month());
    return data::readOne(h.Tbferiados, data::Filter().eq("dia", day).eq("mes", month), [&](const data::Table& f) {
               // The row is checked again against day and month; a mismatch, like no row at all,
               // gives an empty text.
               return f.text("dia") == day && f.text("mes") == month ? f.text("descicao") : QString();
           }).value_or(QString());
}

QStringList monthNames() {
    QStringList out;
    for (int m = 1; m <= 12; ++m) out << monthName(m);
    return out;
}

QStringList dayNumbers() {
    QStringList out;
    // Numbers are padded to two digits, so 5 becomes "05", the form holidayOn looks for.
    for (int d = 1; d <= 32; ++d) out << QString::number(d).rightJustified(2, '0');
    return out;
}

std::vector<shell::GridModel::Column> holidayColumns() {
    return {{"dia", "Dia"}, {"mes", "Mês"}, {"descicao", "Descrição"}};
}

void listHolidays(data::Handles& h, shell::GridModel& grid, const QString& dia, const QString& mes, bool all) {
    data::Table& f = h.Tbferiados;
    data::HandleScope keep(f);
    // With all set the filter is empty and every row is listed; otherwise only the given day and
    // month.
    data::openOn(f, all ? data::Filter() : data::Filter().eq("dia", dia).eq("mes", mes));
    grid.load(f);
}

void addHoliday(data::Handles& h, const QString& dia, const QString& mes, const QString& descicao) {
    data::Table& f = h.Tbferiados;
    data::UnitOfWork work(f.database());
    data::HandleScope keep(f);
    data::openOn(f, data::Filter());
    f.insert();
    f.setText("dia", dia);
    f.setText("mes", mes);
    f.setText("descicao", descicao);
    f.post();
    work.commit();
}

void deleteHoliday(data::Handles& h, qint64 rowid) { data::removeRow(h.Tbferiados, rowid); }

} // namespace billing

#pragma once
// Sums the engine computes over the rows of a filter: one statement, no row read into the desk.
// Money is summed in whole cents, so an engine sum equals the desk's own sum of the same rows
// to the cent.
#include "data/money.h"
#include "data/table.h"
#include <QString>
#include <vector>

namespace data {

// Rows whose `field` holds `value` are money out: each counts minus its absolute amount, whatever
// sign it was stored with. An empty field name: every row counts as stored.
struct MoneyOut {
    QString field;
    QString value;
};

struct MoneyGroup {
    QString key;        // the group's value of the grouping field ("" without one)
    Money total;
    qint64 rows = 0;
};

// The money of `amountField` over the rows of `f` on the table of `t`, per value of `groupField`
// in the order each value was first stored (an empty name: one group of every row, also when no
// row matches). A NULL amount counts as zero. A date key is given as the handle reads it
// ("05/03/2026"). With `groupChars` the groups are those of the first characters of the value
// (2 of a time "10:15:00": its hour "10").
std::vector<MoneyGroup> sumMoney(const Table& t, const Filter& f, const QString& amountField, const MoneyOut& out,
                                 const QString& groupField = {}, int groupChars = 0);

struct QuantityGroup {
    QString key;        // the group's value of the grouping field
    qint64 quantity = 0;
    QString last;       // `lastField` of the group's last stored row
};

// The whole numbers of `quantityField` over the rows of `f`, per value of `groupField`, in the
// order each value was first stored.
std::vector<QuantityGroup> sumQuantities(const Table& t, const Filter& f, const QString& quantityField,
                                         const QString& groupField, const QString& lastField);

} // namespace data

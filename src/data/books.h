#pragma once
// What the check of a house's books reads at once over the whole cash book: a few sums the engine
// computes in one pass each, so that a cash book of a million rows is checked in about a second.
// The check itself (which sums must agree, and what it tells the owner) is cash::checkBooks.
#include "data/database.h"
#include "data/money.h"
#include <QString>
#include <vector>

namespace data {

// One read transaction for as long as it lives (Database::beginRead): every read made meanwhile
// sees the house at the same moment, and nothing can be written through the connection.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
};

// The cash book rows of one shift ("documento") and one entry kind ("tipoentrada") whose "Total"
// is of one sign: every row of such a group counts in the drawer the same way, so the drawer rule
// applied to the group's sum gives the sum of the rule applied to each row.
struct ShiftKindSum {
    QString documento;
    QString tipoentrada;
    bool negative = false;      // "Total" below zero
    Money total;                // the stored "Total", summed in whole cents
    qint64 rows = 0;
    QString latest;             // the latest "DATA" and "HORA" of the group, "yyyy-MM-dd hh:mm:ss"
    // The group's opening float rows: kind and description both `openingText`.
    qint64 openings = 0;
    QString openingAt;          // the earliest of them, "yyyy-MM-dd hh:mm:ss"
    Money openingTotal;         // their "Total" summed
};
// Every group of the cash book, in one pass. `openingText` is the opening float row's kind and
// description ("ENTRADA DE CAIXA").
std::vector<ShiftKindSum> cashSumsByShiftAndKind(Database& db, const QString& openingText);

// The rows of a stay code among the time rows (kind `horas`) and the prepaid rows (`prepaidKinds`).
struct StayCodeRows {
    QString codigo;
    qint64 timeRows = 0;        // kind `horas`
    qint64 openTimeRows = 0;    // ... with "pago" `open`
    qint64 paidTimeRows = 0;    // ... with "pago" `paid`
    qint64 prepaidRows = 0;     // of `prepaidKinds`
    qint64 negativePrepaid = 0; // ... whose "Total" is below zero
};
// In one pass, every stay code whose rows are other than one paid time row and sound prepaid rows:
// the codes of open stays (an open time row), and those with no time row, several, or a prepaid
// row below zero. A stay closed as it should be is not listed.
std::vector<StayCodeRows> unusualStayCodes(Database& db, const QString& horas, const QString& open,
                                           const QString& paid, const std::vector<QString>& prepaidKinds);

} // namespace data

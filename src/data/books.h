#pragma once
// What the check of a house's books reads at once over the whole cash book: a few sums the engine
// computes in one pass each, so that a cash book of a million rows is checked in about a second.
// The check itself (which sums must agree, and what it tells the owner) is cash::checkBooks.
#include "data/database.h"
#include "data/money.h"
#include <QString>
#include <map>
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

// The texts of the cash book the sums below tell apart (cash/cashbook.h has them).
struct CashBookWords {
    QString opening;                    // kind and description of an opening float row
    QString horas;                      // a stay's time row
    std::vector<QString> unpaid;        // the stored forms of "pago" read as unpaid (every other is paid)
    std::vector<QString> prepaid;       // the prepaid time kinds
    QString consumo;                    // a product line
    QString advance;                    // a reservation's advance
};

// The cash book rows of one shift ("documento"), one entry kind ("tipoentrada") and one paid
// meaning whose "Total" is of one sign: every row of such a group counts in the drawer the same way, so the drawer rule
// applied to the group's sum gives the sum of the rule applied to each row.
struct ShiftKindSum {
    QString documento;
    QString tipoentrada;
    bool negative = false;      // "Total" below zero
    bool unpaid = false;        // "pago" one of the unpaid forms: money owed, not in the drawer
    Money total;                // the stored "Total", summed in whole cents
    qint64 rows = 0;
    QString latest;             // the latest "DATA" and "HORA" of the group, "yyyy-MM-dd hh:mm:ss"
    // The group's opening float rows: kind and description both the opening text.
    qint64 openings = 0;
    QString openingAt;          // the earliest of them, "yyyy-MM-dd hh:mm:ss"
    Money openingTotal;         // their "Total" summed
};

// The time rows and the prepaid rows of one stay code.
struct StayCodeRows {
    QString codigo;
    qint64 timeRows = 0;        // kind `horas`
    qint64 openTimeRows = 0;    // ... unpaid
    qint64 paidTimeRows = 0;    // ... paid
    qint64 prepaidRows = 0;     // of the prepaid kinds
    qint64 negativePrepaid = 0; // ... whose "Total" is below zero
};

struct CashBookSums {
    std::vector<ShiftKindSum> shifts;          // every group of the cash book
    // Every stay code whose rows are other than one paid time row and sound prepaid rows: the
    // codes of open stays (an open time row), and those with no time row, several, or a prepaid
    // row below zero. A stay closed as it should be is not listed.
    std::vector<StayCodeRows> unusualCodes;
    std::map<QString, qint64> unitsSold;       // "quantidade" of the product lines, by "Descriminacao"
    std::vector<qint64> advanceRows;           // rowids of the advance rows
    std::vector<qint64> prepaidRows;           // rowids of the rows of the prepaid kinds
};

// The sums of the whole cash book. On the file, one pass over its rows in the order stored (each
// page of an encrypted file is read and decrypted once); on the server, the server adds them up.
CashBookSums sumCashBook(Database& db, const CashBookWords& words);

} // namespace data

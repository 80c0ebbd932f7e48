#pragma once
// The check of a house's books ("lumivarte-dados conferir"): reads the whole house in one read
// transaction, writes nothing, and lists every place where the books do not hold:
//   - a closed shift's recorded total ("valorsaida") is the sum of its rows by the drawer rule
//     (drawerAmount, the opening float row included), and nothing carries its number with a moment
//     after its closing (beyond the longest wait for the write lock: the closing records the moment
//     it was confirmed); a shift number is opened once and closed at most once;
//   - a stay code names one stay: one time row ("HORAS"), paid at most once; an occupied room has
//     exactly one open time row;
//   - no consumption item is left under a stay already closed;
//   - the stock of each product is its start less the units sold plus the units entered, where the
//     start is known; otherwise the check says it is not known;
//   - prepaid time rows belong to a stay's one time row and are never below zero, and a closed
//     stay's prepaid rows and time row add up as the closing writes them (checkStayTimeRows);
//   - a reservation's advance is booked once, never below zero, goes to one stay at most, and
//     what is given back of it never exceeds it.
// Each check is one small function over what the passes read; the findings name the rows.
#include "data/money.h"
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace data {
class Database;
}

namespace cash {

struct Finding {
    QString check;       // the check that failed, e.g. "fechamento do caixa"
    QString text;        // what is wrong, in words for the owner
    QStringList rows;    // the rows that show it ("CAIXA 12: ...")
};

struct BookCheckOptions {
    // Units of each product (by its code) when the house's books began, where the caller knows
    // them: the stock of those products is checked to the unit.
    std::map<QString, qint64> stockAtStart;
};

struct BookCheck {
    std::vector<Finding> findings;   // what is broken; empty when the books hold
    QStringList notes;               // what the rows alone cannot tell (not a fault)
    bool sound() const { return findings.empty(); }
};

// Checks the house open on `db` (a file or a server) in one read transaction; the connection must
// have no act in progress. DbError when the house cannot be read.
BookCheck checkBooks(data::Database& db, const BookCheckOptions& options = {});

// The time rows of one closed stay (every cash book row whose "CODIGO" is the stay code), as the
// books hold them, and whether they add up as the closing writes them (see recordTime in
// billing/closing.cpp): the stay's final time charge F is
//     F = the paid "TEMPO ADCIONADO" rows' "Total" + the "HORAS" row's "Total" + its "desconto",
// for "Total" of the time row holds the closing's time part less the discount.
struct StayBookRow {
    QString tipoentrada, pago;
    data::Money valor, total, desconto;
};
struct StayTimeBooks {
    bool consistent = false;
    data::Money prepaid;       // the paid "TEMPO ADCIONADO" rows
    data::Money timePart;      // the closing's time part: "HORAS" "Total" + "desconto"
    data::Money finalCharge;   // prepaid + timePart
    QString problem;           // what does not add up; empty when consistent
};
// Consistent when the stay has exactly one time row and it is paid; every prepaid row is paid, not
// negative, and holds its price in both "valor" and "Total" with no discount; every unpaid
// prepaid row ("TEMPO PÓS") holds 0; the time row's discount and time part are not negative and
// its "valor" (the grand total) is not below its "Total" nor below 0 (the difference is the
// consumption). Rows of other kinds are not looked at.
StayTimeBooks checkStayTimeRows(const std::vector<StayBookRow>& rows);

// The findings and notes as the tool prints them, ending with one line that says whether the
// books hold.
QString bookCheckText(const BookCheck& check);

} // namespace cash

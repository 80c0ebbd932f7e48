#pragma once
// Closing the register at the end of a shift: the shift's figures added up from its cash book
// rows (rooms, products, other entries and exits, discounts, the overall total, stays per room
// and products sold), the difference with the counted cash, and the closing itself, which marks
// the register "Fechado" and writes the closing record "doccaixa" as one act.
//
// The lists of stays per room and products sold are computed by each desk for itself, in memory:
// two desks calculating at the same moment never see each other's figures.
#include "cash/shift.h"
#include "data/money.h"
#include "print/report.h"
#include "shell/gridmodel.h"
#include <QColor>
#include <QDateTime>
#include <QString>
#include <vector>

namespace data {
class Table;
struct Handles;
}

namespace cash {


struct RoomStays {
    QString nome;
    int numero = 0;              // stays of the shift in that room
    bool operator==(const RoomStays&) const = default;
};
struct ProductSold {
    QString nome;
    qint64 numero = 0;           // units sold
    data::Money valor;           // the unit price of the first row seen
    data::Money total;           // units times the price of the last row seen
    bool operator==(const ProductSold&) const = default;
};

// The shift's figures. Every paid row is counted once, by its meaning (drawerAmount in cashbook.h),
// in exactly one of the first five figures, so that
//     abertura + quartos + produtos + entradas + saidas == total
// holds for every shift: the drawer reconciles to the cent. Unpaid rows (paidMeaning) are money
// owed: in `naoPago` only.
struct ShiftFigures {
    data::Money abertura;        // the opening float row ("ENTRADA DE CAIXA" described "ENTRADA DE CAIXA")
    data::Money quartos;         // room time: the time rows ("HORAS") and prepaid time ("TEMPO ADCIONADO", "TEMPO PÓS")
    data::Money produtos;        // the product rows ("CONSUMO")
    data::Money entradas;        // other money in: the entries of values ("ENTRADA "), the advances of
                                 // reservations ("ADIANTAMENTO"), and a row of any kind the program does not write
    data::Money saidas;          // money out, negative: the exits of values ("SAIDA ") and the withdrawals ("SAIDA <reason>")
    data::Money descontos;       // "desconto" of every row
    data::Money total;           // every paid row by its meaning: what the drawer should hold
    data::Money naoPago;         // the unpaid rows: owed, not in the drawer
    std::vector<RoomStays> rooms;        // in the order first seen
    std::vector<ProductSold> products;   // in the order first seen
    bool operator==(const ShiftFigures&) const = default;
};

// Adds up the rows of the shift `documento` in one reading. When `rows` is given it is loaded with
// those rows, as the closing window lists them. The cash book handle is left with its filter off.
ShiftFigures shiftFigures(data::Handles& h, const QString& documento, shell::GridModel* rows = nullptr);

// The columns of the shift's movement list, and the colour of a row by its entry kind.
std::vector<shell::GridModel::Column> movementColumns();
QColor movementColour(const QString& tipoentrada);

// Total minus counted: a shortage in the drawer is positive.
inline data::Money difference(data::Money total, data::Money counted) { return total - counted; }

// Everything a confirmed closing records, as the operator saw it.
struct ShiftClosing {
    ShiftOpening opening;
    ShiftFigures figures;        // the figures the operator saw and confirms
    data::Money counted;         // "VALOR DO CAIXA"
    QString obs;
    QString operador;            // who closes
    QDateTime now;
};

enum class ShiftClosingOutcome {
    Closed,
    NotCurrent,                  // the shift is no longer the open one (closed on another desk): nothing written
    FiguresChanged,              // the shift's rows no longer add up to the figures the operator saw (another
                                 // desk wrote to the shift since): nothing written; the operator must see the
                                 // new figures and confirm again
};

// Cash counted outside 0,00..999.999,99 is refused with DbError (its message tells the bounds)
// before anything is read. Then one unit of work: refuses unless the shift is still the open one; adds up the shift's rows again
// inside the act and refuses unless they give exactly the figures the operator saw (c.figures);
// then marks the register "Fechado" and appends the closing record. So what is recorded is both
// what the shift's rows say and what the operator confirmed. When `current` is given it receives
// the figures the rows add up to inside the act (for Closed and FiguresChanged; for NotCurrent it
// is left as it was).
ShiftClosingOutcome closeShift(data::Handles& h, const ShiftClosing& c, ShiftFigures* current = nullptr);

// The closing report's values, money as "R$ ###,###,##0.00".
print::ClosingReport closingReport(const ShiftClosing& c);

} // namespace cash

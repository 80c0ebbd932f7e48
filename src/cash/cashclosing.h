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
};
struct ProductSold {
    QString nome;
    qint64 numero = 0;           // units sold
    data::Money valor;           // the unit price of the first row seen
    data::Money total;           // units times the price of the last row seen
};

struct ShiftFigures {
    data::Money quartos;         // "Total" of the time rows ("HORAS")
    data::Money produtos;        // "Total" of the product rows ("CONSUMO")
    data::Money saidas;          // "Total" of the exits of values ("SAIDA ")
    data::Money entradas;        // "Total" of the entries of values ("ENTRADA ")
    data::Money descontos;       // "desconto" of every row
    data::Money total;           // "Total" of every row, each with its sign
    std::vector<RoomStays> rooms;        // in the order first seen
    std::vector<ProductSold> products;   // in the order first seen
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
    ShiftFigures figures;
    data::Money counted;         // "VALOR DO CAIXA"
    QString obs;
    QString operador;            // who closes
    QDateTime now;
};

enum class ShiftClosingOutcome {
    Closed,
    NotCurrent,                  // the shift is no longer the open one (closed on another desk): nothing written
};

// One unit of work: refuses unless the shift is still the open one, then marks the register
// "Fechado" and appends the closing record.
ShiftClosingOutcome closeShift(data::Handles& h, const ShiftClosing& c);

// The closing report's values, money as "R$ ###,###,##0.00".
print::ClosingReport closingReport(const ShiftClosing& c);

} // namespace cash

/*
 * Adds up one shift's cash book rows into the drawer figures, describes the shift's movement grid,
 * closes the shift and builds the closing report. shiftFigures reads the cash book once, filtered
 * on the shift's documento, and sorts each row's drawer amount into one figure. closeShift calls
 * shiftFigures again inside a unit of work. It writes the closing record only when that fresh
 * result equals the figures the operator confirmed. closingReport only formats values already held
 * in a ShiftClosing and reads nothing from the database.
 */
#include "cash/cashclosing.h"
#include "cash/cashbook.h"
#include "cash/shift.h"
#include "data/bounds.h"
#include "data/dberror.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"

namespace cash {

namespace {

// Finds the element whose nome matches by a linear scan, or else appends a default element with
// that name. `added` tells the caller which case happened, so it can set starting values only on a
// new element. Elements keep the order in which their names were first seen. The returned
// reference points into the vector, so it is only good until the next push_back on that list.
template <class T>
T& entryFor(std::vector<T>& list, const QString& nome, bool& added) {
    for (T& e : list)
        if (e.nome == nome) {
            added = false;
            return e;
        }
    list.push_back({});
    list.back().nome = nome;
    added = true;
    return list.back();
}

// A money field as the grid shows it: "###,##0.00" ("7,30"); an empty field stays empty.
QString moneyCell(const QString& stored) {
    // Text that does not parse as a decimal, the empty field included, is returned unchanged.
    const std::optional<double> v = data::tryParseDecimal(stored);
    return v ? data::money(*v) : stored;
}

} // namespace

ShiftFigures shiftFigures(data::Handles& h, const QString& documento, shell::GridModel* rows) {
    ShiftFigures f;
    data::Table& c = h.TbCaixa;
    data::HandleScope keep(c);
    data::openOn(c, data::Filter().eq("documento", documento));
    // The grid is loaded from the same filtered handle before the loop moves its cursor, so the
    // window lists exactly the rows that are added up.
    if (rows) rows->load(c);
    for (c.first(); !c.eof(); c.next()) {
        const QString kind = c.text("tipoentrada");
        const QString what = c.text("Descriminacao");
        // The row's value as it counts in the drawer is decided by its kind through drawerAmount,
        // not taken from "Total" as stored.
        data::Money amount = drawerAmount(kind, data::Money::fromDouble(c.number("Total")));
        // Money owed is shown apart and counts in none of the drawer's figures; the stays and the
        // units sold are counted all the same.
        if (paidMeaning(c.text("pago")) == PaidMeaning::Unpaid) {
            f.naoPago += amount;
            amount = data::Money();
        }
        // One stay is counted per "HORAS" row, keyed by the row's "Quarto" text. A new RoomStays
        // starts at 0, so `added` is not needed here. For example, two HORAS rows for the same
        // room give that room a numero of 2.
        if (kind == entry::HORAS) {
            f.quartos += amount;
            bool added;
            ++entryFor(f.rooms, c.text("Quarto"), added).numero;
        } else if (kind == entry::TEMPO_ADCIONADO || kind == entry::TEMPO_POS) {
            f.quartos += amount;
        } else if (kind == entry::CONSUMO) {
            f.produtos += amount;
            bool added;
            ProductSold& p = entryFor(f.products, what, added);
            const qint64 units = c.integer("quantidade");
            const data::Money valor = data::Money::fromDouble(c.number("valor"));
            // On a product's first row, the units and that row's price are taken as they stand.
            // For example, "AGUA" with quantidade 2 at 3,00 gives numero 2.
            if (added) {
                p.numero = units;
                p.valor = valor;
            } else {
                // A later row adds its units, with a running count of 0 treated as 1. For example,
                // 0 then a row of 2 gives 3, while 2 then a row of 1 gives 3.
                p.numero = (p.numero == 0 ? 1 : p.numero) + units;
            }
            // The total is recomputed on every row with the current row's price. If the price
            // changes between rows, all units are priced at the last one seen, for example 3 units
            // at 3,50 give 10,50.
            p.total = valor * p.numero;
        } else if (kind == entry::SAIDA_DE_CAIXA) {
            f.saidas += amount;
        } else if (kind == entry::ENTRADA_DE_CAIXA && what == entry::ENTRADA_DE_CAIXA) {
            f.abertura += amount;
        } else {
            // Every other kind lands here, including kinds this code does not name.
            f.entradas += amount;
        }
        // Discounts are summed from every row, unpaid rows included, and never enter total.
        f.descontos += data::Money::fromDouble(c.number("desconto"));
        // An unpaid row adds 0 here, because its amount was cleared above.
        f.total += amount;
    }
    return f;
}

// The three money fields, "desconto", "valor" and "Total", are shown through moneyCell. The others
// are shown as stored.
std::vector<shell::GridModel::Column> movementColumns() {
    return {{"DATA", "Data"},       {"HORA", "Hora"},
            {"Quarto", "Quarto"},   {"ENTRADA", "Entrada"},
            {"SAIDA", "Saida"},     {"Descriminacao", "Descriminação"},
            {"desconto", "Desconto", moneyCell}, {"quantidade", "Quant."},
            {"valor", "Valor", moneyCell}, {"Total", "Total", moneyCell},
            {"pernoite", "Pernoite"}, {"tipopagamento", "Tipo"},
            {"tipoentrada", "tipoentrada"}};
}

QColor movementColour(const QString& tipoentrada) {
    if (tipoentrada == entry::HORAS) return QColor(0, 110, 40);
    if (tipoentrada == entry::TEMPO_ADCIONADO) return QColor(150, 130, 0);
    if (tipoentrada == entry::ENTRADA_DE_CAIXA) return QColor(60, 160, 0);
    if (tipoentrada == entry::SAIDA_DE_CAIXA) return QColor(140, 0, 0);
    // Any other kind, "CONSUMO" included, gets a default-constructed QColor, which is invalid.
    return {};
}

ShiftClosingOutcome closeShift(data::Handles& h, const ShiftClosing& c, ShiftFigures* current) {
    // The counted cash must be non-negative and within the typed-amount bounds. A refusal throws
    // before the unit of work is opened, so nothing is read or written.
    constexpr auto sign = data::bounds::Sign::NonNegative;
    if (!data::bounds::amountInRange(c.counted, sign))
        throw data::DbError(data::bounds::amountRefusal("Valor do caixa", sign));
    // The shift check, the fresh reading and both writes all run inside this unit. The early
    // returns below leave without calling commit.
    data::UnitOfWork work(h.TbCaixa.database());
    if (!isCurrentShift(h.tbcaixaAbertura, c.opening.documento)) return ShiftClosingOutcome::NotCurrent;
    // Read under the write lock: no desk can add a row to the shift between this and the commit.
    ShiftFigures now = shiftFigures(h, c.opening.documento);
    // The comparison is ShiftFigures' defaulted ==, so any change counts: a single figure, a
    // room's stay count, a product line, or the order of either list.
    const bool changed = now != c.figures;
    // current is filled before the changed test, so the caller gets the fresh figures on
    // FiguresChanged as well as on Closed.
    if (current) *current = std::move(now);
    if (changed) return ShiftClosingOutcome::FiguresChanged;
    // The register is marked closed and the closing record is added in the same unit, and both are
    // made durable only by commit.
    markClosed(h.tbcaixaAbertura);
    data::Table& d = h.tbdoccaixa;
    d.open();
    d.insert();
    // "data" and "abertura" both take the opening moment. The closings list selects its records by
    // "data".
    d.setText("data", c.opening.abertura);
    d.setText("abertura", c.opening.abertura);
    d.setText("saida", data::dateTimeText(c.now));
    d.setText("operadorentrada", c.opening.usuario);
    d.setText("operadorsaida", c.operador);
    d.setNumber("valorentrada", c.opening.valorentrada.toDouble());
    // The confirmed total equals the fresh total at this point, because the figures matched.
    d.setNumber("valorsaida", c.figures.total.toDouble());
    d.setNumber("valorcaixa", c.counted.toDouble());
    // Total minus counted, for example 150,00 expected and 140,00 counted store 10,00, a shortage.
    d.setNumber("diferenca", difference(c.figures.total, c.counted).toDouble());
    d.setText("obs", c.obs);
    d.post();
    d.close();
    work.commit();
    return ShiftClosingOutcome::Closed;
}

print::ClosingReport closingReport(const ShiftClosing& c) {
    const ShiftFigures& f = c.figures;
    print::ClosingReport r;
    r.operador = c.operador;
    r.codigo = c.opening.documento;
    r.abertura = c.opening.abertura;
    // The closing moment is the date text and the time text joined by "-".
    r.fechamento = data::dateText(c.now.date()) + "-" + data::timeText(c.now.time());
    r.caixaInicio = c.opening.valorentrada.report();
    r.outrasEntradas = f.entradas.report();
    r.outrasSaidas = f.saidas.report();
    r.produtos = f.produtos.report();
    r.quartos = f.quartos.report();
    r.movimento = f.total.report();
    r.valorCaixa = c.counted.report();
    // The same difference closeShift stores, so the report and the closing record agree.
    r.diferenca = difference(f.total, c.counted).report();
    r.descontos = f.descontos.report();
    for (const RoomStays& s : f.rooms) r.rooms.push_back({s.nome, QString::number(s.numero)});
    for (const ProductSold& p : f.products) r.products.push_back({p.nome, QString::number(p.numero), p.total.report()});
    // The counted cash appears twice, as valorCaixa and as counted.
    r.counted = c.counted.report();
    return r;
}

} // namespace cash

/*
 * Writes and reads a reservation's advance rows in the cash book table `TbCaixa`, all linked by
 * `advanceLink` in "docquarto". One writer fills both kinds of row: an advance taken, with its own
 * payment word, and a return, marked "SAIDA DE CAIXA". The readers sum the advance and return
 * groups, count the advance rows, and move the placeholder code of the advance rows to a stay's
 * code. The stay's advance can then be read back by that code.
 */
#include "cash/advance.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/sums.h"
#include "data/textformat.h"

namespace cash {

namespace {

const QString kReturned = QStringLiteral("SAIDA ADIANTAMENTO");

// Matches the reservation's advance rows whatever their "CODIGO", so a handed-off row still
// matches.
data::Filter advanceRows(const QString& link) {
    return data::Filter().eq("docquarto", link).eq("tipoentrada", entry::ADIANTAMENTO);
}

void append(data::Handles& h, const RowStamp& stamp, const AdvanceRow& row, bool returned) {
    data::Table& c = h.TbCaixa;
    data::HandleScope keep(c);
    c.open();
    c.insert();
    stampRow(c, stamp);
    // "ENTRADA" and "SAIDA" both get the same moment.
    const QString time = data::timeText(stamp.now.time());
    c.setText("ENTRADA", time);
    c.setText("SAIDA", time);
    c.setText("tipoentrada", returned ? entry::SAIDA_DE_CAIXA : entry::ADIANTAMENTO);
    c.setText("Descriminacao", returned ? kReturned : entry::ADIANTAMENTO);
    c.setText("tipopagamento", returned ? payment::SAIDA_DE_CAIXA : row.tipopagamento);
    c.setText("Quarto", row.quarto);
    // An explicit stay code wins. Otherwise an advance carries the "ADIANTAMENTO" placeholder,
    // which `handAdvanceToStay` looks for, and a return carries the exit marker.
    c.setText("CODIGO", !row.codigo.isEmpty() ? row.codigo : returned ? marker::SAIDA_DE_CAIXA : entry::ADIANTAMENTO);
    c.setText("docquarto", row.link);
    c.setText("placa", row.placa);
    // The amount goes into both "valor" and "Total", with no discount, and the row is written as
    // paid.
    c.setNumber("valor", row.amount.toDouble());
    c.setNumber("Total", row.amount.toDouble());
    c.setNumber("desconto", 0);
    c.setText("pernoite", overnight::NAO);
    c.setText("pago", paid::Sim);
    c.post();
}

} // namespace

QString advanceLink(qint64 reservaRowid) { return "RESERVA " + QString::number(reservaRowid); }

QStringList advancePayments() {
    return {payment::DINHEIRO, payment::PIX, payment::DEBITO, payment::CREDITO, payment::CHEQUE};
}

void appendAdvance(data::Handles& h, const RowStamp& stamp, const AdvanceRow& row) { append(h, stamp, row, false); }

void appendAdvanceReturn(data::Handles& h, const RowStamp& stamp, const AdvanceRow& row) {
    append(h, stamp, row, true);
}

data::Money advanceHeld(data::Handles& h, const QString& link) {
    // By the drawer's rule: the advances in, the returns out.
    data::Money held;
    // Only the groups keyed "ADIANTAMENTO" or "SAIDA DE CAIXA" are added; any other kind of row
    // under the link is left out.
    for (const data::MoneyGroup& g : data::sumMoney(h.TbCaixa, data::Filter().eq("docquarto", link), "Total",
                                                    {"tipoentrada", entry::SAIDA_DE_CAIXA}, "tipoentrada"))
        if (g.key == entry::ADIANTAMENTO || g.key == entry::SAIDA_DE_CAIXA) held += g.total;
    return held;
}

// Returns are not counted here, and handed-off advances still count, so this stays true after the
// stay is opened.
bool advanceTaken(data::Handles& h, const QString& link) { return data::countOf(h.TbCaixa, advanceRows(link)) > 0; }

void handAdvanceToStay(data::Handles& h, const QString& link, const QString& codigo) {
    // The rowids are collected first and edited after the read has finished.
    std::vector<qint64> rows;
    // Only rows still carrying the placeholder move, so a second call leaves rows already handed
    // to a stay where they are.
    data::rowsOf(h.TbCaixa, data::Filter(advanceRows(link)).eq("CODIGO", entry::ADIANTAMENTO),
                 [&](const data::Table& r) { rows.push_back(r.rowid()); });
    for (qint64 rowid : rows) data::editAnyRow(h.TbCaixa, rowid, [&](data::Table& r) { r.setText("CODIGO", codigo); });
}

StayAdvance stayAdvance(data::Handles& h, const QString& codigo) {
    StayAdvance a;
    // An empty code returns a zero amount and an empty link without reading any rows.
    if (codigo.isEmpty()) return a;
    data::rowsOf(h.TbCaixa, data::Filter().eq("CODIGO", codigo).eq("tipoentrada", entry::ADIANTAMENTO),
                 [&](const data::Table& r) {
                     a.amount += data::Money::fromDouble(r.number("Total"));
                     // When the rows carry different links, the link of the last row read is kept.
                     a.link = r.text("docquarto");
                 });
    return a;
}

} // namespace cash

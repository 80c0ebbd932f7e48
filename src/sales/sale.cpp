/*
 * Builds and records the counter sale. Sale holds the items in memory, and the free functions
 * translate the sale window's list positions into stored values. recordSale writes the finished
 * sale to the cash book TbCaixa and lowers stock inside one UnitOfWork. The shift check and
 * checkItems both run before any row is written, so a refused sale writes nothing. saleRefusal and
 * saleTicket then turn the act and its outcome into the operator's message and the printed ticket.
 */
#include "sales/sale.h"
#include "cash/shift.h"
#include "data/bounds.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "sales/stock.h"

namespace sales {

AddOutcome Sale::add(const ProductValues& product, qint64 quantity) {
    // addUnits applies the merge and the bounds; Sale keeps only its outcome.
    return addUnits(items_, product, quantity, false).outcome;
}

void Sale::removeUnit(int index) {
    if (index < 0 || size_t(index) >= items_.size()) return;
    Item& it = items_[size_t(index)];
    // An item of one unit is removed rather than dropped to zero units, which checkItems would
    // refuse when the sale is recorded.
    if (it.quantidade < 2) {
        items_.erase(items_.begin() + index);
        return;
    }
    --it.quantidade;
    // The total is recomputed from the unit price: 3 units at 2,00 become 2 units and 4,00.
    it.total = it.valor * it.quantidade;
}

QStringList salePaymentEntries() {
    return {"PAGAMENTO EM DINHEIRO", "PAGAMENTO NO CARTÃO DE DEBITO", "PAGAMENTO NO CARTÃO DE CREDITO",
            "PAGAMENTO NO CHEQUE", "PAGAMENTO NÃO PAGO"};
}

QString salePaymentType(int position) {
    // Positions follow salePaymentEntries(). Any other position, including 0 and -1, falls to
    // DINHEIRO.
    switch (position) {
    case 1: return cash::payment::DEBITO;
    case 2: return cash::payment::CREDITO;
    case 3: return cash::payment::CHEQUE;
    case kNaoPago: return cash::payment::NAO_PAGO;
    default: return cash::payment::DINHEIRO;
    }
}

Buyer saleBuyer(bool diversos, const QStringList& employees, int selected, const QString& cliente) {
    if (diversos) return {cliente, "CLIENTE: " + cliente};
    // Index 0 is skipped because the list's first name counts as nobody picked. An index past the
    // list also gives no employee.
    if (selected > 0 && selected < employees.size()) return {employees[selected], "FUNCIONARIO: " + employees[selected]};
    return {QString(), "FUNCIONARIO: NAO SELECIONADO"};
}

QStringList operatorNames(data::Table& operadores) {
    QStringList names;
    data::rowsOf(operadores, data::Filter(), [&](const data::Table& o) { names << o.text("NOME"); });
    return names;
}

SaleResult recordSale(data::Handles& h, const SaleAct& act) {
    data::UnitOfWork work(h.TbCaixa.database());
    SaleResult res;
    // The stamp's document must still be the open shift, so a sale kept on a desk across a shift
    // change is refused.
    if (!cash::isCurrentShift(h.tbcaixaAbertura, act.stamp.documento)) {
        res.outcome = SaleOutcome::ShiftClosed;
        return res;
    }
    switch (checkItems(act.items)) {
    case ItemCheck::BadQuantity: res.outcome = SaleOutcome::BadQuantity; return res;
    case ItemCheck::BadPrice: res.outcome = SaleOutcome::BadPrice; return res;
    case ItemCheck::Fine: break;
    }
    const QString time = data::timeText(act.stamp.now.time());
    const QString tipopagamento = salePaymentType(act.payment);
    // Only the "not paid" entry marks the rows unpaid; every other payment records them as paid.
    const QString pago = act.payment == kNaoPago ? cash::paid::Nao : cash::paid::Sim;
    data::Table& c = h.TbCaixa;
    // HandleScope gives the shared cash book handle its state back when this function leaves.
    data::HandleScope keep(c);
    c.open();
    for (const Item& i : act.items) {
        c.insert();
        cash::stampRow(c, act.stamp, 0);
        c.setInteger("quantidade", i.quantidade);
        c.setText("tipoentrada", cash::entry::CONSUMO);
        c.setText("Quarto", cash::marker::VENDA_DIRETA);
        c.setText("Descriminacao", i.nome);
        c.setNumber("valor", i.valor.toDouble());
        c.setNumber("Total", i.total.toDouble());
        c.setText("OBS", "");
        c.setText("tipopagamento", tipopagamento);
        c.setText("pago", pago);
        c.setNumber("desconto", 0);
        c.setText("SAIDA", time);
        c.setText("placa", act.placa);
        // No room is involved: the stay fields stay empty.
        c.setText("CODIGO", "");
        c.setText("ENTRADA", "");
        c.post();
        ++res.rows;
    }
    // Stock is lowered only after every row is written. An item whose code names no product is
    // still recorded and counted in withoutProduct. An overflow in lowerStock throws, so commit is
    // not reached.
    for (const Item& i : act.items)
        if (!lowerStock(h, i.codigo, i.quantidade)) ++res.withoutProduct;
    work.commit();
    return res;
}

QString saleRefusal(SaleOutcome outcome) {
    switch (outcome) {
    case SaleOutcome::ShiftClosed: return QStringLiteral("CAIXA FECHADO ABRA O CAIXA");
    case SaleOutcome::BadQuantity:
        return QString::fromUtf8("A venda tem um item com quantidade inválida. Nada foi gravado.");
    case SaleOutcome::BadPrice:
        return QString::fromUtf8("A venda tem um item com preço inválido (") +
               data::bounds::amountRangeText(data::bounds::Sign::NonNegative) + "). Nada foi gravado.";
    case SaleOutcome::Recorded: break;
    }
    return {};
}

print::Ticket saleTicket(const SaleAct& act, const QString& buyerLine, const QDateTime& now) {
    print::Ticket t;
    t.head = print::boldHead(now);
    t.title = {QString(11, ' ') + "CUPOM NAO FISCAL" + QString(9, ' '), QString(13, ' ') + "VENDA DIRETA" + QString(13, ' ')};
    QStringList& b = t.body;
    b << buyerLine << print::separator();
    for (const Item& i : act.items) {
        b << "   Item.: " + i.nome;
        b << "   Qt.: " + QString::number(i.quantidade) + " - Un.R$: " + i.valor.ticket() + "- T.R$: " + i.total.ticket();
        b << print::separator();
    }
    // value() gives an empty line for a payment outside the list instead of failing.
    b << salePaymentEntries().value(act.payment) << print::separator();
    // The total is summed again from the items, since the act carries no total of its own.
    b << "    TOTAL:         R$: " + itemsTotal(act.items).screen() << print::separator();
    b << QString() << (act.payment == kNaoPago ? " NOTA NAO PAGA" : " NOTA JA PAGA")
      << "   -  OBRIGADO PELA PREFERENCIA -";
    return t;
}

} // namespace sales

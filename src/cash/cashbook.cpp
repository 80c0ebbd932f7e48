/*
 * Holds the one reading of the cash book "CAIXA" that its writers and readers share. drawerAmount
 * turns a stored total into what it means to the drawer. paidMeaning and wherePaid read the paid
 * flag from one list of unpaid forms, so the engine's filters and the desk's own reading agree.
 * paymentKind maps a payment text to its kind through paymentForms. stampRow fills the fields a
 * writer sets, and appendOpeningRow uses it to build and post a shift's opening float row.
 */
#include "cash/cashbook.h"
#include "data/table.h"
#include "data/textformat.h"

namespace cash {

data::Money drawerAmount(const QString& tipoentrada, data::Money storedTotal) {
    if (tipoentrada != entry::SAIDA_DE_CAIXA) return storedTotal;
    // A withdrawal stored as 30,00 gives -30,00, and an exit stored as -30,00 stays -30,00, so
    // either sign lowers the drawer.
    return storedTotal < data::Money() ? storedTotal : -storedTotal;
}

const QStringList& unpaidForms() {
    // Built once. wherePaid hands this same list to the engine, so a form added here changes both
    // readings.
    static const QStringList forms{paid::Nao, paid::NaoAcentuado, QStringLiteral("NAO"), QStringLiteral("NÃO"),
                                   QStringLiteral("nao"), QStringLiteral("não")};
    return forms;
}

PaidMeaning paidMeaning(const QString& pago) {
    return unpaidForms().contains(pago) ? PaidMeaning::Unpaid : PaidMeaning::Paid;
}

data::Filter& wherePaid(data::Filter& f, PaidMeaning m) {
    return m == PaidMeaning::Unpaid ? f.in("pago", unpaidForms()) : f.notIn("pago", unpaidForms());
}

QStringList paymentForms(PaymentKind k) {
    switch (k) {
    case PaymentKind::Dinheiro: return {payment::DINHEIRO, payment::Dinheiro};
    case PaymentKind::Pix: return {payment::PIX};
    case PaymentKind::Debito: return {payment::DEBITO, payment::CartaoDebito};
    case PaymentKind::Credito: return {payment::CREDITO, payment::CartaoCredito};
    case PaymentKind::Cheque: return {payment::CHEQUE, payment::Cheque};
    case PaymentKind::NaoPago: return {payment::NAO_PAGO};
    case PaymentKind::Saque: return {payment::SAIDA_DE_CAIXA};
    case PaymentKind::Outros: return {};
    }
    return {};
}

PaymentKind paymentKind(const QString& tipopagamento) {
    // Outros is left out because its forms are empty: it is the result when no listed kind holds
    // the text.
    for (PaymentKind k : {PaymentKind::Dinheiro, PaymentKind::Pix, PaymentKind::Debito, PaymentKind::Credito,
                          PaymentKind::Cheque, PaymentKind::NaoPago, PaymentKind::Saque})
        if (paymentForms(k).contains(tipopagamento)) return k;
    return PaymentKind::Outros;
}

data::MoneyOut drawerMoneyOut() { return {"tipoentrada", entry::SAIDA_DE_CAIXA}; }

QString changeText(data::Money received, data::Money total) { return (received - total).screen(); }

void stampRow(data::Table& caixa, const RowStamp& s, int quantidade) {
    caixa.setText("DATA", data::dateText(s.now.date()));
    caixa.setText("HORA", data::timeText(s.now.time()));
    caixa.setText("OPERADOR", s.operador);
    caixa.setText("documento", s.documento);
    caixa.setInteger("quantidade", quantidade);
}

void appendOpeningRow(data::Table& caixa, const RowStamp& s, double amount) {
    // The time is taken once so that "ENTRADA" and "SAIDA" hold the same moment.
    const QString time = data::timeText(s.now.time());
    caixa.insert();
    stampRow(caixa, s);
    caixa.setText("tipopagamento", payment::DINHEIRO);
    caixa.setText("ENTRADA", time);
    caixa.setText("SAIDA", time);
    caixa.setText("Descriminacao", entry::ENTRADA_DE_CAIXA);
    caixa.setText("tipoentrada", entry::ENTRADA_DE_CAIXA);
    caixa.setText("Quarto", marker::ENTRADA_DE_CAIXA);
    caixa.setText("CODIGO", entry::ENTRADA_DE_CAIXA);
    caixa.setNumber("valor", amount);
    caixa.setNumber("Total", amount);
    caixa.setText("pernoite", overnight::NAO);
    caixa.setText("pago", paid::Sim);
    caixa.post();
}

} // namespace cash

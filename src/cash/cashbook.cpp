#include "cash/cashbook.h"
#include "data/table.h"
#include "data/textformat.h"

namespace cash {

data::Money drawerAmount(const QString& tipoentrada, data::Money storedTotal) {
    if (tipoentrada != entry::SAIDA_DE_CAIXA) return storedTotal;
    return storedTotal < data::Money() ? storedTotal : -storedTotal;
}

QString changeText(data::Money received, data::Money total) { return (received - total).screen(); }

void stampRow(data::Table& caixa, const RowStamp& s, int quantidade) {
    caixa.setText("DATA", data::dateText(s.now.date()));
    caixa.setText("HORA", data::timeText(s.now.time()));
    caixa.setText("OPERADOR", s.operador);
    caixa.setText("documento", s.documento);
    caixa.setInteger("quantidade", quantidade);
}

void appendOpeningRow(data::Table& caixa, const RowStamp& s, double amount) {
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

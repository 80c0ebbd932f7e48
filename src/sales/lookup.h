#pragma once
// The product lookup and the quantity window that follows it: what their openers hand over, and
// the few texts they compute.
#include "sales/consumption.h"
#include <QByteArray>
#include <QString>

namespace sales {

// The lookup's modes, as its openers set them; the quantity window reads them.
inline const QString MODO_CONTA = QStringLiteral("CONSULTA DE PRODUTOS");   // a room's account
inline const QString MODO_VENDA = QStringLiteral("VENDA AVULSA");           // the counter sale
inline const QString MODO_ENTRADA = QStringLiteral("ENTRADAPRODUTOS");      // a stock entry

// What an opener hands to the lookup: the mode, the owner of the items added from it (the stay
// code in MODO_CONTA, VENDA_AVULSO in MODO_VENDA) and whether the typed letters start empty.
struct LookupRequest {
    QString modo;
    QString owner;
    bool clearLetters = false;
};

// What the lookup hands to the quantity window when a product is chosen.
struct QuantityRequest {
    QString modo;
    QString owner;
    qint64 productRowid = 0;
    QString nome;
    QByteArray foto;   // the picture the lookup shows (JPEG bytes; empty: none)
    QString warning;   // the stock warning
};

// The lookup's result line: "item não Localizado " or "Localizado <n> item(s) ".
inline QString lookupResultLine(int count) {
    return count == 0 ? QString::fromUtf8("item não Localizado ")
                      : QStringLiteral("Localizado ") + QString::number(count) + QStringLiteral(" item(s) ");
}

} // namespace sales

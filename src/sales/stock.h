#pragma once
// The stock of the products: lowered by what a closing or a sale takes away, raised by what a
// stock entry brings in.
#include <QString>
#include <optional>

namespace data {
struct Handles;
}

namespace sales {

// Lowers the stock ("Quantidade") of the product whose code is `codigo` (the first in name order
// should codes repeat) by `quantidade`, on the shared product query. False when no product has
// that code (an empty code names none); nothing changes then. The query's search parameters,
// filter and current product are put back. Callers run it inside their unit of work. A stock that
// would leave the whole numbers throws DbError instead of wrapping.
bool lowerStock(data::Handles& h, const QString& codigo, qint64 quantidade);

// Raises the stock of the product whose code is `codigo` by `quantidade`, in the same way; when no
// product has that code (or the code is empty), the product named exactly `nome` (letter case
// included) takes it. False when neither is found; nothing changes then.
bool raiseStock(data::Handles& h, const QString& codigo, const QString& nome, qint64 quantidade);

// The product raiseStock gives units to (by code, else by exact name) and its stock now; nothing
// when neither is found. The query is put back as raiseStock puts it back.
struct StockedProduct {
    qint64 rowid = 0;
    QString nome;
    qint64 stock = 0;
};
std::optional<StockedProduct> stockedProduct(data::Handles& h, const QString& codigo, const QString& nome);

// Takes back units raiseStock gave: the same product's stock lowered by `quantidade`. False when
// neither is found; nothing changes then.
bool takeBackStock(data::Handles& h, const QString& codigo, const QString& nome, qint64 quantidade);

} // namespace sales

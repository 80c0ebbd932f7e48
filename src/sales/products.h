#pragma once
// The product catalogue ("Produtos") as every product window uses it: the search on the shared
// product query, the product as the windows show it, storing a new or changed product, deleting
// it, its photo, and the stock warning. Every write is one unit of work; a product already
// stored is found afresh by its rowid in the whole table, whatever the shared query lists.
#include "data/handles.h"
#include "data/money.h"
#include "sales/consumption.h"
#include "shell/gridmodel.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace sales {

// A stored amount as the lists show it ("###,##0.00"); a stored figure no amount can hold is shown
// as stored.
QString moneyText(const QString& stored);

// The catalogue's list: "Nome", "Venda", "Estoque", "Minimo".
std::vector<shell::GridModel::Column> catalogueColumns();
// The lookup's list: "Estoque", "Produto", "Valor".
std::vector<shell::GridModel::Column> lookupColumns();

// Lists the products whose name or code begins with the typed text (any letter case, the typed
// "%" and "_" taken as they are), in name order, into `grid`; the shared query is left open on
// its first row. Returns the number of rows listed.
int searchProducts(data::Handles& h, const QString& typed, shell::GridModel& grid);

// One product as stored.
struct Product {
    qint64 rowid = 0;
    QString codigo;
    QString nome;
    QString tipo;
    data::Money valor;
    data::Money custo;   // what a unit costs the house (0 when never given)
    qint64 quantidade = 0;
    double minimo = 0;
    QString descicao;
    QByteArray foto;
};
// The product with this rowid, read afresh; nothing when it is not there (any more). The first
// form reads through a cursor of its own and is for use outside an act; inside one, read through
// a handle on "Produtos" created before the act, so that it outlives it.
std::optional<Product> readProduct(data::Handles& h, qint64 rowid);
std::optional<Product> readProduct(data::Table& produtos, qint64 rowid);

// The edit panel's fields as typed.
struct ProductForm {
    QString nome;
    QString valor;     // money text, "8,50"
    QString estoque;   // whole number
    QString minimo;    // whole number; empty counts as 0
    QString descicao;
};
// The first refusal of the form, in the order the panel checks it ("Digite o produtio",
// "Digite o estoque", "Digite o valor", then texts that are not numbers); empty when it can be
// stored.
QString checkProduct(const ProductForm& f);

struct Stored {
    QString refusal;   // shown to the operator; nothing was stored
    qint64 rowid = 0;  // the product stored
    QString codigo;
};
// Stores the form as a new product (editing == 0) or over the product with that rowid, found
// afresh. "Total" is the price times the stock. A new product takes the next free code, decided
// inside the act; a changed product keeps its code.
Stored storeProduct(data::Handles& h, const ProductForm& f, qint64 editing);

// The code a new product gets now: the largest code in the whole table that is a whole decimal
// number, plus one; "1" for a table without such codes. `produtos` is a plain handle on
// "Produtos" (no filter); call it inside the act that inserts.
QString nextProductCode(data::Table& produtos);

// Each an act of its own, on the row found afresh by its rowid (not for use inside another act).
// Deletes the product with this rowid; false when it is not there.
bool deleteProduct(data::Handles& h, qint64 rowid);
// The photo: the file's bytes stored whole in "foto"; false when the product is not there.
bool setProductPhoto(data::Handles& h, qint64 rowid, const QByteArray& jpeg);

// "Estoque abaixo do Minimo " while the stock is not above the minimum, else empty.
QString stockWarning(qint64 quantidade, double minimo);

// Adds `quantity` units of the product with this rowid, as it is stored now, to the owner's
// consumption items (see addConsumption, which tells `addedTo` the owner the item went to);
// ProductGone when the product is not there any more.
AddOutcome addProduct(data::Handles& h, const QString& owner, qint64 productRowid, qint64 quantity,
                      bool roomAccount, QString* addedTo = nullptr);

} // namespace sales

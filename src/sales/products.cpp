/*
 * Implements the product catalogue on the data layer. The edit panel's text is turned into typed
 * values, and storeProduct writes them inside one UnitOfWork. Stored products are read and written
 * through a fresh data::Table on "Produtos", so the shared TbProdutos query keeps whatever the
 * search listed. Only searchProducts reopens that shared query with new parameters. checkProduct
 * runs before any write, which lets storeProduct dereference the parsed values without checking
 * them again. addProduct reads the product inside its own unit of work and passes its code, name,
 * type and price to addConsumption.
 */
#include "sales/products.h"
#include "data/bounds.h"
#include "data/queries.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include <limits>

namespace sales {

QString moneyText(const QString& stored) {
    // Text that is not a decimal becomes 0 through value_or. Only a figure that tryFromDouble
    // cannot hold as Money falls back to the stored text.
    const std::optional<data::Money> m = data::Money::tryFromDouble(data::tryParseDecimal(stored).value_or(0));
    return m ? m->screen() : stored;
}

namespace {

// A whole number as the panel takes it: digits with an optional sign, within the field's range.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    // trimmed() lets surrounding spaces pass. toInt fails on any other stray character or on a
    // value outside int, and the text is then refused.
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// A price: never negative, within the bound of a typed amount.
std::optional<data::Money> price(const QString& text) { return data::bounds::typedAmount(text, data::bounds::Sign::NonNegative); }

// A stock count as the panel takes it: a whole number from 0 to the bound.
std::optional<qint64> stockCount(const QString& text) {
    const std::optional<qint64> v = wholeNumber(text);
    // A text that is not a whole number and a number outside stockInRange give the same nothing,
    // so checkProduct shows one message for either.
    if (!v || !data::bounds::stockInRange(*v)) return std::nullopt;
    return v;
}

} // namespace

std::vector<shell::GridModel::Column> catalogueColumns() {
    // Each entry pairs a stored field with the heading shown. A third element formats the cell, so
    // only the price column passes through moneyText.
    return {{"Nome", "Nome"}, {"Valor", "Venda", moneyText}, {"Quantidade", "Estoque"}, {"minimo", "Minimo"}};
}

std::vector<shell::GridModel::Column> lookupColumns() {
    return {{"Quantidade", "Estoque"}, {"Nome", "Produto"}, {"Valor", "Valor", moneyText}};
}

int searchProducts(data::Handles& h, const QString& typed, shell::GridModel& grid) {
    data::ProductQuery& q = h.TbProdutos;
    // The query is closed before its parameters change, so that open() runs the search with the
    // new pattern.
    q.close();
    const QString pattern = data::likePrefix(typed);
    // The same pattern goes to both parameters, so name and code are matched alike.
    q.setParams(pattern, pattern);
    q.open();
    grid.load(q);
    // first() puts the shared query back on its first row after the grid has read every row.
    q.first();
    return grid.rowCount();
}

std::optional<Product> readProduct(data::Table& produtos, qint64 rowid) {
    data::Table& t = produtos;
    // The handle is opened on demand, so a caller may pass a fresh handle or one already open
    // inside an act.
    if (!t.isOpen()) t.open();
    // A rowid of zero or below never names a row and is rejected before locate is tried.
    if (rowid <= 0 || !t.locate(rowid)) return std::nullopt;
    Product p;
    p.rowid = rowid;
    p.codigo = t.text("codigo");
    p.nome = t.text("Nome");
    p.tipo = t.text("tipo");
    p.valor = data::Money::fromDouble(t.number("Valor"));
    p.custo = data::Money::fromDouble(t.number("custo"));
    p.quantidade = t.integer("Quantidade");
    p.minimo = t.number("minimo");
    p.descicao = t.text("descicao");
    p.foto = t.blob("foto");
    return p;
}

std::optional<Product> readProduct(data::Handles& h, qint64 rowid) {
    // A cursor of its own: reading a product does not move the shared query.
    data::Table whole(h.TbProdutos.database(), "Produtos");
    return readProduct(whole, rowid);
}

QString checkProduct(const ProductForm& f) {
    if (f.nome.trimmed().isEmpty()) return "Digite o produtio";
    if (f.estoque.trimmed().isEmpty()) return "Digite o estoque";
    if (f.valor.trimmed().isEmpty()) return "Digite o valor";
    // kMaxStock bounds both the stock and the minimum, so one range text serves both messages.
    const QString counts = QString(" de 0 a %1").arg(data::bounds::kMaxStock);
    if (!stockCount(f.estoque)) return QString::fromUtf8("Estoque inválido: digite um número inteiro") + counts;
    if (!price(f.valor))
        return QString::fromUtf8("Valor inválido: digite o valor em reais, ") +
               data::bounds::amountRangeText(data::bounds::Sign::NonNegative) + ", por exemplo 8,50";
    // An empty minimum passes here, and storeProduct stores it as 0.
    if (!f.minimo.trimmed().isEmpty() && !stockCount(f.minimo))
        return QString::fromUtf8("Estoque mínimo inválido: digite um número inteiro") + counts;
    return {};
}

QString nextProductCode(data::Table& produtos) {
    data::Table& t = produtos;
    if (!t.isOpen()) t.open();
    qint64 largest = 0;
    for (t.first(); !t.eof(); t.next()) {
        const QString code = t.text("codigo").trimmed();
        if (code.isEmpty()) continue;
        bool digits = true;
        // A code counts only if every character is an ASCII digit, so codes such as "12a" or "-5"
        // are skipped even where toLongLong alone would accept them.
        for (QChar c : code) digits = digits && c >= '0' && c <= '9';
        bool ok = false;
        const qint64 n = digits ? code.toLongLong(&ok) : 0;
        // A digit string longer than qint64 holds leaves ok false. The upper bound keeps largest +
        // 1 from overflowing. Example: codes "7", "12", "A3" and "" give largest 12 and the new
        // code "13".
        if (ok && n > largest && n < std::numeric_limits<qint64>::max()) largest = n;
    }
    return QString::number(largest + 1);
}

Stored storeProduct(data::Handles& h, const ProductForm& f, qint64 editing) {
    Stored out;
    // The dereferences of price and stockCount below rely on checkProduct having accepted these
    // same texts.
    out.refusal = checkProduct(f);
    if (!out.refusal.isEmpty()) return out;
    const data::Money valor = *price(f.valor);
    const qint64 estoque = *stockCount(f.estoque);
    const qint64 minimo = f.minimo.trimmed().isEmpty() ? 0 : *stockCount(f.minimo);
    auto set = [&](data::Table& t) {
        t.setText("Nome", f.nome);
        t.setNumber("Valor", valor.toDouble());
        t.setInteger("Quantidade", estoque);
        // Total is derived again on every store: a price of 8,50 with a stock of 4 stores 34,00.
        t.setNumber("Total", (valor * estoque).toDouble());
        t.setNumber("minimo", double(minimo));
        t.setText("descicao", f.descicao);
    };
    data::ProductQuery& q = h.TbProdutos;
    // A handle on the whole table, whatever the shared query lists now; it outlives the act, which
    // puts it back as it was if the act fails.
    data::Table whole(q.database(), "Produtos");
    data::UnitOfWork work(q.database());
    if (editing > 0) {
        // The code is the product's key from its creation on: a change keeps it.
        const bool found = data::editRow(whole, editing, [&](data::Table& row) {
            set(row);
            out.codigo = row.text("codigo");
        });
        // editRow reports false when the rowid is no longer in the table. The refusal returns
        // before commit.
        if (!found) {
            out.refusal = QString::fromUtf8("Este produto não existe mais: foi excluído em outro terminal");
            return out;
        }
        out.rowid = editing;
    } else {
        // The code is computed inside the act from the whole table, not from the shared query's
        // filtered rows, so a search in progress cannot hide a larger code.
        out.codigo = nextProductCode(whole);
        if (!q.isOpen()) q.open();
        // The insert goes through the shared query, so its rowid() after post reads the new row's
        // id.
        q.insert();
        set(q);
        q.setText("codigo", out.codigo);
        q.post();
        out.rowid = q.rowid();
    }
    work.commit();
    return out;
}

bool deleteProduct(data::Handles& h, qint64 rowid) {
    data::Table t(h.TbProdutos.database(), "Produtos");
    return data::removeRow(t, rowid);
}

bool setProductPhoto(data::Handles& h, qint64 rowid, const QByteArray& jpeg) {
    data::Table t(h.TbProdutos.database(), "Produtos");
    return data::editRow(t, rowid, [&](data::Table& row) { row.setBlob("foto", jpeg); });
}

QString stockWarning(qint64 quantidade, double minimo) {
    // The warning also shows when the stock equals the minimum: a stock of 5 with a minimum of 5
    // warns, while a stock of 6 does not.
    return double(quantidade) > minimo ? QString() : QStringLiteral("Estoque abaixo do Minimo ");
}

AddOutcome addProduct(data::Handles& h, const QString& owner, qint64 productRowid, qint64 quantity,
                      bool roomAccount, QString* addedTo) {
    // Zero is told apart from an out-of-range quantity, so that the panel can ask for a quantity.
    if (quantity == 0) return AddOutcome::NeedsQuantity;
    if (!data::bounds::quantityInRange(quantity)) return AddOutcome::QuantityOutOfRange;
    data::Table whole(h.TbProdutos.database(), "Produtos");
    // Reading the product and adding the consumption share one unit of work, so the item carries
    // the price as stored at that moment.
    data::UnitOfWork work(h.TbProdutos.database());
    // The table handle was created before the act, as readProduct requires for reads inside one.
    const std::optional<Product> p = readProduct(whole, productRowid);
    if (!p) return AddOutcome::ProductGone;
    const AddOutcome outcome = addConsumption(h, owner, {p->codigo, p->nome, p->tipo, p->valor}, quantity, roomAccount, addedTo);
    work.commit();
    return outcome;
}

} // namespace sales

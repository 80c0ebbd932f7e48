#include "sales/stockentry.h"
#include "data/dberror.h"
#include "data/reader.h"
#include "productrows.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>

using data::Filter;
using data::Money;
using sales::AddOutcome;
using sales::StockEntryOutcome;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QDateTime kArrived(QDate(2026, 3, 5), QTime(9, 30, 15));
const QDate kDue(2026, 4, 5);

// The demonstration house (its catalogue) receiving goods.
struct Storeroom : testsupport::TempDb {
    Storeroom() : TempDb(true) {}
    qint64 stock(const QString& nome) {
        return data::readOne(produtos_, Filter().eq("Nome", nome), [](const data::Table& p) { return p.integer("Quantidade"); })
            .value_or(-1);
    }
    sales::StockEntryAct act(const sales::StockEntry& entry, const QString& fornecedor = "DISTRIBUIDORA SUL",
                             const QString& documento = "NF 1020", int pago = 1) {
        return {{documento, fornecedor, pago, kDue}, entry.items(), kArrived, "JOAO"};
    }
    // The rows of a table, each as "field=value" joined by blanks, for the fields named.
    QStringList rows(const char* table, const QStringList& fields) {
        QStringList out;
        data::Table t(db, table);
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            QStringList cells;
            for (const QString& f : fields) cells << f + "=" + t.text(f);
            out << cells.join(' ');
        }
        return out;
    }
    QString dump() { return testsupport::dumpTables(db, {"entradaestoque", "itensProdutos", "Produtos"}); }

private:
    data::Table produtos_{db, "Produtos"};
};

// The entry's lines as "Nome Quantidade Valor Total".
QStringList lines(const std::vector<sales::Item>& items) {
    QStringList out;
    for (const auto& i : items)
        out << QString("%1 %2 %3 %4").arg(i.nome).arg(i.quantidade).arg(i.valor.screen(), i.total.screen());
    return out;
}

const sales::ProductValues kBeer{"003", "CERVEJA LONG NECK", "BEBIDA", Money::fromDouble(5.5)};
const sales::ProductValues kWater{"001", "AGUA MINERAL 500ML", "BEBIDA", Money::fromDouble(1.8)};

} // namespace

// The entry being built: the same product at the same cost joins its line, at another cost it
// makes a line of its own; quantities and costs outside their bounds add nothing.
TEST(StockEntryLines, SameCostJoinsAnotherCostStartsALine) {
    sales::ProductValues dearBeer = kBeer;
    dearBeer.valor = Money::fromDouble(6);
    sales::ProductValues tooDear = kWater;
    tooDear.valor = Money::fromDouble(1000000);
    sales::ProductValues negative = kWater;
    negative.valor = Money::fromDouble(-1);
    struct Step {
        sales::ProductValues product;
        qint64 quantity;
        AddOutcome outcome;
        QStringList after;
    };
    const QStringList two = {"CERVEJA LONG NECK 12 5,50 66,00", "AGUA MINERAL 500ML 24 1,80 43,20"};
    const Step steps[] = {
        {kBeer, 0, AddOutcome::NeedsQuantity, {}},
        {kBeer, 12, AddOutcome::Created, {"CERVEJA LONG NECK 12 5,50 66,00"}},
        {kWater, 24, AddOutcome::Created, two},
        {kWater, -1, AddOutcome::QuantityOutOfRange, two},
        {kWater, 10000, AddOutcome::QuantityOutOfRange, two},
        {tooDear, 1, AddOutcome::QuantityOutOfRange, two},
        {negative, 1, AddOutcome::QuantityOutOfRange, two},
        {kWater, 9976, AddOutcome::QuantityOutOfRange, two},   // the line would pass 9999 units
        {kBeer, 6, AddOutcome::Merged, {"CERVEJA LONG NECK 18 5,50 99,00", "AGUA MINERAL 500ML 24 1,80 43,20"}},
        {dearBeer, 1, AddOutcome::Created,
         {"CERVEJA LONG NECK 18 5,50 99,00", "AGUA MINERAL 500ML 24 1,80 43,20", "CERVEJA LONG NECK 1 6,00 6,00"}},
    };
    sales::StockEntry entry;
    for (const Step& s : steps) {
        EXPECT_EQ(entry.add(s.product, s.quantity), s.outcome) << s.after.join(" / ").toStdString();
        EXPECT_EQ(lines(entry.items()), s.after);
    }
    EXPECT_EQ(entry.total(), Money::fromDouble(148.2));
    entry.removeLine(1);
    entry.removeLine(7);   // no such line: nothing happens
    EXPECT_EQ(lines(entry.items()), (QStringList{"CERVEJA LONG NECK 18 5,50 99,00", "CERVEJA LONG NECK 1 6,00 6,00"}));
    EXPECT_EQ(entry.total(), Money::fromDouble(105));
}

// "Confirmar" asks for the supplier, then the document, then the paid state; a refused entry
// writes nothing at all.
TEST(StockEntryRecording, TheThreeMessagesInTheirOrderRecordNothing) {
    struct Case {
        QString fornecedor, documento;
        int pago;
        QString expected;
    };
    const Case cases[] = {
        {"", "", -1, "Digite o Fornecedor"},
        {"   ", "NF 1", 0, "Digite o Fornecedor"},
        {"", "NF 1", 1, "Digite o Fornecedor"},
        {"SUL", "", -1, "Digite o numero do documento"},
        {"SUL", " ", 0, "Digite o numero do documento"},
        {"SUL", "NF 1", -1, QString::fromUtf8(" Escolha pago sim ou não")},
        {"SUL", "NF 1", 2, QString::fromUtf8(" Escolha pago sim ou não")},
        {"SUL", "NF 1", 0, ""},
        {"SUL", "NF 1", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString() + " / " + c.fornecedor.toStdString() + " / " + c.documento.toStdString());
        const sales::StockEntryForm form{c.documento, c.fornecedor, c.pago, kDue};
        EXPECT_EQ(sales::checkStockEntry(form), c.expected);
        if (c.expected.isEmpty()) continue;
        Storeroom s;
        sales::StockEntry entry;
        entry.add(kBeer, 2);
        const QString before = s.dump();
        const sales::StockEntryResult r = sales::recordStockEntry(*s.h, s.act(entry, c.fornecedor, c.documento, c.pago));
        EXPECT_EQ(r.outcome, StockEntryOutcome::Refused);
        EXPECT_EQ(sales::stockEntryRefusal(form, r.outcome), c.expected);
        EXPECT_EQ(s.dump(), before);
    }
}

// One row per entry with the moment, the operator and the total; one item per line under
// "ENTRADAPRODUTOS" tied to the entry by its rowid in "obs"; the stock raised by the line's code,
// by the exact name when no product has the code, and not at all when neither is found.
TEST(StockEntryRecording, RecordsTheEntryItsItemsAndRaisesTheStock) {
    Storeroom s;
    addProductRow(s.db, "BALA DE GOMA", "", 0.5, 7);   // a product without a code
    addProductRow(s.db, "bala de goma", "", 0.5, 3);   // another letter case is another name
    sales::StockEntry entry;
    entry.add(kBeer, 12);
    sales::ProductValues renamed = kWater;
    renamed.nome = "AGUA";   // renamed since, found by its code all the same
    entry.add(renamed, 24);
    entry.add({"", "BALA DE GOMA", "", Money::fromDouble(0.2)}, 50);
    entry.add({"777", "BALA DE GOMA", "", Money::fromDouble(0.25)}, 10);   // a code nobody has: the name
    entry.add({"888", "BRINDE", "", Money::fromDouble(1)}, 5);              // neither code nor name
    const sales::StockEntryResult r = sales::recordStockEntry(*s.h, s.act(entry));
    ASSERT_EQ(r.outcome, StockEntryOutcome::Recorded);
    EXPECT_GT(r.rowid, 0);
    EXPECT_EQ(r.withoutProduct, 1);

    EXPECT_EQ(s.rows("entradaestoque", {"data", "hora", "documento", "operador", "valor", "pago", "vencimento", "fornecedor"}),
              QStringList{QString::fromUtf8("data=05/03/2026 hora=09:30:15 documento=NF 1020 operador=JOAO valor=126,7 "
                                            "pago=Não vencimento=05/04/2026 fornecedor=DISTRIBUIDORA SUL")});
    const QString id = QString::number(r.rowid);
    EXPECT_EQ(s.rows("itensProdutos", {"Nome", "Valor", "Quantidade", "Total", "obs", "quarto", "codigo", "imprimil"}),
              (QStringList{"Nome=CERVEJA LONG NECK Valor=5,5 Quantidade=12 Total=66 obs=" + id + " quarto=ENTRADAPRODUTOS codigo=003 imprimil=",
                           "Nome=AGUA Valor=1,8 Quantidade=24 Total=43,2 obs=" + id + " quarto=ENTRADAPRODUTOS codigo=001 imprimil=",
                           "Nome=BALA DE GOMA Valor=0,2 Quantidade=50 Total=10 obs=" + id + " quarto=ENTRADAPRODUTOS codigo= imprimil=",
                           "Nome=BALA DE GOMA Valor=0,25 Quantidade=10 Total=2,5 obs=" + id + " quarto=ENTRADAPRODUTOS codigo=777 imprimil=",
                           "Nome=BRINDE Valor=1 Quantidade=5 Total=5 obs=" + id + " quarto=ENTRADAPRODUTOS codigo=888 imprimil="}));
    EXPECT_EQ(s.stock("CERVEJA LONG NECK"), 60 + 12);
    EXPECT_EQ(s.stock("AGUA MINERAL 500ML"), 48 + 24);
    EXPECT_EQ(s.stock("BALA DE GOMA"), 7 + 50 + 10);
    EXPECT_EQ(s.stock("bala de goma"), 3);
    EXPECT_EQ(s.stock("CHOCOLATE"), 40);
}

// An entry without lines is recorded all the same, with the total 0.
TEST(StockEntryRecording, AnEntryWithoutItemsIsRecordedWithValorZero) {
    Storeroom s;
    const QString produtos = testsupport::dumpTables(s.db, {"Produtos", "itensProdutos"});
    const sales::StockEntryResult r = sales::recordStockEntry(*s.h, s.act(sales::StockEntry(), "SUL", "NF 7", 0));
    ASSERT_EQ(r.outcome, StockEntryOutcome::Recorded);
    EXPECT_EQ(s.rows("entradaestoque", {"documento", "valor", "pago", "fornecedor"}),
              QStringList{"documento=NF 7 valor=0 pago=Sim fornecedor=SUL"});
    EXPECT_EQ(testsupport::dumpTables(s.db, {"Produtos", "itensProdutos"}), produtos);
}

// Lines handed over out of bounds, whoever built them, refuse the whole entry: no entry, no item,
// no stock raised.
TEST(StockEntryRecording, ALineOutOfBoundsRefusesTheWholeEntry) {
    struct Case {
        const char* name;
        qint64 units;
        Money cost;
        std::optional<Money> total;   // units x cost when none
        StockEntryOutcome outcome;
    };
    const Case cases[] = {
        {"no unit", 0, kBeer.valor, {}, StockEntryOutcome::BadQuantity},
        {"negative units", -5, kBeer.valor, {}, StockEntryOutcome::BadQuantity},
        {"10,000 units", 10000, kBeer.valor, {}, StockEntryOutcome::BadQuantity},
        {"a negative cost", 2, Money::fromCents(-1), {}, StockEntryOutcome::BadPrice},
        {"a cost past the bound", 2, Money::fromCents(100000000), {}, StockEntryOutcome::BadPrice},
        {"a total that is not units x cost", 2, kBeer.valor, Money::fromCents(1), StockEntryOutcome::BadPrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Storeroom s;
        sales::StockEntry entry;
        entry.add(kWater, 3);
        sales::StockEntryAct a = s.act(entry);
        a.items.push_back({kBeer.codigo, kBeer.nome, kBeer.tipo, c.cost, c.units, c.total.value_or(c.cost * c.units), false});
        const QString before = s.dump();
        const StockEntryOutcome outcome = sales::recordStockEntry(*s.h, a).outcome;
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FALSE(sales::stockEntryRefusal(a.form, outcome).isEmpty());
        EXPECT_EQ(s.dump(), before);
    }
}

// A failure at any write of the act keeps nothing: no entry, no item, no stock raised; the same
// entry is recorded whole afterwards.
TEST(StockEntryRecording, AFailureKeepsNothing) {
    for (const char* when : {"BEFORE INSERT ON entradaestoque", "BEFORE INSERT ON itensProdutos",
                             "BEFORE UPDATE ON Produtos WHEN NEW.Nome = 'AGUA MINERAL 500ML'"}) {
        SCOPED_TRACE(when);
        Storeroom s;
        sales::StockEntry entry;
        entry.add(kBeer, 2);
        entry.add(kWater, 3);
        const QString before = s.dump();
        {
            const auto broken = testsupport::failWrites(s.db, when);
            EXPECT_THROW(sales::recordStockEntry(*s.h, s.act(entry)), data::DbError);
        }
        EXPECT_EQ(s.dump(), before);
        EXPECT_EQ(sales::recordStockEntry(*s.h, s.act(entry)).outcome, StockEntryOutcome::Recorded);
        EXPECT_EQ(s.stock("CERVEJA LONG NECK"), 62);
        EXPECT_EQ(s.stock("AGUA MINERAL 500ML"), 51);
    }
    // A stock that would leave the whole numbers is a failure too.
    Storeroom s;
    addProductRow(s.db, "GELO", "50", 1, std::numeric_limits<qint64>::max() - 1);
    sales::StockEntry entry;
    entry.add(kBeer, 2);
    entry.add({"50", "GELO", "", Money::fromDouble(1)}, 2);
    const QString before = s.dump();
    EXPECT_THROW(sales::recordStockEntry(*s.h, s.act(entry)), data::DbError);
    EXPECT_EQ(s.dump(), before);
}

// "Excluir" undoes the chosen entry whole: the entry, its items and the stock they brought; nothing
// of another entry, of a room's account or of the counter sale.
TEST(StockEntryDeletion, UndoesTheChosenEntryOnly) {
    Storeroom s;
    {
        // An item of a room's account, and one left by an older version under the owner with no entry.
        data::Table t(s.db, "itensProdutos");
        t.open();
        for (const char* owner : {"ST0001", "ENTRADAPRODUTOS"}) {
            t.insert();
            t.setText("Nome", "CHOCOLATE");
            t.setText("quarto", owner);
            t.setInteger("Quantidade", 1);
            t.post();
        }
    }
    sales::StockEntry first, second;
    first.add(kBeer, 12);
    first.add(kWater, 6);
    second.add(kBeer, 1);
    const qint64 a = sales::recordStockEntry(*s.h, s.act(first, "SUL", "NF 1")).rowid;
    const qint64 b = sales::recordStockEntry(*s.h, s.act(second, "NORTE", "NF 2")).rowid;
    ASSERT_NE(a, b);

    using sales::StockEntryDeletion;
    EXPECT_EQ(sales::deleteStockEntry(*s.h, a).outcome, StockEntryDeletion::Deleted);
    EXPECT_EQ(s.rows("entradaestoque", {"documento", "fornecedor"}), QStringList{"documento=NF 2 fornecedor=NORTE"});
    EXPECT_EQ(s.rows("itensProdutos", {"Nome", "quarto", "obs"}),
              (QStringList{"Nome=CHOCOLATE quarto=ST0001 obs=", "Nome=CHOCOLATE quarto=ENTRADAPRODUTOS obs=",
                           "Nome=CERVEJA LONG NECK quarto=ENTRADAPRODUTOS obs=" + QString::number(b)}));
    EXPECT_EQ(s.stock("CERVEJA LONG NECK"), 60 + 1) << "the goods the entry brought go with it";
    EXPECT_EQ(s.stock("AGUA MINERAL 500ML"), 48);
    EXPECT_EQ(s.stock("CHOCOLATE"), 40) << "items of no entry give nothing back";

    // Gone already (deleted on another desk): nothing more is deleted, nothing to tell.
    const QString before = s.dump();
    const sales::StockEntryDeletionResult gone = sales::deleteStockEntry(*s.h, a);
    EXPECT_EQ(gone.outcome, StockEntryDeletion::Gone);
    EXPECT_EQ(sales::stockEntryDeletionRefusal(gone), QString());
    EXPECT_EQ(s.dump(), before);

    // An entry recorded after the last one went does not inherit anything of it.
    EXPECT_EQ(sales::deleteStockEntry(*s.h, b).outcome, StockEntryDeletion::Deleted);
    EXPECT_EQ(s.stock("CERVEJA LONG NECK"), 60);
    const qint64 c = sales::recordStockEntry(*s.h, s.act(sales::StockEntry(), "LESTE", "NF 3")).rowid;
    EXPECT_EQ(s.rows("itensProdutos", {"quarto", "obs"}),
              (QStringList{"quarto=ST0001 obs=", "quarto=ENTRADAPRODUTOS obs="}));
    EXPECT_EQ(sales::deleteStockEntry(*s.h, c).outcome, StockEntryDeletion::Deleted);
}

// An entry whose goods were partly sold since cannot be undone: refused, naming the product, with
// nothing written; the product found by name (no code) and the same product on two lines count
// together; a failure half way keeps everything.
TEST(StockEntryDeletion, RefusedWhereTheStockFellBelowWhatTheEntryBrought) {
    using sales::StockEntryDeletion;
    Storeroom s;
    addProductRow(s.db, "BALA DE GOMA", "", 0.5, 0);   // a product without a code
    sales::ProductValues dearBeer = kBeer;
    dearBeer.valor = Money::fromDouble(6);
    sales::StockEntry entry;
    entry.add(kBeer, 10);
    entry.add(dearBeer, 5);                                   // 15 beers on two lines
    entry.add({"", "BALA DE GOMA", "DOCE", Money::fromDouble(0.2)}, 30);
    const qint64 rowid = sales::recordStockEntry(*s.h, s.act(entry)).rowid;
    ASSERT_EQ(s.stock("CERVEJA LONG NECK"), 75);
    ASSERT_EQ(s.stock("BALA DE GOMA"), 30);

    struct Case {
        const char* name;
        qint64 beers, sweets;   // the stock now
        StockEntryDeletion outcome;
        QString product;
    };
    const Case cases[] = {
        {"a line's product sold below its line", 75, 29, StockEntryDeletion::StockSpent, "BALA DE GOMA"},
        {"two lines of one product count together", 14, 30, StockEntryDeletion::StockSpent, "CERVEJA LONG NECK"},
        {"exactly what the entry brought is left", 15, 30, StockEntryDeletion::Deleted, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [nome, units] : {std::pair{"CERVEJA LONG NECK", c.beers}, {"BALA DE GOMA", c.sweets}}) {
            data::Table p(s.db, "Produtos");
            data::editAnyRow(p, data::readOne(p, Filter().eq("Nome", nome), [](const data::Table& r) { return r.rowid(); }).value(),
                             [&](data::Table& r) { r.setInteger("Quantidade", units); });
        }
        const QString before = s.dump();
        if (c.outcome == StockEntryDeletion::Deleted) {
            // The last write of the act fails: nothing of it stays.
            {
                const auto broken = testsupport::failWrites(s.db, "BEFORE DELETE ON entradaestoque");
                EXPECT_THROW(sales::deleteStockEntry(*s.h, rowid), data::DbError);
            }
            EXPECT_EQ(s.dump(), before);
        }
        const sales::StockEntryDeletionResult r = sales::deleteStockEntry(*s.h, rowid);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == StockEntryDeletion::Deleted) {
            EXPECT_EQ(s.stock("CERVEJA LONG NECK"), 0);
            EXPECT_EQ(s.stock("BALA DE GOMA"), 0);
            EXPECT_EQ(s.rows("entradaestoque", {"documento"}), QStringList());
            continue;
        }
        EXPECT_EQ(s.dump(), before) << "nothing written";
        const QString message = sales::stockEntryDeletionRefusal(r);
        EXPECT_TRUE(message.contains(c.product) && message.contains("Nada foi gravado")) << message.toStdString();
    }
}

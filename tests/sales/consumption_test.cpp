#include "sales/consumption.h"
#include "testsupport.h"
#include "data/unitofwork.h"
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

using data::Money;
using sales::AddOutcome;

namespace {

// A room holding a stay: `estatus` "OCULPADO" while the stay is open.
void putRoom(data::Database& db, const QString& nome, const QString& codigoqaurto, const QString& estatus = "OCULPADO") {
    data::Table q(db, "quantos");
    q.open();
    q.insert();
    q.setText("Nome", nome);
    q.setText("numero", "NUMERO" + nome.right(2));
    q.setText("estatus", estatus);
    q.setText("codigoqaurto", codigoqaurto);
    q.post();
}

struct Items {
    testsupport::TempDb d;
    // The stays the tests add to are open, each in a room of its own.
    Items() {
        putRoom(d.db, "SUITE 01", "SUITE 01050303100000");
        putRoom(d.db, "SUITE 02", "SUITE 02050303100000");
    }
    // Items of an owner as "Nome qty valor total imprimil", in storage order.
    QStringList of(const QString& owner) {
        data::Table& t = d.h->TbIteisProduto;
        t.select(data::Filter().eq("quarto", owner));
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << QString("%1 %2 %3 %4 %5")
                       .arg(t.text("Nome"), t.text("Quantidade"), t.text("Valor"), t.text("Total"), t.text("imprimil"));
        t.setFiltered(false);
        return out.replaceInStrings(QRegularExpression(" $"), "");
    }
    void markPrinted(const QString& owner) {
        data::Table& t = d.h->TbIteisProduto;
        t.select(data::Filter().eq("quarto", owner));
        t.edit();
        t.setText("imprimil", "impresso");
        t.post();
        t.setFiltered(false);
    }
};

const sales::ProductValues kBeer{"7891", "CERVEJA D'OURO", "BEBIDA", Money::fromDouble(8.5)};

} // namespace

TEST(Consumption, MergesPerOwnerAndProductUnlessTheFirstIsPrintedInARoom) {
    Items i;
    const QString stay = "SUITE 01050303100000";
    EXPECT_EQ(sales::addConsumption(*i.d.h, stay, kBeer, 0, true), AddOutcome::NeedsQuantity);
    EXPECT_TRUE(i.of(stay).isEmpty());
    EXPECT_EQ(sales::addConsumption(*i.d.h, stay, kBeer, 2, true), AddOutcome::Created);
    EXPECT_EQ(sales::addConsumption(*i.d.h, stay, kBeer, 3, true), AddOutcome::Merged);
    EXPECT_EQ(i.of(stay), QStringList{"CERVEJA D'OURO 5 8,5 42,5"});

    // A new price: the merged item takes it, and its total is its quantity at that price.
    sales::ProductValues dearer = kBeer;
    dearer.valor = Money::fromDouble(10);
    EXPECT_EQ(sales::addConsumption(*i.d.h, stay, dearer, 1, true), AddOutcome::Merged);
    EXPECT_EQ(i.of(stay), QStringList{"CERVEJA D'OURO 6 10 60"});

    // Once printed, a room's item is left alone and a new one starts.
    i.markPrinted(stay);
    EXPECT_EQ(sales::addConsumption(*i.d.h, stay, kBeer, 1, true), AddOutcome::Created);
    EXPECT_EQ(i.of(stay), (QStringList{"CERVEJA D'OURO 6 10 60 impresso", "CERVEJA D'OURO 1 8,5 8,5"}));

    // The counter sale merges whatever the mark; other owners are untouched.
    EXPECT_EQ(sales::addConsumption(*i.d.h, sales::VENDA_AVULSO, kBeer, 1, false), AddOutcome::Created);
    i.markPrinted(sales::VENDA_AVULSO);
    EXPECT_EQ(sales::addConsumption(*i.d.h, sales::VENDA_AVULSO, kBeer, 2, false), AddOutcome::Merged);
    EXPECT_EQ(i.of(sales::VENDA_AVULSO), QStringList{"CERVEJA D'OURO 3 8,5 25,5 impresso"});
    EXPECT_EQ(i.of(stay).size(), 2);
}

TEST(Consumption, AMergedItemIsAlwaysItsQuantityAtTheLatestPrice) {
    struct Case {
        double firstPrice;
        qint64 firstUnits;
        double secondPrice;
        qint64 secondUnits;
        QString expected;   // "Nome qty valor total"
    };
    const Case cases[] = {
        {8.5, 2, 10, 3, "CERVEJA D'OURO 5 10 50"},
        {10, 2, 8.5, 3, "CERVEJA D'OURO 5 8,5 42,5"},
        {8.5, 9999, 10, 9999, "CERVEJA D'OURO 19998 10 199980"},   // the bound is per addition
    };
    for (const Case& c : cases) {
        Items i;
        const QString stay = "SUITE 02050303100000";
        sales::ProductValues p = kBeer;
        p.valor = Money::fromDouble(c.firstPrice);
        sales::addConsumption(*i.d.h, stay, p, c.firstUnits, true);
        p.valor = Money::fromDouble(c.secondPrice);
        EXPECT_EQ(sales::addConsumption(*i.d.h, stay, p, c.secondUnits, true), AddOutcome::Merged);
        EXPECT_EQ(i.of(stay), QStringList{c.expected}) << c.expected.toStdString();
    }
}

// A quantity below 1 or above 9999 writes nothing, whoever the owner; 0 still only asks for one.
TEST(Consumption, AQuantityOutOfBoundsWritesNothing) {
    Items i;
    const QString stay = "SUITE 01050303100000";
    ASSERT_EQ(sales::addConsumption(*i.d.h, stay, kBeer, 2, true), AddOutcome::Created);
    const QString before = testsupport::dumpTables(i.d.db, {"itensProdutos", "Produtos"});
    const struct {
        qint64 quantity;
        AddOutcome outcome;
    } cases[] = {
        {0, AddOutcome::NeedsQuantity},
        {-1, AddOutcome::QuantityOutOfRange},
        {-3, AddOutcome::QuantityOutOfRange},
        {10000, AddOutcome::QuantityOutOfRange},
        {qint64(1) << 31, AddOutcome::QuantityOutOfRange},
        {std::numeric_limits<qint64>::min(), AddOutcome::QuantityOutOfRange},
    };
    for (const auto& c : cases)
        for (const QString& owner : {stay, sales::VENDA_AVULSO}) {
            SCOPED_TRACE(QString("%1 units for %2").arg(c.quantity).arg(owner).toStdString());
            EXPECT_EQ(sales::addConsumption(*i.d.h, owner, kBeer, c.quantity, owner == stay), c.outcome);
            EXPECT_EQ(testsupport::dumpTables(i.d.db, {"itensProdutos", "Produtos"}), before);
        }
}

// The stay is checked inside the act: once another desk has closed it (its room sent to cleaning
// and the code gone) or let the room to a new stay, nothing lands under the old code. The
// pseudo-owners have no room to check.
TEST(Consumption, AStayClosedOnAnotherDeskTakesNoItems) {
    const QString stay = "SUITE 01050303100000";
    const struct {
        const char* what;
        QString estatus;       // the room, as the other desk left it
        QString codigoqaurto;
        QString owner;
        AddOutcome outcome;
    } cases[] = {
        {"still open", "OCULPADO", stay, stay, AddOutcome::Created},
        {"closed, room in cleaning", "LIMPANDO", "", stay, AddOutcome::StayClosed},
        {"closed, code kept on a free room", "LIVRE", stay, stay, AddOutcome::StayClosed},
        {"room let to a new stay", "OCULPADO", "SUITE 01050303150000", stay, AddOutcome::StayClosed},
        {"counter sale, no room involved", "LIMPANDO", "", sales::VENDA_AVULSO, AddOutcome::Created},
        {"stock entry, no room involved", "LIMPANDO", "", sales::ENTRADAPRODUTOS, AddOutcome::Created},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDb d;
        putRoom(d.db, "SUITE 01", stay);
        // This desk has already read the rooms (the board is on the stay).
        ASSERT_EQ(d.h->Tbquarto.select(data::Filter().eq("codigoqaurto", stay)), 1);
        d.h->Tbquarto.setFiltered(false);
        // Another desk, on its own connection to the same file, changes the room.
        {
            data::Database other;
            other.open(d.path, testsupport::kKey);
            data::Table q(other, "quantos");
            ASSERT_TRUE(data::editRow(q, 1, [&](data::Table& row) {
                row.setText("estatus", c.estatus);
                row.setText("codigoqaurto", c.codigoqaurto);
            }));
        }
        const QString before = testsupport::dumpTables(d.db, {"itensProdutos", "quantos"});
        EXPECT_EQ(sales::addConsumption(*d.h, c.owner, kBeer, 2, c.owner == stay), c.outcome);
        const QString after = testsupport::dumpTables(d.db, {"itensProdutos", "quantos"});
        if (c.outcome == AddOutcome::StayClosed) EXPECT_EQ(after, before);
        else EXPECT_NE(after, before);
    }
}

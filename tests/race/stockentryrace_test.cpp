// Stock entries confirmed on several desks at the same moment, each desk a program copy of its own
// (a separate process with its own connection) on one database file.
#include "counterhouse.h"
#include "deskrace.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <map>

// Three desks receive goods at once, each entry holding the desk's own product and a product every
// desk receives, desk d bringing d units of each. Every entry is recorded with exactly its own two
// items, nothing of another desk's entry, and each product's stock rises once per unit received.
TEST(DeskRace, EachDeskStockEntryRecordsOnlyItsOwnItems) {
    const int kDesks = 3;
    const int kEntries = 20;
    CounterHouse house(kDesks);
    std::vector<QStringList> desks;
    for (int d = 1; d <= kDesks; ++d)
        desks.push_back({"stockentry", house.path, QString::number(d), QString::number(kEntries), QString("10%1").arg(d), "1"});

    const auto stockAtStart = deskrace::stockOf(house.db);
    const auto runs = deskrace::race(desks, house.dir.filePath("go"));

    qint64 lastStart = 0, firstEnd = std::numeric_limits<qint64>::max();
    std::map<QString, QString> deskOfEntry;   // entry rowid -> "DESK<d>", as each desk was told
    for (int d = 0; d < kDesks; ++d) {
        ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
        EXPECT_TRUE(runs[d].errors.isEmpty()) << runs[d].errors.toStdString();
        int recorded = 0;
        for (const QString& line : runs[d].lines) {
            if (line.startsWith("entry\t")) {
                EXPECT_EQ(line.section('\t', 2, 2), QString("Recorded")) << line.toStdString();
                const QString rowid = line.section('\t', 3, 3);
                EXPECT_EQ(deskOfEntry.count(rowid), 0u) << "two entries told the same row " << rowid.toStdString();
                deskOfEntry[rowid] = QString("DESK%1").arg(d + 1);
                ++recorded;
            } else if (line.startsWith("span\t")) {
                lastStart = std::max(lastStart, line.section('\t', 1, 1).toLongLong());
                firstEnd = std::min(firstEnd, line.section('\t', 2, 2).toLongLong());
            }
        }
        EXPECT_EQ(recorded, kEntries) << "desk " << d + 1;
    }
    EXPECT_LT(lastStart, firstEnd) << "the desks did not record at the same time: no race took place";

    // Each entry row is the one its desk was told, with its desk's total.
    data::Table entries(house.db, "entradaestoque");
    entries.open();
    EXPECT_EQ(entries.recordCount(), kDesks * kEntries);
    for (entries.first(); !entries.eof(); entries.next()) {
        const QString desk = entries.text("operador");
        EXPECT_EQ(deskOfEntry[QString::number(entries.rowid())], desk);
        EXPECT_EQ(entries.text("fornecedor"), desk);
        EXPECT_TRUE(entries.text("documento").startsWith(desk + "-"));
        EXPECT_DOUBLE_EQ(entries.number("valor"), 2 * 4 * desk.mid(4).toInt());
    }

    // Per entry, its items: its desk's own product and the shared one, each of the desk's units.
    std::map<QString, QStringList> itemsOf;
    data::Table itens(house.db, "itensProdutos");
    itens.open();
    for (itens.first(); !itens.eof(); itens.next()) {
        EXPECT_EQ(itens.text("quarto"), "ENTRADAPRODUTOS");
        itemsOf[itens.text("obs")] << itens.text("Nome") + " x" + itens.text("Quantidade");
    }
    ASSERT_EQ(int(itemsOf.size()), kDesks * kEntries);
    for (const auto& [rowid, items] : itemsOf) {
        ASSERT_EQ(deskOfEntry.count(rowid), 1u) << "items of no entry: " << rowid.toStdString();
        const QString d = deskOfEntry[rowid].mid(4);
        EXPECT_EQ(items, (QStringList{"PRODUTO DESK" + d + " x" + d, "AGUA x" + d})) << "entry " << rowid.toStdString();
    }

    data::Table produtos(house.db, "Produtos");
    produtos.open();
    const int allUnits = kEntries * (kDesks * (kDesks + 1) / 2);
    for (produtos.first(); !produtos.eof(); produtos.next()) {
        const QString nome = produtos.text("Nome");
        EXPECT_EQ(produtos.integer("Quantidade"), nome == "AGUA" ? 1000 + allUnits : 100 + kEntries * nome.right(1).toInt())
            << nome.toStdString();
    }
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}

// Copies of the database file taken while other desks, each a program copy of its own, sell.
#include "data/backup.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "counterhouse.h"
#include "deskrace.h"
#include "testsupport.h"
#include <QSettings>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>

// Three desks sell at once while this desk keeps taking copies. Every copy opens with the key,
// passes the full integrity check and holds whole sales only: each desk's rows come in pairs (its
// own product, then the shared one) and every product's stock is lowered exactly once per sale
// in the copy.
TEST(DeskRace, CopiesTakenWhileOtherDesksSellHoldWholeSales) {
    SKIP_ON_SERVER("copies of the database file (a server house is copied by the server's own tools)");
    const int kDesks = 3;
    const int kSales = 60;
    CounterHouse house(kDesks);
    testsupport::openShift(*house.h, "caixa050303080000");
    std::vector<QStringList> desks;
    for (int d = 1; d <= kDesks; ++d)
        desks.push_back({"sell", house.path, QString::number(d), QString::number(kSales), QString("10%1").arg(d), "1"});

    const auto stockAtStart = deskrace::stockOf(house.db);
    // The desks run from a thread of their own; the copies are taken here meanwhile.
    std::vector<deskrace::DeskRun> runs;
    std::atomic<bool> over{false};
    std::thread racing([&] {
        runs = deskrace::race(desks, house.dir.filePath("go"));
        over = true;
    });
    std::vector<QString> copies;
    while (!over) {
        const QString copy = house.dir.filePath(QString("copia%1.ABS").arg(copies.size()));
        try {
            data::backupTo(house.db, copy);
            copies.push_back(copy);
        } catch (const data::DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
            break;
        }
    }
    racing.join();
    for (const auto& run : runs) ASSERT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();

    int midway = 0;
    for (const QString& copy : copies) {
        SCOPED_TRACE(copy.toStdString());
        data::Database db;
        ASSERT_NO_THROW(db.open(copy, testsupport::kKey, data::Database::OpenCheck::Full));
        std::map<QString, QStringList> byDesk;
        int rows = 0;
        data::Table caixa(db, "CAIXA");
        caixa.open();
        for (caixa.first(); !caixa.eof(); caixa.next(), ++rows) byDesk[caixa.text("OPERADOR")] << caixa.text("Descriminacao");
        std::map<QString, int> sold;
        for (const auto& [desk, items] : byDesk) {
            ASSERT_EQ(items.size() % 2, 0) << desk.toStdString() << ": a sale half recorded";
            for (int i = 0; i < items.size(); i += 2) {
                EXPECT_EQ(items[i], "PRODUTO " + desk);
                EXPECT_EQ(items[i + 1], "AGUA");
            }
            sold["PRODUTO " + desk] = int(items.size() / 2);
            sold["AGUA"] += int(items.size() / 2);
        }
        data::Table produtos(db, "Produtos");
        produtos.open();
        for (produtos.first(); !produtos.eof(); produtos.next()) {
            const QString nome = produtos.text("Nome");
            EXPECT_EQ(produtos.integer("Quantidade"), (nome == "AGUA" ? 1000 : 100) - sold[nome]) << nome.toStdString();
        }
        EXPECT_EQ(deskrace::brokenBooks(db, stockAtStart), "") << "the books of the copy";
        if (rows > 0 && rows < 2 * kDesks * kSales) ++midway;
    }
    EXPECT_GT(midway, 0) << copies.size() << " copies, none taken while the desks sold: no race took place";
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}

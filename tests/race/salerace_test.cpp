// Direct sales confirmed on several desks at the same moment, each desk a program copy of its own
// (a separate process with its own connection) on one database file.
#include "cash/cashbook.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "counterhouse.h"
#include "deskrace.h"
#include "testsupport.h"
#include <QSettings>
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <map>

// Three desks sell at once, each sale holding the desk's own product and a product every desk
// sells. Every sale is recorded with exactly its own two rows, nothing of another desk's sale, and
// the shared product's stock is lowered once per sale.
TEST(DeskRace, EachDeskSaleRecordsOnlyItsOwnItems) {
    const int kDesks = 3;
    const int kSales = 25;
    CounterHouse house(kDesks);
    testsupport::openShift(*house.h, "caixa050303080000");
    std::vector<QStringList> desks;
    for (int d = 1; d <= kDesks; ++d)
        desks.push_back({"sell", house.path, QString::number(d), QString::number(kSales), QString("10%1").arg(d), "1"});

    const auto stockAtStart = deskrace::stockOf(house.db);
    const auto runs = deskrace::race(desks, house.dir.filePath("go"));

    qint64 lastStart = 0, firstEnd = std::numeric_limits<qint64>::max();
    for (int d = 0; d < kDesks; ++d) {
        ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
        EXPECT_TRUE(runs[d].errors.isEmpty()) << runs[d].errors.toStdString();
        int recorded = 0;
        for (const QString& line : runs[d].lines) {
            if (line.startsWith("sale\t")) {
                EXPECT_EQ(line.section('\t', 2, 2), QString("Recorded")) << line.toStdString();
                ++recorded;
            } else if (line.startsWith("span\t")) {
                lastStart = std::max(lastStart, line.section('\t', 1, 1).toLongLong());
                firstEnd = std::min(firstEnd, line.section('\t', 2, 2).toLongLong());
            }
        }
        EXPECT_EQ(recorded, kSales) << "desk " << d + 1;
    }
    EXPECT_LT(lastStart, firstEnd) << "the desks did not sell at the same time: no race took place";

    // Per desk (operator and buyer), the rows of its own product and of the shared one, in turn.
    std::map<QString, QStringList> byDesk;
    data::Table caixa(house.db, "CAIXA");
    caixa.open();
    for (caixa.first(); !caixa.eof(); caixa.next()) {
        EXPECT_EQ(caixa.text("Quarto"), cash::marker::VENDA_DIRETA);
        EXPECT_EQ(caixa.text("placa"), caixa.text("OPERADOR"));
        byDesk[caixa.text("OPERADOR")] << caixa.text("Descriminacao");
    }
    ASSERT_EQ(int(byDesk.size()), kDesks);
    for (int d = 1; d <= kDesks; ++d) {
        QStringList expected;
        for (int n = 0; n < kSales; ++n) expected << QString("PRODUTO DESK%1").arg(d) << "AGUA";
        EXPECT_EQ(byDesk[QString("DESK%1").arg(d)], expected) << "desk " << d;
    }
    data::Table produtos(house.db, "Produtos");
    produtos.open();
    for (produtos.first(); !produtos.eof(); produtos.next())
        EXPECT_EQ(produtos.integer("Quantidade"), produtos.text("Nome") == "AGUA" ? 1000 - kDesks * kSales : 100 - kSales)
            << produtos.text("Nome").toStdString();
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}

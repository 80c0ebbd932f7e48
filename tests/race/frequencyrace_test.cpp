// Two desks, each a program copy of its own (a separate process with its own connection) on one
// database file, asking for the products sold at the same moment, each over its own range.
#include "counterhouse.h"
#include "deskrace.h"
#include "scenario.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>

// Each desk, asking again and again while the other asks too, always sees the products of its own
// range with their own quantities, never a mix: the counts are made by each desk for itself and
// the shared work table "frequencia" is never written.
TEST(DeskRace, TwoDesksRunningTheFrequencyEachSeeTheirOwn) {
    const int kAsks = 150;
    CounterHouse house(0);
    std::vector<testsupport::FieldTexts> rows;
    auto sale = [&](const QString& date, const QString& what, int quantity) {
        rows.push_back({{"DATA", date},
                        {"HORA", "10:00:00"},
                        {"Descriminacao", what},
                        {"quantidade", QString::number(quantity)},
                        {"tipoentrada", "CONSUMO"}});
    };
    for (int i = 0; i < 200; ++i) {
        sale(QString("%1/03/2026").arg(1 + i % 28, 2, 10, QChar('0')), i % 2 ? "CERVEJA" : "AGUA", 1 + i % 3);
        sale(QString("%1/04/2026").arg(1 + i % 28, 2, 10, QChar('0')), i % 3 ? "GELO" : "AGUA", 2);
    }
    testsupport::addRows(house.db, "CAIXA", rows);
    // March: AGUA on the even rows (1 or 3), CERVEJA on the odd ones (2 or 1); April: AGUA on every
    // third row, GELO on the others, 2 each.
    int marchAgua = 0, marchCerveja = 0, aprilAgua = 0, aprilGelo = 0;
    for (int i = 0; i < 200; ++i) {
        (i % 2 ? marchCerveja : marchAgua) += 1 + i % 3;
        (i % 3 ? aprilGelo : aprilAgua) += 2;
    }
    const QString march = QString("products\tAGUA=%1,CERVEJA=%2").arg(marchAgua).arg(marchCerveja);
    const QString april = QString("products\tAGUA=%1,GELO=%2").arg(aprilAgua).arg(aprilGelo);
    ASSERT_NE(march, april);

    const auto runs = deskrace::race({{"frequency", house.path, "01/03/2026", "31/03/2026", QString::number(kAsks)},
                                      {"frequency", house.path, "01/04/2026", "30/04/2026", QString::number(kAsks)}},
                                     house.dir.filePath("go"));

    const QString expected[] = {march, april};
    qint64 lastStart = 0, firstEnd = std::numeric_limits<qint64>::max();
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(testing::Message() << "desk " << d + 1);
        ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
        EXPECT_TRUE(runs[d].errors.isEmpty()) << runs[d].errors.toStdString();
        int answers = 0;
        for (const QString& line : runs[d].lines) {
            if (line.startsWith("products\t")) {
                EXPECT_EQ(line, expected[d]);
                ++answers;
            } else if (line.startsWith("span\t")) {
                lastStart = std::max(lastStart, line.section('\t', 1, 1).toLongLong());
                firstEnd = std::min(firstEnd, line.section('\t', 2, 2).toLongLong());
            }
        }
        EXPECT_EQ(answers, kAsks);
    }
    EXPECT_LT(lastStart, firstEnd) << "the desks did not ask at the same time: no race took place";
    data::Table freq(house.db, "frequencia");
    freq.open();
    EXPECT_EQ(freq.recordCount(), 0) << "the shared work table is not written";
    // Its product lines are history written by hand, without the stock they would have lowered.
    EXPECT_EQ(deskrace::brokenBooks(house.db), "") << "the books after the race";
}

// Withdrawals on several desks while another desk closes the shift: each desk is a program copy of
// its own on the shared file.
#include "data/settings.h"
#include "deskrace.h"
#include "testsupport.h"
#include <QSettings>
#include <gtest/gtest.h>

// Three desks record withdrawals one after the other while a fourth closes the shift once the cash
// book holds some of them. Every withdrawal a desk was told is recorded is in the file, once; none
// was written after the closing (every row lies at or below the highest row the closing saw);
// once refused, a desk is refused to the end; no desk sees another's lock as an error.
TEST(DeskRace, NoWithdrawalIsRecordedAfterTheShiftIsClosed) {
    const QString kShift = "caixa050303080000";
    const int kDesks = 3;
    const int kEach = 120;
    testsupport::TempDb house;
    if (!testsupport::onServer()) {   // a house on a server has no folder for a key
        QSettings ini(data::settingsPath(house.path), QSettings::IniFormat);
        ini.setValue("banco/chave", testsupport::kKey);
    }
    testsupport::openShift(*house.h, kShift);

    std::vector<QStringList> desks;
    for (int d = 1; d <= kDesks; ++d) desks.push_back({"withdraw", house.path, QString::number(d), QString::number(kEach)});
    desks.push_back({"closeshift", house.path, "30"});
    const auto stockAtStart = deskrace::stockOf(house.db);
    const auto runs = deskrace::race(desks, house.dir.filePath("go"));

    std::map<QString, int> recorded;   // by desk operator
    int refused = 0;
    for (int d = 0; d < kDesks; ++d) {
        const auto& run = runs[d];
        ASSERT_TRUE(run.finished && run.exitCode == 0) << "desk " << d + 1 << ": " << run.errors.toStdString();
        bool closedSeen = false;
        int acts = 0;
        for (const QString& line : run.lines) {
            const QStringList f = line.split('\t');
            if (f[0] != "withdrawal") continue;
            ++acts;
            if (f[2] == "Recorded") {
                EXPECT_FALSE(closedSeen) << "desk " << d + 1 << " recorded act " << f[1].toStdString() << " after a refusal";
                ++recorded["DESK" + QString::number(d + 1)];
            } else {
                EXPECT_EQ(f[2], QString("ShiftClosed")) << line.toStdString();
                closedSeen = true;
                ++refused;
            }
        }
        EXPECT_EQ(acts, kEach) << "desk " << d + 1;
    }
    const QStringList closing = runs[kDesks].lines.filter("closed\t");
    ASSERT_EQ(closing.size(), 1) << runs[kDesks].lines.join(" | ").toStdString() << runs[kDesks].errors.toStdString();
    const QStringList c = closing[0].split('\t');
    ASSERT_EQ(c.value(1), QString("Closed")) << closing[0].toStdString();
    const qint64 lastBeforeClosing = c.value(2).toLongLong();
    EXPECT_GT(refused, 0) << "the closing came after every withdrawal: no race took place";

    std::map<QString, int> onFile;
    data::Table caixa(house.db, "CAIXA");
    caixa.open();
    for (caixa.first(); !caixa.eof(); caixa.next()) {
        EXPECT_LE(caixa.rowid(), lastBeforeClosing) << "a withdrawal written after the closing";
        EXPECT_EQ(caixa.text("documento"), kShift);
        ++onFile[caixa.text("OPERADOR")];
    }
    EXPECT_EQ(onFile, recorded);
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}

// Prepaid hours added to one stay on several desks at once, each desk a program copy of its own
// (a separate process with its own connection) on one database file.
#include "billing/prepaid.h"
#include "data/reader.h"
#include "data/settings.h"
#include "deskrace.h"
#include "testsupport.h"
#include <QSettings>
#include <gtest/gtest.h>

// Two desks each add one paid hour to the same stay, several times, at the same moment. Every hour
// a desk was told is added is in the stay's prepaid time and has its own cash book row: none is
// lost to the other desk's write.
TEST(DeskRace, PrepaidHoursFromTwoDesksAreAllKept) {
    const QString kShift = "caixa050303080000";
    const int kDesks = 2;
    const int kEach = 4;
    testsupport::TempDb house(true);
    if (!testsupport::onServer()) {   // a house on a server has no folder for a key
        QSettings ini(data::settingsPath(house.path), QSettings::IniFormat);
        ini.setValue("banco/chave", testsupport::kKey);
    }
    testsupport::openShift(*house.h, kShift);
    const QString code = testsupport::openStay(house.db, *house.h, "SUITE 01", "NUMERO1",
                                               QDateTime::currentDateTime().addSecs(-3 * 3600), "ABC1D23", "MARIA",
                                               kShift);

    std::vector<QStringList> desks;
    for (int d = 1; d <= kDesks; ++d)
        desks.push_back({"prepaid", house.path, QString::number(d), code, QString::number(kEach)});
    const auto stockAtStart = deskrace::stockOf(house.db);
    const auto runs = deskrace::race(desks, house.dir.filePath("go"));

    int added = 0;
    qint64 cents = 0;
    for (int d = 0; d < kDesks; ++d) {
        ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
        for (const QString& line : runs[d].lines) {
            if (!line.startsWith("prepaid\t")) continue;
            EXPECT_EQ(line.section('\t', 2, 2), QString("Added")) << "desk " << d + 1 << ": " << line.toStdString();
            ++added;
            cents += line.section('\t', 3, 3).toLongLong();
        }
    }
    EXPECT_EQ(added, kDesks * kEach);
    const auto tempo = data::readOne(house.h->Tbquarto, data::Filter().eq("codigoqaurto", code),
                                     [](const data::Table& q) { return q.text("tempo"); });
    EXPECT_EQ(tempo.value_or(QString()), billing::hoursText(kDesks * kEach));
    data::Table caixa(house.db, "CAIXA");
    EXPECT_EQ(caixa.select(data::Filter().eq("tipoentrada", "TEMPO ADCIONADO").eq("CODIGO", code)), added);
    EXPECT_EQ(billing::prepaidPaid(*house.h, code).cents(), cents) << "every row holds the price its desk was told";
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}

// A whole shift on several desks at once, each a program copy of its own on the shared file, then
// the cash closing: the drawer must hold, to the cent, what the desks took in and paid out.
#include "cash/cashclosing.h"
#include "cash/shift.h"
#include "data/settings.h"
#include "deskrace.h"
#include "testsupport.h"
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>
#include <map>

TEST(DeskRace, AWholeShiftOnThreeDesksReconcilesToTheCent) {
    const QString kShift = "caixa050303080000";
    const int kDesks = 3;
    const int kPester = 80;   // about 320 ms of additions around a closing that comes after 40 ms
    testsupport::TempDb house(true);
    if (!testsupport::onServer()) {   // a house on a server has no folder for a key
        QSettings ini(data::settingsPath(house.path), QSettings::IniFormat);
        ini.setValue("banco/chave", testsupport::kKey);
    }
    data::Handles& h = *house.h;
    // The opening float of 100,00, as the opening window records it.
    {
        cash::Opening o;
        o.now = QDateTime(QDate(2026, 3, 5), QTime(8, 0, 0));
        o.operador = "ABERTURA";
        o.amount = 100;
        ASSERT_TRUE(cash::openShift(house.db, h, o).has_value());
    }
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    ASSERT_EQ(documento, kShift);
    std::map<QString, qint64> stockBefore;
    h.TbProdutos.setParams("%", "%");
    h.TbProdutos.select(data::Filter());
    for (h.TbProdutos.first(); !h.TbProdutos.eof(); h.TbProdutos.next())
        stockBefore[h.TbProdutos.text("codigo")] = h.TbProdutos.integer("Quantidade");
    h.TbProdutos.setFiltered(false);

    const QStringList rooms = {"SUITE 01", "SUITE 02", "SUITE 03", "SUITE 04", "SUITE 05",
                               "SUITE 06", "SUITE 07", "SUITE 08", "SUITE 10"};
    std::vector<QStringList> desks;
    for (int d = 1; d <= kDesks; ++d)
        desks.push_back(QStringList{"shift", house.path, QString::number(d)} + rooms.mid(3 * (d - 1), 3));
    for (int d = 1; d <= kDesks; ++d)
        desks.push_back({"pester", house.path, QString::number(d), QString::number(kPester)});
    const auto stockAtStart = deskrace::stockOf(house.db);
    const auto runs = deskrace::race(desks, house.dir.filePath("go"), 120000);

    data::Money drawer = data::Money::fromCents(10000);
    std::map<QString, qint64> sold;
    QStringList stays;
    int acts = 0;
    std::map<QString, int> adds;   // "Added" before the closing, "Refused" after it
    for (size_t d = 0; d < runs.size(); ++d) {
        const auto& run = runs[d];
        ASSERT_TRUE(run.finished && run.exitCode == 0) << "desk " << d + 1 << ": " << run.errors.toStdString();
        for (const QString& line : run.lines) {
            const QStringList f = line.split('\t');
            if (f[0] == "error") ADD_FAILURE() << "desk " << d + 1 << ": " << line.toStdString();
            if (f[0] == "money") {
                drawer += data::Money::fromCents(f[1].toLongLong());
                ++acts;
            }
            if (f[0] == "units") sold[f[1]] += f[2].toLongLong();
            if (f[0] == "stay") stays << f[1];
            if (f[0] == "add") ++adds[f[1]];
        }
    }
    // Per desk: three closings, a consumption-only closing, a sale, an entry, an exit, a withdrawal
    // and the closing raced by another desk's additions.
    EXPECT_EQ(acts, kDesks * 9);
    ASSERT_EQ(stays.size(), kDesks * 4);
    EXPECT_GT(adds["Added"], 0) << "no addition came before a closing: no race took place";
    EXPECT_GT(adds["Refused"], 0) << "no addition came after a closing: no race took place";
    EXPECT_EQ(QSet<QString>(stays.begin(), stays.end()).size(), stays.size()) << "every stay has a code of its own";

    // The closing adds up exactly what the desks took in and paid out.
    const cash::ShiftFigures figures = cash::shiftFigures(h, documento);
    EXPECT_EQ(figures.total, drawer) << figures.total.screen().toStdString() << " against " << drawer.screen().toStdString();
    cash::ShiftClosing c;
    c.opening = cash::readShiftOpening(h.tbcaixaAbertura);
    c.figures = figures;
    c.counted = drawer;
    c.operador = "FECHAMENTO";
    c.now = QDateTime::currentDateTime();   // after every act of the desks, which stamp the real time
    ASSERT_EQ(cash::closeShift(h, c), cash::ShiftClosingOutcome::Closed);
    h.tbdoccaixa.open();
    ASSERT_EQ(h.tbdoccaixa.recordCount(), 1);
    EXPECT_EQ(data::Money::fromDouble(h.tbdoccaixa.number("valorsaida")), drawer);
    EXPECT_EQ(data::Money::fromDouble(h.tbdoccaixa.number("diferenca")), data::Money()) << "DIFERENÇA 0,00";
    h.tbdoccaixa.close();

    // Every unit sold left the stock once; nothing is left on a closed account.
    h.TbProdutos.select(data::Filter());
    for (h.TbProdutos.first(); !h.TbProdutos.eof(); h.TbProdutos.next()) {
        const QString code = h.TbProdutos.text("codigo");
        EXPECT_EQ(h.TbProdutos.integer("Quantidade"), stockBefore[code] - sold[code]) << code.toStdString();
    }
    h.TbProdutos.setFiltered(false);
    EXPECT_EQ(h.TbIteisProduto.select(data::Filter()), 0) << "items stored under a stay already closed";
    h.TbIteisProduto.setFiltered(false);

    // Every stay's time row paid once; every cleaning recorded once, the room moved out of too.
    data::Table& caixa = h.TbCaixa;
    for (const QString& code : stays) {
        ASSERT_EQ(caixa.select(data::Filter().eq("CODIGO", code).eq("tipoentrada", "HORAS")), 1) << code.toStdString();
        EXPECT_EQ(caixa.text("pago"), "Sim") << code.toStdString();
        EXPECT_FALSE(caixa.text("tempolimpesa").isEmpty()) << code.toStdString();
    }
    EXPECT_EQ(caixa.select(data::Filter().eq("tipoentrada", "LIMPEZA")), kDesks);
    caixa.setFiltered(false);
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}

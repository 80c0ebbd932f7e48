// A whole shift on several desks at once, each a program copy of its own on the shared file, then
// the cash closing: the drawer must hold, to the cent, what the desks took in and paid out.
//
// The shift raced is the second of the day. In the first a reservation takes an advance and a stay
// begins; that shift is closed at what it collected. In the second, besides their own acts, one desk
// opens the reservation's stay and closes it (collecting only the rest), one buys an hour for the
// long stay where the hourly table falls and closes it, and one enters stock and deletes the entry.
// After the second shift is closed, the rooms left in cleaning are cleaned with the register closed.
#include "cash/cashclosing.h"
#include "cash/shift.h"
#include "data/reader.h"
#include "data/settings.h"
#include "stay/cleaning.h"
#include "stay/reservations.h"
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
    ASSERT_EQ(cash::readShiftState(h.tbcaixaAbertura).documento, kShift);
    const auto stockAtStart = deskrace::stockOf(house.db);

    // The closing of a shift counted at what its acts collected: its figures add up to that, it is
    // closed, and its closing record shows the total and a difference of 0,00.
    std::vector<data::Money> closedTotals;
    const auto closeCounted = [&](const QString& shift, data::Money collected) {
        const cash::ShiftFigures figures = cash::shiftFigures(h, shift);
        EXPECT_EQ(figures.total, collected) << shift.toStdString() << ": " << figures.total.screen().toStdString()
                                            << " against " << collected.screen().toStdString();
        cash::ShiftClosing c;
        c.opening = cash::readShiftOpening(h.tbcaixaAbertura);
        c.figures = figures;
        c.counted = collected;
        c.operador = "FECHAMENTO";
        c.now = QDateTime::currentDateTime();   // after every act of the shift, which stamp the real time
        ASSERT_EQ(cash::closeShift(h, c), cash::ShiftClosingOutcome::Closed) << shift.toStdString();
        closedTotals.push_back(collected);
    };

    // The first shift: a reservation of SUITE 11 with an advance of 40,00 in cash, and a stay in
    // SUITE 12 (SUPER LUXO) that began 405 minutes ago and goes on into the next shift (its hour and
    // its closing cost the same anywhere from minute 390 to 419: the race has minutes to spare).
    const data::Money advance = data::Money::fromCents(4000);
    stay::ReservationForm form;
    form.cliente = "ANA SOUZA";
    form.documento = "RG555";
    form.numeropessoas = "2";
    form.quarto = "SUITE 11";
    form.entrada = form.saida = QDate::currentDate();
    form.valorentrada = advance;
    form.pagamento = "DINHEIRO";
    form.now = QDateTime::currentDateTime();
    form.operador = "RECEPCAO";
    form.shift = kShift;
    const stay::ReservationStored reserved = stay::storeReservation(h, form, 0);
    ASSERT_EQ(reserved.outcome, stay::ReservationSaved::Stored);
    EXPECT_EQ(reserved.booked, advance);
    const QString numero12 = data::readOne(h.Tbquarto, data::Filter().eq("nome", "SUITE 12"), [](const data::Table& q) {
                                 return q.text("numero");
                             }).value_or(QString());
    QString longStay;
    ASSERT_NO_FATAL_FAILURE(longStay = testsupport::openStay(house.db, h, "SUITE 12", numero12,
                                                             QDateTime::currentDateTime().addSecs(-405 * 60), "XYZ9K87",
                                                             "RECEPCAO", kShift));
    ASSERT_NO_FATAL_FAILURE(closeCounted(kShift, data::Money::fromCents(10000) + advance));

    // The second shift, opened with 50,00, is the one the desks race in.
    {
        cash::Opening o;
        o.now = QDateTime::currentDateTime();
        o.operador = "ABERTURA";
        o.amount = 50;
        ASSERT_TRUE(cash::openShift(house.db, h, o).has_value());
    }
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    ASSERT_NE(documento, kShift);
    std::map<QString, qint64> stockBefore;
    h.TbProdutos.setParams("%", "%");
    h.TbProdutos.select(data::Filter());
    for (h.TbProdutos.first(); !h.TbProdutos.eof(); h.TbProdutos.next())
        stockBefore[h.TbProdutos.text("codigo")] = h.TbProdutos.integer("Quantidade");
    h.TbProdutos.setFiltered(false);

    const QStringList rooms = {"SUITE 01", "SUITE 02", "SUITE 03", "SUITE 04", "SUITE 05",
                               "SUITE 06", "SUITE 07", "SUITE 08", "SUITE 10"};
    // Each desk's extra acts (desk_race_worker.cpp, wholeShift): the reservation's stay (its room and
    // the room the desk moves out of left in cleaning), the hour bought for the long stay, and a
    // stock entry of beers deleted again.
    const QStringList extras[kDesks] = {
        {QString("reservation:%1:SUITE 11:%2").arg(reserved.rowid).arg(advance.cents()), "leave"},
        {"prepaid:" + longStay},
        {"stockentry:003"}};
    std::vector<QStringList> desks;
    for (int d = 1; d <= kDesks; ++d)
        desks.push_back(QStringList{"shift", house.path, QString::number(d)} + rooms.mid(3 * (d - 1), 3) + extras[d - 1]);
    for (int d = 1; d <= kDesks; ++d)
        desks.push_back({"pester", house.path, QString::number(d), QString::number(kPester)});
    const auto runs = deskrace::race(desks, house.dir.filePath("go"), 120000);

    data::Money drawer = data::Money::fromCents(5000);
    std::map<QString, qint64> sold;
    QStringList stays;
    int acts = 0;
    std::map<QString, int> adds;   // "Added" before the closing, "Refused" after it
    QStringList reservedStays, entries;
    std::vector<std::pair<QString, QString>> left;   // rooms left in cleaning, with their stay code
    std::vector<std::pair<qint64, qint64>> hours;    // the hour's price, the time collected at the closing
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
            if (f[0] == "reserved") reservedStays << f[1];
            if (f[0] == "left") left.emplace_back(f[1], f[2]);
            if (f[0] == "hour") hours.emplace_back(f[1].toLongLong(), f[2].toLongLong());
            if (f[0] == "entry") entries << f[1];
        }
    }
    // Per desk: three closings, a consumption-only closing, a sale, an entry, an exit, a withdrawal
    // and the closing raced by another desk's additions; then the reservation's closing, the hour
    // bought and the long stay's closing.
    EXPECT_EQ(acts, kDesks * 9 + 3);
    EXPECT_EQ(entries.size(), 1) << "the stock entry recorded and deleted";
    ASSERT_EQ(left.size(), 2u);
    // SUPER LUXO: 110,00 for two hours and 18,00 a half hour. The hour bought at minute 405 reaches
    // past 450, where the table falls: it costs the charge's top so far (minute 449, 290,00) less
    // the charge at 405 (272,00); the closing at minute 405 collects the rest of the 290,00.
    ASSERT_EQ(hours.size(), 1u);
    EXPECT_EQ(hours[0].first, 1800) << "the hour where the table falls";
    EXPECT_EQ(hours[0].first + hours[0].second, 29000) << "the stay pays the top of the time bought";
    ASSERT_EQ(stays.size(), kDesks * 4);
    EXPECT_GT(adds["Added"], 0) << "no addition came before a closing: no race took place";
    EXPECT_GT(adds["Refused"], 0) << "no addition came after a closing: no race took place";
    EXPECT_EQ(QSet<QString>(stays.begin(), stays.end()).size(), stays.size()) << "every stay has a code of its own";

    // The closing adds up exactly what the desks took in and paid out.
    ASSERT_NO_FATAL_FAILURE(closeCounted(documento, drawer));
    const cash::ShiftFigures figures = cash::shiftFigures(h, documento);

    // The rooms left in cleaning are cleaned with the register closed: the cleaning of the room a
    // stay was closed in completes its time row, the one of the room moved out of is a row of its
    // own, and neither writes into a closed shift.
    data::Table& caixa = h.TbCaixa;
    const int shiftRows = caixa.select(data::Filter().eq("documento", documento));
    for (const auto& [room, code] : left) {
        const stay::CleaningAct act{room, code, "CAMAREIRA", QDateTime::currentDateTime(), "RECEPCAO"};
        EXPECT_EQ(stay::finishCleaning(h, act).outcome, stay::CleaningOutcome::Done) << room.toStdString();
    }
    EXPECT_FALSE(cash::readShiftState(h.tbcaixaAbertura).open);
    EXPECT_EQ(caixa.select(data::Filter().eq("documento", documento)), shiftRows) << "a row put into the closed shift";
    EXPECT_EQ(cash::shiftFigures(h, documento), figures);
    ASSERT_EQ(reservedStays.size(), 1);
    for (const auto& [room, code] : left) {
        SCOPED_TRACE(room.toStdString());
        if (room == "SUITE 11") {   // closed here: its time row takes the cleaning
            EXPECT_EQ(code, reservedStays[0]);
            ASSERT_EQ(caixa.select(data::Filter().eq("CODIGO", code).eq("tipoentrada", "HORAS")), 1);
            EXPECT_FALSE(caixa.text("tempolimpesa").isEmpty());
        } else {                    // moved out of: a row of its own, of no shift
            ASSERT_EQ(caixa.select(data::Filter().eq("tipoentrada", "LIMPEZA").eq("docquarto", code)), 1);
            EXPECT_EQ(caixa.text("documento").toStdString(), "") << "the cleaning after the closing belongs to no shift";
        }
    }
    caixa.setFiltered(false);

    // Each shift's closing record: its total and a difference of 0,00.
    std::vector<std::pair<data::Money, data::Money>> records;
    data::rowsOf(h.tbdoccaixa, data::Filter(), [&](const data::Table& d) {
        records.emplace_back(data::Money::fromDouble(d.number("valorsaida")), data::Money::fromDouble(d.number("diferenca")));
    });
    ASSERT_EQ(records.size(), closedTotals.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].first.screen().toStdString(), closedTotals[i].screen().toStdString()) << "shift " << i + 1;
        EXPECT_EQ(records[i].second.screen().toStdString(), "0,00") << "shift " << i + 1 << ": DIFERENÇA 0,00";
    }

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
    for (const QString& code : stays) {
        ASSERT_EQ(caixa.select(data::Filter().eq("CODIGO", code).eq("tipoentrada", "HORAS")), 1) << code.toStdString();
        EXPECT_EQ(caixa.text("pago"), "Sim") << code.toStdString();
        EXPECT_FALSE(caixa.text("tempolimpesa").isEmpty()) << code.toStdString();
    }
    EXPECT_EQ(caixa.select(data::Filter().eq("tipoentrada", "LIMPEZA")), kDesks);
    caixa.setFiltered(false);
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}

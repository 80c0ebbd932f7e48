// The check of a house's books: a house where every act was made by the desk's own rules holds;
// each way of breaking the books is found, naming its check and the rows that show it.
#include "billing/closing.h"
#include "billing/tariffs.h"
#include "cash/books.h"
#include "cash/cashclosing.h"
#include "cash/cashmoves.h"
#include "cash/shift.h"
#include "data/settings.h"
#include "dbtool.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "sales/sale.h"
#include "sales/stockentry.h"
#include "scenario.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>
#include <functional>
#include <set>

namespace {

using data::Money;

// Every act happens on this one day; at() builds a time on it, so the stamps can be set around the
// 18:00 closing.
const QDate kDay(2026, 3, 5);
QDateTime at(int h, int m) { return QDateTime(kDay, QTime(h, m, 0)); }

// A shift with every kind of act, closed at 18:00 with what its rows add up to; a second shift
// opened at 18:05 with one stay open (a beer on its account). AGUA started with 100 units,
// CERVEJA with 50.
struct BooksHouse : testsupport::TempDb {
    // Shift numbers and stay codes returned by the acts below, kept so each breaking case can aim
    // at the right rows.
    QString firstShift, secondShift, closedStay, openStay;
    // Start stock keyed by product code, matching what the constructor seeds; checkBooks is given
    // it to judge the current stock.
    std::map<QString, qint64> stockAtStart{{"1", 100}, {"2", 50}};
    sales::ProductValues agua{"1", "AGUA", "", Money::fromCents(400)};
    sales::ProductValues cerveja{"2", "CERVEJA", "", Money::fromCents(900)};

    BooksHouse() {
        data::Handles& hd = *h;
        {
            // Rooms and products go in one unit of work and are committed together; the shift and
            // the acts after it write on their own.
            data::UnitOfWork work(db);
            hd.Tbquarto.open();
            for (int i = 1; i <= 2; ++i) {
                hd.Tbquarto.insert();
                // Each room gets the numero numeroForRoomCount gives for the rooms already
                // present, 0 for Q1 and 1 for Q2.
                stay::applyRegister(hd.Tbquarto, QString("Q%1").arg(i), stay::numeroForRoomCount(i - 1), "STANDARD");
                hd.Tbquarto.post();
            }
            hd.TbProdutos.open();
            for (const auto& [p, stock] : {std::pair{agua, 100}, std::pair{cerveja, 50}}) {
                hd.TbProdutos.insert();
                hd.TbProdutos.setText("Nome", p.nome);
                hd.TbProdutos.setText("codigo", p.codigo);
                hd.TbProdutos.setNumber("Valor", p.valor.toDouble());
                hd.TbProdutos.setInteger("Quantidade", stock);
                hd.TbProdutos.post();
            }
            work.commit();
        }
        billing::createTariffRows(hd, "STANDARD");   // a check-in needs its room type's tariff
        // Opens the first shift at 08:00 for ANA with 100; the * takes the shift number the call
        // returns.
        firstShift = *cash::openShift(db, hd, {at(8, 0), "ANA", 100});
        // Every cash act of the first shift is stamped with its time, ANA and the first shift
        // number through this helper.
        auto stamp = [&](int hh, int mm) { return cash::RowStamp{at(hh, mm), "ANA", firstShift}; };

        closedStay = testsupport::openStay(db, hd, "Q1", stay::numeroForRoomCount(0), at(9, 0), "ABC1234", "ANA", firstShift);
        // Two beers go on Q1's account before it is closed.
        sales::addConsumption(hd, closedStay, cerveja, 2, true);
        billing::ClosingAct close;
        close.request.modo = "CONTA";
        close.request.codigoqaurto = closedStay;
        close.request.quarto = "Q1";
        close.request.tarifacao = "HORA";
        close.request.consumption = Money::fromCents(1800);
        close.request.time = Money::fromCents(4000);
        close.request.discount = Money::fromCents(500);
        // The closing adds up: 1800 of consumption, two beers at 900, plus 4000 of time less 500
        // of discount gives 5300.
        close.request.grand = Money::fromCents(5300);
        close.stamp = stamp(11, 0);
        EXPECT_EQ(billing::closeAccount(hd, close).outcome, billing::ClosingOutcome::Closed);

        sales::Sale sale;
        // A counter sale of three AGUA, then a stock entry of 24 AGUA at 150 each, so AGUA should
        // stand at 100 - 3 + 24 = 121.
        sale.add(agua, 3);
        EXPECT_EQ(sales::recordSale(hd, {sale.items(), 0, "BALCAO", stamp(12, 0)}).outcome, sales::SaleOutcome::Recorded);
        sales::StockEntry entry;
        entry.add({"1", "AGUA", "", Money::fromCents(150)}, 24);
        EXPECT_EQ(sales::recordStockEntry(hd, {{"NF 1", "DISTRIBUIDORA", 0, kDay}, entry.items(), at(13, 0), "ANA"}).outcome,
                  sales::StockEntryOutcome::Recorded);
        // An entry of 50.00, an exit of 30.00 through the same call with a negative amount, and a
        // withdrawal of 20.00 marked TROCO.
        EXPECT_EQ(cash::recordEntryOrExit(hd, stamp(14, 0), Money::fromCents(5000)), cash::MoveOutcome::Recorded);
        EXPECT_EQ(cash::recordEntryOrExit(hd, stamp(14, 10), Money::fromCents(-3000)), cash::MoveOutcome::Recorded);
        EXPECT_EQ(cash::recordWithdrawal(hd, {stamp(14, 20), Money::fromCents(2000), "TROCO"}), cash::MoveOutcome::Recorded);

        cash::ShiftClosing c;
        c.opening = cash::readShiftOpening(hd.tbcaixaAbertura);
        c.figures = cash::shiftFigures(hd, firstShift);
        // Counting exactly the figures' total closes the shift with no difference, which the sound
        // house relies on.
        c.counted = c.figures.total;
        c.operador = "ANA";
        c.now = at(18, 0);
        EXPECT_EQ(cash::closeShift(hd, c), cash::ShiftClosingOutcome::Closed);

        // The second shift opens five minutes after the closing, with 50, and holds the one open
        // stay, so the house has a closed stay and an open one.
        secondShift = *cash::openShift(db, hd, {at(18, 5), "BIA", 50});
        openStay = testsupport::openStay(db, hd, "Q2", stay::numeroForRoomCount(1), at(19, 0), "XYZ9876", "BIA", secondShift);
        sales::addConsumption(hd, openStay, cerveja, 1, true);
    }

    cash::BookCheck check() { return cash::checkBooks(db, {stockAtStart}); }

    // The rowid of the first cash book row of `f`.
    qint64 cashRow(const data::Filter& f) {
        // A filter that matches no row yields rowid 0.
        return data::readOne(h->TbCaixa, f, [](const data::Table& c) { return c.rowid(); }).value_or(0);
    }
    void editCash(const data::Filter& f, const std::function<void(data::Table&)>& set) {
        // An ASSERT inside a void helper returns only from the helper; the breaking cases are run
        // under ASSERT_NO_FATAL_FAILURE so such a failure still stops the case.
        ASSERT_TRUE(data::editAnyRow(h->TbCaixa, cashRow(f), set));
    }
};

struct Outcome {
    // Stays -1 when the tool does not finish normally within the wait, so such a run fails every
    // exit-code expectation.
    int exitCode = -1;
    QString out, err;
};

// lumivarte-dados, built beside the test, run as the owner runs it.
Outcome conferir(const QString& house) {
    QProcess p;
    // The tool is looked for in the test binary's own directory and given the subcommand conferir
    // and the house path.
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath("lumivarte-dados"), {"conferir", house});
    Outcome r;
    // Waits up to 60 seconds; a hung or crashed run is killed and reaped, and the empty Outcome is
    // returned.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Only the names of the checks matter to the cases, so a check found twice counts once.
std::set<QString> checksOf(const cash::BookCheck& c) {
    std::set<QString> out;
    for (const cash::Finding& f : c.findings) out.insert(f.check);
    return out;
}

// The time rows, tipoentrada HORAS, of one stay code.
data::Filter horasOf(const QString& code) { return data::Filter().eq("CODIGO", code).eq("tipoentrada", "HORAS"); }

} // namespace

TEST(Books, AHouseKeptByTheDesksRulesHolds) {
    BooksHouse house;
    const cash::BookCheck c = house.check();
    // With the start stock given, the sound house yields no finding and no note.
    EXPECT_TRUE(c.sound()) << cash::bookCheckText(c).toStdString();
    EXPECT_TRUE(c.notes.isEmpty()) << c.notes.join("\n").toStdString();
    // Without the stock the products started with, the check says so instead of passing it.
    const cash::BookCheck unknown = cash::checkBooks(house.db);
    EXPECT_TRUE(unknown.sound());
    // The note derives the start from the rows: 121 now, plus 3 sold, less 24 entered, gives 100.
    EXPECT_TRUE(unknown.notes.join("\n").contains("AGUA (código 1): 121 agora, 3 vendidas, 24 entradas, teria começado com 100"))
        << unknown.notes.join("\n").toStdString();
    // The check wrote nothing and left the connection free for the desk's next act.
    EXPECT_EQ(house.db.transactionDepth(), 0);
    EXPECT_FALSE(house.db.reading());
    // A write right after the check must go through on the same connection.
    testsupport::addRows(house.db, "erros", {{{"evento", "depois da conferência"}}});
}

// Each case breaks the sound house in one way; the check names exactly what broke.
TEST(Books, EachWayOfBreakingTheBooksIsFound) {
    // A named way of breaking the house and the exact set of check names it must raise.
    struct Case {
        const char* name;
        std::function<void(BooksHouse&)> breakIt;
        std::set<QString> found;
    };
    const std::vector<Case> cases = {
        {"a closing recorded with another total",
         [](BooksHouse& hs) {
             // The first closing row now records 10 as its closing amount, which is no longer what
             // the shift's rows add up to.
             ASSERT_TRUE(data::editAnyRow(hs.h->tbdoccaixa, 1, [](data::Table& d) { d.setNumber("valorsaida", 10); }));
         },
         {"fechamento do caixa"}},
        {"a withdrawal added to a closed shift",
         [](BooksHouse& hs) {
             // A 20.00 exit at 17:00 stamped with the first shift, added after its closing,
             // changes what the closed shift's rows add up to.
             testsupport::addRows(hs.db, "CAIXA", {{{"DATA", "05/03/2026"}, {"HORA", "17:00:00"},
                                                    {"tipoentrada", "SAIDA DE CAIXA"}, {"Total", "20"},
                                                    {"documento", hs.firstShift}}});
         },
         {"fechamento do caixa"}},
        {"a row of no money stamped with a shift after its closing",
         [](BooksHouse& hs) {
             // A zero-money row changes no total, so only its 18:30 stamp after the 18:00 closing
             // gives it away.
             testsupport::addRows(hs.db, "CAIXA", {{{"DATA", "05/03/2026"}, {"HORA", "18:30:00"},
                                                    {"tipoentrada", "LIMPEZA"}, {"Total", "0"},
                                                    {"documento", hs.firstShift}}});
         },
         {"turno depois do fechamento"}},
        {"a row written while the closing waited for the write lock",
         [](BooksHouse& hs) {
             // The expected set is empty: an unpaid, zero-total time row stamped nine seconds
             // after the 18:00 closing raises no finding.
             testsupport::addRows(hs.db, "CAIXA", {{{"DATA", "05/03/2026"}, {"HORA", "18:00:09"},
                                                    {"tipoentrada", "HORAS"}, {"pago", "Nao"}, {"Total", "0"},
                                                    {"CODIGO", "Q1050303180009"}, {"documento", hs.firstShift}}});
         },
         {}},
        {"a shift number opened twice",
         [](BooksHouse& hs) {
             // The second shift's number appears again as a new cash entry, a year later.
             testsupport::addRows(hs.db, "CAIXA", {{{"DATA", "05/03/2027"}, {"HORA", "08:00:00"},
                                                    {"tipoentrada", "ENTRADA DE CAIXA"},
                                                    {"Descriminacao", "ENTRADA DE CAIXA"}, {"Total", "0"},
                                                    {"documento", hs.secondShift}}});
         },
         {"número do turno"}},
        {"a stay's time paid a second time",
         [](BooksHouse& hs) {
             // A paid time row for the stay that was already closed and paid.
             testsupport::addRows(hs.db, "CAIXA", {{{"tipoentrada", "HORAS"}, {"pago", "Sim"}, {"Total", "0"},
                                                    {"CODIGO", hs.closedStay}, {"documento", hs.secondShift}}});
         },
         {"horas pagas"}},
        {"a closed stay's code given to a new stay",
         [](BooksHouse& hs) {
             // An unpaid time row reusing the closed stay's code, as a new stay would.
             testsupport::addRows(hs.db, "CAIXA", {{{"tipoentrada", "HORAS"}, {"pago", "Nao"}, {"Total", "0"},
                                                    {"CODIGO", hs.closedStay}, {"documento", hs.secondShift}}});
         },
         {"código de estadia"}},
        {"an occupied room whose time row is gone",
         [](BooksHouse& hs) { ASSERT_TRUE(data::removeAnyRow(hs.h->TbCaixa, hs.cashRow(horasOf(hs.openStay)))); },
         {"quarto ocupado"}},
        {"an occupied room with a second open time row",
         [](BooksHouse& hs) {
             // A second unpaid time row for the open stay shows under two checks, so both are
             // expected.
             testsupport::addRows(hs.db, "CAIXA", {{{"tipoentrada", "HORAS"}, {"pago", "Nao"}, {"Total", "0"},
                                                    {"CODIGO", hs.openStay}, {"documento", hs.secondShift}}});
         },
         {"quarto ocupado", "código de estadia"}},
        {"two occupied rooms holding one stay",
         [](BooksHouse& hs) {
             // Room rowid 1 is marked occupied and given the open stay's code, so two rooms claim
             // one stay.
             ASSERT_TRUE(data::editAnyRow(hs.h->Tbquarto, 1, [&](data::Table& q) {
                 q.setText("estatus", stay::status::OCULPADO);
                 q.setText("codigoqaurto", hs.openStay);
             }));
         },
         {"código de estadia"}},
        {"an item left under a closed stay",
         [](BooksHouse& hs) {
             // A beer row filed under the closed stay's code after that stay was closed.
             testsupport::addRows(hs.db, "itensProdutos", {{{"Nome", "CERVEJA"}, {"codigo", "2"}, {"Quantidade", "1"},
                                                            {"quarto", hs.closedStay}}});
         },
         {"consumo de estadia fechada"}},
        {"stock lowered with no sale",
         [](BooksHouse& hs) {
             // Product rowid 2 gets 47 units with no sale, consumption or entry row to account for
             // the change.
             ASSERT_TRUE(data::editAnyRow(hs.h->TbProdutos, 2, [](data::Table& p) { p.setInteger("Quantidade", 47); }));
         },
         {"estoque"}},
        {"a stock entry's items deleted with its stock kept",
         [](BooksHouse& hs) {
             // Deleting every item of the stock entry, filed under quarto ENTRADAPRODUTOS, in one
             // committed unit of work leaves the 24 added units with no row behind them.
             data::UnitOfWork work(hs.db);
             data::Table items(hs.db, "itensProdutos");
             data::openOn(items, data::Filter().eq("quarto", "ENTRADAPRODUTOS"));
             // The loop never calls next(); it relies on each remove() leaving the cursor on
             // another row, or at eof once none is left.
             for (items.first(); !items.eof();) items.remove();
             work.commit();
         },
         {"estoque"}},
        {"prepaid time below zero",
         [](BooksHouse& hs) {
             // Prepaid time on the open stay with a negative total.
             testsupport::addRows(hs.db, "CAIXA", {{{"tipoentrada", "TEMPO ADCIONADO"}, {"pago", "Sim"}, {"Total", "-10"},
                                                    {"CODIGO", hs.openStay}, {"documento", hs.secondShift}}});
         },
         {"tempo adicionado"}},
        {"prepaid time of no stay",
         [](BooksHouse& hs) {
             // Prepaid time under a code that no stay in the house carries.
             testsupport::addRows(hs.db, "CAIXA", {{{"tipoentrada", "TEMPO ADCIONADO"}, {"pago", "Sim"}, {"Total", "10"},
                                                    {"CODIGO", "Q9050303100000"}, {"documento", hs.secondShift}}});
         },
         {"tempo adicionado"}},
        {"a reservation's advance booked twice",
         [](BooksHouse& hs) {
             const testsupport::FieldTexts advance{{"tipoentrada", "ADIANTAMENTO"}, {"Descriminacao", "ADIANTAMENTO"},
                                                   {"pago", "Sim"}, {"Total", "40"}, {"docquarto", "RESERVA 1"},
                                                   {"documento", hs.secondShift}};
             // The same advance for RESERVA 1 booked twice.
             testsupport::addRows(hs.db, "CAIXA", {advance, advance});
         },
         {"adiantamento"}},
        {"prepaid time of a closed stay recorded with a discount",
         [](BooksHouse& hs) {
             // Prepaid time on the closed stay, carrying a desconto.
             testsupport::addRows(hs.db, "CAIXA", {{{"tipoentrada", "TEMPO ADCIONADO"}, {"pago", "Sim"}, {"valor", "10"},
                                                    {"Total", "10"}, {"desconto", "5"}, {"CODIGO", hs.closedStay},
                                                    {"documento", hs.secondShift}}});
         },
         {"tempo adicionado"}},
        {"more of an advance given back than was taken",
         [](BooksHouse& hs) {
             // RESERVA 2 takes 40 in advance and gives back 50 through an exit on the same
             // docquarto.
             testsupport::addRows(hs.db, "CAIXA", {{{"tipoentrada", "ADIANTAMENTO"}, {"Descriminacao", "ADIANTAMENTO"},
                                                    {"pago", "Sim"}, {"Total", "40"}, {"docquarto", "RESERVA 2"},
                                                    {"documento", hs.secondShift}},
                                                   {{"tipoentrada", "SAIDA DE CAIXA"}, {"pago", "SIM"}, {"Total", "50"},
                                                    {"docquarto", "RESERVA 2"}, {"documento", hs.secondShift}}});
         },
         {"adiantamento"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh house for each case, asserted sound before the change, so every finding comes
        // from that one change.
        BooksHouse house;
        ASSERT_TRUE(house.check().sound()) << cash::bookCheckText(house.check()).toStdString();
        ASSERT_NO_FATAL_FAILURE(c.breakIt(house));
        const cash::BookCheck found = house.check();
        // The sets must match exactly, so a check that fires when it should not fails the case as
        // much as one that stays silent.
        EXPECT_EQ(checksOf(found), c.found) << cash::bookCheckText(found).toStdString();
        // Every finding must carry a text and at least one row that shows it.
        for (const cash::Finding& f : found.findings) {
            EXPECT_FALSE(f.text.isEmpty());
            EXPECT_FALSE(f.rows.isEmpty()) << f.text.toStdString() << ": no row shows it";
        }
    }
}

// The rows that show a finding are the ones that broke: the closing and the row stamped after it.
TEST(Books, AFindingListsTheRowsThatShowIt) {
    BooksHouse house;
    // The same kind of row as in the after-closing case, now naming room Q1.
    testsupport::addRows(house.db, "CAIXA", {{{"DATA", "05/03/2026"}, {"HORA", "18:30:00"}, {"tipoentrada", "LIMPEZA"},
                                              {"Quarto", "Q1"}, {"Total", "0"}, {"documento", house.firstShift}}});
    const cash::BookCheck c = house.check();
    ASSERT_EQ(c.findings.size(), 1u) << cash::bookCheckText(c).toStdString();
    const QStringList& rows = c.findings[0].rows;
    // Exactly two rows: the first shift's closing from doccaixa and the stray 18:30 row.
    ASSERT_EQ(rows.size(), 2) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows[0].startsWith("doccaixa 1: aberto 05/03/2026-08:00:00, fechado 05/03/2026 18:00:00"))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains("05/03/2026 18:30:00 LIMPEZA")) << rows[1].toStdString();
    const QString text = cash::bookCheckText(c);
    // The report ends with the verdict and the number of findings.
    EXPECT_TRUE(text.endsWith("Os livros NÃO conferem: 1 problema(s) encontrado(s).\n")) << text.toStdString();
}

// The tool's check answers by its exit code: 0 when the books hold, 1 when they do not (the
// finding printed with its rows), 2 when the house cannot be read (a missing file, a wrong key).
TEST(Books, TheToolSaysByItsExitCodeWhetherTheBooksHold) {
    // Three houses in a temporary directory, each created with the key databaseKey gives for its
    // path.
    QTemporaryDir dir;
    const QString sound = dir.filePath("boa/dados.ABS"), broken = dir.filePath("quebrada/dados.ABS"),
                  wrongKey = dir.filePath("chave/dados.ABS");
    for (const QString& path : {sound, broken, wrongKey}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        tool::createDatabase(path, data::databaseKey(path), false);
    }
    {
        // Opened in a scope, so the connection is closed before the tool reads the file.
        data::Database db;
        db.open(broken, data::databaseKey(broken));
        // A closing of a shift whose opening the cash book does not hold.
        testsupport::addRows(db, "doccaixa", {{{"abertura", "05/03/2026-08:00:00"}, {"saida", "05/03/2026 18:00:00"},
                                               {"valorsaida", "150"}}});
    }
    // A different key is written to the house's settings, so the tool cannot open that house.
    QSettings(data::settingsPath(wrongKey), QSettings::IniFormat).setValue("banco/chave", "outra-chave");

    struct Expected {
        QString path;
        int exitCode;
        QString inOut, inErr;
    };
    const QList<Expected> cases = {
        {sound, 0, "Os livros conferem", ""},
        {broken, 1, "[fechamento do caixa] O fechamento de 05/03/2026 18:00:00", ""},
        {dir.filePath("nenhuma/dados.ABS"), 2, "", "lumivarte-dados: "},
        {wrongKey, 2, "", "lumivarte-dados: "},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Outcome r = conferir(c.path);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.inOut)) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.inErr)) << r.err.toStdString();
        // On exit code 2 nothing goes to standard output; the message goes to standard error,
        // prefixed with the tool's name.
        if (c.exitCode == 2) EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // The broken house was read, not mended: it is found broken again.
    EXPECT_EQ(conferir(broken).exitCode, 1);
}

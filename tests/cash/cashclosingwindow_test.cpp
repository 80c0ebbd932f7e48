#include "app/TFrm_Principal.h"
#include "cash/TFRM_FECHA_CAIXA.h"
#include "cash/cashbook.h"
#include "cash/cashclosing.h"
#include "cash/cashmoves.h"
#include "cash/shift.h"
#include "data/dberror.h"
#include "data/settings.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "settings/backups.h"
#include "settings/ui/autobackup.h"
#include <QDir>
#include "print/ui/TFrmRelMaster.h"
#include "shell/ui/radiogroup.h"
#include <QPlainTextEdit>
#include "appfixture.h"
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using data::Money;

namespace {

const QString kShift = "caixa050303070809";

struct CashRow {
    const char* documento;
    const char* tipoentrada;
    const char* descriminacao;
    const char* quarto;
    double total;
    double desconto = 0;
    qint64 quantidade = 1;
    double valor = 0;
};

// A fixture shift: its opening float, three stays in room 01 and one in 02 (one still open at 0),
// two product lines of the same product, another product, an entry and an exit of values, a
// withdrawal, and rows of another shift that must be left out.
const std::vector<CashRow> kShiftRows = {
    {"caixa050303070809", "ENTRADA DE CAIXA", "ENTRADA DE CAIXA", "ENTRADA DE CAIXA", 100},
    {"caixa050303070809", "HORAS", "HORAS: ", "01", 40, 5},
    {"caixa050303070809", "HORAS", "HORAS: ", "01", 60},
    {"caixa050303070809", "HORAS", "HORAS: ", "02", 0},
    {"caixa050303070809", "HORAS", "HORAS: ", "01", 35, 2.5},
    {"caixa050303070809", "CONSUMO", "AGUA", "01", 5, 0, 2, 2.5},
    {"caixa050303070809", "CONSUMO", "AGUA", "02", 7.5, 0, 3, 2.5},
    {"caixa050303070809", "CONSUMO", "CERVEJA", "02", 12, 0, 1, 12},
    {"caixa050303070809", "ENTRADA DE CAIXA", "ENTRADA ", "ENTRADA DE CAIXA", 50},
    {"caixa050303070809", "SAIDA DE CAIXA", "SAIDA ", "SAIDA DE CAIXA", -30},
    {"caixa050303070809", "SAIDA DE CAIXA", "TROCO PARA O BAR", "SAIDA DE CAIXA", 30},
    {"caixa040303070809", "HORAS", "HORAS: ", "01", 999, 9},
    {"caixa040303070809", "CONSUMO", "AGUA", "01", 99, 0, 9, 11},
};

void writeRows(data::Handles& h, const std::vector<CashRow>& rows) {
    data::UnitOfWork work(h.TbCaixa.database());
    auto& c = h.TbCaixa;
    c.open();
    for (const CashRow& r : rows) {
        c.insert();
        c.setText("documento", r.documento);
        c.setText("tipoentrada", r.tipoentrada);
        c.setText("Descriminacao", r.descriminacao);
        c.setText("Quarto", r.quarto);
        c.setNumber("Total", r.total);
        c.setNumber("desconto", r.desconto);
        c.setInteger("quantidade", r.quantidade);
        c.setNumber("valor", r.valor);
        c.post();
    }
    work.commit();
}

Money m(double v) { return Money::fromDouble(v); }

// The desk of MARIA with the fixture shift open since 07:08:09 with a float of 100,00.
struct Closing : testsupport::AppFixture {
    Closing() {
        testsupport::loginOperator(*this, "MARIA", "1111111111111111");
        testsupport::setSettings(h().tbcaixaAbertura, {{"estatus", "ABERTO"}, {"documento", kShift},
                                                      {"data", "05/03/2026"}, {"hora", "07:08:09"},
                                                      {"usuario", "JOAO"}, {"valorentrada", "100"}});
        writeRows(h(), kShiftRows);
        app->Frm_Principal->Speed_VERCAIXA();
        w = &app->window<cash::TFRM_FECHA_CAIXA>();
    }
    cash::TFRM_FECHA_CAIXA* w;
    int closings() {
        auto& d = h().tbdoccaixa;
        d.open();
        const int n = d.recordCount();
        d.close();
        return n;
    }
};

} // namespace

// The figures of the fixture shift, computed by hand.
TEST(CashClosing, FiguresOfTheShiftLeaveOtherShiftsOut) {
    testsupport::TempDb d;
    writeRows(*d.h, kShiftRows);
    const cash::ShiftFigures f = cash::shiftFigures(*d.h, kShift);
    EXPECT_EQ(f.abertura, m(100));
    EXPECT_EQ(f.quartos, m(135));
    EXPECT_EQ(f.produtos, m(24.5));
    EXPECT_EQ(f.entradas, m(50));
    EXPECT_EQ(f.saidas, m(-60)) << "the exit stored -30 and the withdrawal stored +30, both money out";
    EXPECT_EQ(f.descontos, m(7.5));
    EXPECT_EQ(f.total, m(100 + 135 + 24.5 + 50 - 30 - 30)) << "every row by its meaning";
    ASSERT_EQ(f.rooms.size(), 2u);
    EXPECT_EQ(f.rooms[0].nome, "01");
    EXPECT_EQ(f.rooms[0].numero, 3);
    EXPECT_EQ(f.rooms[1].nome, "02");
    EXPECT_EQ(f.rooms[1].numero, 1) << "a stay still open counts";
    ASSERT_EQ(f.products.size(), 2u);
    EXPECT_EQ(f.products[0].nome, "AGUA");
    EXPECT_EQ(f.products[0].numero, 5);
    EXPECT_EQ(f.products[0].total, m(12.5));
    EXPECT_EQ(f.products[1].numero, 1);
    EXPECT_FALSE(d.h->TbCaixa.filtered());

    const cash::ShiftFigures none = cash::shiftFigures(*d.h, "caixa-sem-linhas");
    EXPECT_EQ(none.total, Money());
    EXPECT_TRUE(none.rooms.empty() && none.products.empty());
}

// A row counts in the drawer by its meaning: money out subtracts its size, money in adds it,
// whatever sign it was stored with.
TEST(DrawerAmount, MoneyOutSubtractsWhateverTheStoredSignMoneyInAddsAsStored) {
    const struct {
        const char* tipoentrada;
        double stored;
        double drawer;
    } cases[] = {
        {"SAIDA DE CAIXA", -30, -30},     // an exit of values, stored negative
        {"SAIDA DE CAIXA", 20, -20},      // a withdrawal, stored positive
        {"SAIDA DE CAIXA", 0, 0},
        {"ENTRADA DE CAIXA", 50, 50},
        {"HORAS", 40, 40},
        {"HORAS", -4, -4},                // 20,00 of time less 24,00 of discount on a 30,00 bill
        {"CONSUMO", 12.3, 12.3},
        {"TEMPO ADCIONADO", 25, 25},
        {"", 7, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cash::drawerAmount(c.tipoentrada, m(c.stored)), m(c.drawer)) << c.tipoentrada << " " << c.stored;
}

// The closing's figures add up to its TOTAL, row by row:
//     entrada inicial + quartos + produtos + outras entradas + outras saidas == TOTAL.
TEST(CashClosing, TheFiguresAddUpToTheTotal) {
    const QString doc = kShift;
    struct Case {
        const char* name;
        std::vector<CashRow> rows;
        double total, saidas, quartos;
    };
    const Case cases[] = {
        {"float, entry, exit, withdrawal, a stay, a consumption",
         {{"caixa050303070809", "ENTRADA DE CAIXA", "ENTRADA DE CAIXA", "ENTRADA DE CAIXA", 100},
          {"caixa050303070809", "ENTRADA DE CAIXA", "ENTRADA ", "ENTRADA DE CAIXA", 50},
          {"caixa050303070809", "SAIDA DE CAIXA", "SAIDA ", "SAIDA DE CAIXA", -30},
          {"caixa050303070809", "SAIDA DE CAIXA", "SAIDA cofre", "SAIDA DE CAIXA", 20},
          {"caixa050303070809", "HORAS", "HORAS: ", "01", 40},
          {"caixa050303070809", "CONSUMO", "AGUA", "01", 12, 0, 1, 12}},
         152, -50, 40},
        {"prepaid time is room time",
         {{"caixa050303070809", "ENTRADA DE CAIXA", "ENTRADA DE CAIXA", "ENTRADA DE CAIXA", 0},
          {"caixa050303070809", "HORAS", "HORAS: ", "01", 30},
          {"caixa050303070809", "TEMPO ADCIONADO", "TEMPO ADCIONADO", "01", 15},
          {"caixa050303070809", "TEMPO PÓS", "TEMPO PÓS", "01", 0},
          {"caixa050303070809", "SAIDA DE CAIXA", "SAIDA troco", "SAIDA DE CAIXA", 5}},
         40, -5, 45},
        {"the fixture shift", kShiftRows, 249.5, -60, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDb d;
        writeRows(*d.h, c.rows);
        const cash::ShiftFigures f = cash::shiftFigures(*d.h, doc);
        EXPECT_EQ(f.total, m(c.total));
        EXPECT_EQ(f.saidas, m(c.saidas));
        EXPECT_EQ(f.quartos, m(c.quartos));
        EXPECT_EQ(f.abertura + f.quartos + f.produtos + f.entradas + f.saidas, f.total);
    }
}

// The cash button shows the shift; "ATUALIZAR" fills the figures after its pauses, keeping the
// observation typed before it; the difference (total minus counted) shows once the shift is added
// up and the counted cash typed; "CONFIRMAR" with a difference asks first, and only "yes" closes
// the register and writes one closing record with the figures the operator saw. With no relay
// configured the closing says nothing in the event log.
TEST(CashClosing, TheWindowCalculatesAndConfirms) {
    Closing c;
    testsupport::setSettings(c.h().TbEmpresa, {{"cidade", "dono@motel.com.br"}});
    QTest::mouseClick(c.app->Frm_Principal->Panel_caixa, Qt::LeftButton);
    ASSERT_TRUE(c.w->isVisible());
    EXPECT_EQ(c.w->Panel_documento->text(), kShift);
    EXPECT_EQ(c.w->Label_abertura->text(), "05/03/2026-07:08:09");
    EXPECT_EQ(c.w->Label_usuarioabertura->text(), "JOAO");
    EXPECT_EQ(c.w->Currency_entrada->text(), "100,00");
    EXPECT_TRUE(c.w->Panel3->isVisible());
    EXPECT_EQ(c.w->Currency_diferenca->text(), "");

    // Before a calculation neither the report nor the confirmation goes on.
    QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
    QTest::mouseClick(c.w->Speed_imprimir, Qt::LeftButton);
    EXPECT_EQ(c.dialogs.messages(), (QStringList{"Atualize o valor do caixa", "Atualize o valor do caixa"}));
    c.w->CurrencyEdit1->setValue(240);
    EXPECT_EQ(c.w->Currency_diferenca->text(), "") << "nothing to compare before the calculation";
    c.w->CurrencyEdit1->setValue(0);

    QTest::keyClicks(c.w->Memo1, "gaveta conferida");
    const QDateTime before = c.clock.now();
    QTest::mouseClick(c.w->dxButton3, Qt::LeftButton);
    EXPECT_EQ(before.secsTo(c.clock.now()), 8) << "eight one-second pauses";
    EXPECT_FALSE(c.w->Panel3->isVisible());
    EXPECT_EQ(c.w->Memo1->toPlainText(), "gaveta conferida") << "the observation is kept";
    EXPECT_EQ(c.w->Currency_quartos->text(), "135,00");
    EXPECT_EQ(c.w->CurrencyEdit_produtos->text(), "24,50");
    EXPECT_EQ(c.w->Currency_entradas2->text(), "50,00");
    EXPECT_EQ(c.w->Currency_saidas->text(), "-60,00") << "the exit and the withdrawal";
    EXPECT_EQ(c.w->Currency_descontos->text(), "7,50");
    EXPECT_EQ(c.w->CurrencyEdit_receita->text(), "249,50");
    EXPECT_EQ(c.w->Currency_diferenca->text(), "") << "no counted cash typed yet";
    const QAbstractItemModel& grid = *c.w->DBGrid1->model();
    ASSERT_EQ(grid.rowCount(), 11);
    // Amounts in the list as on the labels: "Desconto" (6), "Valor" (8), "Total" (9).
    EXPECT_EQ(grid.index(1, 6).data().toString(), "5,00");
    EXPECT_EQ(grid.index(1, 9).data().toString(), "40,00");
    EXPECT_EQ(grid.index(5, 8).data().toString(), "2,50");
    EXPECT_EQ(grid.index(9, 9).data().toString(), "-30,00");
    EXPECT_EQ(grid.index(10, 9).data().toString(), "30,00") << "a withdrawal is listed as stored";

    QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(c.dialogs.messages().last(), "Digite o valor do caixa");
    c.w->CurrencyEdit1->setValue(240);
    EXPECT_EQ(c.w->Currency_diferenca->text(), "9,50") << "a shortage is positive";
    c.w->CurrencyEdit1->setValue(1260);
    EXPECT_EQ(c.w->Currency_diferenca->text(), "-1.010,50");

    // A difference is asked about first; "no" records nothing and leaves the window as it was.
    const QString question = QString::fromUtf8("HÁ UMA DIFERENÇA DE R$ -1.010,50 NO CAIXA. Confirma o fechamento?");
    QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
    ASSERT_EQ(c.dialogs.asked.back().kind, "question");
    EXPECT_EQ(c.dialogs.asked.back().text, question);
    EXPECT_EQ(c.closings(), 0);
    EXPECT_TRUE(cash::readShiftState(c.h().tbcaixaAbertura).open);
    EXPECT_TRUE(c.w->isVisible());

    c.dialogs.yesNo = {true};
    QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(c.dialogs.asked.back().text, question);
    EXPECT_FALSE(c.w->isVisible());
    EXPECT_EQ(c.app->noticeLog.last(), "CAIXA FECHADO COM SUCESSO");
    EXPECT_FALSE(c.app->session.registerOpen());
    EXPECT_EQ(c.app->Frm_Principal->Panel_caixa->text(), "Abrir Caixa");
    auto& d = c.h().tbdoccaixa;
    d.open();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.text("data"), "05/03/2026-07:08:09");
    EXPECT_EQ(d.text("abertura"), "05/03/2026-07:08:09");
    EXPECT_EQ(d.text("operadorentrada"), "JOAO");
    EXPECT_EQ(d.text("operadorsaida"), "MARIA");
    EXPECT_EQ(m(d.number("valorentrada")), m(100));
    EXPECT_EQ(m(d.number("valorsaida")), m(249.5));
    EXPECT_EQ(m(d.number("valorcaixa")), m(1260));
    EXPECT_EQ(m(d.number("diferenca")), m(-1010.5));
    EXPECT_EQ(d.text("obs"), "gaveta conferida");
    d.close();
    data::Table erros(c.app->db, "erros");
    EXPECT_EQ(erros.select(data::Filter()), 0) << "no relay configured: nothing to say at the closing";
}

// With the automatic backup on, a confirmed closing leaves a copy of the house in the folder; the
// closing itself does not wait for it.
TEST(CashClosing, AConfirmedClosingWritesTheAutomaticBackup) {
    Closing c;
    QTemporaryDir copies;
    settings::saveBackupConfig(c.h().Tbconfig, {true, copies.path()});
    QTest::mouseClick(c.app->Frm_Principal->Panel_caixa, Qt::LeftButton);
    QTest::mouseClick(c.w->dxButton3, Qt::LeftButton);
    c.w->CurrencyEdit1->setValue(249.5);
    QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
    ASSERT_EQ(c.closings(), 1);
    c.app->backups->wait();
    const QStringList written = QDir(copies.path()).entryList({"dados-*.ABS"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    data::Database copy;
    copy.open(QDir(copies.path()).filePath(written[0]), data::databaseKey(c.path));
    data::Table d(copy, "doccaixa");
    EXPECT_EQ(data::countOf(d, data::Filter()), 1) << "the copy holds the closing just recorded";
}

// Another desk, on its own connection, writes to the shift after this desk added it up: the
// confirmation records nothing, shows the new figures, the new list and the new difference, and
// says why; confirming again records the new figures.
TEST(CashClosing, AShiftChangedElsewhereIsShownAgainBeforeItIsClosed) {
    Closing c;
    QTest::mouseClick(c.app->Frm_Principal->Panel_caixa, Qt::LeftButton);
    QTest::mouseClick(c.w->dxButton3, Qt::LeftButton);
    c.w->CurrencyEdit1->setValue(249.5);
    EXPECT_EQ(c.w->Currency_diferenca->text(), "0,00");

    data::Database otherDb;
    otherDb.open(c.path, data::databaseKey(c.path));
    data::Handles otherDesk(otherDb);
    ASSERT_EQ(cash::recordWithdrawal(otherDesk, {{c.clock.now(), "JOAO", kShift}, m(20), "cofre"}),
              cash::MoveOutcome::Recorded);
    const QString before = testsupport::dumpTables(c.app->db, {"doccaixa", "caixaabertura"});

    QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(c.dialogs.messages().last(),
              QString::fromUtf8("O MOVIMENTO DO CAIXA MUDOU EM OUTRO TERMINAL. Confira os novos valores e confirme de "
                                "novo. Nada foi gravado."));
    EXPECT_EQ(testsupport::dumpTables(c.app->db, {"doccaixa", "caixaabertura"}), before);
    EXPECT_TRUE(c.app->session.registerOpen());
    EXPECT_TRUE(c.w->isVisible());
    EXPECT_EQ(c.w->Currency_saidas->text(), "-80,00");
    EXPECT_EQ(c.w->CurrencyEdit_receita->text(), "229,50");
    EXPECT_EQ(c.w->Currency_diferenca->text(), "-20,00");
    EXPECT_EQ(c.w->DBGrid1->model()->rowCount(), 12);
    EXPECT_EQ(c.w->ProgressBar1->value(), 0);

    c.dialogs.yesNo = {true};
    QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(c.dialogs.asked.back().text,
              QString::fromUtf8("HÁ UMA DIFERENÇA DE R$ -20,00 NO CAIXA. Confirma o fechamento?"));
    EXPECT_EQ(c.app->noticeLog.last(), "CAIXA FECHADO COM SUCESSO");
    auto& d = c.h().tbdoccaixa;
    d.open();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(m(d.number("valorsaida")), m(229.5));
    EXPECT_EQ(m(d.number("diferenca")), m(-20));
    d.close();
}

// "pergunta5" "0" produces the report after the closing: "Visualizar" previews it; without it
// nothing is produced. The report only ("Speed_imprimir") writes nothing.
TEST(CashClosing, TheReportFollowsThePrintSettingAndTheOption) {
    for (const char* pergunta5 : {"0", "1"}) {
        SCOPED_TRACE(pergunta5);
        Closing c;
        testsupport::setSettings(c.h().tmimpressao, {{"pergunta5", pergunta5}});
        QTest::mouseClick(c.app->Frm_Principal->Panel_caixa, Qt::LeftButton);
        QTest::mouseClick(c.w->dxButton3, Qt::LeftButton);
        c.w->CurrencyEdit1->setValue(249.5);
        c.w->RadioGroup1->setItemIndex(0);
        c.w->RadioGroup1Click();
        EXPECT_EQ(c.w->Speed_imprimir->text(), "Visualizar");
        QTest::mouseClick(c.w->Speed_imprimir, Qt::LeftButton);
        ASSERT_TRUE(c.app->window<print::TFrmRelMaster>().isVisible()) << "the report only";
        EXPECT_EQ(c.closings(), 0);
        c.app->window<print::TFrmRelMaster>().close();

        QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
        EXPECT_EQ(c.closings(), 1) << "no difference: nothing to ask";
        for (const auto& asked : c.dialogs.asked) EXPECT_NE(asked.kind, "question");
        EXPECT_EQ(c.app->window<print::TFrmRelMaster>().isVisible(), QString(pergunta5) == "0");
        if (QString(pergunta5) == "0") {
            const print::ReportLayout& r = c.app->window<print::TFrmRelMaster>().layout();
            ASSERT_NE(r.find("QRLabel_movimento"), nullptr);
            EXPECT_EQ(r.find("QRLabel_movimento")->text, "R$ 249,50");
            EXPECT_EQ(r.find("QRLabel_valor_diferenca")->text, "R$ 0,00");
            EXPECT_EQ(r.find("QRLabel_codigo")->text, kShift);
        }
    }
}

// The register closed and its closing record are one act: a failure keeps the shift open with no
// record; a shift closed on another desk meanwhile is refused with nothing written.
TEST(CashClosing, OneActAndOneClosingPerShift) {
    {
        Closing c;
        QTest::mouseClick(c.app->Frm_Principal->Panel_caixa, Qt::LeftButton);
        QTest::mouseClick(c.w->dxButton3, Qt::LeftButton);
        c.w->CurrencyEdit1->setValue(100);
        c.dialogs.yesNo = {true, true};   // the difference, at each confirmation
        {
            const auto broken = testsupport::failWrites(c.app->db, "BEFORE INSERT ON doccaixa");
            QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
        }
        EXPECT_EQ(c.closings(), 0);
        EXPECT_TRUE(cash::readShiftState(c.h().tbcaixaAbertura).open);
        EXPECT_TRUE(c.w->isVisible()) << "the operator can confirm again";
        EXPECT_TRUE(c.dialogs.messages().last().startsWith("O FECHAMENTO DO CAIXA NÃO FOI GRAVADO"));
        QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
        EXPECT_EQ(c.closings(), 1);
        EXPECT_FALSE(cash::readShiftState(c.h().tbcaixaAbertura).open);
    }
    {
        Closing c;
        QTest::mouseClick(c.app->Frm_Principal->Panel_caixa, Qt::LeftButton);
        QTest::mouseClick(c.w->dxButton3, Qt::LeftButton);
        c.w->CurrencyEdit1->setValue(100);
        c.dialogs.yesNo = {true};
        // Another desk, on its own connection to the file, closes the same shift first.
        data::Database otherDb;
        otherDb.open(c.path, data::databaseKey(c.path));
        data::Handles otherDesk(otherDb);
        cash::ShiftClosing other;
        other.opening = cash::readShiftOpening(otherDesk.tbcaixaAbertura);
        other.figures = cash::shiftFigures(otherDesk, other.opening.documento);
        other.operador = "JOAO";
        other.now = c.clock.now();
        ASSERT_EQ(cash::closeShift(otherDesk, other), cash::ShiftClosingOutcome::Closed);
        QTest::mouseClick(c.w->dxButton1, Qt::LeftButton);
        EXPECT_EQ(c.closings(), 1);
        EXPECT_TRUE(c.dialogs.messages().last().contains("OUTRO TERMINAL"));
        EXPECT_NE(c.app->noticeLog.value(c.app->noticeLog.size() - 1), "CAIXA FECHADO COM SUCESSO");
    }
}

// Two desks on one file: one adds the shift up, the other records a withdrawal, the first
// confirms. The closing is refused with nothing written and hands back the shift as it is now;
// confirming those figures closes it and records them.
TEST(CashClosing, FiguresChangedByAnotherDeskAreRefusedThenRecordedWhenConfirmed) {
    testsupport::TempDb house;
    writeRows(*house.h, kShiftRows);
    testsupport::setSettings(house.h->tbcaixaAbertura, {{"estatus", "ABERTO"}, {"documento", kShift},
                                                        {"data", "05/03/2026"}, {"hora", "07:08:09"},
                                                        {"usuario", "JOAO"}, {"valorentrada", "100"}});
    data::Database otherDb;
    otherDb.open(house.path, testsupport::kKey);
    data::Handles otherDesk(otherDb);

    cash::ShiftClosing c;
    c.opening = cash::readShiftOpening(house.h->tbcaixaAbertura);
    c.figures = cash::shiftFigures(*house.h, kShift);
    c.counted = m(249.5);
    c.operador = "MARIA";
    c.now = QDateTime(QDate(2026, 3, 5), QTime(18, 0, 0));
    ASSERT_EQ(c.figures.total, m(249.5));

    ASSERT_EQ(cash::recordWithdrawal(otherDesk, {{c.now, "JOAO", kShift}, m(20), "cofre"}), cash::MoveOutcome::Recorded);
    const QString before = testsupport::dumpTables(house.db, {"doccaixa", "caixaabertura", "CAIXA"});
    cash::ShiftFigures now;
    EXPECT_EQ(cash::closeShift(*house.h, c, &now), cash::ShiftClosingOutcome::FiguresChanged);
    EXPECT_EQ(testsupport::dumpTables(house.db, {"doccaixa", "caixaabertura", "CAIXA"}), before) << "nothing written";
    EXPECT_EQ(now, cash::shiftFigures(otherDesk, kShift));
    EXPECT_EQ(now.total, m(229.5));
    EXPECT_EQ(now.saidas, m(-80));

    c.figures = now;
    cash::ShiftFigures recorded;
    ASSERT_EQ(cash::closeShift(*house.h, c, &recorded), cash::ShiftClosingOutcome::Closed);
    EXPECT_EQ(recorded, now);
    EXPECT_FALSE(cash::readShiftState(otherDesk.tbcaixaAbertura).open);
    data::Table d(otherDb, "doccaixa");
    ASSERT_EQ(d.select(data::Filter()), 1);
    EXPECT_EQ(m(d.number("valorsaida")), m(229.5));
    EXPECT_EQ(m(d.number("valorcaixa")), m(249.5));
    EXPECT_EQ(m(d.number("diferenca")), m(-20));
}

/*
 * Drives the register opening from the main window's cash button and checks what it leaves behind.
 * The shift document number is built from the opening moment, and the shift row's estatus is read
 * as open or closed. The tests cover the float row and shift row written on confirm, the opening
 * ticket that pergunta4 controls, and the gate that lets actions through only while the register
 * is open. Desk starts the program at a fixed moment with an operator logged in. Each test clicks
 * through the window with QTest and reads the tables back through rows().
 */
#include "app/TFrm_Principal.h"
#include "cash/TForm_abri_caixa.h"
#include "cash/cashbook.h"
#include "cash/cashclosing.h"
#include "cash/shift.h"
#include "cash/ui/registergate.h"
#include "appfixture.h"
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using testsupport::setSettings;

using testsupport::AppFixture;
using testsupport::TempDb;

namespace {

using Row = std::map<QString, QString>;

// Returns every row as a map from field name to text, read unfiltered from a fresh open. A table
// that was closed before the call is closed again afterwards.
std::vector<Row> rows(data::Table& t) {
    std::vector<Row> out;
    const bool wasOpen = t.isOpen();
    t.setFiltered(false);
    t.close();
    t.open();
    for (t.first(); t.hasRecord() && !t.eof(); t.next()) {
        Row r;
        for (const auto& f : t.def().fields) r[f.name] = t.text(f.name);
        out.push_back(r);
        // Stops once recordCount rows have been gathered.
        if (out.size() == static_cast<size_t>(t.recordCount())) break;
    }
    if (!wasOpen) t.close();
    return out;
}


// Opening at this moment gives the document number caixa050303070809 expected throughout.
const QDateTime kOpening(QDate(2026, 3, 5), QTime(7, 8, 9));

// The program at 05/03/2026 07:08:09 with an operator logged in and the register shown closed.
struct Desk : AppFixture {
    Desk() : AppFixture(false, kOpening) {
        clock.set(kOpening);   // the creation step paused
        app->session.logIn(0, "JOÃO");
        app->refreshRegister();   // "Fechado": the button offers "Abrir Caixa"
        app->session.setCompany({"Motel Sertão", "12.345.678/0001-90", "Rua das Flores, 10", "Centro", "(11) 5555-0101"});
    }
    cash::TForm_abri_caixa& window() { return app->window<cash::TForm_abri_caixa>(); }
    void clickCashButton() { QTest::mouseClick(app->Frm_Principal->Panel_caixa, Qt::LeftButton); }
    // The ticket lands here when the printer port setting names cupom.txt.
    QString ticketPath() { return dir.filePath("cupom.txt"); }
};

} // namespace

TEST(ShiftNumber, DayMonthMonthHourMinuteSecond) {
    // Worked: 05/03 at 07:08:09 gives day 05, month 03 written twice, then 07, 08 and 09. The year
    // never appears.
    EXPECT_EQ(cash::shiftDocumentNumber(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9))), "caixa050303070809");
    EXPECT_EQ(cash::shiftDocumentNumber(QDateTime(QDate(2025, 12, 11), QTime(18, 30, 45))), "caixa111212183045");
    // At midnight every part is still two digits, all zeros.
    EXPECT_EQ(cash::shiftDocumentNumber(QDateTime(QDate(2026, 1, 31), QTime(0, 0, 0))), "caixa310101000000");
}

TEST(ShiftState, OpenUnlessExactlyFechadoAndAFreshHouseIsOpenWithoutNumber) {
    TempDb db;
    auto& t = db.h->tbcaixaAbertura;
    // The tool starts a new house with the register closed and no shift number.
    const cash::ShiftState fresh = cash::readShiftState(t);
    EXPECT_FALSE(fresh.open);
    EXPECT_EQ(fresh.documento, "");
    EXPECT_FALSE(t.isOpen());

    // Only the exact text 'Fechado' means closed. Other spellings of it and an empty status all
    // count as open.
    for (auto [estatus, open] : {std::pair{"ABERTO", true}, {"Fechado", false}, {"FECHADO", true}, {"fechado", true},
                                 {"", true}}) {
        // The documento is returned whatever the status.
        setSettings(t, {{"estatus", estatus}, {"documento", "caixa010101000000"}});
        const cash::ShiftState s = cash::readShiftState(t);
        EXPECT_EQ(s.open, open) << estatus;
        EXPECT_EQ(s.documento, "caixa010101000000");
    }
    // No row at all counts as open too.
    t.open();
    t.first();
    t.remove();
    t.close();
    EXPECT_TRUE(cash::readShiftState(t).open);
}

TEST(OpeningWindow, CashButtonShowsTheWindowWithTheMomentAndAZeroFloat) {
    Desk d;
    // The window must reset the float to zero each time it is shown.
    d.window().CurrencyEdit1->setValue(80);   // left over from an earlier use
    d.clickCashButton();
    ASSERT_TRUE(d.window().isVisible());
    EXPECT_EQ(d.window().Label1->text(), "05/03/2026 07:08:09");
    EXPECT_EQ(d.window().CurrencyEdit1->value(), 0.0);
    EXPECT_EQ(d.window().Label_HORA->text(), "Abertura de Caixa");
    EXPECT_FALSE(d.window().Speed_imprimir->isVisible());
    d.window().close();

    // Nobody logged in: the cash button does not open the register.
    d.app->session.logOut();
    d.clickCashButton();
    EXPECT_FALSE(d.window().isVisible());
    // Any other caption belongs to the closing.
    d.app->session.logIn(0, "JOÃO");
    // Any caption other than 'Abrir Caixa' makes the cash button skip the opening window.
    d.app->Frm_Principal->Panel_caixa->setText("Fechar Caixa");
    d.clickCashButton();
    EXPECT_FALSE(d.window().isVisible());
}

TEST(OpeningWindow, OpeningWithZeroWritesTheFloatRowAndTheShiftRow) {
    Desk d;
    d.clickCashButton();
    // dxButton1 confirms the opening, here with the zero float the window shows.
    QTest::mouseClick(d.window().dxButton1, Qt::LeftButton);

    const auto caixa = rows(d.h().TbCaixa);
    ASSERT_EQ(caixa.size(), 1u);
    const Row& r = caixa[0];
    // The float row puts the same label in every descriptive column and stamps the opening time in
    // each time column.
    const Row expected = {
        {"DATA", "05/03/2026"}, {"HORA", "07:08:09"}, {"ENTRADA", "07:08:09"}, {"SAIDA", "07:08:09"},
        {"Descriminacao", "ENTRADA DE CAIXA"}, {"tipoentrada", "ENTRADA DE CAIXA"}, {"Quarto", "ENTRADA DE CAIXA"},
        {"CODIGO", "ENTRADA DE CAIXA"}, {"tipopagamento", "DINHEIRO"}, {"valor", "0"}, {"Total", "0"},
        {"quantidade", "1"}, {"OPERADOR", "JOÃO"}, {"pernoite", "NAO"}, {"pago", "Sim"},
        {"documento", "caixa050303070809"}};
    for (const auto& [field, value] : expected) EXPECT_EQ(r.at(field), value) << field.toStdString();

    const auto turno = rows(d.h().tbcaixaAbertura);
    ASSERT_EQ(turno.size(), 1u);
    EXPECT_EQ(turno[0].at("estatus"), "ABERTO");
    EXPECT_EQ(turno[0].at("documento"), "caixa050303070809");
    EXPECT_EQ(turno[0].at("data"), "05/03/2026");
    EXPECT_EQ(turno[0].at("hora"), "07:08:09");
    EXPECT_EQ(turno[0].at("usuario"), "JOÃO");
    EXPECT_EQ(turno[0].at("valorentrada"), "0");

    EXPECT_EQ(d.app->Frm_Principal->Label_caixadoc->text(), "caixa050303070809");
    EXPECT_FALSE(d.window().isVisible());
    EXPECT_EQ(d.app->noticeLog, QStringList{"CAIXA ABERTO COM SUCESSO"});
    EXPECT_FALSE(QFile::exists(d.ticketPath()));   // a fresh row's "pergunta4" prints nothing

    // A window still showing "Abrir Caixa" (another desk opened meanwhile) opens nothing.
    d.app->Frm_Principal->Panel_caixa->setText("Abrir Caixa");
    // The window still shows, but confirming rereads the shift row, finds it open, and writes
    // nothing.
    d.clickCashButton();
    d.window().CurrencyEdit1->setValue(70);
    QTest::mouseClick(d.window().dxButton1, Qt::LeftButton);
    EXPECT_EQ(rows(d.h().TbCaixa).size(), 1u);
    EXPECT_EQ(rows(d.h().tbcaixaAbertura).at(0).at("documento"), "caixa050303070809");
    EXPECT_EQ(d.dialogs.messages().value(0), "O CAIXA JÁ FOI ABERTO EM OUTRO TERMINAL. Nada foi gravado.");
    EXPECT_FALSE(d.window().isVisible());

    // After a closing, the next opening starts a new shift and edits the same single row.
    setSettings(d.h().tbcaixaAbertura, {{"estatus", "Fechado"}});
    d.app->Frm_Principal->Panel_caixa->setText("Abrir Caixa");
    d.clock.set(QDateTime(QDate(2026, 3, 5), QTime(8, 8, 9)));
    d.clickCashButton();
    d.window().CurrencyEdit1->setValue(50);
    QTest::mouseClick(d.window().dxButton1, Qt::LeftButton);
    EXPECT_EQ(rows(d.h().TbCaixa).size(), 2u);
    const auto again = rows(d.h().tbcaixaAbertura);
    ASSERT_EQ(again.size(), 1u);
    // Opening at 08:08:09 gives a new number, valorentrada holds the new float of 50, and the
    // window is back at zero afterwards.
    EXPECT_EQ(again[0].at("documento"), "caixa050303080809");
    EXPECT_EQ(again[0].at("valorentrada"), "50");
    EXPECT_EQ(d.window().CurrencyEdit1->value(), 0.0);
}

// The number repeats the same moment a year later (it has no year): the later shift gets a number
// never given before, and each shift's money stays its own.
TEST(OpeningWindow, TheSameMomentAYearLaterIsANewShiftWithItsOwnMoney) {
    Desk d;
    // When the plain number has been given before, the year is appended; if that clashes too, a
    // counter follows.
    const struct {
        QDateTime at;
        double amount;
        QString documento;
    } openings[] = {
        {QDateTime(QDate(2026, 3, 5), QTime(8, 0, 0)), 100, "caixa050303080000"},
        {QDateTime(QDate(2027, 3, 5), QTime(8, 0, 0)), 100, "caixa050303080000-2027"},
        {QDateTime(QDate(2027, 3, 5), QTime(8, 0, 0)), 40, "caixa050303080000-2027-2"},   // the same second again
    };
    for (const auto& o : openings) {
        SCOPED_TRACE(o.documento.toStdString());
        setSettings(d.h().tbcaixaAbertura, {{"estatus", "Fechado"}});
        d.app->refreshRegister();
        d.clock.set(o.at);
        d.clickCashButton();
        d.window().CurrencyEdit1->setValue(o.amount);
        QTest::mouseClick(d.window().dxButton1, Qt::LeftButton);
        EXPECT_EQ(d.app->Frm_Principal->Label_caixadoc->text(), o.documento);
        // A sale of 25,00 in the shift.
        testsupport::addRows(d.app->db, "CAIXA",
                             {{{"documento", o.documento}, {"Total", "25"}, {"pago", "Sim"}, {"tipoentrada", "CONSUMO"},
                               {"tipopagamento", "DINHEIRO"}}});
    }
    for (const auto& o : openings) {
        // Worked: the shift with a float of 40 reports abertura 40 and total 65, with none of the
        // other shifts' 100 plus 25.
        const cash::ShiftFigures f = cash::shiftFigures(d.h(), o.documento);
        EXPECT_EQ(f.abertura, data::Money::fromDouble(o.amount)) << o.documento.toStdString();
        EXPECT_EQ(f.total, data::Money::fromDouble(o.amount + 25)) << o.documento.toStdString();
    }
}

TEST(OpeningWindow, AnEmptyShiftTableGetsItsOnlyRow) {
    Desk d;
    auto& t = d.h().tbcaixaAbertura;
    // Deleting the only row makes the opening insert one instead of editing it.
    t.open();
    t.first();
    t.remove();
    t.close();
    d.clickCashButton();
    QTest::mouseClick(d.window().dxButton1, Qt::LeftButton);
    const auto turno = rows(t);
    ASSERT_EQ(turno.size(), 1u);
    EXPECT_EQ(turno[0].at("estatus"), "ABERTO");
    EXPECT_EQ(d.app->Frm_Principal->Label_caixadoc->text(), "caixa050303070809");
}

TEST(OpeningWindow, CancelAndEscapeCloseWithoutWriting) {
    Desk d;
    for (int way = 0; way < 2; ++way) {
        d.clickCashButton();
        d.window().CurrencyEdit1->setValue(100);
        // dxButton2 cancels, and Escape in the amount field closes the window the same way.
        if (way == 0) QTest::mouseClick(d.window().dxButton2, Qt::LeftButton);
        else QTest::keyClick(d.window().CurrencyEdit1, Qt::Key_Escape);
        EXPECT_FALSE(d.window().isVisible()) << way;
    }
    EXPECT_TRUE(rows(d.h().TbCaixa).empty());
    // The shift row keeps the closed status the fixture gave it.
    EXPECT_EQ(rows(d.h().tbcaixaAbertura).at(0).at("estatus"), "Fechado");
    EXPECT_TRUE(d.app->noticeLog.isEmpty());
}

TEST(OpeningTicket, PrintedOnlyWhenPergunta4IsZero) {
    // Lines of 38 underscores separate the sections of the ticket.
    const QByteArray sep(38, '_');
    QByteArray expected;
    expected += "Registro: 05/03/2026 - 07:08:09\r\n";
    expected += sep + "\r\n";
    // The expected bytes are not UTF-8: each accented letter in the company and operator lines is
    // a single byte.
    expected += "   Motel Sert\xe3o\r\n";
    expected += "   12.345.678/0001-90 (11) 5555-0101\r\n";
    expected += sep + "\r\n";
    expected += "        ABERTURA DO CAIXA            \r\n";
    expected += sep + "\r\n";
    expected += "DOCUMENTO: caixa050303070809\r\n";
    expected += " OPERADOR: JO\xc3O\r\n";
    expected += sep + "\r\n";
    // The typed 1234,5 is printed with a thousands dot and two decimals.
    expected += " VALOR R$: 1.234,50\r\n";
    // The ticket ends with seven empty lines.
    expected += QByteArray("\r\n").repeated(7);

    // Only '0' prints. '1' and an empty value both skip the ticket, while the shift opens the same
    // way in all three cases.
    for (const char* pergunta4 : {"0", "1", ""}) {
        Desk d;
        setSettings(d.h().tmimpressao, {{"pergunta4", pergunta4}, {"porta", "cupom.txt"}});
        d.clickCashButton();
        QTest::keyClicks(d.window().CurrencyEdit1, "1234,5");   // replaces the selected 0,00
        QTest::mouseClick(d.window().dxButton1, Qt::LeftButton);

        EXPECT_EQ(d.app->noticeLog, QStringList{"CAIXA ABERTO COM SUCESSO"}) << pergunta4;
        EXPECT_EQ(rows(d.h().tbcaixaAbertura).at(0).at("estatus"), "ABERTO");
        if (QString(pergunta4) == "0") {
            QFile f(d.ticketPath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), expected);
        } else {
            EXPECT_FALSE(QFile::exists(d.ticketPath())) << pergunta4;
        }
    }
}

TEST(OpeningTicket, APortErrorIsShownAndTheRecordedShiftIsNeverOfferedAgain) {
    Desk d;
    // An empty port makes printing fail after the shift has already been recorded.
    setSettings(d.h().tmimpressao, {{"pergunta4", "0"}, {"porta", ""}});
    d.clickCashButton();
    d.window().CurrencyEdit1->setValue(20);
    QTest::mouseClick(d.window().dxButton1, Qt::LeftButton);

    EXPECT_EQ(rows(d.h().TbCaixa).size(), 1u);
    EXPECT_EQ(rows(d.h().tbcaixaAbertura).at(0).at("estatus"), "ABERTO");
    EXPECT_EQ(d.app->Frm_Principal->Label_caixadoc->text(), "caixa050303070809");
    // Logged, and told: the shift is open, the ticket is not printed; the window is gone so a
    // second "Confirmar" cannot open a second shift.
    const auto erros = rows(d.h().Tb_erros);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0].at("evento").contains("PORTA")) << erros[0].at("evento").toStdString();
    ASSERT_EQ(d.dialogs.messages().size(), 1);
    EXPECT_TRUE(d.dialogs.messages()[0].startsWith("CAIXA ABERTO, MAS O TICKET DE ABERTURA NÃO FOI IMPRESSO"));
    EXPECT_TRUE(d.app->noticeLog.isEmpty());
    EXPECT_FALSE(d.window().isVisible());
    EXPECT_EQ(d.app->Frm_Principal->Panel_caixa->text(), "Fechar Caixa");
}

TEST(RegisterGate, PassesOnlyWhileTheRegisterReadHereIsOpen) {
    AppFixture f;
    auto& p = *f.app->Frm_Principal;
    EXPECT_FALSE(cash::requireOpenRegister(*f.app)) << "a register never read counts as closed";
    // setRegister also switches the main window's register image and document label.
    f.app->session.setRegister(true, "caixa050303070809");
    EXPECT_TRUE(p.Image_CAIXA1->isVisibleTo(&p));
    EXPECT_EQ(p.Label_caixadoc->text(), "caixa050303070809");
    f.app->noticeLog.clear();
    EXPECT_TRUE(cash::requireOpenRegister(*f.app));
    EXPECT_TRUE(f.app->noticeLog.isEmpty());
    f.app->session.setRegister(false, "caixa050303070809");
    EXPECT_TRUE(p.Image_CAIXA2->isVisibleTo(&p));
    EXPECT_FALSE(cash::requireOpenRegister(*f.app));
    // A refusal is reported through the notice log with this exact text.
    EXPECT_EQ(f.app->noticeLog, QStringList{"CAIXA FECHADO ABRA O CAIXA"});
}

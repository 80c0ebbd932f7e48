// The entries-and-exits window from the navigation bar and the withdrawal window behind it, driven
// as the operator does: keys and clicks, then the notices, the messages, the rows and the ticket.
#include "app/TFrm_Principal.h"
#include "cash/TFrm_EntradaSaida.h"
#include "cash/Tfrm_saque.h"
#include "appfixture.h"
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kShift = "caixa050303080000";
const QString kAllRights = "1111111111111111";

// The program at 05/03/2026 14:05:09 with the shift open and an operator at the desk.
struct Desk : testsupport::AppFixture {
    explicit Desk(const QString& rights = kAllRights) : AppFixture(false, QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9))) {
        testsupport::loginOperator(*this, "JOÃO", rights);
        testsupport::openShift(h(), kShift);
        app->refreshRegister();
        app->session.setCompany({"Motel Sertão", "12.345.678/0001-90", "Rua das Flores, 10", "Centro", "(11) 5555-0101"});
        clock.set(QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9)));
        app->noticeLog.clear();
    }
    cash::TFrm_EntradaSaida& moves() { return app->window<cash::TFrm_EntradaSaida>(); }
    cash::Tfrm_saque& saque() { return app->window<cash::Tfrm_saque>(); }
    void clickEntradaSaque() { QTest::mouseClick(app->Frm_Principal->Panel_botao6, Qt::LeftButton); }
    // "Entrada/Saque", then "Retirada".
    void openSaque() {
        clickEntradaSaque();
        QTest::mouseClick(moves().Button_retirada, Qt::LeftButton);
    }
    // The cash book rows as "tipoentrada Descriminacao Total".
    QStringList rows() {
        QStringList out;
        data::Table t(app->db, "CAIXA");
        t.open();
        for (t.first(); !t.eof(); t.next())
            out << t.text("tipoentrada") + " " + t.text("Descriminacao") + " " + t.text("Total");
        return out;
    }
    QString ticketPath() { return dir.filePath("cupom.txt"); }
};

} // namespace

// "Entrada/Saque" opens the window on its amount; what is typed decides the caption and the row;
// Enter records it and the window closes with the success notice, the amount emptied. 0 is refused
// and the window stays, its amount emptied.
TEST(EntradaSaidaWindow, TypedAmountsAreRecordedByEnter) {
    struct Case {
        const char* typed;
        QString caption;
        QStringList rows;
        QString notice;
        QString message;
    };
    const Case cases[] = {
        {"50", "ENTRADA DE VALORES", {"ENTRADA DE CAIXA ENTRADA  50"}, "ENTRADA EFETUADO COM SUCESSO", ""},
        {"-50", "SAIDA DE VALORES", {"SAIDA DE CAIXA SAIDA  -50"}, "ENTRADA EFETUADO COM SUCESSO", ""},
        {"1234,56", "ENTRADA DE VALORES", {"ENTRADA DE CAIXA ENTRADA  1234,56"}, "ENTRADA EFETUADO COM SUCESSO", ""},
        {"0", "SAIDA DE VALORES", {}, "", "Digite um valor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Desk d;
        d.clickEntradaSaque();
        auto& w = d.moves();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), "Entrada e Saida de valores");
        QWidget* focus = w.focusWidget();
        EXPECT_TRUE(focus == w.CurrencyEdit1 || w.CurrencyEdit1->isAncestorOf(focus)) << "the focus is on the amount";
        EXPECT_EQ(w.Label2->text(), ".");
        QTest::keyClicks(w.CurrencyEdit1, c.typed);
        EXPECT_EQ(w.Label2->text(), c.caption);
        QTest::keyClick(w.CurrencyEdit1, Qt::Key_Return);

        EXPECT_EQ(d.rows(), c.rows);
        EXPECT_EQ(d.app->noticeLog.join("|"), c.notice);
        EXPECT_EQ(d.dialogs.messages().join("|"), c.message);
        EXPECT_EQ(w.isVisible(), !c.message.isEmpty()) << "closed once recorded";
        EXPECT_EQ(w.CurrencyEdit1->value(), 0.0) << "the amount is emptied";
    }
}

// Every showing starts clean, whatever the last one left: after an amount left by Esc, and after a
// recorded exit.
TEST(EntradaSaidaWindow, EachShowingStartsClean) {
    Desk d;
    auto& w = d.moves();
    const std::function<void()> leave[] = {
        [&] { QTest::keyClick(w.CurrencyEdit1, Qt::Key_Escape); },
        [&] { QTest::keyClick(w.CurrencyEdit1, Qt::Key_Return); },
    };
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Esc" : "recorded");
        d.clickEntradaSaque();
        QTest::keyClicks(w.CurrencyEdit1, "-50");
        EXPECT_EQ(w.Label2->text(), "SAIDA DE VALORES");
        leave[way]();
        ASSERT_FALSE(w.isVisible());
        d.clickEntradaSaque();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.CurrencyEdit1->value(), 0.0);
        EXPECT_EQ(w.Label2->text(), ".");
        QTest::keyClick(w.CurrencyEdit1, Qt::Key_Escape);
    }
    EXPECT_EQ(d.rows(), QStringList{"SAIDA DE CAIXA SAIDA  -50"});
}

// Another desk closed the shift while the window was open: refused, nothing written, and this
// desk's register follows.
TEST(EntradaSaidaWindow, AShiftClosedElsewhereIsRefused) {
    Desk d;
    d.clickEntradaSaque();
    d.moves().CurrencyEdit1->setValue(80);
    testsupport::setSettings(d.h().tbcaixaAbertura, {{"estatus", "Fechado"}});
    QTest::mouseClick(d.moves().dxButton_venda1, Qt::LeftButton);
    EXPECT_TRUE(d.rows().isEmpty());
    EXPECT_EQ(d.dialogs.messages(), QStringList{"CAIXA FECHADO ABRA O CAIXA"});
    EXPECT_FALSE(d.app->session.registerOpen());
    EXPECT_FALSE(d.moves().isVisible());
}

// The withdrawal window opens from "Retirada" only for operators with position 15, "Saque".
TEST(SaqueWindow, OpensOnlyWithTheSaqueRight) {
    const struct {
        const char* rights;
        bool opens;
    } cases[] = {
        {"1111111111111111", true},
        {"0000000000000010", true},    // position 15 alone
        {"1111111111111101", false},   // every right but 15
        {"11111111111111", false},     // too short to have position 15
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        Desk d(c.rights);
        d.openSaque();
        EXPECT_FALSE(d.moves().isVisible());
        EXPECT_EQ(d.saque().isVisible(), c.opens);
        EXPECT_EQ(d.app->noticeLog, c.opens ? QStringList{} : QStringList{"SEM ACESSO"});
    }
}

// A withdrawal of 20: recorded, then its ticket printed only when "pergunta6" is "0"; the success
// notice in every case. The amount stays for the next showing, the reason does not.
TEST(SaqueWindow, RecordsThenPrintsAsThePrintSettingSays) {
    const QByteArray sep(38, '_');
    QByteArray ticket;
    ticket += "Registro: 05/03/2026 - 14:05:09\r\n" + sep + "\r\n";
    ticket += "   Motel Sert\xe3o\r\n   12.345.678/0001-90 (11) 5555-0101\r\n" + sep + "\r\n";
    ticket += "        RETIRADA DO CAIXA            \r\n" + sep + "\r\n";
    ticket += "DOCUMENTO: caixa050303080000\r\n OPERADOR: JO\xc3O\r\n MOTIVO: troco para o bar\r\n" + sep + "\r\n";
    ticket += " VALOR R$: 20,00\r\n" + QByteArray("\r\n").repeated(7);

    for (const char* pergunta6 : {"0", "1", ""}) {
        SCOPED_TRACE(pergunta6);
        Desk d;
        testsupport::setSettings(d.h().tmimpressao, {{"pergunta6", pergunta6}, {"porta", "cupom.txt"}});
        d.openSaque();
        auto& w = d.saque();
        QTest::keyClicks(w.CurrencyEdit1, "20");
        QTest::keyClick(w.CurrencyEdit1, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.Edit_motivo) << "Enter goes on to the reason";
        QTest::keyClicks(w.Edit_motivo, "troco para o bar");
        QTest::mouseClick(w.dxButton1, Qt::LeftButton);

        EXPECT_EQ(d.rows(), QStringList{"SAIDA DE CAIXA SAIDA troco para o b 20"});
        EXPECT_EQ(d.app->noticeLog, QStringList{"SAQUE EFETUADO COM SUCESSO"});
        EXPECT_TRUE(d.dialogs.messages().isEmpty());
        EXPECT_FALSE(w.isVisible());
        QFile f(d.ticketPath());
        if (QString(pergunta6) == "0") {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), ticket);
        } else {
            EXPECT_FALSE(f.exists());
        }

        d.openSaque();
        EXPECT_EQ(w.CurrencyEdit1->value(), 20.0);
        EXPECT_EQ(w.Edit_motivo->text(), "");
    }
}

// What the withdrawal window refuses: nothing written, the window stays with what was typed.
TEST(SaqueWindow, RefusesZeroNegativeAndAMissingReason) {
    const struct {
        double amount;
        const char* motivo;
        const char* message;
    } cases[] = {
        {0, "cofre", "Digite um valor"},
        {-20, "cofre", "Digite um valor"},
        {20, "", "Digite o motivo do saque"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        Desk d;
        d.openSaque();
        auto& w = d.saque();
        w.CurrencyEdit1->setValue(c.amount);
        w.Edit_motivo->setText(c.motivo);
        QTest::mouseClick(w.dxButton1, Qt::LeftButton);
        EXPECT_EQ(d.dialogs.messages(), QStringList{c.message});
        EXPECT_TRUE(d.rows().isEmpty());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(d.app->noticeLog.isEmpty());
    }
}

// A port that cannot be written after the withdrawal is recorded: it stays recorded (once), the
// operator is told the ticket was not printed, the error is logged and the window is gone.
TEST(SaqueWindow, APrinterFailureIsShownAndTheWithdrawalStaysRecordedOnce) {
    Desk d;
    testsupport::setSettings(d.h().tmimpressao, {{"pergunta6", "0"}, {"porta", ""}});
    d.openSaque();
    auto& w = d.saque();
    w.CurrencyEdit1->setValue(35);
    w.Edit_motivo->setText("cofre");
    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    EXPECT_EQ(d.rows(), QStringList{"SAIDA DE CAIXA SAIDA cofre 35"});
    ASSERT_EQ(d.dialogs.messages().size(), 1);
    EXPECT_TRUE(d.dialogs.messages()[0].startsWith("SAQUE GRAVADO, MAS O TICKET DE RETIRADA NÃO FOI IMPRESSO: "))
        << d.dialogs.messages()[0].toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(d.app->noticeLog.isEmpty());
    data::Table erros(d.app->db, "erros");
    EXPECT_EQ(erros.select(data::Filter()), 1);
}

// The engine fails while the withdrawal is written: nothing recorded, the operator told, the window
// keeps what was typed; confirmed again once the engine is back, exactly one row.
TEST(SaqueWindow, AnEngineFailureRecordsNothingAndTheRetryRecordsOnce) {
    Desk d;
    d.openSaque();
    auto& w = d.saque();
    w.CurrencyEdit1->setValue(45);
    w.Edit_motivo->setText("cofre");
    {
        const auto broken = testsupport::failWrites(d.app->db, "BEFORE INSERT ON CAIXA");
        QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    }
    EXPECT_TRUE(d.rows().isEmpty());
    ASSERT_EQ(d.dialogs.messages().size(), 1);
    EXPECT_TRUE(d.dialogs.messages()[0].startsWith("O SAQUE NÃO FOI GRAVADO: ")) << d.dialogs.messages()[0].toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Edit_motivo->text(), "cofre");

    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    EXPECT_EQ(d.rows(), QStringList{"SAIDA DE CAIXA SAIDA cofre 45"});
    EXPECT_EQ(d.app->noticeLog, QStringList{"SAQUE EFETUADO COM SUCESSO"});
}

TEST(SaqueWindow, CancelAndEscapeCloseWithoutWriting) {
    Desk d;
    for (int way = 0; way < 2; ++way) {
        d.openSaque();
        auto& w = d.saque();
        w.CurrencyEdit1->setValue(10);
        w.Edit_motivo->setText("cofre");
        if (way == 0) QTest::mouseClick(w.dxButton2, Qt::LeftButton);
        else QTest::keyClick(w.Edit_motivo, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << way;
    }
    EXPECT_TRUE(d.rows().isEmpty());
}

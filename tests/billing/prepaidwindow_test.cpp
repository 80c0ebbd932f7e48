#include "app/TFrm_Principal.h"
#include "billing/TForm_gravar_fechamento.h"
#include "billing/TFrm_fechamento.h"
#include "billing/TFrm_tela_cliente.h"
#include "billing/Tfrm_adcionar_tempo.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "sales/consumption.h"
#include "appfixture.h"
#include "staydesk.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using data::Filter;
using data::Money;

namespace {

// The billing desk at 10:30 with tickets going to a file, the account window open on the stay.
struct Desk : StayDesk {
    Desk() : StayDesk(QDateTime(QDate(2026, 3, 5), QTime(10, 30, 0))) {
        testsupport::setSettings(h().tmimpressao, {{"porta", "cupom.txt"}, {"pergunta7", "0"}});
        account = &app->window<billing::TFrm_fechamento>();
        account->abrir({code, ""});
    }
    billing::TFrm_fechamento* account;

    // F6 on the account, then the choices as the operator makes them.
    billing::Tfrm_adcionar_tempo* add(int pay, int hours, int payment) {
        QTest::keyClick(account->Memo_desconto, Qt::Key_F6);
        auto* w = app->windows().existing<billing::Tfrm_adcionar_tempo>();
        if (!w || !w->isVisible()) return nullptr;
        w->ComboBox_pagar->setCurrentIndex(pay);
        emit w->ComboBox_pagar->activated(pay);
        w->ComboBox_tempo->setCurrentIndex(hours - 1);
        emit w->ComboBox_tempo->activated(hours - 1);
        w->ComboBox_pagamento->setCurrentIndex(payment);
        return w;
    }
};

} // namespace

TEST(PrepaidWindow, PaidHoursFromTheAccountLeaveTheTimeDueAsItWas) {
    Desk d;
    EXPECT_EQ(d.account->CurrencyValor_tempo->text(), "53,00");
    auto* w = d.add(0, 1, 0);
    ASSERT_TRUE(w) << "F6 on the account opens the prepaid time";
    EXPECT_EQ(w->Panel_QUARTO->text(), "SUITE 02");
    EXPECT_EQ(w->Panel_codigo->text(), d.code);
    EXPECT_FALSE(w->Panel_novo->isVisibleTo(w));
    EXPECT_EQ(w->CurrencyEdit_total->text(), "16,00");
    EXPECT_TRUE(w->Label_termino->text().startsWith("Termino: :11:30:0")) << w->Label_termino->text().toStdString();
    QTest::mouseClick(w->CONFIRMAR, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.room("tempo"), "01:00:00");
    // The hour is paid: what the account still asks for the time is what it asked before.
    EXPECT_EQ(d.account->CurrencyValor_tempo->text(), "53,00");
    QFile ticket(QFileInfo(d.path).absoluteDir().filePath("cupom.txt"));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    const QByteArray bytes = ticket.readAll();
    EXPECT_TRUE(bytes.contains("        ADCIONAR MAIS TEMPO            \r\n"));
    EXPECT_TRUE(bytes.contains(" Pagamento: Dinheiro\r\n"));
    EXPECT_TRUE(bytes.contains("Termino: :11:30:0"));
    EXPECT_TRUE(bytes.contains(" VALOR R$: 16,00\r\n"));
}

// 400 minutes in, where the next hour crosses into the table's cheaper second band: the hour costs
// what the stay's charge still rises (8,00), not nothing, and the account, the closing and the
// guest's screen go on asking for the 117,00 of the time already spent.
TEST(PrepaidWindow, AnHourBoughtWhereTheTableFallsNeverLowersTheBill) {
    Desk d;
    d.h().Tbquarto.select(Filter().eq("Nome", "SUITE 02"));
    data::editRow(d.h().Tbquarto, d.h().Tbquarto.rowid(), [](data::Table& q) {
        q.setText("emtrada", "05/03/2026 03:50:00");
        q.setText("diaria", "400");
    });
    d.h().Tbquarto.setFiltered(false);
    d.account->abrir({d.code, ""});
    ASSERT_EQ(d.account->CurrencyValor_tempo->text(), "117,00");
    auto* w = d.add(0, 1, 0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CurrencyEdit_total->text(), "8,00");
    QTest::mouseClick(w->CONFIRMAR, Qt::LeftButton);
    ASSERT_FALSE(w->isVisible());
    EXPECT_EQ(d.account->CurrencyValor_tempo->text(), "117,00");
    EXPECT_EQ(d.account->CurrencyEditTotalgera->text(), "141,00");
    QTest::keyClick(d.account->Memo_desconto, Qt::Key_F5);
    auto& closing = d.app->window<billing::TForm_gravar_fechamento>();
    ASSERT_TRUE(closing.isVisible());
    EXPECT_EQ(closing.Label_total_quarto->text(), "117,00");
    EXPECT_EQ(closing.Label_total_geral->text(), "141,00");
    auto& guest = d.app->window<billing::TFrm_tela_cliente>();
    EXPECT_EQ(guest.findChild<QLabel*>("Panel_valor")->text(), "VALOR QUARTO: R$ 117,00");
    EXPECT_EQ(guest.findChild<QLabel*>("Panel_total_geral")->text(), "VALOR TOTAL: R$ 141,00");
}

TEST(PrepaidWindow, HoursToPayLaterMoveTheAccountToTheNewCode) {
    Desk d;
    auto* w = d.add(1, 2, -1);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Panel_novo->isVisibleTo(w));
    EXPECT_FALSE(w->CurrencyEdit_total->isVisibleTo(w));
    EXPECT_EQ(w->Edit_placa->text(), "ABC1D23") << "the guest's fields start as the stay has them";
    w->Edit_pessoas->setText("3");
    QTest::mouseClick(w->CONFIRMAR, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    const QString code = d.room("codigoqaurto");
    EXPECT_NE(code, d.code);
    EXPECT_EQ(d.room("numeropessoas"), "3");
    EXPECT_EQ(d.account->Panel_registro->text(), code) << "the account follows the stay";
    EXPECT_EQ(d.account->Panel_conta_itens->text(), "1 Itens");
    // Up to 12:30 is 270 minutes: 45,00 + 5 half hours, all still to pay.
    EXPECT_EQ(d.account->CurrencyValor_tempo->text(), "85,00");
}

TEST(PrepaidWindow, NothingChosenIsToldAndNothingIsWritten) {
    Desk d;
    auto* w = d.add(0, 6, 0);   // the empty entry of the hours
    ASSERT_TRUE(w);
    const QString before = testsupport::dumpTables(d.app->db, {"CAIXA", "quantos"});
    QTest::mouseClick(w->CONFIRMAR, Qt::LeftButton);
    ASSERT_FALSE(d.dialogs.messages().isEmpty());
    EXPECT_EQ(d.dialogs.messages().last(), "Escolha um tempo");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(testsupport::dumpTables(d.app->db, {"CAIXA", "quantos"}), before);
}

// Enter on a focused button presses it, as Space and a click do: CONFIRMAR records the hour,
// CANCELAR leaves without writing.
TEST(PrepaidWindow, EnterPressesTheFocusedButton) {
    const struct {
        const char* button;
        bool recorded;
    } cases[] = {{"CONFIRMAR", true}, {"CANCELAR", false}};
    for (const auto& c : cases) {
        Desk d;
        auto* w = d.add(0, 1, 0);
        ASSERT_TRUE(w);
        const QString before = testsupport::dumpTables(d.app->db, {"CAIXA", "quantos"});
        auto* button = w->findChild<QPushButton*>(c.button);
        ASSERT_TRUE(button);
        button->setFocus();
        ASSERT_EQ(w->focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible()) << c.button;
        EXPECT_EQ(d.room("tempo") == "01:00:00", c.recorded) << c.button;
        EXPECT_EQ(testsupport::dumpTables(d.app->db, {"CAIXA", "quantos"}) != before, c.recorded) << c.button;
    }
}

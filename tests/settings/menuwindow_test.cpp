/*
 * Repeats the settings menu checks through the app's window<T>() accessor, then runs a table of
 * navigation bar controls and function keys against three conditions: whether someone is logged
 * in, whether the register is open, and the operator's flags. Each case builds a fresh AppFixture,
 * so no window, login or shift carries over between rows. The outcome is read in a fixed order:
 * the login window, then any other visible named top-level window, then the notices joined with "
 * | ".
 */
#include "access/TFrm_Operador.h"
#include "access/TfRM_SENHA.h"
#include "app/TFrm_Principal.h"
#include "billing/TFrm_feriados.h"
#include "billing/TfrM_CONDIGURACOESVALOES.h"
#include "settings/TFrm_empresa.h"
#include "settings/Tfrm_configuracoes.h"
#include "settings/Tfrm_imagem_tela.h"
#include "appfixture.h"
#include <QCheckBox>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(SettingsMenu, TheMenuButtonEntriesAndTheirAccessPositions) {
    testsupport::AppFixture f;
    auto& p = *f.app->Frm_Principal;
    auto& m = f.app->window<settings::Tfrm_configuracoes>();
    // Nobody logged in: the login window instead.
    QTest::mouseClick(p.Panel_botao4, Qt::LeftButton);
    EXPECT_FALSE(m.isVisible());
    ASSERT_FALSE(f.dialogs.asked.empty());
    EXPECT_EQ(f.dialogs.asked[0].title, "PRIMEIRO ACESSO") << "the login, offering the first operator";
    f.dialogs.asked.clear();
    // The login window is hidden by hand, so the next click starts with only the main window
    // showing.
    f.app->window<operators::TfRM_SENHA>().hide();

    // Positions 5 and 7 granted, 6 refused.
    testsupport::loginOperator(f, "ANA", "0000101000000000");
    QTest::mouseClick(p.Panel_botao4, Qt::LeftButton);
    ASSERT_TRUE(m.isVisible());
    EXPECT_TRUE(m.Button_quartos->isEnabled()) << "the room register is in the program";

    QTest::mouseClick(m.Button_valores, Qt::LeftButton);
    EXPECT_EQ(f.dialogs.messages(), QStringList{"SEM ACESSO"});
    EXPECT_FALSE(f.app->window<billing::TfrM_CONDIGURACOESVALOES>().isVisible());
    EXPECT_FALSE(m.isVisible()) << "the entry closes the menu also when refused";

    m.abrir();
    QTest::mouseClick(m.Button_empresa, Qt::LeftButton);
    EXPECT_TRUE(f.app->window<settings::TFrm_empresa>().isVisible());
    f.app->window<settings::TFrm_empresa>().hide();

    // Entries with no position open for every operator; "CONFIGURAÇÕES" leaves the menu open.
    m.abrir();
    QTest::mouseClick(m.Button_configuracoes, Qt::LeftButton);
    EXPECT_TRUE(f.app->window<settings::Tfrm_imagem_tela>().isVisible());
    EXPECT_TRUE(m.isVisible());
    f.app->window<settings::Tfrm_imagem_tela>().hide();
    QTest::mouseClick(m.Button_feriados, Qt::LeftButton);
    EXPECT_TRUE(f.app->window<billing::TFrm_feriados>().isVisible());
    EXPECT_FALSE(m.isVisible());
    f.app->window<billing::TFrm_feriados>().hide();
}

TEST(SettingsMenu, ConfOperadorPresetsTheChecksFromTheCurrentOperator) {
    testsupport::AppFixture f;
    testsupport::loginOperator(f, "ANA", "1000000100000001");   // 1, 8 and 16
    // Flags 1, 8 and 16 set, so checks 1 and 8 start checked and check 2 starts cleared.
    auto& m = f.app->window<settings::Tfrm_configuracoes>();
    m.abrir();
    QTest::mouseClick(m.Button_operador, Qt::LeftButton);
    auto& w = f.app->window<operators::TFrm_Operador>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.check(1)->isChecked());
    EXPECT_FALSE(w.check(2)->isChecked());
    EXPECT_TRUE(w.check(8)->isChecked());
    w.hide();
}

// Each control of the navigation bar and each key, over who is at the desk, the register and the
// operator's rights: the first failing requirement decides (login window, register notice,
// "SEM ACESSO"); past them the control opens its window, or says its window comes later.
TEST(NavigationBar, RequirementsInOrderForEveryControl) {
    // One row per control and situation; flags is passed straight to loginOperator and is ignored
    // when loggedIn is false.
    struct Case {
        const char* control;
        bool loggedIn;
        bool registerOpen;
        const char* flags;
        QString expected;   // "LOGIN", a notice, or the window that opens ("window:<objectName>")
    };
    // Flags are read by position. "11" refuses Panel_botao3 and "111" grants it, so that control
    // asks for the third position. "1110" refuses Panel_botao5 and "0001" grants it, so that
    // control asks for the fourth.
    const Case cases[] = {
        {"Panel_caixa", false, false, "", "LOGIN"},
        {"Panel5", false, true, "1111", "LOGIN"},
        {"Panel_botao3", false, false, "1111", "CAIXA FECHADO ABRA O CAIXA"},   // the register first
        {"Panel_botao3", false, true, "1111", "LOGIN"},
        {"Panel_botao4", false, true, "1111", "LOGIN"},
        {"Panel_botao5", false, true, "1111", "LOGIN"},
        {"Panel_botao6", false, false, "1111", "LOGIN"},                         // the login first
        {"F1", false, true, "1111", "LOGIN"},
        {"F5", false, false, "1111", "CAIXA FECHADO ABRA O CAIXA"},             // the register first, as "Venda Rápida"
        {"F5", false, true, "1111", "LOGIN"},
        {"Panel_caixa", true, false, "", "window:Form_abri_caixa"},
        {"Panel_caixa", true, true, "", "window:FRM_FECHA_CAIXA"},
        {"Panel5", true, false, "1111", "window:Frm_caixa"},
        {"Panel5", true, true, "1", "SEM ACESSO"},
        {"Panel_botao3", true, false, "1111", "CAIXA FECHADO ABRA O CAIXA"},
        {"Panel_botao3", true, true, "11", "SEM ACESSO"},                         // shorter than the position
        {"Panel_botao3", true, true, "111", "window:Frm_venda"},
        {"Panel_botao4", true, false, "", "window:frm_configuracoes"},
        {"Panel_botao5", true, false, "", "SEM ACESSO"},                          // an empty flag string
        {"Panel_botao5", true, false, "1110", "SEM ACESSO"},
        {"Panel_botao5", true, false, "0001", "window:Frm_produtos"},
        {"Panel_botao6", true, false, "1111", "CAIXA FECHADO ABRA O CAIXA"},
        {"Panel_botao6", true, true, "", "window:Frm_EntradaSaida"},                 // no right asked
        {"Panel_resumo", false, true, "1", "LOGIN"},                               // the login first
        {"Panel_resumo", true, false, "1", "CAIXA FECHADO ABRA O CAIXA"},          // then the register
        {"Panel_resumo", true, true, "0111", "SEM ACESSO"},                         // then position 1
        {"Panel_resumo", true, true, "1", "window:Form_resumo"},
        {"F1", true, false, "", "window:frm_comando"},                           // no register asked
        {"F5", true, false, "1111", "CAIXA FECHADO ABRA O CAIXA"},
        {"F5", true, true, "", "window:Frm_venda"},                               // no right asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.loggedIn ? " logged in" : " nobody") +
                     (c.registerOpen ? " open " : " closed ") + c.flags);
        // A fresh fixture per row keeps the login, shift and open windows of one case from leaking
        // into the next.
        testsupport::AppFixture f;
        auto& p = *f.app->Frm_Principal;
        if (c.loggedIn) testsupport::loginOperator(f, "ANA", c.flags);
        if (c.registerOpen) testsupport::openShift(f.h(), "caixa1");
        // Speed_VERCAIXA runs after the shift is set up and before noticeLog is cleared, so any
        // notice it raises does not count toward the case's result.
        p.Speed_VERCAIXA();
        f.app->noticeLog.clear();
        const QString control = c.control;
        // F1 and F5 are keys sent to the main window; every other name is a click label found by
        // its object name.
        if (control == "F1" || control == "F5")
            QTest::keyClick(&p, control == "F1" ? Qt::Key_F1 : Qt::Key_F5);
        else
            QTest::mouseClick(p.findChild<shell::ClickLabel*>(control), Qt::LeftButton);

        QString got;
        if (f.app->window<operators::TfRM_SENHA>().isVisible()) got = "LOGIN";
        // The loop assigns last, so a visible named window other than the main and login windows
        // replaces "LOGIN". The notices decide only when neither was found.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &p && w != &f.app->window<operators::TfRM_SENHA>() && w->isVisible() && !w->objectName().isEmpty())
                got = "window:" + w->objectName();
        if (got.isEmpty()) got = f.app->noticeLog.join(" | ");
        EXPECT_EQ(got, c.expected);
        // Opening the products window also sets the main window's status label to "Produtos".
        if (control == "Panel_botao5" && c.loggedIn) EXPECT_EQ(p.Label_status->text(), "Produtos");
    }
}

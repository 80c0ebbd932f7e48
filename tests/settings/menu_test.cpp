/*
 * Checks the settings menu and the navigation bar through the main window's click labels. With
 * nobody logged in, a click shows the login dialog instead of the menu. Once an operator is logged
 * in, each menu entry opens its window or answers "SEM ACESSO", depending on the operator's flag
 * string. The flag string gives one character per access position, with '1' granting it, so
 * "0000101000000000" grants positions 5 and 7 and refuses 6.
 */
#include "access/TFrm_Operador.h"
#include "access/TfRM_SENHA.h"
#include "app/TFrm_Principal.h"
#include "billing/TFrm_feriados.h"
#include "billing/TfrM_CONDIGURACOESVALOES.h"
#include "settings/TFrm_empresa.h"
#include "settings/Tfrm_configuracoes.h"
#include "settings/Tfrm_imagem_tela.h"
#include "testsupport.h"
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

TEST(SettingsMenu, TheMenuButtonEntriesAndTheirAccessPositions) {
    testsupport::AppFixture f;
    auto& p = *f.app->Frm_Principal;
    auto& m = *f.app->frm_configuracoes;
    // Nobody logged in: the login window instead.
    QTest::mouseClick(p.Panel_botao4, Qt::LeftButton);
    EXPECT_FALSE(m.isVisible());
    ASSERT_FALSE(f.dialogs.asked.empty());
    EXPECT_EQ(f.dialogs.asked[0].title, "PRIMEIRO ACESSO") << "the login, offering the first operator";
    f.dialogs.asked.clear();
    // The login window is hidden by hand, so the next click starts with only the main window
    // showing.
    f.app->fRM_SENHA->hide();

    // Positions 5 and 7 granted, 6 refused.
    testsupport::loginOperator(f, "ANA", "0000101000000000");
    QTest::mouseClick(p.Panel_botao4, Qt::LeftButton);
    ASSERT_TRUE(m.isVisible());
    EXPECT_FALSE(m.Button_quartos->isEnabled()) << "its window is not in the program yet";

    QTest::mouseClick(m.Button_valores, Qt::LeftButton);
    EXPECT_EQ(f.dialogs.messages(), QStringList{"SEM ACESSO"});
    EXPECT_FALSE(f.app->frM_CONDIGURACOESVALOES->isVisible());
    EXPECT_FALSE(m.isVisible()) << "the entry closes the menu also when refused";

    m.abrir();
    QTest::mouseClick(m.Button_empresa, Qt::LeftButton);
    EXPECT_TRUE(f.app->Frm_empresa->isVisible());
    f.app->Frm_empresa->hide();

    // Entries with no position open for every operator; "CONFIGURAÇÕES" leaves the menu open.
    m.abrir();
    QTest::mouseClick(m.Button_configuracoes, Qt::LeftButton);
    EXPECT_TRUE(f.app->frm_imagem_tela->isVisible());
    EXPECT_TRUE(m.isVisible());
    f.app->frm_imagem_tela->hide();
    QTest::mouseClick(m.Button_feriados, Qt::LeftButton);
    EXPECT_TRUE(f.app->Frm_feriados->isVisible());
    EXPECT_FALSE(m.isVisible());
    f.app->Frm_feriados->hide();
}

TEST(SettingsMenu, ConfOperadorPresetsTheChecksFromTheCurrentOperator) {
    testsupport::AppFixture f;
    testsupport::loginOperator(f, "ANA", "1000000100000001");   // 1, 8 and 16
    auto& m = *f.app->frm_configuracoes;
    m.abrir();
    QTest::mouseClick(m.Button_operador, Qt::LeftButton);
    auto& w = *f.app->Frm_Operador;
    ASSERT_TRUE(w.isVisible());
    // Checks 1 and 8 mirror flags set in the login string, and check 2 mirrors a cleared one.
    EXPECT_TRUE(w.check(1)->isChecked());
    EXPECT_FALSE(w.check(2)->isChecked());
    EXPECT_TRUE(w.check(8)->isChecked());
    w.hide();
}

TEST(NavigationBar, ControlsWhoseWindowsComeLaterSaySo) {
    testsupport::AppFixture f;
    auto& p = *f.app->Frm_Principal;
    testsupport::loginOperator(f, "ANA", "1111111111111111");
    for (shell::ClickLabel* b : {p.Panel5, p.Panel_botao3, p.Panel_botao6, p.Panel_bt_monitor}) {
        // Clearing noticeLog each round means the expected list holds only this control's notice.
        f.app->noticeLog.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(f.app->noticeLog, QStringList{b->text() + QString::fromUtf8(" ainda não está disponível")})
            << b->objectName().toStdString();
    }
}

// The login window driven as a person would: typing, Enter, the buttons, closing it, the password
// change and the first operator of a new house.
#include "access/TfRM_SENHA.h"
#include "access/access.h"
#include "access/password.h"
#include "app/TFrm_Principal.h"
#include "appfixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "data/settings.h"
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

// Reads the stored password hash through a table handle of its own, positioned by rowid, so the
// app's operator handle is neither moved nor opened.
QString storedHash(AppFixture& f, qint64 rowid) {
    data::Table t(f.app->db, "OPERADOR");
    EXPECT_TRUE(operators::goToRow(t, rowid));
    return t.text("SENHA");
}

// Two operators share the password "segredo": ANA is added first with rights "1111", BIA after her
// with all sixteen, so a test can tell which one a login picked.
struct Login : ::testing::Test {
    AppFixture f;
    operators::TfRM_SENHA& w = f.app->window<operators::TfRM_SENHA>();
    QLabel& usuario = *f.app->Frm_Principal->PaneL_USUARIO;
    qint64 ana = 0, bia = 0;

    void SetUp() override {
        ana = testsupport::addOperator(f, "ANA", "segredo", "1111");
        bia = testsupport::addOperator(f, "BIA", "segredo", "1111111111111111");
    }
    // Reopens the window before each typing, so every attempt starts from the window as abrir
    // shows it.
    void type(const QString& text) {
        w.abrir();
        QTest::keyClicks(w.Edit1, text);
    }
};

} // namespace

// ANA and BIA both match "segredo"; ANA is logged in because she comes first, and ANA's rights
// rather than BIA's then govern the session.
TEST_F(Login, EnterWithAPasswordTwoOperatorsShareLogsInTheFirst) {
    EXPECT_EQ(w.windowTitle(), "ACESSO");
    EXPECT_EQ(w.Edit1->echoMode(), QLineEdit::Password);
    type("segredo");
    ASSERT_TRUE(w.isVisible());
    // Seven characters typed show as seven asterisks in password mode.
    EXPECT_EQ(w.Edit1->displayText(), "*******");
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(usuario.text(), "ANA");
    EXPECT_EQ(f.app->session.operatorRowid(), ana);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Edit1->text().isEmpty());
    // The attempt flag is set by the login, which later decides whether a close runs another
    // attempt.
    EXPECT_TRUE(w.tentativa);
    EXPECT_TRUE(f.app->noticeLog.isEmpty()) << "a successful login shows nothing";
    // The login leaves the app's operator handle closed.
    EXPECT_FALSE(f.h().TbOperador.isOpen());
    // ANA's own rights govern: "1111".
    EXPECT_TRUE(f.app->acesso(4));
    EXPECT_FALSE(f.app->acesso(5));
}

// Passwords match case-sensitively: "SEGREDO" names nobody, and the failed attempt logs out ANA,
// who was logged in, and shows one error.
TEST_F(Login, PasswordInAnotherLetterCaseFailsAndLogsOut) {
    type("segredo");
    QTest::mouseClick(w.dxButton2, Qt::LeftButton);
    ASSERT_EQ(usuario.text(), "ANA");

    type("SEGREDO");
    QTest::mouseClick(w.dxButton2, Qt::LeftButton);
    EXPECT_EQ(usuario.text(), "");
    EXPECT_EQ(f.app->session.operatorRowid(), 0);
    EXPECT_EQ(f.app->noticeLog, QStringList{"Erro \"Senha incorreta\""});
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Edit1->text().isEmpty());
    // Once logged out, every one of the sixteen positions is refused.
    for (int p = 1; p <= 16; ++p) EXPECT_FALSE(f.app->acesso(p));
}

// Keypad Enter logs in as Return does; Cancelar on an empty field then counts as a failed attempt
// and logs the operator out.
TEST_F(Login, CancelarWithAnEmptyFieldLogsTheOperatorOut) {
    type("segredo");
    QTest::keyClick(w.Edit1, Qt::Key_Enter);
    ASSERT_EQ(usuario.text(), "ANA");

    w.abrir();
    // dxButton11 is clicked with the field left empty by the earlier login.
    QTest::mouseClick(w.dxButton11, Qt::LeftButton);
    EXPECT_EQ(usuario.text(), "");
    EXPECT_EQ(f.app->noticeLog, QStringList{"Erro \"Senha incorreta\""});
    EXPECT_FALSE(f.app->acesso(1));
}

// A close before any attempt runs the attempt with the typed text, which here logs ANA in.
TEST_F(Login, ClosingBeforeTheFirstAttemptIsAnAttempt) {
    type("segredo");
    EXPECT_FALSE(w.tentativa);
    w.close();
    EXPECT_TRUE(w.tentativa);
    EXPECT_EQ(usuario.text(), "ANA");
    EXPECT_FALSE(w.isVisible());

    // After an attempt a close just closes: no second attempt, nobody logged out.
    type("errada");
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(usuario.text(), "ANA");
    EXPECT_TRUE(f.app->noticeLog.isEmpty());
}

// Rights are read at each check, not kept from the login: narrowing ACESSO1 to "1101" through
// another handle refuses position 3 at once while 4 stays granted.
TEST_F(Login, RightsWithdrawnMeanwhileAreRefusedAtTheNextCheck) {
    type("segredo");
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    ASSERT_TRUE(f.app->acesso(3));
    data::Table t(f.app->db, "OPERADOR");
    ASSERT_TRUE(operators::goToRow(t, ana));
    t.edit();
    t.setText("ACESSO1", "1101");
    t.post();
    EXPECT_FALSE(f.app->acesso(3));
    EXPECT_TRUE(f.app->acesso(4));
}

// The change asks for the current password, the new one and the repeat; of the two owners of
// "segredo" only ANA, the first, gets the new hash.
TEST_F(Login, PasswordChangeActsOnTheFirstOwnerOfTheCurrentPassword) {
    auto& d = f.dialogs;
    const QString biaBefore = storedHash(f, bia);
    d.answers = {QString("segredo"), QString("nova1"), QString("nova1")};
    QTest::mouseClick(w.dxButton4, Qt::LeftButton);
    EXPECT_EQ(d.messages(), QStringList{"SENHA ALTERADA COM SUCESSO"});
    // Four entries: the three prompts and the success message.
    ASSERT_EQ(d.asked.size(), 4u);
    const char* titles[] = {"DIGITE SUA SENHA ATUAL", "DIGITE SUA NOVA SENHA", "REPITA SUA SENHA "};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.asked[i].title, titles[i]);
        EXPECT_EQ(d.asked[i].text, "SENHA:");
        EXPECT_TRUE(d.asked[i].masked);
    }
    EXPECT_TRUE(operators::verifyPassword(storedHash(f, ana), "nova1"));
    // BIA's hash is compared with the value read before the change, so an edit to her row would
    // show here.
    EXPECT_EQ(storedHash(f, bia), biaBefore);
    EXPECT_EQ(usuario.text(), "") << "the change logs nobody in";
    EXPECT_FALSE(f.h().TbOperador.isOpen());
}

// Each refusal leaves ANA's hash as it was; an answer left as nullopt ends the change without any
// message.
TEST_F(Login, PasswordChangeRefusals) {
    auto& d = f.dialogs;
    struct Case {
        std::deque<std::optional<QString>> answers;
        QStringList messages;
    };
    const Case cases[] = {
        {{QString("errada")}, {"SENHA ATUAL NÃO CONFERE"}},
        {{QString("segredo"), QString("a"), QString("b")}, {"NOVA SENHA NÃO CONFERE"}},
        {{QString("segredo"), QString("a"), std::nullopt}, {}},
        {{std::nullopt}, {}},
        {{QString("segredo"), QString(""), QString("")}, {"INFORME UMA SENHA"}},   // would lock ANA out
    };
    // Read once, before the cases, so every case is checked against the original hash.
    const QString anaBefore = storedHash(f, ana);
    for (const auto& c : cases) {
        d.asked.clear();
        d.answers = c.answers;
        QTest::mouseClick(w.dxButton4, Qt::LeftButton);
        EXPECT_EQ(d.messages(), c.messages);
        EXPECT_EQ(storedHash(f, ana), anaBefore);
    }
    // A password another operator holds would make the two indistinguishable at login.
    testsupport::addOperator(f, "CAIO", "caio");
    d.asked.clear();
    d.answers = {QString("segredo"), QString("caio"), QString("caio")};
    QTest::mouseClick(w.dxButton4, Qt::LeftButton);
    EXPECT_EQ(d.messages(), QStringList{operators::kPasswordHeldByOther});
    EXPECT_EQ(storedHash(f, ana), anaBefore);
    // A refused change is shown only as a dialog message; nothing reaches the login notice log.
    EXPECT_TRUE(f.app->noticeLog.isEmpty());
}

// On a house without operators, opening the login first asks a yes/no question, then the name in
// clear text and the password twice masked; the new operator is logged in at once with all sixteen
// rights.
TEST(FirstOperator, AnEmptyHouseCreatesItsFirstOperatorWithEveryRight) {
    AppFixture f;
    auto& w = f.app->window<operators::TfRM_SENHA>();
    f.dialogs.yesNo = {true};
    f.dialogs.answers = {QString("GERENTE"), QString("abc123"), QString("abc123")};
    f.app->Frm_Principal->openLogin();
    // Four entries: the question and the three prompts.
    ASSERT_EQ(f.dialogs.asked.size(), 4u);
    EXPECT_EQ(f.dialogs.asked[0].kind, "question");
    EXPECT_EQ(f.dialogs.asked[1].title, "NOVO OPERADOR");
    EXPECT_FALSE(f.dialogs.asked[1].masked);
    EXPECT_TRUE(f.dialogs.asked[2].masked);
    EXPECT_TRUE(f.dialogs.asked[3].masked);
    EXPECT_EQ(f.app->Frm_Principal->PaneL_USUARIO->text(), "GERENTE");
    EXPECT_FALSE(w.isVisible());
    for (int p = 1; p <= 16; ++p) EXPECT_TRUE(f.app->acesso(p));
    EXPECT_TRUE(operators::verifyPassword(storedHash(f, f.app->session.operatorRowid()), "abc123"));

    // With an operator in the table the window asks nothing.
    f.dialogs.asked.clear();
    // Now that the table holds an operator, opening the login only shows the window, and the new
    // password logs GERENTE in through it.
    f.app->Frm_Principal->openLogin();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(f.dialogs.asked.empty());
    QTest::keyClicks(w.Edit1, "abc123");
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(f.app->Frm_Principal->PaneL_USUARIO->text(), "GERENTE");
}

// Declining, mismatched or empty passwords, a name of spaces only, or a cancelled password prompt
// each leave the operator table empty, nobody logged in and the login window shown.
TEST(FirstOperator, DeclinedOrMistypedCreatesNobody) {
    AppFixture f;
    struct Case {
        bool yes;
        std::deque<std::optional<QString>> answers;
        QStringList messages;
    };
    const Case cases[] = {
        {false, {}, {}},
        {true, {QString("GERENTE"), QString("abc"), QString("abd")}, {"SENHA NÃO CONFERE"}},
        {true, {QString("GERENTE"), QString(""), QString("")}, {"INFORME UMA SENHA"}},
        {true, {QString("  "), QString("abc"), QString("abc")}, {"INFORME O NOME DO OPERADOR"}},
        {true, {QString("GERENTE"), std::nullopt}, {}},
    };
    for (const auto& c : cases) {
        f.dialogs.asked.clear();
        f.dialogs.yesNo = {c.yes};
        f.dialogs.answers = c.answers;
        // abrir itself runs the first-operator question here, as openLogin did in the test above.
        f.app->window<operators::TfRM_SENHA>().abrir();
        EXPECT_EQ(f.dialogs.messages(), c.messages);
        auto& t = f.h().TbOperador;
        // Opened only to check that no row was written, then closed again.
        t.open();
        EXPECT_TRUE(t.isEmpty());
        t.close();
        EXPECT_EQ(f.app->Frm_Principal->PaneL_USUARIO->text(), "");
        EXPECT_TRUE(f.app->window<operators::TfRM_SENHA>().isVisible()) << "the login window stays up";
    }
}

// A second connection to the same file opens the cash register; the main window does not see it
// until a failed login attempt refreshes the cash indicator.
TEST_F(Login, FailedAttemptRefreshesTheCashIndicator) {
    // Another workstation opened the register meanwhile; the indicator still shows the old state.
    data::Database otherDesk;
    // The key comes from the file's path, so this connection opens the same database the app uses.
    otherDesk.open(f.path, data::databaseKey(f.path));
    data::Table t(otherDesk, "caixaabertura");
    t.open();
    t.edit();
    t.setText("estatus", "Aberto");
    t.setText("documento", "050326100000");
    t.post();
    auto& p = *f.app->Frm_Principal;
    // Checked first so the later expectation can only pass through the refresh.
    ASSERT_NE(p.Panel_caixa->text(), "Fechar Caixa");
    // "nenhuma" matches no operator, so this attempt fails.
    type("nenhuma");
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(p.Panel_caixa->text(), "Fechar Caixa");
    EXPECT_EQ(p.Label_caixadoc->text(), "050326100000");
}

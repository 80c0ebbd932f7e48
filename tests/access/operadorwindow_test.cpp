// The operator window driven through its buttons, grid and access panel.
#include "access/TFrm_Operador.h"
#include "access/access.h"
#include "access/password.h"
#include "app/TFrm_Principal.h"
#include "appfixture.h"
#include "scenario.h"
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

// One OPERADOR row as stored, with the columns these tests compare.
struct Row {
    QString nome, senha, acesso1, acesso5, funcao;
};

// Each test starts with the operator window open through SetUp and the scripted dialogs of the
// fixture.
struct OperatorWindow : ::testing::Test {
    AppFixture f;
    operators::TFrm_Operador& w = f.app->window<operators::TFrm_Operador>();
    testsupport::ScriptedDialogs& d = f.dialogs;

    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Clicks 8 pixels from the left edge at mid height, where the box of the check box is drawn,
    // so the click toggles it.
    void tick(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); }
    // Queues the name for the NOVO OPERADOR dialog, clicks the new-operator button and returns the
    // rowid the window is on afterwards, that is the row just created.
    qint64 create(const QString& nome) {
        d.answers.push_back(nome);
        click(w.dxButton3);
        return w.currentRowid();
    }
    // Reads every row in table order through a handle of its own, so what it sees is what was
    // written, not what the grid shows.
    std::vector<Row> rows() {
        data::Table t(f.app->db, "OPERADOR");
        t.open();
        std::vector<Row> out;
        for (t.first(); !t.eof(); t.next())
            out.push_back({t.text("NOME"), t.text("SENHA"), t.text("ACESSO1"), t.text("ACESSO5"), t.text("funcao")});
        return out;
    }
    // Names as the grid's model lists them, from its first column.
    QStringList gridNames() {
        QStringList out;
        for (int r = 0; r < w.DBGrid1->model()->rowCount(); ++r) out << w.DBGrid1->model()->index(r, 0).data().toString();
        return out;
    }
    // The sixteen boxes as '1' and '0', in the same form as the stored ACESSO1 flags.
    QString checks() {
        QString s;
        for (int p = 1; p <= 16; ++p) s += w.check(p)->isChecked() ? '1' : '0';
        return s;
    }
    void SetUp() override { w.abrir(); }
};

} // namespace

// A new operator starts with "False" in ACESSO1 and ACESSO5 and with an empty password and role.
TEST_F(OperatorWindow, CreateRenameAndDelete) {
    EXPECT_EQ(w.windowTitle(), "Operador");
    EXPECT_EQ(w.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Operador");
    const qint64 ana = create("ANA");
    const qint64 bia = create("BIA");
    create("CAIO");
    EXPECT_EQ(d.asked[0].title, "NOVO OPERADOR");
    EXPECT_EQ(d.asked[0].text, "NOME:");
    EXPECT_EQ(gridNames(), (QStringList{"ANA", "BIA", "CAIO"}));
    auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].acesso1, "False");
    EXPECT_EQ(r[0].acesso5, "False");
    EXPECT_EQ(r[0].senha, "");
    EXPECT_EQ(r[0].funcao, "");

    // A cancelled dialog changes nothing.
    click(w.dxButton3);
    EXPECT_EQ(rows().size(), 3u);

    w.selectRow(bia);
    d.answers = {QString("BIANCA")};
    click(w.dxButton2);
    EXPECT_EQ(d.asked.back().title, "EDITAR OPERADOR");
    EXPECT_EQ(gridNames(), (QStringList{"ANA", "BIANCA", "CAIO"}));
    EXPECT_EQ(w.currentRowid(), bia);

    // Editing the name in place in the grid.
    w.DBGrid1->model()->setData(w.DBGrid1->model()->index(0, 0), "ANA MARIA");
    EXPECT_EQ(rows()[0].nome, "ANA MARIA");

    // Deleting asks nothing and puts the cursor on the next operator.
    const auto askedBefore = d.asked.size();
    w.selectRow(bia);
    click(w.dxButton1);
    EXPECT_EQ(d.asked.size(), askedBefore);
    EXPECT_EQ(gridNames(), (QStringList{"ANA MARIA", "CAIO"}));
    EXPECT_EQ(w.DBGrid1->currentIndex().data().toString(), "CAIO");
    click(w.dxButton1);
    EXPECT_EQ(w.currentRowid(), ana);
    click(w.dxButton1);
    EXPECT_TRUE(rows().empty());
    // On an empty table it does nothing, and no error is logged.
    click(w.dxButton1);
    auto& erros = f.h().Tb_erros;
    erros.open();
    EXPECT_EQ(erros.recordCount(), 0);
}

// Row 2 of the role list is "Limpesa" and row 0 "Administrador"; choosing a row writes the current
// operator's funcao, and moving in the grid selects that row's role, or nothing when it has none.
TEST_F(OperatorWindow, RoleListShowsAndSetsTheCurrentRowsFuncao) {
    const qint64 ana = create("ANA");
    create("BIA");
    w.DBListBox1->setCurrentRow(2);
    EXPECT_EQ(rows()[1].funcao, "Limpesa");
    w.selectRow(ana);
    EXPECT_EQ(w.DBListBox1->currentRow(), -1);
    w.DBListBox1->setCurrentRow(0);
    EXPECT_EQ(rows()[0].funcao, "Administrador");
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    EXPECT_EQ(w.DBListBox1->currentItem()->text(), "Limpesa");
}

// The two prompts come masked; a mismatch, a cancelled repeat or an empty password writes nothing,
// and a match stores a hash that verifies while the cursor stays on BIA.
TEST_F(OperatorWindow, PasswordIsAskedTwiceMaskedAndMustMatch) {
    create("ANA");
    const qint64 bia = create("BIA");
    d.asked.clear();
    d.answers = {QString("x1"), QString("x2")};
    click(w.dxButton4);
    EXPECT_EQ(d.messages(), QStringList{"SENHA NÃO CONFERE"});
    // Three entries: the two prompts and the mismatch message.
    ASSERT_EQ(d.asked.size(), 3u);
    EXPECT_EQ(d.asked[0].title, "DIGITE SUA SENHA ");
    EXPECT_EQ(d.asked[1].title, "REPITA SUA SENHA ");
    EXPECT_TRUE(d.asked[0].masked && d.asked[1].masked);
    EXPECT_EQ(rows()[1].senha, "");

    d.answers = {QString("x1"), std::nullopt};
    click(w.dxButton4);
    EXPECT_EQ(rows()[1].senha, "");

    d.asked.clear();
    d.answers = {QString(""), QString("")};
    click(w.dxButton4);
    EXPECT_EQ(d.messages(), QStringList{"INFORME UMA SENHA"});

    d.asked.clear();
    d.answers = {QString("x1"), QString("x1")};
    click(w.dxButton4);
    EXPECT_EQ(d.messages(), QStringList{"SENHA ALTERADA COM SUCESSO"});
    EXPECT_TRUE(operators::verifyPassword(rows()[1].senha, "x1"));
    EXPECT_EQ(rows()[0].senha, "");
    EXPECT_EQ(w.currentRowid(), bia);

    // ANA cannot take BIA's password.
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
    d.asked.clear();
    d.answers = {QString("x1"), QString("x1")};
    click(w.dxButton4);
    EXPECT_EQ(d.messages(), QStringList{operators::kPasswordHeldByOther});
    EXPECT_EQ(rows()[0].senha, "");
}

// The access panel shows the current operator's name and boxes from its ACESSO1; OK writes all
// sixteen boxes back and hides the panel.
TEST_F(OperatorWindow, AccessPanelRoundTrip) {
    const qint64 ana = create("ANA");
    const qint64 bia = create("BIA");
    EXPECT_FALSE(w.Panel1->isVisible());

    w.selectRow(ana);
    click(w.dxButton5);
    ASSERT_TRUE(w.Panel1->isVisible());
    EXPECT_EQ(w.Panel2->text(), "ANA");
    // "False" has no '1' in it, so no box is ticked.
    EXPECT_EQ(checks(), "0000000000000000") << "\"False\" ticks nothing";
    EXPECT_EQ(w.findChild<QCheckBox*>("Check_3")->text(), "Venda Rápida");
    EXPECT_EQ(w.findChild<QCheckBox*>("Check_16")->text(), "Cliente");
    tick(w.findChild<QCheckBox*>("Check_3"));
    tick(w.findChild<QCheckBox*>("Check_16"));
    click(w.dxButton6);
    EXPECT_FALSE(w.Panel1->isVisible());
    EXPECT_EQ(rows()[0].acesso1, "0010000000000001");

    // Another operator's panel, then back: the boxes come from each row.
    data::Table t(f.app->db, "OPERADOR");
    ASSERT_TRUE(operators::goToRow(t, bia));
    t.edit();
    // Stored with four characters only; opening the panel and pressing OK writes it back as the
    // full sixteen.
    t.setText("ACESSO1", "1111");
    t.post();
    w.selectRow(bia);
    click(w.dxButton5);
    EXPECT_EQ(w.Panel2->text(), "BIA");
    EXPECT_EQ(checks(), "1111000000000000");
    click(w.dxButton6);
    EXPECT_EQ(rows()[1].acesso1, "1111000000000000");
    w.selectRow(ana);
    click(w.dxButton5);
    EXPECT_EQ(checks(), "0010000000000001");
}

// abrir given a flag string ticks the boxes from it; the operator handle stays open while the
// window is up and is closed by the OK button.
TEST_F(OperatorWindow, OpenedWithTheCurrentOperatorsFlagsAndClosedByOk) {
    create("ANA");
    w.close();
    w.abrir({"1010000000000001"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.check(1)->isChecked());
    EXPECT_FALSE(w.check(2)->isChecked());
    EXPECT_TRUE(w.check(3)->isChecked());
    EXPECT_EQ(gridNames(), QStringList{"ANA"});
    EXPECT_TRUE(f.h().TbOperador.isOpen());
    click(w.dxButton91117);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(f.h().TbOperador.isOpen());
}

// A write of the register that fails is told and changes nothing: a name typed in the grid goes
// back to the stored one, a rights panel stays open with its boxes as ticked.
TEST_F(OperatorWindow, AFailedWriteIsToldAndTheGridKeepsTheStoredName) {
    create("ANA");
    const std::vector<Row> before = rows();
    {
        // Updates of OPERADOR fail while `broken` lives, which is until the end of this block, so
        // both the grid edit and the panel save fail.
        const auto broken = testsupport::failWrites(f.app->db, "BEFORE UPDATE ON OPERADOR");
        // The model reports the failed write by returning false.
        EXPECT_FALSE(w.DBGrid1->model()->setData(w.DBGrid1->model()->index(0, 0), "ANA MARIA"));
        click(w.dxButton5);
        tick(w.check(3));
        click(w.dxButton6);
    }
    // One message for the grid edit and one for the rights panel.
    ASSERT_EQ(d.messages().size(), 2);
    for (const QString& shown : d.messages())
        EXPECT_TRUE(shown.endsWith("\nNada foi gravado: o cadastro de operadores continua como estava."));
    EXPECT_TRUE(d.messages()[0].startsWith(QString::fromUtf8("O OPERADOR NÃO FOI GRAVADO: "))) << d.messages()[0].toStdString();
    EXPECT_TRUE(d.messages()[1].startsWith(QString::fromUtf8("OS ACESSOS NÃO FORAM GRAVADOS: ")))
        << d.messages()[1].toStdString();
    // The grid shows the stored name again, and the panel stays open with the box as it was
    // ticked.
    EXPECT_EQ(gridNames(), QStringList{"ANA"});
    EXPECT_TRUE(w.Panel1->isVisibleTo(&w));
    EXPECT_TRUE(w.check(3)->isChecked());
    const std::vector<Row> after = rows();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].nome, before[0].nome);
    EXPECT_EQ(after[0].acesso1, before[0].acesso1);
}

/*
 * Tests the print settings kept in the tmimpressao row and the window that edits them.
 * printDecision turns one field's stored text into Print, Ask or Skip, and confirmPrint asks
 * through the dialogs only on Ask. abrir() loads the row into the radio groups, port edit, amount
 * edit and the model and destination combos, and dxButton1 writes them back and hides the window.
 * Button_teste sends an ESC/POS test page to the chosen destination and stores nothing. Each test
 * writes the row with setSettings before opening the window, because abrir() reads it then.
 */
#include "print/Tfrm_impressao.h"
#include "print/printsettings.h"
#include "data/settings.h"
#include "cupsserver.h"
#include "escposdecode.h"
#include <QFile>
#include "appfixture.h"
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::setSettings;

using testsupport::AppFixture;
using testsupport::TempDb;

namespace {


// Opens the table, reads the named field of its first row and closes it again. Each check
// therefore sees what was last stored, and the table is left closed.
QString field(data::Table& t, const QString& name) {
    t.open();
    t.first();
    QString v = t.text(name);
    t.close();
    return v;
}

} // namespace

// Only the exact text "0" prints. "1" asks for pergunta and pergunta2 but skips for pergunta4. Any
// other text skips, including empty, " 0" and "00".
TEST(PrintSettings, OnlyTheExactZeroPrintsAndOnlyTheFirstTwoAsk) {
    TempDb db;
    auto& t = db.h->tmimpressao;
    using D = print::PrintDecision;
    struct Case {
        QString field, value;
        D expected;
    } cases[] = {
        {"pergunta", "0", D::Print},  {"pergunta", "1", D::Ask},   {"pergunta", "2", D::Skip},
        {"pergunta2", "1", D::Ask},   {"pergunta4", "0", D::Print}, {"pergunta4", "1", D::Skip},
        {"pergunta6", "", D::Skip},   {"pergunta7", " 0", D::Skip}, {"pergunta5", "00", D::Skip},
    };
    for (const auto& c : cases) {
        setSettings(t, {{c.field, c.value}});
        EXPECT_EQ(print::printDecision(t, c.field), c.expected) << c.field.toStdString() << "='" << c.value.toStdString() << "'";
        // printDecision must leave the table closed after reading it.
        EXPECT_FALSE(t.isOpen());
    }
}

TEST(PrintSettings, AskingUsesTheProtectionQuestionAndTheAnswer) {
    TempDb db;
    testsupport::ScriptedDialogs dialogs;
    auto& t = db.h->tmimpressao;
    setSettings(t, {{"pergunta2", "1"}, {"pergunta", "2"}});
    // The scripted answers are used in order, so the first confirmPrint returns false and the
    // second true.
    dialogs.yesNo = {false, true};
    EXPECT_FALSE(print::confirmPrint(t, dialogs, "pergunta2", "Deseja Imprimir? "));
    EXPECT_TRUE(print::confirmPrint(t, dialogs, "pergunta2", "Deseja Imprimir? "));
    // pergunta holds "2", which skips: confirmPrint returns false without asking, so only two
    // questions are recorded.
    EXPECT_FALSE(print::confirmPrint(t, dialogs, "pergunta", "Deseja Imprimir a Conta "));
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].title, "Proteção");
    EXPECT_EQ(dialogs.asked[0].text, "Deseja Imprimir? ");
}

TEST(PrintSettingsWindow, AFreshRowOpensWithNoOptionChosen) {
    AppFixture f;
    // Empty, non-numeric and negative values select no option, and "2" does not select one for
    // pergunta3 either.
    setSettings(f.h().tmimpressao, {{"pergunta", ""}, {"pergunta2", "x"}, {"pergunta3", "2"}, {"pergunta4", "-1"},
                                    {"porta", ""}});
    auto* w = &f.app->window<print::Tfrm_impressao>();
    w->abrir();
    ASSERT_TRUE(w->isVisible());
    for (auto* g : {w->RadioGroup1, w->RadioGroup2, w->RadioGroup3, w->RadioGroup4, w->RadioGroup5, w->RadioGroup6,
                    w->RadioGroup7, w->RadioGroup8}) {
        EXPECT_EQ(g->itemIndex(), -1) << g->objectName().toStdString();
        for (int i = 0; i < g->count(); ++i) EXPECT_FALSE(g->button(i)->isChecked());
    }
    EXPECT_EQ(w->CurrencyEdit1->value(), 0);
    EXPECT_EQ(w->Edit_porta->text(), "");
    w->close();
}

TEST(PrintSettingsWindow, StoredChoicesComeBackOnReopening) {
    AppFixture f;
    auto& t = f.h().tmimpressao;
    setSettings(t, {{"pergunta9", "2"}, {"pergunta", "2"}, {"porta", "lpt1"}});
    auto* w = &f.app->window<print::Tfrm_impressao>();
    w->abrir();
    EXPECT_EQ(w->RadioGroup1->itemIndex(), 2);
    EXPECT_EQ(w->Edit_porta->text(), "lpt1");

    // In this test each RadioGroup n saves to pergunta n (the first to plain "pergunta"), and the
    // stored value is the index of the clicked button.
    QTest::mouseClick(w->RadioGroup1->button(0), Qt::LeftButton);
    QTest::mouseClick(w->RadioGroup2->button(1), Qt::LeftButton);   // "Perguntar"
    QTest::mouseClick(w->RadioGroup3->button(1), Qt::LeftButton);
    QTest::mouseClick(w->RadioGroup4->button(0), Qt::LeftButton);
    QTest::mouseClick(w->RadioGroup6->button(1), Qt::LeftButton);   // "Não" for "Imprimir Saque"
    QTest::mouseClick(w->RadioGroup7->button(0), Qt::LeftButton);   // "Adcionar mais Tempo"
    QTest::mouseClick(w->RadioGroup8->button(1), Qt::LeftButton);
    w->Edit_porta->clear();
    QTest::keyClicks(w->Edit_porta, "usb001");
    w->CurrencyEdit1->setValue(45);
    QTest::mouseClick(w->dxButton1, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());

    // pergunta5 stays empty because RadioGroup5 was never clicked. pergunta9 keeps its "2", and
    // the amount edit's 45 goes to atualizacaoquartos.
    const std::pair<const char*, const char*> stored[] = {
        {"pergunta", "0"},  {"pergunta2", "1"}, {"pergunta3", "1"}, {"pergunta4", "0"}, {"pergunta5", ""},
        {"pergunta6", "1"}, {"pergunta7", "0"}, {"pergunta8", "1"}, {"pergunta9", "2"}, {"porta", "usb001"},
        {"atualizacaoquartos", "45"}};
    for (const auto& [name, value] : stored) EXPECT_EQ(field(t, name), value) << name;
    // pergunta6 holds "1", which skips because only the first two fields ask.
    EXPECT_EQ(print::printDecision(t, "pergunta6"), print::PrintDecision::Skip);
    EXPECT_EQ(print::printDecision(t, "pergunta2"), print::PrintDecision::Ask);

    // Whatever the controls show now, reopening shows the row.
    w->RadioGroup7->setItemIndex(1);
    w->Edit_porta->setText("lixo");
    w->abrir();
    // The -1 is RadioGroup5, whose stored field is empty.
    const int expected[] = {0, 1, 1, 0, -1, 1, 0, 1};
    const shell::RadioGroup* groups[] = {w->RadioGroup1, w->RadioGroup2, w->RadioGroup3, w->RadioGroup4,
                                         w->RadioGroup5, w->RadioGroup6, w->RadioGroup7, w->RadioGroup8};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(groups[i]->itemIndex(), expected[i]) << "RadioGroup" << i + 1;
    EXPECT_EQ(w->Edit_porta->text(), "usb001");
    EXPECT_EQ(w->CurrencyEdit1->value(), 45);
    w->close();
}

TEST(PrintSettingsWindow, TheProfileAndAQueueAreStoredAndComeBack) {
    AppFixture f;
    auto& t = f.h().tmimpressao;
    setSettings(t, {{"porta", "lpt1"}});
    auto* w = &f.app->window<print::Tfrm_impressao>();
    w->abrir();
    EXPECT_EQ(w->ComboBox_modelo->currentText(), "ESC/P texto") << "the default";
    EXPECT_EQ(w->ComboBox_destino->currentIndex(), 0);
    ASSERT_EQ(w->ComboBox_modelo->count(), 4);
    EXPECT_GE(w->ComboBox_modelo->findText("ESC/POS 80 mm (42 colunas)"), 0) << "80 mm printers of 42 columns";

    // The model is kept apart from the row and read back by data::printerModel from the fixture's
    // path.
    w->ComboBox_modelo->setCurrentText("ESC/POS 58 mm");
    w->ComboBox_destino->setCurrentIndex(1);   // "Fila CUPS"
    w->Edit_porta->clear();
    QTest::keyClicks(w->Edit_porta, "Recepcao");
    QTest::mouseClick(w->dxButton1, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // A CUPS destination is stored as the port text with a "cups:" prefix.
    EXPECT_EQ(field(t, "porta"), "cups:Recepcao");
    EXPECT_EQ(data::printerModel(f.path), "ESC/POS 58 mm");

    w->ComboBox_modelo->setCurrentIndex(0);
    w->ComboBox_destino->setCurrentIndex(0);
    w->abrir();
    // Reopening splits the prefix off again: it selects "Fila CUPS" and shows only the queue name.
    EXPECT_EQ(w->ComboBox_modelo->currentText(), "ESC/POS 58 mm");
    EXPECT_EQ(w->ComboBox_destino->currentText(), "Fila CUPS");
    EXPECT_EQ(w->Edit_porta->text(), "Recepcao");
    // 75 typed characters plus the five of "cups:" make 80.
    EXPECT_EQ(w->Edit_porta->maxLength(), 75) << "the stored text keeps within its 80 characters";

    // Back to a device: the name is stored as typed.
    w->ComboBox_destino->setCurrentIndex(0);
    w->Edit_porta->setText("/dev/usb/lp0");
    QTest::mouseClick(w->dxButton1, Qt::LeftButton);
    // A device destination stores the port without any prefix.
    EXPECT_EQ(field(t, "porta"), "/dev/usb/lp0");
    w->close();
}

TEST(PrintSettingsWindow, TheTestPageGoesWhereTheWindowSaysWithItsProfile) {
    AppFixture f;
    auto& t = f.h().tmimpressao;
    setSettings(t, {{"porta", "lpt1"}});
    auto* w = &f.app->window<print::Tfrm_impressao>();
    w->abrir();
    const QString file = f.dir.filePath("teste.prn");
    w->ComboBox_modelo->setCurrentText("ESC/POS 80 mm");
    // The port text is a file path here, so the test page is written to that file for decoding.
    w->Edit_porta->setText(file);
    QTest::mouseClick(w->Button_teste, Qt::LeftButton);

    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const auto d = testsupport::decodeEscPos(out.readAll());
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    // The title is indented by 16 spaces.
    EXPECT_TRUE(d.lines.contains(QString(16, ' ') + "PÁGINA DE TESTE"));
    EXPECT_TRUE(d.lines.contains("Acentos: á é í ó ú â ê ô ã õ à ç"));
    EXPECT_TRUE(d.lines.contains("Modelo: ESC/POS 80 mm"));
    EXPECT_EQ(d.commands.last(), "GS V 66 0");
    EXPECT_EQ(f.dialogs.messages().value(0), "Página de teste enviada para " + file);
    EXPECT_EQ(field(t, "porta"), "lpt1") << "testing stores nothing";
    // The model chosen for the test was not stored either, so printerModel is still empty.
    EXPECT_EQ(data::printerModel(f.path), "");

    // A queue that is not there: the message says so, and the window stays open.
    testsupport::pointCupsNowhere();
    w->ComboBox_destino->setCurrentIndex(1);
    w->Edit_porta->setText("Cupom");
    QTest::mouseClick(w->Button_teste, Qt::LeftButton);
    ASSERT_EQ(f.dialogs.messages().size(), 2);
    EXPECT_TRUE(f.dialogs.messages()[1].startsWith("Página de teste não impressa: ")) << f.dialogs.messages()[1].toStdString();
    // The failure message quotes the queue name.
    EXPECT_TRUE(f.dialogs.messages()[1].contains("\"Cupom\""));
    EXPECT_TRUE(w->isVisible());
    w->close();
}

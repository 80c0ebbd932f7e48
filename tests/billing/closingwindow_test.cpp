#include "app/TFrm_Principal.h"
#include "billing/TForm_gravar_fechamento.h"
#include "billing/TFrm_fechamento.h"
#include "billing/TFrm_tela_cliente.h"
#include "billing/prepaid.h"
#include "cash/advance.h"
#include "print/ui/TFrmRelMaster.h"
#include "data/unitofwork.h"
#include "sales/TFrm_adcionar_produto.h"
#include "sales/TFrm_cons_produtos.h"
#include "sales/consumption.h"
#include "stay/accountopening.h"
#include "data/settings.h"
#include "appfixture.h"
#include "staydesk.h"
#include "qrread.h"
#include "settings/empresa.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using data::Filter;
using data::Money;

namespace {

const QString kShift = StayDesk::kShift;

// The billing desk with the account window open on the stay.
struct Desk : StayDesk {
    Desk() {
        account = &app->window<billing::TFrm_fechamento>();
        closing = &app->window<billing::TForm_gravar_fechamento>();
        account->abrir({code, ""});
    }
    billing::TFrm_fechamento* account;
    billing::TForm_gravar_fechamento* closing;

    int cashRows(const QString& kind) {
        auto& c = h().TbCaixa;
        const int n = c.select(Filter().eq("tipoentrada", kind).eq("pago", "Sim"));
        c.setFiltered(false);
        return n;
    }
};

} // namespace

// F5 in the account window hands over to the closing window; the payment and the cash received
// are chosen with the keyboard, and F5 closes the stay.
TEST(ClosingWindow, F5HandsOverAndTheKeyboardClosesTheStay) {
    Desk d;
    testsupport::setSettings(d.h().tmimpressao, {{"pergunta", "1"}});
    QTest::keyClick(d.account, Qt::Key_F5);
    ASSERT_TRUE(d.closing->isVisible());
    const Money grand = d.account->grandTotal();
    EXPECT_GT(d.account->timeCharge(), Money()) << "a time charge was computed";
    EXPECT_EQ(d.closing->Panel_QUARTO->text(), "SUITE 02");
    EXPECT_EQ(d.closing->Label_consumo->text(), "24,00");
    EXPECT_EQ(d.closing->Label_total_geral->text(), grand.ticket());
    EXPECT_EQ(d.closing->Label_tarifa->text(), "Tarifação: HORA");
    EXPECT_EQ(d.closing->abfImageListBox1->currentRow(), 0);

    // The pix entry, Enter to the cash received, 200 received: the change follows.
    QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Down);
    QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Return);
    EXPECT_EQ(d.closing->focusWidget(), d.closing->Currency_Edit_troco);
    d.closing->Currency_Edit_troco->setValue(200);
    EXPECT_EQ(d.closing->Label_troco->text(), cash::changeText(Money::fromDouble(200), grand));

    d.dialogs.yesNo = {false};   // "Deseja Imprimir a Conta ": No
    QTest::keyClick(d.closing->Currency_Edit_troco, Qt::Key_Return);
    ASSERT_EQ(d.dialogs.asked.size(), 1u);
    EXPECT_EQ(d.dialogs.asked[0].text, "Deseja Imprimir a Conta ");
    EXPECT_FALSE(d.app->window<print::TFrmRelMaster>().isVisible()) << "no bill on No";
    EXPECT_FALSE(d.closing->isVisible());
    EXPECT_FALSE(d.account->isVisible());
    EXPECT_EQ(d.app->noticeLog.last(), "Conta Fechada");
    EXPECT_EQ(d.room("estatus"), "LIMPANDO");
    EXPECT_EQ(d.room("OBS"), "") << "leaving after a closing keeps nothing in the room";
    EXPECT_EQ(d.cashRows("HORAS"), 1);
    EXPECT_EQ(d.cashRows("CONSUMO"), 1);
    auto& c = d.h().TbCaixa;
    c.select(Filter().eq("tipoentrada", "HORAS"));
    EXPECT_EQ(c.text("tipopagamento"), "PIX");
    EXPECT_EQ(Money::fromDouble(c.number("valor")), grand);
    c.setFiltered(false);
}

// Two hours paid at 10:00 and an advance of 40,00: the account says until when the time was paid
// and how much, and the advance, and asks for what the closing collects. The stay is 150 minutes
// in; the time bought runs to 240 minutes (77,00), of which 24,00 were paid: 53,00 of time left,
// 24,00 of consumption, 77,00 in all, 37,00 once the advance is taken off.
TEST(ClosingWindow, TheAccountExplainsThePrepaidTimeAndTheAdvance) {
    Desk d;
    EXPECT_FALSE(d.account->Label_tempopago->isVisible()) << "a stay without time bought shows none";
    const auto quote = billing::quotePrepaid(d.h(), d.code, 2, {"QUINTA", false}, d.clock.now());
    ASSERT_EQ(quote.price, Money::fromCents(2400));
    billing::PrepaidAct paid;
    paid.codigoqaurto = d.code;
    paid.hours = 2;
    paid.payment = 0;
    paid.price = *quote.price;
    paid.day = {"QUINTA", false};
    paid.stamp = {d.clock.now(), "JOAO", kShift};
    ASSERT_EQ(billing::addPrepaidTime(d.h(), paid).outcome, billing::PrepaidOutcome::Added);
    {
        data::UnitOfWork work(d.app->db);
        cash::appendAdvance(d.h(), {d.clock.now(), "JOAO", kShift},
                            {cash::advanceLink(7), "SUITE 02", "ANA", d.code, Money::fromCents(4000), "DINHEIRO"});
        work.commit();
    }
    d.account->abrir({d.code, ""});
    auto* a = d.account;
    const QLabel* depositCaption = nullptr;
    for (const QLabel* l : a->findChildren<QLabel*>())
        if (l->text() == "Adiantamento") depositCaption = l;
    ASSERT_TRUE(depositCaption);
    EXPECT_TRUE(depositCaption->isVisible());
    ASSERT_TRUE(a->Label_tempopago->isVisible());
    EXPECT_EQ(a->Label_tempopago->text(), QString::fromUtf8("Tempo pago até 12:00"));
    EXPECT_EQ(a->CurrencyEdit_tempopago->text(), "24,00");
    EXPECT_EQ(a->CurrencyValor_tempo->text(), "53,00");
    EXPECT_EQ(a->CurrencyEditTotalgera->text(), "77,00");
    EXPECT_EQ(a->CurrencyEdit_entrada->text(), "40,00");
    EXPECT_EQ(a->CurrencyEdit_apagar->text(), "37,00");

    // The closing asks for the same.
    QTest::keyClick(a, Qt::Key_F5);
    ASSERT_TRUE(d.closing->isVisible());
    EXPECT_EQ(d.closing->Label_apagar->text(), "37,00");
    EXPECT_EQ(d.closing->request().due(), Money::fromCents(3700));
}

// While this desk shows the account, another desk leaves two more hours to be paid at the closing:
// the stay goes on under a new code. A product added here goes to the stay under that code and the
// account follows it there, with the beers already on it and the one just added.
TEST(ClosingWindow, AProductAddedAfterAnotherDeskRenamedTheStayFollowsIt) {
    Desk d;
    const QString shown = d.code;
    QString moved;
    {
        data::Database other;
        other.open(d.path, data::databaseKey(d.path));
        data::Handles desk(other);
        billing::PrepaidAct later;
        later.codigoqaurto = shown;
        later.payNow = false;
        later.hours = 2;
        later.day = {"QUINTA", false};
        later.stamp = {d.clock.now(), "MARIA", kShift};
        const auto r = billing::addPrepaidTime(desk, later);
        ASSERT_EQ(r.outcome, billing::PrepaidOutcome::Added);
        moved = r.codigoqaurto;
    }
    ASSERT_NE(moved, shown);
    QTest::keyClick(d.account, Qt::Key_F2);
    auto& lookup = d.app->window<sales::TFrm_cons_produtos>();
    ASSERT_TRUE(lookup.isVisible());
    lookup.DBGrid3->setFocus();
    QTest::keyClicks(lookup.DBGrid3, "CERVEJA");
    QTest::keyClick(lookup.DBGrid3, Qt::Key_Return);
    auto& quantity = d.app->window<sales::TFrm_adcionar_produto>();
    ASSERT_TRUE(quantity.isVisible());
    quantity.Panel_quantidade->selectAll();
    QTest::keyClicks(quantity.Panel_quantidade, "1");
    QTest::keyClick(quantity.Panel_quantidade, Qt::Key_Return);

    EXPECT_TRUE(d.dialogs.messages().isEmpty()) << d.dialogs.messages().join("|").toStdString();
    EXPECT_EQ(billing::consumptionOf(d.h(), shown), Money());
    EXPECT_EQ(billing::consumptionOf(d.h(), moved), Money::fromCents(3600));
    EXPECT_EQ(d.account->Panel_registro->text(), moved);
    EXPECT_EQ(d.account->Panel_total->text(), "36,00");
    EXPECT_EQ(d.account->Panel_conta_itens->text(), "1 Itens") << "the beers merged into one item";
}

// A stay opened from a reservation with an advance of 40,00: the account and the closing show the
// deposit and what is left to pay (53,00 + 24,00 - 40,00), the change and the PIX code follow
// the rest, and the closing records only the rest, by card.
TEST(ClosingWindow, AStayWithAnAdvanceShowsTheDepositAndCollectsTheRest) {
    Desk d;
    EXPECT_FALSE(d.account->CurrencyEdit_entrada->isVisible()) << "a stay without an advance shows none";
    {
        data::UnitOfWork work(d.app->db);
        cash::appendAdvance(d.h(), {d.clock.now(), "JOAO", kShift},
                            {cash::advanceLink(7), "SUITE 02", "ANA", d.code, Money::fromCents(4000), "DINHEIRO"});
        work.commit();
    }
    settings::Empresa e = settings::loadEmpresa(d.h().TbEmpresa);
    e.pixChave = "lua@exemplo.com.br";
    e.pixNome = "Motel Lua";
    e.pixCidade = "Campinas";
    settings::storeEmpresa(d.h().TbEmpresa, e);
    d.account->abrir({d.code, ""});
    EXPECT_EQ(d.account->CurrencyEditTotalgera->text(), "77,00");
    ASSERT_TRUE(d.account->CurrencyEdit_entrada->isVisible());
    EXPECT_EQ(d.account->CurrencyEdit_entrada->text(), "40,00");
    EXPECT_EQ(d.account->CurrencyEdit_apagar->text(), "37,00");
    auto& guest = d.app->window<billing::TFrm_tela_cliente>();
    guest.refresh();
    EXPECT_EQ(guest.accountPanels.back()->text(), "VALOR TOTAL: R$ 37,00") << "the guest is asked for the rest";

    QTest::keyClick(d.account, Qt::Key_F5);
    ASSERT_TRUE(d.closing->isVisible());
    EXPECT_EQ(d.closing->Label_total_geral->text(), "77,00");
    ASSERT_TRUE(d.closing->Label_entrada->isVisible());
    EXPECT_EQ(d.closing->Label_entrada->text(), "40,00");
    EXPECT_EQ(d.closing->Label_apagar->text(), "37,00");
    EXPECT_EQ(d.closing->Currency_Edit_troco->value(), 0) << "nothing received yet";
    d.closing->Currency_Edit_troco->setValue(50);
    EXPECT_EQ(d.closing->Label_troco->text(), "13,00");
    QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Down);
    EXPECT_TRUE(d.closing->pixPayloadShown().contains("540537.00")) << d.closing->pixPayloadShown().toStdString();

    QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Down);
    QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Down);
    ASSERT_EQ(d.closing->abfImageListBox1->currentItem()->text(), "PAGAMENTO NO CARTÃO CREDITO");
    testsupport::setSettings(d.h().tmimpressao, {{"pergunta", "2"}});
    QTest::mouseClick(d.closing->dxButton_confirmar, Qt::LeftButton);
    EXPECT_EQ(d.app->noticeLog.last(), "Conta Fechada");
    QStringList rows;
    data::rowsOf(d.h().TbCaixa, Filter().eq("documento", kShift), [&](const data::Table& c) {
        rows << c.text("tipoentrada") + "|" + c.text("tipopagamento") + "|" + c.text("valor") + "|" + c.text("Total");
    });
    EXPECT_EQ(rows, (QStringList{"HORAS|CREDITO|77|13", "ADIANTAMENTO|DINHEIRO|40|40", "CONSUMO|CREDITO|12|24"}));
}

// With a house PIX key, picking "PAGAMENTO NO PIX" shows the QR code of the amount due beside the
// payment list; the other payments hide it, and so does a house without a key. The bill ticket
// ("Cupom da Conta") then carries the same code.
TEST(ClosingWindow, ThePixPaymentShowsTheCodeOfTheAmountDue) {
    Desk d;
    QTest::keyClick(d.account, Qt::Key_F5);
    ASSERT_TRUE(d.closing->isVisible());
    QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Down);
    EXPECT_FALSE(d.closing->Panel_pix->isVisible()) << "no key: nothing changes";
    EXPECT_TRUE(d.closing->pixPayloadShown().isEmpty());
    QTest::keyClick(d.closing, Qt::Key_Escape);

    settings::Empresa e = settings::loadEmpresa(d.h().TbEmpresa);
    e.pixChave = "lua@exemplo.com.br";
    e.pixNome = "Motel Lua";
    e.pixCidade = "Campinas";
    settings::storeEmpresa(d.h().TbEmpresa, e);
    QTest::keyClick(d.account, Qt::Key_F5);
    ASSERT_TRUE(d.closing->isVisible());
    EXPECT_FALSE(d.closing->Panel_pix->isVisible()) << "cash is picked first";
    QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Down);
    ASSERT_EQ(d.closing->abfImageListBox1->currentItem()->text(), "PAGAMENTO NO PIX");
    ASSERT_TRUE(d.closing->Panel_pix->isVisible());
    const QString payload = d.closing->pixPayloadShown();
    const QString due = QString::number(d.account->grandTotal().toDouble(), 'f', 2);
    EXPECT_TRUE(payload.contains("54" + QString::number(due.size()).rightJustified(2, '0') + due)) << payload.toStdString();
    EXPECT_TRUE(payload.contains("0118lua@exemplo.com.br"));
    EXPECT_EQ(testsupport::zbarRead(d.closing->Image_pix->pixmap().toImage()), payload) << "the code on the screen";
    auto& guest = d.app->window<billing::TFrm_tela_cliente>();
    EXPECT_TRUE(guest.Panel_pix->isVisibleTo(&guest));
    EXPECT_EQ(testsupport::zbarRead(guest.Image_pix->pixmap().toImage()), payload) << "the code on the guest's screen";

    QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Down);
    EXPECT_FALSE(d.closing->Panel_pix->isVisible()) << "a card payment";
    EXPECT_FALSE(guest.Panel_pix->isVisibleTo(&guest)) << "nor on the guest's screen";
    QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Up);
    EXPECT_TRUE(d.closing->Panel_pix->isVisible());

    // The ticket of the same closing prints the code that is on the screen.
    testsupport::setSettings(d.h().tmimpressao, {{"porta", "cupom.txt"}});
    QTest::mouseClick(d.closing->Speed_pintMATRICIAL, Qt::LeftButton);
    QFile printed(QFileInfo(d.path).absoluteDir().filePath("cupom.txt"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    EXPECT_TRUE(bytes.contains("PIX: lua@exemplo.com.br\r\n"));
    EXPECT_EQ(testsupport::zbarRead(testsupport::rasterImage(bytes)), payload);
}

namespace {

// The value of one top-level field of a PIX payload (id, two-digit length, value), empty if absent.
QString pixField(const QString& payload, const QString& id) {
    for (int at = 0; at + 4 <= payload.size();) {
        const int size = payload.mid(at + 2, 2).toInt();
        if (payload.mid(at, 2) == id) return payload.mid(at + 4, size);
        at += 4 + size;
    }
    return {};
}

} // namespace

// Whatever the guest's screen shows as the amount to pay is the amount its PIX code asks for: in a
// full closing, and in a consumption-only one, which collects the items alone while the room's
// time stays on the account. Once the closing leaves the desk the screen shows the account again,
// without a code.
TEST(ClosingWindow, TheGuestScreenShowsTheAmountItsPixCodeAsks) {
    Desk d;
    settings::Empresa e = settings::loadEmpresa(d.h().TbEmpresa);
    e.pixChave = "lua@exemplo.com.br";
    e.pixNome = "Motel Lua";
    e.pixCidade = "Campinas";
    settings::storeEmpresa(d.h().TbEmpresa, e);
    auto& guest = d.app->window<billing::TFrm_tela_cliente>();
    const auto line = [&](const char* panel) { return guest.findChild<QLabel*>(panel)->text(); };
    const QString accountTotal = "VALOR TOTAL: " + d.account->grandTotal().report();
    ASSERT_EQ(line("Panel_total_geral"), accountTotal);
    ASSERT_GT(d.account->timeCharge(), Money());

    const struct {
        const char* name;
        Qt::Key key;
        Money collected;
    } cases[] = {{"full closing", Qt::Key_F5, d.account->grandTotal()},
                 {"consumption only", Qt::Key_F4, Money::fromDouble(24)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(d.account, c.key);
        ASSERT_TRUE(d.closing->isVisible());
        QTest::keyClick(d.closing->abfImageListBox1, Qt::Key_Down);
        ASSERT_TRUE(guest.Panel_pix->isVisibleTo(&guest));
        const QString asked = pixField(testsupport::zbarRead(guest.Image_pix->pixmap().toImage()), "54");
        ASSERT_FALSE(asked.isEmpty()) << "the code on the guest's screen asks for an amount";
        EXPECT_EQ(line("Panel_total_geral"), "VALOR TOTAL: " + Money::fromDouble(asked.toDouble()).report());
        EXPECT_EQ(Money::fromDouble(asked.toDouble()), c.collected);
        // The screen's figures are the closing window's.
        EXPECT_EQ(d.closing->Label_total_geral->text(), c.collected.ticket());
        EXPECT_EQ(line("Panel_valor"), "VALOR QUARTO: R$ " + d.closing->Label_total_quarto->text());
        EXPECT_EQ(line("Panel_consumo"), "VALOR CONSUMO: R$ " + d.closing->Label_consumo->text());

        QTest::keyClick(d.closing, Qt::Key_Escape);
        EXPECT_FALSE(guest.Panel_pix->isVisibleTo(&guest));
        EXPECT_EQ(line("Panel_total_geral"), accountTotal) << "the account again";
    }
}

// "pergunta" "0" prints the bill before anything is recorded; this machine has no printer, so the
// bill shows in the preview window, where it can be saved as PDF, and the closing goes on.
TEST(ClosingWindow, TheBillGoesFirstAndWithoutAPrinterItIsPreviewed) {
    Desk d;
    testsupport::setSettings(d.h().tmimpressao, {{"pergunta", "0"}});
    QTest::keyClick(d.account, Qt::Key_F5);
    QTest::mouseClick(d.closing->dxButton_confirmar, Qt::LeftButton);
    ASSERT_TRUE(d.app->window<print::TFrmRelMaster>().isVisible());
    const print::ReportLayout& bill = d.app->window<print::TFrmRelMaster>().layout();
    bool listed = false;
    for (const auto& page : bill.pages)
        for (const auto& t : page.texts) listed = listed || (t.band == "item" && t.text == "CERVEJA LONG NECK");
    EXPECT_TRUE(listed) << "the stay's items are on the bill";
    ASSERT_NE(bill.find("QRLabel_quarto"), nullptr);
    EXPECT_EQ(bill.find("QRLabel_quarto")->text, "SUITE 02");
    EXPECT_EQ(d.room("estatus"), "LIMPANDO");
}

// Esc records nothing and leaves the account open; F4 records only the consumption, and the
// account window stays with what is left.
TEST(ClosingWindow, EscRecordsNothingAndF4ClosesOnlyTheConsumption) {
    Desk d;
    QTest::keyClick(d.account, Qt::Key_F5);
    QTest::keyClick(d.closing, Qt::Key_Escape);
    EXPECT_FALSE(d.closing->isVisible());
    EXPECT_TRUE(d.account->isVisible());
    EXPECT_EQ(d.cashRows("HORAS"), 0);

    QTest::keyClick(d.account, Qt::Key_F4);
    ASSERT_TRUE(d.closing->isVisible());
    // What is collected now is the consumption, and the window says so.
    EXPECT_TRUE(d.closing->Label_modo->isVisibleTo(d.closing));
    EXPECT_EQ(d.closing->Label_total_quarto->text(), "0,00");
    EXPECT_EQ(d.closing->Label_consumo->text(), "24,00");
    EXPECT_EQ(d.closing->Label_total_geral->text(), "24,00");
    d.closing->Currency_Edit_troco->setValue(30);
    EXPECT_EQ(d.closing->Label_troco->text(), "6,00");
    QTest::keyClick(d.closing, Qt::Key_F5);
    EXPECT_FALSE(d.closing->isVisible());
    EXPECT_TRUE(d.account->isVisible());
    EXPECT_EQ(d.cashRows("CONSUMO"), 1);
    EXPECT_EQ(d.cashRows("HORAS"), 0);
    EXPECT_EQ(d.account->Panel_total->text(), "0,00") << "the account lists what is left";
    EXPECT_EQ(d.room("estatus"), "OCULPADO");
}

// Another desk closed the stay while this one had the closing window open: refused, nothing
// written twice, the window stays for the operator to leave.
TEST(ClosingWindow, AStayClosedElsewhereIsRefused) {
    Desk d;
    QTest::keyClick(d.account, Qt::Key_F5);
    billing::ClosingAct other;
    other.request = d.closing->request();
    other.stamp = {d.clock.now(), "MARIA", kShift};
    ASSERT_EQ(billing::closeAccount(d.h(), other).outcome, billing::ClosingOutcome::Closed);
    QTest::keyClick(d.closing, Qt::Key_F5);
    EXPECT_TRUE(d.dialogs.messages().contains(billing::closingRefusal(billing::ClosingOutcome::StayGone)));
    EXPECT_EQ(d.cashRows("CONSUMO"), 1);
    EXPECT_TRUE(d.closing->isVisible());
}

// Another desk added a beer after the account was shown: the closing records nothing and goes back
// to the account, which lists the new total; closing again collects it.
TEST(ClosingWindow, ItemsAddedElsewhereSendTheClosingBackToTheAccount) {
    Desk d;
    testsupport::setSettings(d.h().tmimpressao, {{"pergunta", "1"}});
    QTest::keyClick(d.account, Qt::Key_F5);
    ASSERT_TRUE(d.closing->isVisible());
    data::Database other;
    other.open(d.path, data::databaseKey(d.path));
    data::Handles h(other);
    ASSERT_EQ(sales::addConsumption(h, d.code, {"003", "CERVEJA LONG NECK", "BEBIDA", Money::fromDouble(12)}, 1, true),
              sales::AddOutcome::Merged);
    QTest::keyClick(d.closing, Qt::Key_F5);
    EXPECT_TRUE(d.dialogs.messages().contains(billing::closingRefusal(billing::ClosingOutcome::AccountChanged)));
    EXPECT_EQ(d.cashRows("HORAS"), 0);
    EXPECT_FALSE(d.closing->isVisible());
    ASSERT_TRUE(d.account->isVisible());
    EXPECT_EQ(d.account->Panel_total->text(), "36,00");

    d.dialogs.yesNo = {false};
    QTest::keyClick(d.account, Qt::Key_F5);
    EXPECT_EQ(d.closing->Label_consumo->text(), "36,00");
    QTest::keyClick(d.closing, Qt::Key_F5);
    EXPECT_EQ(d.cashRows("HORAS"), 1);
    EXPECT_EQ(d.room("estatus"), "LIMPANDO");
}

// When the bill cannot be produced (here the engine fails while the bill is read), the closing
// ends before anything is recorded and the operator is told; the account stays open.
TEST(ClosingWindow, ABillThatFailsEndsTheClosingWithNothingRecorded) {
    Desk d;
    testsupport::setSettings(d.h().tmimpressao, {{"pergunta", "0"}});
    QTest::keyClick(d.account, Qt::Key_F5);
    d.app->db.exec("ALTER TABLE itensProdutos RENAME TO itens_fora");
    QTest::keyClick(d.closing, Qt::Key_F5);
    d.app->db.exec("ALTER TABLE itens_fora RENAME TO itensProdutos");
    const QStringList shown = d.dialogs.messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("A CONTA NÃO FOI IMPRESSA: ")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "Nada foi gravado: a conta continua aberta.");
    EXPECT_TRUE(d.closing->isVisible());
    EXPECT_FALSE(d.closing->Panel_aguarde2->isVisible());
    EXPECT_EQ(d.room("estatus"), "OCULPADO");
    EXPECT_EQ(d.cashRows("HORAS"), 0);
    EXPECT_EQ(d.cashRows("CONSUMO"), 0);
}

/*
 * Tests the account (closing) window against one fixed stay: how it loads the stay and its
 * consumption items, how it computes the time charge, consumption and grand total, and what it
 * hands to the closing window. The Account fixture writes the tariff, tolerance, room row and
 * items through the App's shared handles. Each test opens the window with the stay's code, then
 * acts through buttons, keys and setters, and reads labels, the item grid, room fields and
 * `lastHandOver()`. The guest screen test checks that the customer-facing window mirrors whatever
 * account the desk has open. The desk-screen test measures the opened window against the screen
 * size under test.
 */
#include "app/TFrm_Principal.h"
#include "billing/TFrm_fechamento.h"
#include "billing/TForm_gravar_fechamento.h"
#include "billing/TFrm_tela_cliente.h"
#include "billing/tariffs.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "settings/Tfrm_imagem_tela.h"
#include "settings/ui/soundplayer.h"
#include <QApplication>
#include <QFile>
#include "appfixture.h"
#include "deskscreen.h"
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using billing::ItemChange;
using data::Filter;
using testsupport::AppFixture;

namespace {

// One occupied room of type LUXO, 700 minutes in, with two consumption items; a LUXO tariff
// for Thursday ("1hora" 30, "2hora" 5, "DIA" 120, "PERNOITE" 80) and a 15-minute tolerance.
struct Account : AppFixture {
    Account() {
        // Setting the session day to Thursday makes the tariff row stored for "QUINTA" the one
        // that applies.
        app->session.setDay(QDate(2026, 3, 5), "QUINTA");
        data::Table& t = h().TbConfig_valor;
        t.open();
        t.insert();
        t.setText("Tipo", "LUXO");
        t.setText("diasemana", "QUINTA");
        t.setNumber("1hora", 30);
        t.setNumber("2hora", 5);
        t.setNumber("DIA", 120);
        t.setNumber("PERNOITE", 80);
        t.post();
        // A 15-minute tolerance: a stay of up to that many minutes is not charged for time, as the
        // tolerance test shows with 10 minutes.
        billing::storeTolerance(h(), 15);
        data::Table& q = h().Tbquarto;
        q.open();
        q.insert();
        // "diaria" holds the stay's minutes, shown as the total-minutes label. "codigoqaurto" is
        // the key that the items' "quarto" field points back to.
        for (auto [f, v] : std::initializer_list<std::pair<const char*, QString>>{
                 {"Nome", "SUITE 07"}, {"numero", "NUMERO7"}, {"estatus", "OCULPADO"}, {"tipo", "LUXO"},
                 {"codigoqaurto", kCode}, {"emtrada", "05/03/2026 10:00:00"}, {"tempocorrido", "11h40m"},
                 {"diaria", "700"}, {"placa", "ABC1D23"}, {"OBS", "toalhas extras"}, {"pernoite", "Não"},
                 {"numeropessoas", "2"}, {"tempo", "00:00:00"}})
            q.setText(f, v);
        q.post();
        q.close();
        addItem("CERVEJA", 8.5, 2);
        addItem("AGUA", 3, 1);
        w = &app->window<billing::TFrm_fechamento>();
    }
    // Closes and unfilters the shared items handle before inserting, so an earlier filter cannot
    // hide the new row. "Total" is stored as value × quantity, e.g. 8.5 × 2 = 17.
    void addItem(const char* nome, double valor, int qty) {
        data::Table& i = h().TbIteisProduto;
        i.close();
        i.setFiltered(false);
        i.open();
        i.insert();
        i.setText("Nome", nome);
        i.setNumber("Valor", valor);
        i.setInteger("Quantidade", qty);
        i.setNumber("Total", valor * qty);
        i.setText("quarto", kCode);
        i.post();
    }
    // Reads one field of the fixture's stay by filtering on its code, then unfilters so the shared
    // room handle is left whole for the window.
    QString room(const char* field) {
        data::Table& q = h().Tbquarto;
        q.select(Filter().eq("codigoqaurto", kCode));
        const QString v = q.text(field);
        q.setFiltered(false);
        return v;
    }
    void open() { w->abrir({kCode, "toalhas extras"}); }
    // Both the room's "codigoqaurto" and every item's "quarto" carry this code.
    static constexpr const char* kCode = "SUITE 07050303100000";
    billing::TFrm_fechamento* w = nullptr;
};

} // namespace

TEST(AccountWindow, LoadsTheStayItsItemsAndTheTotals) {
    Account a;
    // Opens the account for the fixture's stay, passing "toalhas extras" as the observation.
    a.open();
    auto* w = a.w;
    EXPECT_EQ(w->Label_NOME_QAURTO->text(), "SUITE 07");
    EXPECT_EQ(w->Panel_quarto->text(), "LUXO");
    EXPECT_EQ(w->Edit_dataentread->text(), "05/03/2026 10:00:00");
    EXPECT_EQ(w->Label_tmp->text(), "11h40m");
    EXPECT_EQ(w->Label_tarifa->text(), "HORA");
    EXPECT_EQ(w->Label_total_minutos->text(), "700");
    EXPECT_EQ(w->Edit_veiculo->text(), "ABC1D23");
    EXPECT_EQ(w->Memo_obs->toPlainText(), "toalhas extras");
    EXPECT_EQ(w->Panel_conta_itens->text(), "2 Itens");
    // Consumption is CERVEJA 8,50 × 2 = 17 plus AGUA 3 × 1 = 3, which gives 20,00.
    EXPECT_EQ(w->Panel_total->text(), "20,00");
    // The time charge for 700 minutes at the Thursday LUXO hour tariff is 95,00. Added to 20,00 of
    // items, the grand total is 115,00.
    EXPECT_EQ(w->CurrencyValor_tempo->text(), "95,00");
    EXPECT_EQ(w->CurrencyEditTotalgera->text(), "115,00");
    EXPECT_EQ(w->dxButton_pernoite->text(), "Vira Pernoite");
    // 700 minutes is far over the 15-minute tolerance, so the tolerance panel stays hidden.
    EXPECT_FALSE(w->Panel_TOLERANCIA->isVisibleTo(w));
    EXPECT_FALSE(w->Panel_aguarde->isVisibleTo(w));
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 2);
    EXPECT_FALSE(a.h().Tbquarto.filtered());

    // A discount larger than the charges: a negative grand total.
    w->CurrencyEdit_desconto->setValue(130);
    // A discount of 130 against 115 is not clamped: 115 − 130 shows as −15,00.
    EXPECT_EQ(w->CurrencyEditTotalgera->text(), "-15,00");

    // F7: the grand total's words, ending with "reais".
    w->CurrencyEdit_desconto->setValue(0);
    // F7 spells out the grand total of 115 as words, ending with "reais".
    QTest::keyClick(w->Memo_desconto, Qt::Key_F7);
    EXPECT_EQ(w->spokenAmount(), (QStringList{"cento", "e", "quinze", "reais"}));
}

// On a 1024 x 768 screen the account is whole: inside the screen, every button on it and every
// amount and stay value shown in full, with the deposit's and prepaid time's lines showing too.
// On the 1366 x 768 screen it was drawn for the stay's values stay on one line.
TEST(DeskScreen, TheAccountFitsWithItsStayValues) {
    const QSize screen = testsupport::screenUnderTest();
    REQUIRE_SCREEN(screen);
    Account a;
    {
        data::UnitOfWork work(a.app->db);
        // The stay is rewritten with long values (111h40m, 6700 minutes, a long plate text and an
        // end time) inside a committed unit of work, so any text that gets cut shows up.
        data::editAnyRow(a.h().Tbquarto, 1, [](data::Table& q) {
            q.setText("tempotermino", "06/03/2026 01:30:00");
            q.setText("placa", "DOC 123.456.789-00");
            q.setText("tempocorrido", "111h40m");
            q.setText("diaria", "6700");
        });
        work.commit();
    }
    // A 1234,50 item widens the consumption and total amounts.
    a.addItem("CHAMPANHE IMPORTADO", 1234.5, 1);
    {
        // The main window fills the screen and is shown, so the account opens over it as on the
        // desk. `processEvents` lets the layout settle before anything is measured.
        a.app->Frm_Principal->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        a.app->Frm_Principal->show();
        a.open();
        auto* w = a.w;
        QApplication::processEvents();
        const QRect whole = w->frameGeometry();
        EXPECT_LE(whole.width(), screen.width());
        EXPECT_LE(whole.height(), screen.height());
        // The frame must lie inside a rectangle the size of the screen, starting at its origin.
        EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(whole)) << whole.x() << "," << whole.y();
        ASSERT_TRUE(w->Label_tempopago->isVisible());
        // Every visible button must lie inside the window and be at least as wide as its text.
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size()))) << b->text().toStdString();
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << b->text().toStdString();
        }
        for (QLabel* l : {w->Label_NOME_QAURTO, w->Edit_dataentread, w->Label_tmp, w->Label_tarifa, w->Edit_veiculo,
                          w->Panel_quarto, w->Label_total_minutos, w->Panel_total, w->CurrencyValor_tempo,
                          w->CurrencyEditTotalgera, w->Label_tempopago, w->CurrencyEdit_tempopago}) {
            ASSERT_TRUE(l->isVisible()) << l->objectName().toStdString();
            EXPECT_TRUE(w->rect().contains(QRect(l->mapTo(w, QPoint(0, 0)), l->size()))) << l->objectName().toStdString();
            // Each listed label is checked against the text width it has to show, not against its
            // own size hint.
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                << l->objectName().toStdString() << " cut: " << l->text().toStdString();
        }
        // The minutes and the entry date share a line exactly when the screen is at least 1366
        // wide.
        EXPECT_EQ(w->Label_total_minutos->mapTo(w, QPoint(0, 0)).y() == w->Edit_dataentread->mapTo(w, QPoint(0, 0)).y(),
                  screen.width() >= 1366)
            << "the stay's values on one line where there is room";
        // The window is left before the fixture is destroyed.
        w->leave();
    }
}

TEST(AccountWindow, TheOvernightToggleStoresTheFlagAndRecomputes) {
    Account a;
    a.open();
    auto* w = a.w;
    // The toggle stores "sim" in the room and switches to the PERNOITE tariff of 80. With 20 of
    // items, the total is 100,00.
    QTest::mouseClick(w->dxButton_pernoite, Qt::LeftButton);
    EXPECT_EQ(a.room("pernoite"), "sim");
    EXPECT_EQ(w->Label_tarifa->text(), "PERNOITE");
    EXPECT_EQ(w->dxButton_pernoite->text(), "Vira Hora");
    EXPECT_EQ(w->CurrencyValor_tempo->text(), "80,00");
    EXPECT_EQ(w->CurrencyEditTotalgera->text(), "100,00");
    // Toggling back stores "nao" rather than the fixture's original "Não", and returns the time
    // charge to 95,00.
    QTest::mouseClick(w->dxButton_pernoite, Qt::LeftButton);
    EXPECT_EQ(a.room("pernoite"), "nao");
    EXPECT_EQ(w->dxButton_pernoite->text(), "Vira Pernoite");
    EXPECT_EQ(w->CurrencyValor_tempo->text(), "95,00");
}

TEST(AccountWindow, ItemButtonsKeysAndThePrintedMark) {
    Account a;
    a.open();
    auto* w = a.w;
    // Column 2 of the item grid is the quantity and column 4 the printed mark.
    auto qty = [&](int row) { return w->DBGrid2->model()->index(row, 2).data().toString(); };
    // A double-click marks the first item printed; the later quantity changes must keep this mark.
    w->DBGrid2->doubleClicked(w->DBGrid2->model()->index(0, 0));   // marked "impresso"
    // "Mais" on the first tile.
    auto* tile = w->findChild<shell::ClickLabel*>("tile0");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->findChildren<QLabel*>().value(0)->text(), "CERVEJA");
    // "Mais" on the CERVEJA tile selects item 0 and raises its quantity from 2 to 3. The total
    // becomes 8,50 × 3 + 3 = 28,50.
    QTest::mouseClick(tile->findChild<QPushButton*>("Mais"), Qt::LeftButton);
    EXPECT_EQ(w->selectedItem(), 0);
    EXPECT_TRUE(tile->property("selected").toBool());
    EXPECT_EQ(qty(0), "3");
    EXPECT_EQ(w->Panel_total->text(), "28,50");
    EXPECT_EQ(w->DBGrid2->model()->index(0, 4).data().toString(), "impresso") << "the mark stays";
    w->selectItem(1);
    // AGUA already has quantity 1, and the menu entry leaves it there.
    w->itemChange(ItemChange::ExcluirProduto);
    EXPECT_EQ(qty(1), "1") << "the menu entry leaves an item of quantity 1";
    // "Menos" at quantity 1 removes the row instead of going to 0, leaving one item.
    w->itemChange(ItemChange::Less);
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 1) << "Menos at quantity 1 deletes";
    EXPECT_EQ(w->Panel_conta_itens->text(), "1 Itens");
    w->selectItem(0);
    // The grid is given focus before the Delete-key change, which then lowers CERVEJA from 3 to 2.
    w->DBGrid2->setFocus();
    w->itemChange(ItemChange::DeleteKey);
    EXPECT_EQ(qty(0), "2");
    // Delete removes the whole row whatever its quantity, so the list is empty and the total is
    // 0,00.
    w->itemChange(ItemChange::Delete);
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 0);
    EXPECT_EQ(w->Panel_total->text(), "0,00");
    w->itemChange(ItemChange::More);   // an empty list: nothing happens
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 0);
}

TEST(AccountWindow, LeavingKeepsExactlyThreeFields) {
    Account a;
    a.open();
    auto* w = a.w;
    std::map<QString, QString> before;
    // Every field of the room row is recorded before the window is left, for a field-by-field
    // comparison.
    for (const auto& f : data::table("quantos").fields) before[f.name] = a.room(f.name.toUtf8().constData());
    w->Memo_obs->setPlainText("cliente pediu gelo");
    QTest::keyClick(w->Memo_obs, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // Leaving with Escape hides the window and lets the main board's clock run again.
    EXPECT_TRUE(a.app->Frm_Principal->Timer1->isActive());
    for (const auto& f : data::table("quantos").fields) {
        const QString now = a.room(f.name.toUtf8().constData());
        // Only OBS, numeropessoas and valorinicio are written on leaving; every other field must
        // match its recorded value.
        if (f.name == "OBS") EXPECT_EQ(now, "cliente pediu gelo");
        else if (f.name == "numeropessoas") EXPECT_EQ(now, "2");
        else if (f.name == "valorinicio") EXPECT_EQ(now, "0");
        else EXPECT_EQ(now, before[f.name]) << f.name.toStdString();
    }
}

TEST(AccountWindow, WithinTheToleranceTheTimeIsWaivedButTheItemsAreCharged) {
    Account a;
    data::Table& q = a.h().Tbquarto;
    q.select(Filter().eq("codigoqaurto", Account::kCode));
    q.edit();
    // Ten minutes is within the 15-minute tolerance.
    q.setText("diaria", "10");
    q.post();
    q.setFiltered(false);
    a.open();
    auto* w = a.w;
    EXPECT_TRUE(w->Panel_TOLERANCIA->isVisibleTo(w));
    EXPECT_TRUE(w->Timer1->isActive());
    // Inside the tolerance the time charge is 0,00, so the grand total is just the 20,00 of items.
    EXPECT_EQ(w->CurrencyValor_tempo->text(), "0,00");
    EXPECT_EQ(w->CurrencyEditTotalgera->text(), "20,00") << "the items are charged";
    const QString first = w->Panel_TOLERANCIA->styleSheet();
    // While the tolerance panel is shown, each tick of the window's timer switches its style, so
    // two ticks bring it back to the first.
    w->Timer1Timer();
    EXPECT_NE(w->Panel_TOLERANCIA->styleSheet(), first);
    w->Timer1Timer();
    EXPECT_EQ(w->Panel_TOLERANCIA->styleSheet(), first);
    EXPECT_EQ(w->CurrencyEditTotalgera->text(), "20,00");
    // With a discount of 3, the hand-over carries an empty time amount and 20 − 3 = 17 as the
    // grand total.
    w->CurrencyEdit_desconto->setValue(3);
    QTest::mouseClick(w->dxButtonFinalizar, Qt::LeftButton);
    EXPECT_EQ(w->lastHandOver().time, data::Money());
    EXPECT_EQ(w->lastHandOver().grand, data::Money::fromDouble(17)) << "consumption less the discount";
}

// A discount over the bill is refused before the closing; F5 then Esc leaves the stored
// observation as it was; F7 on a failing total is one error, logged once.
TEST(AccountWindow, ADiscountOverTheBillIsRefusedAndLeavingNeverErasesTheObservation) {
    Account a;
    a.open();
    auto* w = a.w;
    // The charges are 95 + 20 = 115, so a discount of 115,01 exceeds them by one cent.
    w->CurrencyEdit_desconto->setValue(115.01);   // time 95 + items 20
    QTest::mouseClick(w->dxButtonFinalizar, Qt::LeftButton);
    EXPECT_EQ(a.dialogs.messages().value(0), billing::discountRefusal());
    EXPECT_FALSE(a.app->window<billing::TForm_gravar_fechamento>().isVisible());
    // The total is −0,01 and has no spoken form. The failure reaches the handler once, which
    // leaves one erros row.
    QTest::keyClick(w->Memo_desconto, Qt::Key_F7);   // a total below zero has no words
    data::Table& errors = a.h().Tb_erros;
    errors.open();
    EXPECT_EQ(errors.recordCount(), 1) << "the failed key runs once, not once per parent";
    errors.close();
    w->CurrencyEdit_desconto->setValue(0);

    // F5 opens the closing window; Escape there returns to the account, which stays shown.
    QTest::keyClick(w->Memo_desconto, Qt::Key_F5);
    ASSERT_TRUE(a.app->window<billing::TForm_gravar_fechamento>().isVisible());
    QTest::keyClick(&a.app->window<billing::TForm_gravar_fechamento>(), Qt::Key_Escape);
    ASSERT_TRUE(w->isVisible());
    QTest::keyClick(w->Memo_desconto, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // Leaving after that round trip keeps the stored observation as it was.
    EXPECT_EQ(a.room("OBS"), "toalhas extras");
}

TEST(AccountWindow, AMissingRoomAndEmptyMinutesAreTold) {
    Account a;
    // An unknown code and empty minutes each give a message, in this order: the room load first,
    // then the value check.
    a.w->abrir({"NAO EXISTE", ""});
    EXPECT_EQ(a.dialogs.messages().value(0), "error ao carrega quarto");
    EXPECT_EQ(a.dialogs.messages().value(1), "ERROR AO VERIFICAR VALOR");
}

TEST(AccountWindow, F1AndF3PlayStoredSoundsFromAPrivateFolder) {
    Account a;
    // A manager imports the sound from the screen pictures window.
    const QString wav = a.dir.filePath("Aguarde.wav");
    {
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file only needs a RIFF header and some bytes; the test compares bytes and does not
        // play audio.
        f.write(QByteArray("RIFF") + QByteArray(60, 'x'));
    }
    // The scripted dialog answers the file question with this path.
    a.dialogs.answers = {wav};
    QTest::mouseClick(a.app->window<settings::Tfrm_imagem_tela>().Button_som, Qt::LeftButton);
    EXPECT_EQ(a.dialogs.messages().value(0), "SOM IMPORTADO: Aguarde.wav");

    a.open();
    // F1 plays nothing, because no thanks sound was imported.
    QTest::keyClick(a.w->Memo_desconto, Qt::Key_F1);   // no thanks sound stored: nothing plays
    EXPECT_EQ(a.app->sounds->lastFile(), "");
    // F3 plays the imported sound from a file holding the same bytes. That file lies outside the
    // test's program directory.
    QTest::keyClick(a.w->Memo_desconto, Qt::Key_F3);
    const QString played = a.app->sounds->lastFile();
    ASSERT_FALSE(played.isEmpty());
    QFile f(played);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("RIFF") + QByteArray(60, 'x'));
    EXPECT_FALSE(played.startsWith(a.dir.path())) << "never the program's folder";
}

TEST(AccountWindow, F5AndF4PrepareTheHandOverAndThePrintedRowsAreGreen) {
    Account a;
    a.open();
    auto* w = a.w;
    w->CurrencyEdit_desconto->setValue(5);
    w->Memo_desconto->setPlainText("cliente frequente");
    // With a discount of 5, the hand-over carries time 95, consumption 20 and a grand total of 115
    // − 5 = 110, plus the discount reason text.
    QTest::mouseClick(w->dxButtonFinalizar, Qt::LeftButton);
    const billing::ClosingRequest& r = w->lastHandOver();
    EXPECT_EQ(r.modo, "CONTA");
    EXPECT_EQ(r.obs, "toalhas extras") << "the button keeps the observation";
    EXPECT_EQ(r.quarto, "SUITE 07");
    EXPECT_EQ(r.codigoqaurto, Account::kCode);
    EXPECT_EQ(r.tarifacao, "HORA");
    EXPECT_EQ(r.motivoDesconto, "cliente frequente");
    EXPECT_EQ(r.time, data::Money::fromDouble(95));
    EXPECT_EQ(r.consumption, data::Money::fromDouble(20));
    EXPECT_EQ(r.grand, data::Money::fromDouble(110));
    EXPECT_TRUE(a.app->window<billing::TForm_gravar_fechamento>().isVisible()) << "the closing window takes over";
    EXPECT_EQ(a.app->window<billing::TForm_gravar_fechamento>().request().codigoqaurto, Account::kCode);

    // F5 hands over again with an empty observation, while the account's own observation field
    // keeps its text.
    QTest::keyClick(w->Memo_desconto, Qt::Key_F5);
    EXPECT_EQ(w->lastHandOver().obs, "") << "F5 hands over without the observation";
    EXPECT_EQ(w->Memo_obs->toPlainText(), "toalhas extras") << "and keeps it in the account";
    // F4 closes for consumption only: the grand total is the 20 of items and the discount is left
    // empty.
    QTest::keyClick(w->Memo_desconto, Qt::Key_F4);
    EXPECT_EQ(w->lastHandOver().modo, "SOMENTE CONSUMO");
    EXPECT_EQ(w->lastHandOver().consumption, data::Money::fromDouble(20));
    EXPECT_EQ(w->lastHandOver().grand, data::Money::fromDouble(20)) << "the consumption-only closing collects the items";
    EXPECT_EQ(w->lastHandOver().discount, data::Money());

    auto* m = w->DBGrid2->model();
    // Row colours come from `billing::itemColour` given the row's mark, so a double-click turns a
    // row from the unprinted colour to the printed one.
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), billing::itemColour(""));
    w->DBGrid2->doubleClicked(m->index(0, 0));
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), billing::itemColour("impresso"));
    EXPECT_NE(billing::itemColour(""), billing::itemColour("impresso"));
}

// The guest's screen follows the account the desk shows, and keeps nothing of an earlier guest.
TEST(GuestScreen, FollowsTheAccountAndKeepsNothingOfAnEarlierGuest) {
    Account a;
    auto& screen = a.app->window<billing::TFrm_tela_cliente>();
    // Collects the texts of the guest screen's account panels that are visible, in panel order.
    auto shown = [&] {
        QStringList lines;
        for (QLabel* p : screen.accountPanels)
            if (p->isVisibleTo(&screen)) lines << p->text();
        return lines;
    };
    // The exit line is built when it is called, so it follows the fake clock's time at that
    // moment.
    const auto exit = [&] { return "HORA DE SAIDA: 05/03/2026 - " + a.clock.now().time().toString("HH:mm:ss"); };
    // With no account open, only the clock line "QUINTA 05/03/2026 hh:mm:ss" has text and no
    // account panel shows.
    screen.refresh();
    EXPECT_EQ(screen.Panel2->text(), "QUINTA 05/03/2026 " + a.clock.now().time().toString("HH:mm:ss"));
    EXPECT_TRUE(shown().isEmpty()) << "only the clock line while no account is open";

    a.open();
    EXPECT_EQ(shown(), (QStringList{"FECHAMENTO DE CONTA", "QUARTO: LUXO", "HORA DE ENTRADA: 05/03/2026 10:00:00",
                                    exit(), "VALOR QUARTO: R$ 95,00",
                                    "VALOR CONSUMO: R$ 20,00", "VALOR TOTAL: R$ 115,00"}));
    // A discount of 15 turns the total line into 115 − 15 = 100.
    a.w->CurrencyEdit_desconto->setValue(15);
    EXPECT_EQ(shown().value(6), "VALOR TOTAL: R$ 100,00");
    // After the clock moves, a refresh shows the new time as the exit.
    a.clock.set(QDateTime(QDate(2026, 3, 5), QTime(10, 41, 5)));
    screen.refresh();
    EXPECT_EQ(shown().value(3), "HORA DE SAIDA: 05/03/2026 - 10:41:05") << "the exit is now";

    // F9 shows the screen over the desk, which it never blocks.
    QTest::keyClick(a.w->Memo_desconto, Qt::Key_F9);
    EXPECT_TRUE(screen.isVisible());
    // F9 shows the guest screen without modality, so the account window remains the active modal
    // widget.
    EXPECT_EQ(screen.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), a.w) << "the account stays in charge";

    // A stay that cannot be loaded blanks the screen, though the account window keeps its texts.
    a.w->abrir({"NAO EXISTE", ""});
    // A failed load empties every account panel's text on the guest screen.
    EXPECT_TRUE(shown().isEmpty());
    for (QLabel* p : screen.accountPanels) EXPECT_TRUE(p->text().isEmpty());

    a.open();
    ASSERT_FALSE(shown().isEmpty());
    // Hiding the account window hides the account panels again, leaving only the clock line.
    a.w->hide();
    EXPECT_TRUE(shown().isEmpty()) << "the account closed: the clock line only";
}

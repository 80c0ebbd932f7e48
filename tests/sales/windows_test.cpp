/*
 * Drives the product lookup, the quantity window, the catalogue and the Estoque button through
 * simulated keys and clicks on a fixture program seeded with four products. Shop writes the rows.
 * It can also insert an occupied room and open its account window. It reads the consumption and
 * product tables back as space-joined text, so each expectation compares whole rows. A typical
 * test opens the lookup in one mode (stock entry, room account or counter sale), picks a product
 * with choose, gives a quantity with enter, and then checks where the line landed: itensProdutos,
 * the sale window or the stock-entry window. Each test builds its own Shop, so no rows or open
 * windows carry from one test to the next.
 */
#include "access/TfRM_SENHA.h"
#include "app/TFrm_Principal.h"
#include "billing/TFrm_fechamento.h"
#include "sales/TFrm_adcionar_produto.h"
#include "sales/TFrm_cons_produtos.h"
#include "sales/TFrm_produtos.h"
#include "sales/TFrm_venda.h"
#include "sales/Tfrm_entrada_estoque.h"
#include "sales/products.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "productrows.h"
#include "appfixture.h"
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program with four products and, when asked, an occupied room whose account can be opened.
struct Shop : testsupport::AppFixture {
    // The rows are written in this order, and the tests depend on it. CERVEJA is the one found by
    // locate(1) later, and AGUA is product 4 for the photo test. All four have minimum 5, so COCA
    // COLA (5) and COCADA (6) sit on either side of the low-stock warning.
    Shop() {
        addRow("CERVEJA", "3", 8.5, 20, 5);
        addRow("COCA COLA", "1", 6, 5, 5);   // at its minimum
        addRow("COCADA", "2", 4, 6, 5);      // one above it
        addRow("AGUA", "4", 3, 9, 5);
    }
    // Forwards to addProductRow on the fixture's database and returns whatever that helper
    // returns.
    qint64 addRow(const QString& nome, const QString& codigo, double valor, qint64 estoque, double minimo) {
        return addProductRow(app->db, nome, codigo, valor, estoque, minimo);
    }
    // An occupied room with this stay code, its account window open.
    billing::TFrm_fechamento& openAccount() {
        // Fixes the session's day before the room is written, so the account is opened against a
        // known day.
        app->session.setDay(QDate(2026, 3, 5), "QUINTA");
        // The room is written through the program's own room table, field by field. The field
        // names and values are kept exactly as the table spells them.
        data::Table& q = h().Tbquarto;
        q.open();
        q.insert();
        for (auto [f, v] : std::initializer_list<std::pair<const char*, QString>>{
                 {"Nome", "SUITE 07"}, {"numero", "NUMERO7"}, {"estatus", "OCULPADO"}, {"tipo", "LUXO"},
                 {"codigoqaurto", kStay}, {"emtrada", "05/03/2026 09:00:00"}, {"diaria", "60"}, {"pernoite", "Não"}})
            q.setText(f, v);
        // Post and close come before the account window opens, so abrir finds a saved row with
        // this stay code.
        q.post();
        q.close();
        billing::TFrm_fechamento& a = app->window<billing::TFrm_fechamento>();
        // The stay code identifies the account; the second value is passed empty.
        a.abrir({kStay, ""});
        return a;
    }
    // The owner's items as "Nome Quantidade Valor Total".
    QStringList items(const QString& owner) {
        // Reads the whole consumption table and keeps the rows whose "quarto" equals the owner.
        // Numbers come out as the table's text, with a decimal comma, for example "CERVEJA 3 8,5
        // 25,5".
        data::Table t(app->db, "itensProdutos");
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            if (t.text("quarto") == owner)
                out << QStringList{t.text("Nome"), t.text("Quantidade"), t.text("Valor"), t.text("Total")}.join(' ');
        return out;
    }
    // Counts every row, whatever its owner. Tests use it to prove that nothing was stored at all.
    int itemCount() {
        data::Table t(app->db, "itensProdutos");
        t.open();
        return t.recordCount();
    }
    // One string per product in table order, as "codigo Nome Valor Quantidade Total". For example
    // "5 COCADA BRANCA 5 7 35", where 35 is 5 times 7.
    QStringList products() {
        data::Table t(app->db, "Produtos");
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << QStringList{t.text("codigo"), t.text("Nome"), t.text("Valor"), t.text("Quantidade"), t.text("Total")}
                       .join(' ');
        return out;
    }
    // The tests call these again and again and expect the same window each time: letters and
    // quantities typed in one call are checked through the next.
    sales::TFrm_cons_produtos& lookup() { return app->window<sales::TFrm_cons_produtos>(); }
    sales::TFrm_adcionar_produto& quantity() { return app->window<sales::TFrm_adcionar_produto>(); }
    sales::TFrm_produtos& catalogue() { return app->window<sales::TFrm_produtos>(); }
    // In the lookup: types the letters and presses Enter on the list.
    void choose(const char* letters) {
        // The grid must have focus, because the lookup's letters are taken from keys pressed on
        // the list.
        sales::TFrm_cons_produtos& w = lookup();
        w.DBGrid3->setFocus();
        QTest::keyClicks(w.DBGrid3, letters);
        QTest::keyClick(w.DBGrid3, Qt::Key_Return);
    }
    // In the quantity window: types the quantity over the one offered and presses `key`.
    void enter(const QString& typed, int key = Qt::Key_Return) {
        sales::TFrm_adcionar_produto& w = quantity();
        // Selecting first makes the typed text replace the offered quantity: with "1" offered,
        // typing "3" gives "3", not "13".
        w.Panel_quantidade->selectAll();
        QTest::keyClicks(w.Panel_quantidade, typed);
        // Return is the default key. F5 and Escape are passed by tests that confirm or cancel
        // another way.
        QTest::keyClick(w.Panel_quantidade, Qt::Key(key));
    }
    // Written into the room's stay-code field, and used as the owner of the account's consumption
    // rows.
    static constexpr const char* kStay = "SUITE 07050303090000";
};

// Display text of column c for every row in the grid's model. It is an empty list when the filter
// leaves no rows.
QStringList column(const QTableView* grid, int c) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, c).data().toString();
    return out;
}

} // namespace

TEST(ProductLookup, LettersNarrowTheListAndEscClearsThenCloses) {
    Shop s;
    sales::TFrm_cons_produtos& w = s.lookup();
    // The third argument true clears the letters on opening; the later part of this test opens
    // with false to keep them.
    w.abrir({sales::MODO_ENTRADA, sales::ENTRADAPRODUTOS, true});
    ASSERT_TRUE(w.isVisible());
    // Opening the lookup writes "consulta" into the main window's status.
    EXPECT_EQ(s.app->Frm_Principal->Label_status->text(), "consulta");
    EXPECT_EQ(column(w.DBGrid3, 1), (QStringList{"AGUA", "CERVEJA", "COCA COLA", "COCADA"}));
    struct Step {
        int key;
        QString letters;
        QStringList listed;
    };
    // Each step is one key and the letters and list expected after it. A digit adds nothing. A
    // space is kept, and "C " starts no name. Backspace on empty letters stays empty. Z matches
    // nothing.
    const Step steps[] = {
        {Qt::Key_C, "C", {"CERVEJA", "COCA COLA", "COCADA"}},
        {Qt::Key_O, "CO", {"COCA COLA", "COCADA"}},
        {Qt::Key_1, "CO", {"COCA COLA", "COCADA"}},
        {Qt::Key_Backspace, "C", {"CERVEJA", "COCA COLA", "COCADA"}},
        {Qt::Key_Space, "C ", {}},
        {Qt::Key_Backspace, "C", {"CERVEJA", "COCA COLA", "COCADA"}},
        {Qt::Key_Backspace, "", {"AGUA", "CERVEJA", "COCA COLA", "COCADA"}},
        {Qt::Key_Backspace, "", {"AGUA", "CERVEJA", "COCA COLA", "COCADA"}},
        {Qt::Key_Z, "Z", {}},
    };
    for (const Step& st : steps) {
        // Letters count in upper case whatever the shift state.
        QTest::keyClick(w.DBGrid3, Qt::Key(st.key), st.key == Qt::Key_O ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(w.Panel_letra->text(), st.letters);
        EXPECT_EQ(column(w.DBGrid3, 1), st.listed) << "after " << st.letters.toStdString();
        EXPECT_EQ(w.Label1->text(), st.listed.isEmpty() ? QString::fromUtf8("item não Localizado ")
                                                        : QString("Localizado %1 item(s) ").arg(st.listed.size()));
    }

    // Off the list, Esc clears the letters first and closes the window next.
    w.DBMemo_descricao->setFocus();
    // With the letters filled, the first Esc only clears them; with them empty, the second Esc
    // closes.
    QTest::keyClick(w.DBMemo_descricao, Qt::Key_Escape);
    EXPECT_EQ(w.Panel_letra->text(), "");
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.DBMemo_descricao, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());

    // The letters stay for the next showing unless the opener clears them; on the list one Esc
    // clears them and closes.
    w.abrir({sales::MODO_ENTRADA, sales::ENTRADAPRODUTOS, false});
    // Typed in lower case, kept as "AG". The close and the reopen with false check that the
    // letters survive a showing.
    QTest::keyClicks(w.DBGrid3, "ag");
    w.close();
    w.abrir({sales::MODO_ENTRADA, sales::ENTRADAPRODUTOS, false});
    EXPECT_EQ(w.Panel_letra->text(), "AG");
    EXPECT_EQ(column(w.DBGrid3, 1), QStringList{"AGUA"});
    w.DBGrid3->setFocus();
    // On the list itself, a single Esc both clears and closes, unlike the memo field above.
    QTest::keyClick(w.DBGrid3, Qt::Key_Escape);
    EXPECT_EQ(w.Panel_letra->text(), "");
    EXPECT_FALSE(w.isVisible());

    // "<<<< SAIR DA CONSULTA" clears the main window's status text.
    w.abrir({sales::MODO_ENTRADA, sales::ENTRADAPRODUTOS, true});
    // Panel5 is the exit caption; leaving this way also blanks the status the opener set.
    QTest::mouseClick(w.Panel5, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.app->Frm_Principal->Label_status->text(), "");
}

// Stock equal to the minimum already warns (5 against 5), and one above does not (6 against 5). So
// the test pins the boundary to "at or below".
TEST(ProductLookup, ChoosingShowsTheQuantityWindowWithTheStockWarning) {
    Shop s;
    struct Case {
        const char* letters;
        QString nome;
        QString warning;
    };
    const Case cases[] = {
        {"coca ", "COCA COLA", "Estoque abaixo do Minimo "},   // 5 in stock, minimum 5
        {"cocad", "COCADA", ""},                                // 6 in stock, minimum 5
    };
    for (const Case& c : cases) {
        s.lookup().abrir({sales::MODO_ENTRADA, sales::ENTRADAPRODUTOS, true});
        s.choose(c.letters);
        sales::TFrm_adcionar_produto& q = s.quantity();
        ASSERT_TRUE(q.isVisible());
        EXPECT_EQ(q.DBText1->text(), c.nome);
        EXPECT_EQ(q.Label11->text(), c.warning);
        // Some picture is always set on the quantity window, whichever product is chosen.
        EXPECT_FALSE(q.Image1->pixmap().isNull());
        // Esc on the quantity closes it without writing; the count of 0 after the loop proves it
        // for both cases.
        QTest::keyClick(q.Panel_quantidade, Qt::Key_Escape);
        EXPECT_FALSE(q.isVisible());
        s.lookup().close();
    }
    EXPECT_EQ(s.itemCount(), 0);
}

TEST(QuantityWindow, RoomAccountMergesRecomputesTheAccountAndOffersZeroNext) {
    Shop s;
    billing::TFrm_fechamento& account = s.openAccount();
    // A fresh account shows zero before anything is added.
    ASSERT_EQ(account.Panel_total->text(), "0,00");
    // Leaves "ZZ" in the lookup's letters so the F2 below can show that opening from the account
    // clears them.
    s.lookup().abrir({sales::MODO_ENTRADA, sales::ENTRADAPRODUTOS, false});
    QTest::keyClicks(s.lookup().DBGrid3, "zz");
    s.lookup().close();

    // F2 in the account: the lookup for this stay, its letters cleared.
    QTest::keyClick(&account, Qt::Key_F2);
    ASSERT_TRUE(s.lookup().isVisible());
    EXPECT_EQ(s.lookup().Panel_letra->text(), "");
    EXPECT_EQ(s.lookup().modo(), sales::MODO_CONTA);
    EXPECT_EQ(s.lookup().owner(), Shop::kStay);
    s.choose("ce");
    ASSERT_TRUE(s.quantity().isVisible());
    // 3 times the price 8,5 gives 25,5 for the item and 25,50 in the account total. The lookup and
    // quantity windows then close, and 0 is offered for the next addition.
    s.enter("3");
    EXPECT_EQ(s.items(Shop::kStay), QStringList{"CERVEJA 3 8,5 25,5"});
    EXPECT_EQ(account.Panel_total->text(), "25,50");
    EXPECT_EQ(s.quantity().Panel_quantidade->text(), "0");
    EXPECT_FALSE(s.quantity().isVisible());
    EXPECT_FALSE(s.lookup().isVisible());

    // Quantity 0 asks for one: nothing is written until it is confirmed. A price change between the
    // additions counts for the whole item.
    data::Table t(s.app->db, "Produtos");
    t.open();
    ASSERT_TRUE(t.locate(1));
    t.edit();
    t.setNumber("Valor", 10);
    t.post();
    QTest::keyClick(&account, Qt::Key_F2);
    s.choose("ce");
    // A typed 0 is replaced by 1 and the window waits; the unchanged item shows that no row was
    // written.
    s.enter("0");
    EXPECT_EQ(s.quantity().Panel_quantidade->text(), "1");
    EXPECT_TRUE(s.quantity().isVisible());
    EXPECT_EQ(s.items(Shop::kStay), QStringList{"CERVEJA 3 8,5 25,5"});
    // F5 confirms 2 more. The item merges to 3 + 2 = 5, priced at the new 10 for all five: 50.
    s.enter("2", Qt::Key_F5);
    EXPECT_EQ(s.items(Shop::kStay), QStringList{"CERVEJA 5 10 50"});
    EXPECT_EQ(account.Panel_total->text(), "50,00");

    // Esc leaves the items as they are.
    QTest::keyClick(&account, Qt::Key_F2);
    s.choose("ag");
    // Esc after a typed 7: nothing is added and the window closes.
    s.enter("7", Qt::Key_Escape);
    EXPECT_FALSE(s.quantity().isVisible());
    EXPECT_EQ(s.items(Shop::kStay), QStringList{"CERVEJA 5 10 50"});
}

// In the counter-sale mode the product and quantity go to this desk's sale window, not into the
// consumption table; one is offered next and the lookup's letters are cleared.
TEST(QuantityWindow, CounterSaleHandsTheProductToTheSaleAndOffersOneNext) {
    Shop s;
    sales::TFrm_venda& sale = s.app->window<sales::TFrm_venda>();
    sale.abrir();
    // Renders the sale window's items in the same "Nome Quantidade Valor Total" shape as the table
    // helper, with money in screen format.
    auto listed = [&] {
        QStringList out;
        for (const sales::Item& i : sale.sale().items())
            out << QString("%1 %2 %3 %4").arg(i.nome).arg(i.quantidade).arg(i.valor.screen(), i.total.screen());
        return out;
    };
    s.lookup().abrir({sales::MODO_VENDA, sales::VENDA_AVULSO, true});
    s.choose("coca ");
    // 2 times 6,00 gives 12,00, shown in the sale's total panel. The low-stock warning is cleared
    // and 1 is offered next.
    s.enter("2");
    EXPECT_EQ(listed(), QStringList{"COCA COLA 2 6,00 12,00"});
    EXPECT_EQ(s.itemCount(), 0) << "nothing is stored while the sale is built";
    EXPECT_EQ(sale.Panel14->text(), "12,00");
    EXPECT_EQ(s.quantity().Panel_quantidade->text(), "1");
    EXPECT_EQ(s.quantity().Label11->text(), "");
    EXPECT_EQ(s.lookup().Panel_letra->text(), "");
    EXPECT_FALSE(s.lookup().isVisible());
    EXPECT_FALSE(s.quantity().isVisible());

    // "OK" with the 1 offered adds it and closes.
    s.lookup().abrir({sales::MODO_VENDA, sales::VENDA_AVULSO, false});
    s.choose("coca ");
    // Panel6 is "OK". With 1 offered, COCA COLA goes from 2 to 3, and 3 times 6,00 is 18,00.
    QTest::mouseClick(s.quantity().Panel6, Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList{"COCA COLA 3 6,00 18,00"});
    EXPECT_FALSE(s.quantity().isVisible());

    // A product deleted on another desk after it was chosen is not handed over.
    s.lookup().abrir({sales::MODO_VENDA, sales::VENDA_AVULSO, false});
    s.choose("ag");
    // Deletes the chosen product by the rowid held in the quantity window's request, as another
    // desk would, before the quantity is given.
    ASSERT_TRUE(sales::deleteProduct(s.h(), s.quantity().request().productRowid));
    s.enter("1");
    EXPECT_EQ(s.dialogs.messages(), QStringList{QString::fromUtf8("Este produto não existe mais: foi excluído em outro terminal")});
    EXPECT_EQ(listed(), QStringList{"COCA COLA 3 6,00 18,00"});
    EXPECT_EQ(s.itemCount(), 0);
}

// Quantities below 1 or above 9999, typed for a room's account or for the counter sale, by Enter
// or by "OK": the reason is shown, nothing is written or handed over, the window waits.
TEST(QuantityWindow, AQuantityOutOfBoundsIsRefusedWithTheReason) {
    Shop s;
    s.openAccount();
    sales::TFrm_venda& sale = s.app->window<sales::TFrm_venda>();
    sale.abrir();
    // A text dump of product, consumption and CAIXA rows. Comparing it after each refusal proves
    // that no table changed.
    const QString stock = testsupport::dumpTables(s.app->db, {"Produtos", "itensProdutos", "CAIXA"});
    // The field takes at most nine digits: 2^31 typed arrives as 214748364, still refused.
    const char* typed[] = {"-3", "-1", "10000", "2147483648", "999999999"};
    // Both modes, five typed values, and Enter or OK each: twenty refusals in all.
    for (const auto& [modo, owner] : {std::pair{sales::MODO_CONTA, QString(Shop::kStay)},
                                      std::pair{sales::MODO_VENDA, sales::VENDA_AVULSO}})
        for (const char* t : typed)
            for (bool ok : {false, true}) {
                SCOPED_TRACE((modo + " " + t + (ok ? " OK" : " Enter")).toStdString());
                // Clears the recorded dialogs so each round sees only its own message.
                s.dialogs.asked.clear();
                // Clearing the letters on each opening makes "ce" pick CERVEJA every round.
                s.lookup().abrir({modo, owner, true});
                s.choose("ce");
                ASSERT_TRUE(s.quantity().isVisible());
                if (ok) {
                    s.quantity().Panel_quantidade->selectAll();
                    QTest::keyClicks(s.quantity().Panel_quantidade, t);
                    QTest::mouseClick(s.quantity().Panel6, Qt::LeftButton);
                } else {
                    s.enter(t);
                }
                EXPECT_EQ(s.dialogs.messages(),
                          QStringList{QString::fromUtf8("Quantidade inválida: digite um número inteiro de 1 a 9999")});
                EXPECT_TRUE(s.quantity().isVisible());
                EXPECT_TRUE(sale.sale().empty());
                EXPECT_EQ(testsupport::dumpTables(s.app->db, {"Produtos", "itensProdutos", "CAIXA"}), stock);
                // Both windows are closed so the next round starts from a fresh opening.
                s.quantity().close();
                s.lookup().close();
            }
    // The bound itself is taken.
    s.lookup().abrir({sales::MODO_VENDA, sales::VENDA_AVULSO, true});
    s.choose("ce");
    s.enter("9999");
    ASSERT_EQ(sale.sale().items().size(), 1u);
    EXPECT_EQ(sale.sale().items()[0].quantidade, 9999);
}

// The account was closed on another desk while the operator chose the product: the addition is
// refused with the reason and nothing lands under the closed stay.
TEST(QuantityWindow, AnAccountClosedOnAnotherDeskTakesNothing) {
    Shop s;
    s.openAccount();
    s.lookup().abrir({sales::MODO_CONTA, Shop::kStay, true});
    s.choose("ce");
    ASSERT_TRUE(s.quantity().isVisible());
    {
        // A second connection to the same file with the same key, opened in its own scope so it is
        // closed before the addition runs.
        data::Database other;
        other.open(s.path, data::databaseKey(s.path));
        data::Table q(other, "quantos");
        q.open();
        // The room is taken at the table's current row after opening; the fixture holds only the
        // one room. Changing its status and blanking its stay code is what closing the account
        // looks like here.
        ASSERT_TRUE(data::editRow(q, q.rowid(), [](data::Table& row) {
            row.setText("estatus", "LIMPANDO");
            row.setText("codigoqaurto", "");
        }));
    }
    // Includes the event log table, so even a logged error would show as a difference.
    const QString before = testsupport::dumpTables(s.app->db, {"itensProdutos", "quantos", "erros"});
    s.enter("2");
    EXPECT_EQ(s.dialogs.messages(),
              QStringList{QString::fromUtf8("ESTA CONTA JÁ FOI FECHADA EM OUTRO TERMINAL. Nada foi gravado.")});
    EXPECT_EQ(testsupport::dumpTables(s.app->db, {"itensProdutos", "quantos", "erros"}), before)
        << "nothing written, not even an error";
    EXPECT_TRUE(s.items(Shop::kStay).isEmpty());
    // After the refusal the quantity window closes instead of waiting, unlike the bounds refusal.
    EXPECT_FALSE(s.quantity().isVisible());
}

// In the stock-entry mode the quantity window also takes the unit cost (offered from the product's
// price when it has no cost) and hands the line to this desk's entry: nothing is stored.
TEST(QuantityWindow, StockEntryModeHandsTheLineToThisDesksEntryAndStoresNothing) {
    Shop s;
    s.lookup().abrir({sales::MODO_ENTRADA, sales::ENTRADAPRODUTOS, true});
    s.choose("ag");
    ASSERT_TRUE(s.quantity().isVisible());
    EXPECT_TRUE(s.quantity().Currency_custo->isVisible());
    // AGUA has no cost stored, so its price of 3 is offered as the cost.
    EXPECT_DOUBLE_EQ(s.quantity().Currency_custo->value(), 3) << "no cost given: its price";
    s.quantity().Currency_custo->setValue(2.25);
    s.enter("4");
    EXPECT_FALSE(s.quantity().isVisible());
    EXPECT_FALSE(s.lookup().isVisible());
    // The stock-entry window holds the line in memory; the itemCount check below shows nothing
    // reached the table.
    const auto& lines = s.app->window<sales::Tfrm_entrada_estoque>().entry().items();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].nome, "AGUA");
    EXPECT_EQ(lines[0].quantidade, 4);
    EXPECT_EQ(lines[0].valor, data::Money::fromDouble(2.25));
    // "OK" with 0 offers 1 and stays; with a quantity it hands the line over and closes.
    s.lookup().abrir({sales::MODO_ENTRADA, sales::ENTRADAPRODUTOS, true});
    s.choose("ag");
    // Set directly instead of typed, so OK sees 0 exactly, replaces it with 1 and stays open; the
    // second OK takes that 1.
    s.quantity().Panel_quantidade->setText("0");
    QTest::mouseClick(s.quantity().Panel6, Qt::LeftButton);
    EXPECT_EQ(s.quantity().Panel_quantidade->text(), "1");
    EXPECT_TRUE(s.quantity().isVisible());
    QTest::mouseClick(s.quantity().Panel6, Qt::LeftButton);
    EXPECT_FALSE(s.quantity().isVisible());
    EXPECT_EQ(s.app->window<sales::Tfrm_entrada_estoque>().entry().items().size(), 2u) << "another cost: a line of its own";
    EXPECT_EQ(s.itemCount(), 0);
}

// Timer1Timer is called directly, one call per tick, so the blink is checked without waiting on a
// real timer.
TEST(QuantityWindow, TheFrameBlinksUntilAQuantityIsGiven) {
    Shop s;
    sales::TFrm_adcionar_produto& q = s.quantity();
    q.Panel_quantidade->setText("0");
    QStringList colours;
    for (int tick = 0; tick < 3; ++tick) {
        q.Timer1Timer();
        colours << q.frameColour();
    }
    // With quantity 0 the frame alternates each tick, starting on red.
    EXPECT_EQ(colours, (QStringList{"red", "white", "red"}));
    // A quantity other than 0, here -1, holds the frame green across ticks.
    q.Panel_quantidade->setText("-1");
    q.Timer1Timer();
    EXPECT_EQ(q.frameColour(), "green");
    q.Timer1Timer();
    EXPECT_EQ(q.frameColour(), "green");
}

TEST(EstoqueButton, LoginThenStatusThenAccessThenTheCatalogue) {
    Shop s;
    app::TFrm_Principal& p = *s.app->Frm_Principal;
    // With no operator logged in, the button brings up the login window and leaves the status and
    // the catalogue alone.
    QTest::mouseClick(p.Panel_botao5, Qt::LeftButton);
    EXPECT_TRUE(s.app->window<operators::TfRM_SENHA>().isVisible());
    EXPECT_EQ(p.Label_status->text(), "");
    EXPECT_FALSE(s.catalogue().isVisible());
    s.app->window<operators::TfRM_SENHA>().hide();

    testsupport::loginOperator(s, "ANA", "111");
    // This operator's rights refuse the catalogue with a notice, yet the status is still set to
    // "Produtos".
    QTest::mouseClick(p.Panel_botao5, Qt::LeftButton);
    EXPECT_EQ(s.app->noticeLog, QStringList{"SEM ACESSO"});
    EXPECT_EQ(p.Label_status->text(), "Produtos");
    EXPECT_FALSE(s.catalogue().isVisible());

    // Clearing the status lets the next click prove it writes "Produtos" again.
    p.Label_status->clear();
    testsupport::loginOperator(s, "BIA", "1111");
    QTest::mouseClick(p.Panel_botao5, Qt::LeftButton);
    // The notice log is not cleared, so one entry here means the second click added no notice.
    EXPECT_EQ(s.app->noticeLog, QStringList{"SEM ACESSO"});
    EXPECT_EQ(p.Label_status->text(), "Produtos");
    ASSERT_TRUE(s.catalogue().isVisible());
    // The catalogue lists by name and starts on the first product.
    EXPECT_EQ(column(s.catalogue().DBGrid1, 0), (QStringList{"AGUA", "CERVEJA", "COCA COLA", "COCADA"}));
    EXPECT_EQ(s.catalogue().DBGrid1->currentIndex().row(), 0);
}

TEST(Catalogue, NewEditDeleteThroughThePanel) {
    Shop s;
    sales::TFrm_produtos& w = s.catalogue();
    w.abrir();
    // The filter field upper-cases its input. Column 0 is the name and column 1 the price with two
    // decimals.
    QTest::keyClicks(w.Edit1, "co");
    EXPECT_EQ(w.Edit1->text(), "CO");
    EXPECT_EQ(column(w.DBGrid1, 0), (QStringList{"COCA COLA", "COCADA"}));
    EXPECT_EQ(column(w.DBGrid1, 1), (QStringList{"6,00", "4,00"}));

    // A refused confirmation keeps the panel open and stores nothing.
    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    EXPECT_EQ(w.Panel1_titulo->text(), "NOVO DE REGISTRO");
    ASSERT_FALSE(w.Panel1->isHidden());
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_EQ(s.dialogs.messages(), QStringList{"Digite o produtio"});
    EXPECT_FALSE(w.Panel1->isHidden());

    QTest::keyClicks(w.Edit2, "cocada branca");
    EXPECT_EQ(w.Edit2->text(), "COCADA BRANCA");
    w.Edit2->setFocus();
    // Return in the name field moves the focus on to the stock field.
    QTest::keyClick(w.Edit2, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.CurrencyEdit3);
    w.CurrencyEdit2->setText("5,00");
    w.CurrencyEdit3->setText("7");
    w.Memo1->setPlainText("de coco");
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_TRUE(w.Panel1->isHidden());
    // The new product gets code 5, after the four seeded ones. Its total is price 5 times stock 7.
    EXPECT_EQ(s.products().last(), "5 COCADA BRANCA 5 7 35");
    // It matches the "CO" filter still in place, so it appears in the grid and becomes the current
    // row, row 2.
    EXPECT_EQ(column(w.DBGrid1, 0), (QStringList{"COCA COLA", "COCADA", "COCADA BRANCA"}));
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 2);
    EXPECT_EQ(w.DBMemo1->toPlainText(), "de coco");

    // "Editar" fills the panel from the current product; the code stays.
    QTest::mouseClick(w.dxButton2, Qt::LeftButton);
    EXPECT_EQ(w.Panel1_titulo->text(), QString::fromUtf8("EDIÇÃO DE REGISTRO"));
    EXPECT_EQ(w.Edit2->text(), "COCADA BRANCA");
    EXPECT_EQ(w.CurrencyEdit2->text(), "5,00");
    EXPECT_EQ(w.CurrencyEdit3->text(), "7");
    // CurrencyEdit5 is filled with 0 for this product.
    EXPECT_EQ(w.CurrencyEdit5->text(), "0");
    w.CurrencyEdit3->setText("8");
    // Stock 8 gives a total of 40. The product count stays 5, so editing replaces the row instead
    // of adding one.
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_EQ(s.products().last(), "5 COCADA BRANCA 5 8 40");
    EXPECT_EQ(s.products().size(), 5);

    // "CANCELAR" stores nothing.
    QTest::mouseClick(w.dxButton2, Qt::LeftButton);
    w.CurrencyEdit3->setText("99");
    // dxButton5 cancels: the panel hides and the typed 99 is dropped.
    QTest::mouseClick(w.dxButton5, Qt::LeftButton);
    EXPECT_TRUE(w.Panel1->isHidden());
    EXPECT_EQ(s.products().last(), "5 COCADA BRANCA 5 8 40");

    // "Excluir" at once; the product that followed becomes current.
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    // dxButton1 deletes with no question asked. Deleting COCADA at row 1 makes COCADA BRANCA,
    // which followed it, current at row 1.
    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    EXPECT_EQ(column(w.DBGrid1, 0), (QStringList{"COCA COLA", "COCADA BRANCA"}));
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 1);
    EXPECT_EQ(s.products().size(), 4);
}

// A negative price or stock, or one beyond its bound, is refused with the reason: the panel stays
// open with what was typed and nothing is stored.
TEST(Catalogue, ANegativeOrHugePriceOrStockIsRefused) {
    Shop s;
    sales::TFrm_produtos& w = s.catalogue();
    w.abrir();
    const QString badStock = QString::fromUtf8("Estoque inválido: digite um número inteiro de 0 a 999999");
    const QString badPrice =
        QString::fromUtf8("Valor inválido: digite o valor em reais, de 0,00 a 999.999,99, por exemplo 8,50");
    const struct {
        const char* valor;
        const char* estoque;
        QString message;
    } cases[] = {
        {"5,00", "-3", badStock},
        {"5,00", "2147483648", badStock},
        {"-5,00", "7", badPrice},
        {"1e300", "7", badPrice},
    };
    const QStringList before = s.products();
    // Each case runs for a new product and for an edit of the current one: eight rounds.
    for (bool editing : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.valor) + " / " + c.estoque + (editing ? " editing" : " new"));
            s.dialogs.asked.clear();
            QTest::mouseClick(editing ? w.dxButton2 : w.dxButton3, Qt::LeftButton);
            // Only a new product needs a name typed, so the refusal comes from the price or stock
            // and not from the missing name.
            if (!editing) w.Edit2->setText("GELO");
            w.CurrencyEdit2->setText(c.valor);
            w.CurrencyEdit3->setText(c.estoque);
            QTest::mouseClick(w.dxButton6, Qt::LeftButton);
            EXPECT_EQ(s.dialogs.messages(), QStringList{c.message});
            EXPECT_FALSE(w.Panel1->isHidden());
            // The refused stock is still in its field, so the operator can correct it instead of
            // retyping.
            EXPECT_EQ(w.CurrencyEdit3->text(), c.estoque);
            EXPECT_EQ(s.products(), before);
            // Cancelling closes the panel before the next round opens it again.
            QTest::mouseClick(w.dxButton5, Qt::LeftButton);
        }
}

TEST(Catalogue, WithAnEmptyListDeleteAndPhotoTouchNothingAndEditCreates) {
    Shop s;
    sales::TFrm_produtos& w = s.catalogue();
    w.abrir();
    // A filter matching no product leaves the grid empty, so delete, photo and edit have no
    // current row.
    QTest::keyClicks(w.Edit1, "zzz");
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 0);
    const QStringList before = s.products();
    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    QTest::mouseClick(w.dxButton8, Qt::LeftButton);
    EXPECT_EQ(s.products(), before);
    // No dialog at all is raised: delete asks nothing and the photo chooser never opens.
    EXPECT_TRUE(s.dialogs.asked.empty());
    EXPECT_FALSE(w.showsPhoto());

    // Edit with nothing selected opens an empty panel, and confirming it stores a new product with
    // the next code, 5.
    QTest::mouseClick(w.dxButton2, Qt::LeftButton);
    EXPECT_EQ(w.Edit2->text(), "");
    w.Edit2->setText("ZZZ GELO");
    w.CurrencyEdit2->setText("2");
    w.CurrencyEdit3->setText("10");
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_EQ(s.products(), before + QStringList{"5 ZZZ GELO 2 10 20"});
    // The new name matches the "ZZZ" filter, so it is the only row shown.
    EXPECT_EQ(column(w.DBGrid1, 0), QStringList{"ZZZ GELO"});
}

TEST(Catalogue, ThePhotoTakesAJpegFileWholeAndRefusesOthers) {
    Shop s;
    sales::TFrm_produtos& w = s.catalogue();
    w.abrir();
    ASSERT_EQ(w.DBGrid1->currentIndex().row(), 0);   // AGUA
    EXPECT_FALSE(w.showsPhoto());
    // One small image, saved below in each case's format, so the files differ only in format and
    // name.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    struct Case {
        QString file;
        const char* format;
        bool stored;
    };
    // Extension case varies among the accepted files. foto5.jpg holds PNG bytes under a JPEG name
    // and is refused, so the test shows that the content decides, not the name.
    const Case cases[] = {
        {"foto.jpg", "JPEG", true}, {"FOTO2.JPEG", "JPEG", true}, {"foto3.Jpg", "JPEG", true},
        {"foto4.png", "PNG", false}, {"foto5.jpg", "PNG", false},
    };
    QByteArray stored;
    for (const Case& c : cases) {
        const QString path = s.dir.filePath(c.file);
        ASSERT_TRUE(img.save(path, c.format));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Tracks the last accepted file's bytes. A refused file must leave the stored photo equal
        // to the previous accepted one, byte for byte.
        if (c.stored) stored = bytes;
        // Queues the path as the file chooser's answer for the next click.
        s.dialogs.answers = {path};
        QTest::mouseClick(w.dxButton8, Qt::LeftButton);
        EXPECT_EQ(sales::readProduct(s.h(), 4)->foto, stored) << c.file.toStdString();
        EXPECT_EQ(s.dialogs.messages().size(), c.stored ? 0 : 1) << c.file.toStdString();
        // After the first accepted file a photo is shown throughout, including after the refusals.
        EXPECT_TRUE(w.showsPhoto());
        s.dialogs.asked.clear();
    }
    // A cancelled chooser leaves the photo as it was.
    QTest::mouseClick(w.dxButton8, Qt::LeftButton);
    ASSERT_EQ(s.dialogs.asked.size(), 1u);
    EXPECT_EQ(s.dialogs.asked[0].text, "Imagem (*.Jpg *.jpg *.JPG *.jpeg *.JPEG)");
    EXPECT_EQ(sales::readProduct(s.h(), 4)->foto, stored);
    // Another product without a photo shows the neutral picture.
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    EXPECT_FALSE(w.showsPhoto());
}

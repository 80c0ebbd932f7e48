#include "app/TFrm_Principal.h"
#include "sales/TFrm_adcionar_produto.h"
#include "sales/TFrm_cons_produtos.h"
#include "sales/Tfrm_entrada_estoque.h"
#include "settings/Tfrm_configuracoes.h"
#include "appfixture.h"
#include "data/reader.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using data::Filter;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The demonstration house with ANA at the desk (no rights at all) and the stock entry window
// opened from the settings menu.
struct Receiving : testsupport::AppFixture {
    Receiving() : AppFixture(true, QDateTime(QDate(2026, 3, 5), QTime(9, 30, 0))) {
        testsupport::loginOperator(*this, "ANA", "");
        QTest::mouseClick(app->Frm_Principal->Panel_botao4, Qt::LeftButton);
        auto& menu = app->window<settings::Tfrm_configuracoes>();
        menuStaysOpen = menu.isVisible();
        QTest::mouseClick(menu.Button_estoque, Qt::LeftButton);
        menuStaysOpen = menuStaysOpen && menu.isVisible();
        menu.hide();
    }
    sales::Tfrm_entrada_estoque& w() { return app->window<sales::Tfrm_entrada_estoque>(); }
    // "Adcionar Produtos", the letters and Enter in the lookup; then the quantity window.
    sales::TFrm_adcionar_produto& choose(const char* letters) {
        QTest::mouseClick(w().dxButton6, Qt::LeftButton);
        auto& lookup = app->window<sales::TFrm_cons_produtos>();
        EXPECT_TRUE(lookup.isVisible());
        EXPECT_EQ(lookup.modo(), "ENTRADAPRODUTOS");
        lookup.DBGrid3->setFocus();
        QTest::keyClicks(lookup.DBGrid3, letters);
        QTest::keyClick(lookup.DBGrid3, Qt::Key_Return);
        return app->window<sales::TFrm_adcionar_produto>();
    }
    // ... the quantity typed, the cost (when given) typed, Enter.
    void add(const char* letters, const QString& quantity, std::optional<double> cost = std::nullopt) {
        auto& q = choose(letters);
        ASSERT_TRUE(q.isVisible());
        q.Panel_quantidade->selectAll();
        QTest::keyClicks(q.Panel_quantidade, quantity);
        if (cost) q.Currency_custo->setValue(*cost);
        QTest::keyClick(q.Panel_quantidade, Qt::Key_Return);
    }
    // A grid's rows, each its cells joined by " | ".
    static QStringList listed(QTableView* grid) {
        QStringList out;
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            out << cells.join(" | ");
        }
        return out;
    }
    qint64 stock(const QString& nome) {
        data::Table p(app->db, "Produtos");
        return data::readOne(p, Filter().eq("Nome", nome), [](const data::Table& t) { return t.integer("Quantidade"); })
            .value_or(-1);
    }
    QString dump() { return testsupport::dumpTables(app->db, {"entradaestoque", "itensProdutos", "Produtos"}); }
    bool menuStaysOpen = false;
};

} // namespace

// The settings menu's "Entrada estoque" opens the window for an operator without any right and
// leaves the menu open; "Novo", products through the lookup and the quantity window with the
// cost offered from the product's cost (else its price), the three messages in their order with
// nothing recorded, then the entry recorded with its items and the stock raised.
TEST(StockEntryWindow, FromTheMenuBuildsAndRecordsAnEntry) {
    Receiving r;
    auto& w = r.w();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(r.menuStaysOpen);
    EXPECT_TRUE(r.dialogs.messages().isEmpty());
    EXPECT_TRUE(w.Panel1->isHidden());
    EXPECT_EQ(w.ComboBox_pago->currentIndex(), -1) << "nothing picked at the start";

    QTest::mouseClick(w.dxButton_VALORES1, Qt::LeftButton);
    ASSERT_TRUE(w.Panel1->isVisible());

    // The cost offered: the product's "custo" (5,50 for the beer); a product without one offers its price.
    {
        auto& q = r.choose("CER");
        ASSERT_TRUE(q.isVisible());
        EXPECT_TRUE(q.Currency_custo->isVisible());
        EXPECT_DOUBLE_EQ(q.Currency_custo->value(), 5.5);
        q.close();
        r.app->window<sales::TFrm_cons_produtos>().close();
        data::Table p(r.app->db, "Produtos");
        ASSERT_TRUE(data::editAnyRow(p, data::readOne(p, Filter().eq("Nome", "CHOCOLATE"), [](const data::Table& t) {
                                            return t.rowid();
                                        }).value(),
                                     [](data::Table& t) { t.setNull("custo"); }));
        auto& q2 = r.choose("CHO");
        EXPECT_DOUBLE_EQ(q2.Currency_custo->value(), 8);
        q2.close();
        r.app->window<sales::TFrm_cons_produtos>().close();
    }
    r.add("CER", "24");
    r.add("AGU", "12", 1.5);
    EXPECT_FALSE(r.app->window<sales::TFrm_cons_produtos>().isVisible()) << "the lookup closes after an addition";
    EXPECT_EQ(Receiving::listed(w.DBGrid2),
              (QStringList{"CERVEJA LONG NECK | BEBIDA | 5,50 | 24 | 132,00 |  | ENTRADAPRODUTOS | 003 | ",
                           "AGUA MINERAL 500ML | BEBIDA | 1,50 | 12 | 18,00 |  | ENTRADAPRODUTOS | 001 | "}));
    EXPECT_EQ(w.Panel_total->text(), "150,00");
    EXPECT_EQ(r.dump().count("ENTRADAPRODUTOS"), 0) << "nothing is stored while the entry is built";

    // The three messages, in their order; nothing recorded and the panel stays.
    const QString before = r.dump();
    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    QTest::keyClicks(w.Edit_fornecedor, "DISTRIBUIDORA SUL");
    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    QTest::keyClicks(w.Edit_documento, "NF 1020");
    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    EXPECT_EQ(r.dialogs.messages(), (QStringList{"Digite o Fornecedor", "Digite o numero do documento",
                                                  QString::fromUtf8(" Escolha pago sim ou não")}));
    EXPECT_EQ(r.dump(), before);
    EXPECT_TRUE(w.Panel1->isVisible());

    w.ComboBox_pago->setCurrentIndex(0);
    w.DateTimePicker1->setDate(QDate(2026, 4, 5));
    r.clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 41, 7)));
    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    EXPECT_EQ(r.dialogs.messages().size(), 3) << r.dialogs.messages().join(" / ").toStdString();
    EXPECT_TRUE(w.Panel1->isHidden());
    EXPECT_EQ(Receiving::listed(w.DBGrid1),
              QStringList{"05/03/2026 | 09:41:07 | NF 1020 | ANA | 150,00 | Sim | 05/04/2026 | DISTRIBUIDORA SUL"});
    EXPECT_EQ(r.stock("CERVEJA LONG NECK"), 60 + 24);
    EXPECT_EQ(r.stock("AGUA MINERAL 500ML"), 48 + 12);
    data::Table itens(r.app->db, "itensProdutos");
    EXPECT_EQ(data::countOf(itens, Filter().eq("quarto", "ENTRADAPRODUTOS").eq("obs", QString::number(w.grid().rowid(0)))), 2);

    // "Novo" again: an empty entry, the last paid choice and due date kept.
    QTest::mouseClick(w.dxButton_VALORES1, Qt::LeftButton);
    EXPECT_TRUE(w.entry().empty());
    EXPECT_TRUE(w.Edit_documento->text().isEmpty());
    EXPECT_TRUE(w.Edit_fornecedor->text().isEmpty());
    EXPECT_EQ(w.ComboBox_pago->currentText(), "Sim");
    EXPECT_EQ(w.DateTimePicker1->date(), QDate(2026, 4, 5));
    EXPECT_EQ(w.Panel_total->text(), "0,00");
    // An entry without products is recorded too.
    QTest::keyClicks(w.Edit_fornecedor, "NORTE");
    QTest::keyClicks(w.Edit_documento, "NF 9");
    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    EXPECT_EQ(Receiving::listed(w.DBGrid1).value(1),
              "05/03/2026 | 09:41:07 | NF 9 | ANA | 0,00 | Sim | 05/04/2026 | NORTE");
}

// "Cancelar" hides the panel and records nothing; the Delete key takes a line out of the entry.
TEST(StockEntryWindow, CancelRecordsNothingAndDeleteTakesALineOut) {
    Receiving r;
    auto& w = r.w();
    QTest::mouseClick(w.dxButton_VALORES1, Qt::LeftButton);
    r.add("CER", "2");
    r.add("AGU", "3");
    w.DBGrid2->setFocus();
    w.DBGrid2->selectRow(0);
    QTest::keyClick(w.DBGrid2, Qt::Key_Delete);
    ASSERT_EQ(w.entry().items().size(), 1u);
    EXPECT_EQ(w.entry().items()[0].nome, "AGUA MINERAL 500ML");
    EXPECT_EQ(w.Panel_total->text(), "5,40");
    const QString before = r.dump();
    QTest::mouseClick(w.dxButton4, Qt::LeftButton);
    EXPECT_TRUE(w.Panel1->isHidden());
    EXPECT_EQ(r.dump(), before);
    EXPECT_TRUE(r.dialogs.messages().isEmpty());
}

// "Excluir" deletes the entry under the cursor, found by its row (two entries may read alike),
// with its items and the stock they brought, without asking; an entry whose goods were sold since
// is not deleted and the operator is told why. With an empty list nothing happens.
TEST(StockEntryWindow, ExcluirDeletesTheSelectedEntryOnly) {
    Receiving r;
    auto& w = r.w();
    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    EXPECT_TRUE(r.dialogs.asked.empty());

    for (const char* letters : {"CER", "AGU", "CHO"}) {
        QTest::mouseClick(w.dxButton_VALORES1, Qt::LeftButton);
        r.add(letters, "1");
        QTest::keyClicks(w.Edit_fornecedor, "SUL");
        QTest::keyClicks(w.Edit_documento, "NF 1");   // the same texts in every entry
        w.ComboBox_pago->setCurrentIndex(1);
        QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    }
    ASSERT_EQ(w.grid().rowCount(), 3);
    const qint64 first = w.grid().rowid(0), second = w.grid().rowid(1), third = w.grid().rowid(2);
    w.DBGrid1->selectRow(1);
    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    EXPECT_TRUE(r.dialogs.asked.empty()) << "deleted without asking";
    ASSERT_EQ(w.grid().rowCount(), 2);
    EXPECT_EQ(w.grid().rowid(0), first);
    EXPECT_EQ(w.grid().rowid(1), third);
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 1) << "the entry that followed becomes current";
    data::Table itens(r.app->db, "itensProdutos");
    EXPECT_EQ(data::countOf(itens, Filter().eq("obs", QString::number(second))), 0);
    EXPECT_EQ(data::countOf(itens, Filter().eq("obs", QString::number(first))), 1);
    EXPECT_EQ(data::countOf(itens, Filter().eq("obs", QString::number(third))), 1);
    EXPECT_EQ(r.stock("AGUA MINERAL 500ML"), 48) << "the goods the entry brought go with it";
    EXPECT_TRUE(r.dialogs.messages().isEmpty());

    // The beer the first entry brought was sold since.
    {
        data::Table p(r.app->db, "Produtos");
        data::editAnyRow(p, data::readOne(p, Filter().eq("Nome", "CERVEJA LONG NECK"), [](const data::Table& t) { return t.rowid(); }).value(),
                         [](data::Table& t) { t.setInteger("Quantidade", 0); });
    }
    w.DBGrid1->selectRow(0);
    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    ASSERT_EQ(r.dialogs.messages().size(), 1);
    EXPECT_TRUE(r.dialogs.messages()[0].contains("CERVEJA LONG NECK")) << r.dialogs.messages()[0].toStdString();
    EXPECT_EQ(w.grid().rowCount(), 2);
    EXPECT_EQ(data::countOf(itens, Filter().eq("obs", QString::number(first))), 1);
}

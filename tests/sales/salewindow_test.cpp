#include "app/TFrm_Principal.h"
#include "access/TfRM_SENHA.h"
#include "sales/TFrm_adcionar_produto.h"
#include "sales/TFrm_cons_produtos.h"
#include "sales/TFrm_venda.h"
#include "appfixture.h"
#include "cupsserver.h"
#include "shell/ui/radiogroup.h"
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <optional>
#include <gtest/gtest.h>

using data::Filter;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kShift = "caixa050303080000";

// Sells through one desk's windows: its lookup, quantity and sale windows.
struct Hands {
    app::App& desk;
    sales::TFrm_venda& sale() { return desk.window<sales::TFrm_venda>(); }
    // F2 in the sale, the letters and Enter in the lookup, the quantity typed and Enter.
    void add(const char* letters, const QString& quantity) {
        QTest::keyClick(sale().DBGrid2, Qt::Key_F2);
        sales::TFrm_cons_produtos& lookup = desk.window<sales::TFrm_cons_produtos>();
        ASSERT_TRUE(lookup.isVisible());
        lookup.DBGrid3->setFocus();
        QTest::keyClicks(lookup.DBGrid3, letters);
        QTest::keyClick(lookup.DBGrid3, Qt::Key_Return);
        sales::TFrm_adcionar_produto& q = desk.window<sales::TFrm_adcionar_produto>();
        ASSERT_TRUE(q.isVisible());
        q.Panel_quantidade->selectAll();
        if (!quantity.isEmpty()) QTest::keyClicks(q.Panel_quantidade, quantity);
        QTest::keyClick(q.Panel_quantidade, Qt::Key_Return);
    }
    // The sale's list as "Nome Quantidade Total", as the grid shows it.
    QStringList listed() {
        QStringList out;
        const QAbstractItemModel* m = sale().DBGrid2->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << QStringList{m->index(r, 1).data().toString(), m->index(r, 3).data().toString(),
                               m->index(r, 4).data().toString()}.join(' ');
        return out;
    }
    // F5 to the payment panel, the payment chosen, the amount typed, Enter.
    void pay(int payment, double amount) {
        if (sale().Panel_FECHAMENTO->isHidden()) QTest::keyClick(sale().DBGrid2, Qt::Key_F5);
        sale().abfImageListBox1->setCurrentRow(payment);
        sale().abfImageListBox1->setFocus();
        QTest::keyClick(sale().abfImageListBox1, Qt::Key_Return);
        sale().Currency_Edit_troco->setValue(amount);
        QTest::keyClick(sale().Currency_Edit_troco, Qt::Key_Return);
    }
};

// The demonstration house with JOAO at the desk, the shift open, tickets to "cupom.txt" without
// asking, and the sale window open.
struct Till : testsupport::AppFixture, Hands {
    explicit Till(bool registerOpen = true)
        : AppFixture(true, QDateTime(QDate(2026, 3, 5), QTime(14, 0, 0))), Hands{*AppFixture::app} {
        testsupport::loginOperator(*this, "JOAO", "1111");
        if (registerOpen) testsupport::openShift(h(), kShift);
        desk.Frm_Principal->Speed_VERCAIXA();
        desk.refreshCompany();
        testsupport::setSettings(h().tmimpressao, {{"pergunta2", "0"}, {"porta", "cupom.txt"}});
        QTest::keyClick(desk.Frm_Principal.get(), Qt::Key_F5);
    }
    // The "VENDA DIRETA" rows as "Descriminacao quantidade tipopagamento pago placa OPERADOR".
    QStringList rows() {
        data::Table c(desk.db, "CAIXA");
        c.open();
        QStringList out;
        for (c.first(); !c.eof(); c.next())
            if (c.text("Quarto") == "VENDA DIRETA")
                out << QStringList{c.text("Descriminacao"), c.text("quantidade"), c.text("tipopagamento"), c.text("pago"),
                                   c.text("placa"), c.text("OPERADOR")}.join(' ');
        return out;
    }
    qint64 stock(const QString& nome) {
        data::Table p(desk.db, "Produtos");
        p.open();
        for (p.first(); !p.eof(); p.next())
            if (p.text("Nome") == nome) return p.integer("Quantidade");
        return -1;
    }
    QString ticketFile() const { return dir.filePath("cupom.txt"); }
    QStringList ticket() {
        QFile f(ticketFile());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split("\r\n");
    }
    void addOperator(const QString& nome) {
        data::Table t(desk.db, "OPERADOR");
        t.open();
        t.insert();
        t.setText("NOME", nome);
        t.post();
    }
};

} // namespace

// F5 on the board opens the sale; products come through the lookup and the quantity window; the
// keyboard takes the payment; the ticket is printed, the rows and the stock recorded, and the
// window is left empty for the next sale.
TEST(SaleWindow, TheKeyboardBuildsPaysAndRecordsASale) {
    Till t;
    sales::TFrm_venda& w = t.sale();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label_diasemana->text(), "QUINTA");
    EXPECT_EQ(w.Label2->text(), "05/03/2026");
    EXPECT_EQ(w.Panel14->text(), "R$: 0,00");
    EXPECT_TRUE(w.Timer1->isActive());
    t.clock.set(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 58)));
    w.Timer1Timer();
    EXPECT_EQ(QStringList({w.Label_diasemana->text(), w.Label2->text(), w.Label_HORA->text()}),
              QStringList({"SABADO", "07/03/2026", "23:59:58"}));
    t.clock.set(QDateTime(QDate(2026, 3, 8), QTime(0, 0, 1)));
    w.Timer1Timer();
    EXPECT_EQ(QStringList({w.Label_diasemana->text(), w.Label2->text(), w.Label_HORA->text()}),
              QStringList({"DOMINGO", "08/03/2026", "00:00:01"}));

    t.add("cer", "2");
    EXPECT_FALSE(t.desk.window<sales::TFrm_cons_produtos>().isVisible());
    EXPECT_EQ(t.desk.window<sales::TFrm_cons_produtos>().modo(), sales::MODO_VENDA);
    EXPECT_EQ(t.desk.window<sales::TFrm_cons_produtos>().Panel_letra->text(), "") << "the letters are cleared after an addition";
    EXPECT_EQ(t.desk.window<sales::TFrm_adcionar_produto>().Panel_quantidade->text(), "1") << "one is offered next";
    t.add("cho", "");   // the 1 offered
    t.add("cer", "1");
    EXPECT_EQ(t.listed(), (QStringList{"CERVEJA LONG NECK 3 36,00", "CHOCOLATE 1 8,00"}));
    EXPECT_EQ(w.Panel14->text(), "44,00");
    EXPECT_EQ(w.Label_VALOR_EXT->text(), "QUARENTA E QUATRO REAIS");

    // Delete on the list takes one unit of the current item.
    w.DBGrid2->setFocus();
    w.DBGrid2->setCurrentIndex(w.DBGrid2->model()->index(0, 0));
    QTest::keyClick(w.DBGrid2, Qt::Key_Delete);
    EXPECT_EQ(t.listed(), (QStringList{"CERVEJA LONG NECK 2 24,00", "CHOCOLATE 1 8,00"}));
    EXPECT_EQ(w.Panel14->text(), "32,00");

    // F5: the payment panel with the total and the operators; the credit card, 50,00 received.
    t.addOperator("MARIA");
    QTest::keyClick(w.DBGrid2, Qt::Key_F5);
    ASSERT_FALSE(w.Panel_FECHAMENTO->isHidden());
    EXPECT_EQ(w.Label7->text(), "32,00");
    EXPECT_EQ(w.abfImageListBox1->currentRow(), 0);
    EXPECT_EQ(w.focusWidget(), w.abfImageListBox1);
    ASSERT_EQ(w.ListBox_responsavel->count(), 2);
    EXPECT_EQ(w.ListBox_responsavel->item(1)->text(), "MARIA");
    QTest::keyClick(w.abfImageListBox1, Qt::Key_Down);
    QTest::keyClick(w.abfImageListBox1, Qt::Key_Down);
    QTest::keyClick(w.abfImageListBox1, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.Currency_Edit_troco);
    w.Currency_Edit_troco->setValue(50);
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "18,00");
    w.ListBox_responsavel->setCurrentRow(1);
    QTest::keyClick(w.Currency_Edit_troco, Qt::Key_Return);

    EXPECT_EQ(t.rows(), (QStringList{"CERVEJA LONG NECK 2 CREDITO Sim MARIA JOAO", "CHOCOLATE 1 CREDITO Sim MARIA JOAO"}));
    EXPECT_EQ(t.stock("CERVEJA LONG NECK"), 58);
    EXPECT_EQ(t.stock("CHOCOLATE"), 39);
    const QStringList ticket = t.ticket();
    for (const QString& line : {QString("   MOTEL ESTRELA DO VALE"), QString("FUNCIONARIO: MARIA"),
                                QString("   Item.: CHOCOLATE"), QString("    TOTAL:         R$: 32,00"),
                                QString(" NOTA JA PAGA")})
        EXPECT_TRUE(ticket.contains(line)) << line.toStdString();
    EXPECT_TRUE(ticket.contains(QString::fromLatin1("PAGAMENTO NO CART\xC3O DE CREDITO")));

    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Panel_FECHAMENTO->isHidden());
    EXPECT_TRUE(w.Panel_AGUARDE->isHidden());
    EXPECT_EQ(w.Gauge2->value(), 100);
    EXPECT_EQ(t.listed(), QStringList());
    EXPECT_EQ(w.Panel14->text(), "R$: 0,00");
    EXPECT_EQ(w.Label_VALOR_EXT->text(), "");
    EXPECT_EQ(w.Currency_Edit_troco->value(), 0);
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "R$: 0,00");
    EXPECT_TRUE(t.dialogs.asked.empty());

    // "EXCLUIR TUDO" empties the sale and its total.
    t.add("ham", "2");
    QTest::mouseClick(w.dxButton_ESTOQUE20, Qt::LeftButton);
    EXPECT_EQ(t.listed(), QStringList());
    EXPECT_EQ(w.Panel14->text(), "0,00");
    EXPECT_EQ(w.Label_VALOR_EXT->text(), "");

    // Esc leaves the panel first, then the window; showing the window again starts an empty sale.
    t.add("agua", "1");
    QTest::keyClick(w.DBGrid2, Qt::Key_F5);
    QTest::keyClick(w.abfImageListBox1, Qt::Key_Escape);
    EXPECT_TRUE(w.Panel_FECHAMENTO->isHidden());
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.DBGrid2, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    QTest::keyClick(t.desk.Frm_Principal.get(), Qt::Key_F5);
    EXPECT_EQ(t.listed(), QStringList());
    EXPECT_EQ(t.rows().size(), 2);
}

// The amount, the print setting "pergunta2" and the buyer, over the payments.
TEST(SaleWindow, TheAmountThePrintQuestionAndTheBuyer) {
    struct Case {
        const char* name;
        int payment;
        double amount;
        QString pergunta2;
        bool yes;                // the answer to "Deseja Imprimir? "
        bool diversos;           // "PEDRO" typed as the customer
        QStringList messages;
        QStringList rows;        // empty: nothing recorded
        bool printed;
    };
    const Case cases[] = {
        {"cash without an amount", 0, 0, "0", false, false, {"Digite o valor"}, {}, false},
        {"unpaid needs no amount, asked and refused", 4, 0, "1", false, false, {},
         {"CHOCOLATE 1 NAO PAGO Nao  JOAO"}, false},
        {"cheque below the total, asked and printed", 3, 5, "1", true, true, {},
         {"CHOCOLATE 1 CHEQUE Sim PEDRO JOAO"}, true},
        {"debit with a setting that prints nothing", 1, 8, "2", false, false, {}, {"CHOCOLATE 1 DEBITO Sim  JOAO"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Till t;
        sales::TFrm_venda& w = t.sale();
        testsupport::setSettings(t.h().tmimpressao, {{"pergunta2", c.pergunta2}});
        t.add("cho", "1");
        QTest::keyClick(w.DBGrid2, Qt::Key_F5);
        if (c.diversos) {
            QTest::mouseClick(w.RadioGroup1->button(1), Qt::LeftButton);
            EXPECT_TRUE(w.ListBox_responsavel->isHidden());
            EXPECT_FALSE(w.Edit_cliente->isHidden());
            EXPECT_EQ(w.Label4->text(), "DIVERSOS");
            QTest::keyClicks(w.Edit_cliente, "PEDRO");
        }
        t.dialogs.yesNo = {c.yes};
        t.pay(c.payment, c.amount);
        EXPECT_EQ(t.dialogs.messages(), c.messages);
        EXPECT_EQ(t.rows(), c.rows);
        EXPECT_EQ(w.Panel_FECHAMENTO->isHidden(), !c.rows.isEmpty()) << "the panel goes once the sale is recorded";
        QStringList questions;
        for (const auto& a : t.dialogs.asked)
            if (a.kind == "question") questions << a.title + "|" + a.text;
        EXPECT_EQ(questions, c.pergunta2 == "1" ? QStringList{QString::fromUtf8("Proteção|Deseja Imprimir? ")} : QStringList{});
        EXPECT_EQ(QFile::exists(t.ticketFile()), c.printed);
        if (c.printed) EXPECT_TRUE(t.ticket().contains("CLIENTE: PEDRO"));
    }
}

// Receiving 10,00 for a total of 7,50 shows 2,50; 5,00 is accepted too and shows -2,50.
TEST(SaleWindow, TheChangeFollowsTheAmount) {
    Till t;
    {
        data::Table p(t.desk.db, "Produtos");
        p.open();
        p.insert();
        p.setText("Nome", "PIRULITO");
        p.setText("codigo", "030");
        p.setNumber("Valor", 2.5);
        p.setInteger("Quantidade", 10);
        p.post();
    }
    sales::TFrm_venda& w = t.sale();
    t.add("agua", "1");
    t.add("pir", "1");
    QTest::keyClick(w.DBGrid2, Qt::Key_F5);
    EXPECT_EQ(w.Label7->text(), "7,50");
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "R$: 0,00") << "no change before an amount is typed";
    const struct {
        double received;
        const char* change;
    } cases[] = {{10, "2,50"}, {5, "-2,50"}, {7.5, "0,00"}, {0, "-7,50"}};
    for (const auto& c : cases) {
        w.Currency_Edit_troco->setValue(c.received);
        EXPECT_EQ(w.CurrencyEdit_Troco->text(), c.change) << c.received;
    }
    t.pay(0, 5);
    EXPECT_EQ(t.rows().size(), 2) << "an amount below the total is accepted";
}

// A ticket that cannot be printed, or an engine that fails while the sale is recorded: the
// operator is told, nothing is recorded and the sale stays as it was; once mended, the same
// confirmation records the sale once.
TEST(SaleWindow, AFailureRecordsNothingAndTheSaleStays) {
    struct Case {
        const char* name;
        QString porta;
        const char* trigger;    // empty: none
        QString message;
    };
    const Case cases[] = {
        {"no port", "", "", QString::fromUtf8("A VENDA NÃO FOI IMPRESSA: ")},
        {"a full disk", "cupom.txt", "BEFORE INSERT ON CAIXA WHEN NEW.Descriminacao = 'CHOCOLATE'",
         QString::fromUtf8("A VENDA NÃO FOI GRAVADA: ")},
        {"the stock", "cupom.txt", "BEFORE UPDATE ON Produtos", QString::fromUtf8("A VENDA NÃO FOI GRAVADA: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Till t;
        sales::TFrm_venda& w = t.sale();
        testsupport::setSettings(t.h().tmimpressao, {{"porta", c.porta}});
        std::optional<testsupport::FailingWrites> broken;
        if (*c.trigger) broken.emplace(t.desk.db, c.trigger);
        t.add("cer", "2");
        t.add("cho", "1");
        t.pay(0, 50);
        const QStringList shown = t.dialogs.messages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(c.message)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith("Nada foi gravado: a venda continua aberta.")) << shown[0].toStdString();
        EXPECT_EQ(t.rows(), QStringList());
        EXPECT_EQ(t.stock("CERVEJA LONG NECK"), 60);
        EXPECT_EQ(t.listed(), (QStringList{"CERVEJA LONG NECK 2 24,00", "CHOCOLATE 1 8,00"}));
        EXPECT_FALSE(w.Panel_FECHAMENTO->isHidden());
        EXPECT_TRUE(w.Panel_AGUARDE->isHidden());
        data::Table erros(t.desk.db, "erros");
        EXPECT_EQ(erros.select(Filter()), 1) << "the error is in the event log";

        broken.reset();
        testsupport::setSettings(t.h().tmimpressao, {{"porta", "cupom.txt"}});
        QTest::keyClick(w.Currency_Edit_troco, Qt::Key_Return);
        EXPECT_EQ(t.rows(), (QStringList{"CERVEJA LONG NECK 2 DINHEIRO Sim  JOAO", "CHOCOLATE 1 DINHEIRO Sim  JOAO"}));
        EXPECT_EQ(t.stock("CERVEJA LONG NECK"), 58);
    }
}

// The port a CUPS queue that is not there (nor any CUPS server): the ticket goes first, so the
// sale is not recorded, and the message names the queue.
TEST(SaleWindow, AQueueThatIsNotThereRecordsNothing) {
    testsupport::pointCupsNowhere();
    Till t;
    sales::TFrm_venda& w = t.sale();
    testsupport::setSettings(t.h().tmimpressao, {{"porta", "cups:Balcao"}});
    t.add("cho", "1");
    t.pay(0, 10);
    const QStringList shown = t.dialogs.messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8("A VENDA NÃO FOI IMPRESSA: "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("\"Balcao\"")) << shown[0].toStdString();
    EXPECT_EQ(t.rows(), QStringList());
    EXPECT_FALSE(w.Panel_FECHAMENTO->isHidden());
}

// The register closed on another desk while the sale is open; finishing it is refused before any
// ticket is printed, and nothing is written.
TEST(SaleWindow, ARegisterClosedRefusesTheSaleBeforeTheTicket) {
    Till t;
    sales::TFrm_venda& w = t.sale();
    ASSERT_TRUE(w.isVisible());
    testsupport::setSettings(t.h().tbcaixaAbertura, {{"estatus", "Fechado"}});
    t.add("cho", "1");
    t.pay(0, 10);
    EXPECT_EQ(t.dialogs.messages(), QStringList{"CAIXA FECHADO ABRA O CAIXA"});
    EXPECT_EQ(t.rows(), QStringList());
    EXPECT_FALSE(QFile::exists(t.ticketFile()));
    EXPECT_EQ(t.listed(), QStringList{"CHOCOLATE 1 8,00"});
}

// Two desks on one file, each with its own sale window: showing the window on one desk leaves the
// other's sale alone, and each recorded sale holds only its own items. (The sale being built
// lives in each desk's memory, so two program copies on one file are two connections here.)
TEST(SaleWindow, EachDeskSellsOnlyItsOwnItems) {
    Till a;
    testsupport::FakeClock clock(QDateTime(QDate(2026, 3, 5), QTime(14, 0, 30)));
    testsupport::ScriptedDialogs dialogs;
    app::App::Options o;
    o.clock = &clock;
    o.dialogs = &dialogs;
    o.programDir = a.dir.path();
    o.desktopDir = a.dir.filePath("Desktop");
    auto other = std::make_unique<app::App>(o);
    other->connectAndCreate(a.path);
    other->session.logIn(0, "MARIA");
    other->refreshRegister();
    Hands b{*other};

    a.add("cer", "2");
    b.sale().abrir();
    b.add("cho", "1");
    b.add("cer", "1");
    EXPECT_EQ(a.listed(), QStringList{"CERVEJA LONG NECK 2 24,00"}) << "the other desk's window discarded nothing";
    EXPECT_EQ(b.listed(), (QStringList{"CHOCOLATE 1 8,00", "CERVEJA LONG NECK 1 12,00"}));

    a.pay(0, 30);
    EXPECT_EQ(b.listed(), (QStringList{"CHOCOLATE 1 8,00", "CERVEJA LONG NECK 1 12,00"}));
    b.pay(4, 0);
    EXPECT_EQ(a.rows(), (QStringList{"CERVEJA LONG NECK 2 DINHEIRO Sim  JOAO", "CHOCOLATE 1 NAO PAGO Nao  MARIA",
                                     "CERVEJA LONG NECK 1 NAO PAGO Nao  MARIA"}));
    EXPECT_EQ(a.stock("CERVEJA LONG NECK"), 57);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    other.reset();
}

// The owner's query windows, reached as an operator reaches them: the cash query from
// "Movimentação", the shift summary from "Resumo", the closings and the products sold from the
// settings menu; their queries, deletions and printouts.
#include "cash/TForm_resumo.h"
#include "cash/TFrm_caixa.h"
#include "cash/TFrm_fechamentos.h"
#include "cash/TFrm_frequencia.h"
#include "cash/cashclosing.h"
#include "cash/ui/querychart.h"
#include "print/ui/TFrmRelMaster.h"
#include "app/TFrm_Principal.h"
#include "appfixture.h"
#include "print/ticket.h"
#include "shell/ui/widgets.h"
#include "settings/Tfrm_configuracoes.h"
#include "shell/ui/radiogroup.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kShift = "caixa050303080000";

// The program on 05/03/2026 with an operator holding the rights `rights`, the register open on
// kShift and the receipt printer port a file beside the database.
struct Owner : testsupport::AppFixture {
    explicit Owner(const QString& rights) {
        testsupport::loginOperator(*this, "ANA", rights);
        testsupport::openShift(h(), kShift);
        app->Frm_Principal->Speed_VERCAIXA();
        testsupport::setSettings(h().tmimpressao, {{"porta", "cupom.txt"}});
    }
    // A product row of the shift.
    static testsupport::FieldTexts saleRow(const QString& date, const QString& what, const QString& total,
                                           const QString& pago = "Sim", const QString& tipopagamento = "DINHEIRO") {
        return {{"DATA", date},   {"documento", kShift}, {"Descriminacao", what},   {"quantidade", "1"},
                {"valor", total}, {"Total", total},      {"pago", pago},           {"tipoentrada", "CONSUMO"},
                {"tipopagamento", tipopagamento},        {"HORA", "10:00:00"}};
    }
    void sale(const QString& date, const QString& what, const QString& total, const QString& pago = "Sim",
              const QString& tipopagamento = "DINHEIRO") {
        testsupport::addRows(app->db, "CAIXA", {saleRow(date, what, total, pago, tipopagamento)});
    }
    QByteArray printed() {
        QFile f(dir.filePath("cupom.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void menu(QPushButton* settings::Tfrm_configuracoes::*button) {
        auto& m = app->window<settings::Tfrm_configuracoes>();
        m.abrir();
        click(m.*button);
    }
};

// The texts of the preview's list rows under one column, page after page.
QStringList reportColumn(const print::ReportLayout& r, const QString& caption) {
    QStringList out;
    for (const auto& p : r.pages)
        for (const auto& t : p.texts)
            if (t.band == "linha" && t.name == caption) out << t.text;
    return out;
}

QStringList column(const shell::GridModel& g, int c) {
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r) out << g.text(r, c);
    return out;
}

} // namespace

// "Movimentação" opens the query with position 2: both dates today, the defaults of each filter
// and the grid covered; "Consultar" lists the rows with their total, page by page on a large book.
TEST(CashQueryWindow, QueryListsPageByPageWithTheTotal) {
    Owner o("01");
    std::vector<testsupport::FieldTexts> items;
    for (int i = 0; i < 250; ++i) items.push_back(Owner::saleRow("05/03/2026", QString("ITEM %1").arg(i), "2"));
    testsupport::addRows(o.app->db, "CAIXA", items);
    o.sale("05/03/2025", "ANO PASSADO", "100");
    o.sale("05/03/2026", "NAO PAGO", "7", "Nao", "NAO PAGO");
    o.click(o.app->Frm_Principal->Panel5);
    auto& w = o.app->window<cash::TFrm_caixa>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.Data1->date(), QDate(2026, 3, 5));
    EXPECT_EQ(w.Data2->date(), QDate(2026, 3, 5));
    EXPECT_EQ(w.ComboBox_paga->currentText(), "Sim");
    EXPECT_EQ(w.RadioGroup_pernite->itemIndex(), 2);
    EXPECT_EQ(w.RadioGroup1->itemIndex(), 0);
    EXPECT_EQ(w.RadioGroup2->itemIndex(), 4);
    EXPECT_TRUE(w.Panel3->isVisible());
    EXPECT_GT(w.DBLookupComboBox2->findText("ANA"), -1) << "every operator listed";

    o.click(w.dxButton4);
    EXPECT_FALSE(w.Panel3->isVisible());
    EXPECT_EQ(w.grid().rowCount(), cash::TFrm_caixa::kPage) << "the first page only";
    EXPECT_TRUE(w.grid().canFetchMore({}));
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "R$: 500,00") << "every row counted, not only the page shown";
    while (w.grid().canFetchMore({})) w.grid().fetchMore({});
    EXPECT_EQ(w.grid().rowCount(), 250);

    // "Exportar" writes every row selected, not only the pages shown, without the hidden kind.
    const QString csvPath = o.dir.filePath("caixa.csv");
    o.dialogs.answers.push_back(csvPath);
    o.click(w.Button_exportar);
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> csvLines = csv.readAll().split('\n');
    ASSERT_EQ(csvLines.size(), 1 + 250 + 1);   // the header, the rows, the end after the last CR LF
    EXPECT_TRUE(csvLines[0].startsWith("\xEF\xBB\xBF" "Data;Quarto;Entrada;Saida;Descrimina\xC3\xA7\xC3\xA3o;"));
    EXPECT_TRUE(csvLines[0].endsWith(";Tempo de Limpesa\r"));
    EXPECT_TRUE(csvLines[1].startsWith("05/03/2026;;;;ITEM 0;1;;2,00;2,00;")) << csvLines[1].toStdString();

    w.ComboBox_paga->setCurrentIndex(1);   // "Não"
    o.click(w.dxButton4);
    EXPECT_EQ(column(w.grid(), 4), QStringList{"NAO PAGO"});
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "R$: 7,00");
}

// "Deletar" takes the row under the cursor at once and the total follows; "Imprimi" prints the
// statement of the rows listed.
TEST(CashQueryWindow, DeleteTheRowUnderTheCursorAndPrint) {
    Owner o("01");
    o.sale("05/03/2026", "AGUA", "3");
    o.sale("05/03/2026", "CERVEJA", "8");
    o.sale("05/03/2026", "GELO", "1");
    o.click(o.app->Frm_Principal->Panel5);
    auto& w = o.app->window<cash::TFrm_caixa>();
    o.click(w.dxButton4);
    w.DBGrid1->selectRow(1);
    o.click(w.dxButton1);
    EXPECT_TRUE(o.dialogs.asked.empty()) << "no question";
    EXPECT_EQ(column(w.grid(), 4), (QStringList{"AGUA", "GELO"}));
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "R$: 4,00");
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 1) << "the row after it";

    o.click(w.dxButton5);
    const QByteArray got = o.printed();
    // The moment of the printing, from the desk's clock.
    const QByteArray moment = print::moment(o.clock.now()).toUtf8();
    EXPECT_TRUE(got.startsWith(moment + "\r\n Documento " + kShift.toUtf8() + "\r\n")) << got.toStdString();
    EXPECT_TRUE(got.contains("   Desc.: AGUA\r\n   QuanT.: 1 R$: 3,00 R$: 3,00\r\n"));
    EXPECT_FALSE(got.contains("CERVEJA"));
    EXPECT_TRUE(got.contains("Total R$: 4,00\r\n"));
}

// "Resumo" shows the open shift by payment type, and its net total is the cash closing's: what was
// paid, less the withdrawals; what is owed is shown apart.
TEST(SummaryWindow, TotalsOfTheOpenShiftAsTheClosingCountsThem) {
    Owner o("1");
    o.sale("05/03/2026", "AGUA", "50");
    o.sale("05/03/2026", "PIX", "12", "Sim", "PIX");
    o.sale("05/03/2026", "FIADO", "7", "Nao", "NAO PAGO");
    testsupport::addRows(o.app->db, "CAIXA",
                         {{{"documento", kShift}, {"Total", "30"}, {"tipoentrada", "SAIDA DE CAIXA"},
                           {"tipopagamento", "SAIDA DE CAIXA"}, {"pago", "SIM"}}});
    o.click(o.app->Frm_Principal->findChild<shell::ClickLabel*>("Panel_resumo"));
    auto& w = o.app->window<cash::TForm_resumo>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label_DINHEIRO->text(), "50,00");
    EXPECT_EQ(w.Label_PIX->text(), "12,00");
    EXPECT_EQ(w.Label_SAQUE->text(), "30,00");
    EXPECT_EQ(w.Label_NAOPAGO->text(), "7,00");
    EXPECT_EQ(w.grid().rowCount(), 4);
    EXPECT_EQ(data::Money::fromDouble(w.CurrencyEdit_Troco->value()), cash::shiftFigures(o.h(), kShift).total);
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "32,00") << "the 7,00 owed is not in the drawer";

    o.click(w.dxButton1);
    EXPECT_TRUE(o.printed().contains("        RESUMO DO CAIXA              \r\n"));
    EXPECT_TRUE(o.printed().contains("Total R$: 32,00\r\n"));
}

// "Fechamentos" is in the menu behind position 11: the closings of the range, deleted one at a time.
TEST(ClosingsWindow, FromTheMenuListDeleteAndPrint) {
    {
        Owner refused("1111111111");
        refused.menu(&settings::Tfrm_configuracoes::Button_fechamentos);
        EXPECT_EQ(refused.dialogs.messages(), QStringList{"SEM ACESSO"});
        EXPECT_FALSE(refused.app->window<cash::TFrm_fechamentos>().isVisible());
    }
    Owner o("00000000001");
    for (const char* data : {"04/03/2026-08:00:00", "05/03/2026-08:00:00", "05/03/2026-20:00:00"})
        testsupport::addRows(o.app->db, "doccaixa", {{{"data", data}, {"abertura", data}, {"operadorsaida", "ANA"}}});
    EXPECT_TRUE(o.app->window<settings::Tfrm_configuracoes>().Button_fechamentos->isEnabled());
    o.menu(&settings::Tfrm_configuracoes::Button_fechamentos);
    auto& w = o.app->window<cash::TFrm_fechamentos>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_GT(w.ComboBox1->findText("ANA"), -1);
    o.click(w.dxButton2);
    EXPECT_EQ(column(w.grid(), 0), (QStringList{"05/03/2026-08:00:00", "05/03/2026-20:00:00"}));
    w.DBGrid1->selectRow(0);
    o.click(w.dxButton_VALORES);
    EXPECT_EQ(column(w.grid(), 0), QStringList{"05/03/2026-20:00:00"});
    o.click(w.dxButton3);
    EXPECT_TRUE(o.printed().startsWith("De: 05/03/2026 a 05/03/2026\r\n"));
    EXPECT_TRUE(o.printed().contains("Inicio: 05/03/2026-20:00:00 Fim \r\n"));
}

// "Resumo de Produtos" is in the menu behind position 13: the products sold in the range and
// times typed, with the cover hidden by the first query.
TEST(FrequencyWindow, FromTheMenuQueryAndPrint) {
    Owner o("0000000000001");
    o.sale("05/03/2026", "AGUA", "3");
    o.sale("05/03/2026", "AGUA", "3");
    o.sale("05/03/2026", "GELO", "1");
    o.menu(&settings::Tfrm_configuracoes::Button_produtos);
    auto& w = o.app->window<cash::TFrm_frequencia>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.Edithora1->text(), "00:00:01");
    EXPECT_EQ(w.Edithora2->text(), "23:59:01");
    EXPECT_TRUE(w.Panel4->isVisible());
    o.click(w.dxButton4);
    EXPECT_FALSE(w.Panel4->isVisible());
    EXPECT_EQ(column(w.grid(), 0), (QStringList{"AGUA", "GELO"}));
    EXPECT_EQ(column(w.grid(), 1), (QStringList{"2", "1"}));

    w.Edithora2->setText("09:59:59");   // before every sale
    o.click(w.dxButton4);
    EXPECT_EQ(w.grid().rowCount(), 0);
    o.click(w.dxButton_VALORES);
    EXPECT_TRUE(o.printed().contains("        RESUMO DE VENDAS              \r\n"));
    EXPECT_FALSE(o.printed().contains("AGUA"));
}

// "Visualizar" lays out every row the query selected (not only the pages the grid read so far)
// under the range and filters, with the total, in the preview; the chart beside the grid shows
// the money per hour of the one day asked, then per day of a longer range.
TEST(CashQueryWindow, VisualizarListsEveryRowSelectedAndTheChartFollowsTheRange) {
    Owner o("01");
    std::vector<testsupport::FieldTexts> items;
    for (int i = 0; i < 230; ++i) {
        testsupport::FieldTexts row = Owner::saleRow("05/03/2026", QString("ITEM %1").arg(i, 3, 10, QChar('0')), "2");
        row["HORA"] = i < 200 ? "10:00:00" : "21:30:00";
        items.push_back(row);
    }
    testsupport::addRows(o.app->db, "CAIXA", items);
    o.sale("04/03/2026", "ONTEM", "5");
    o.click(o.app->Frm_Principal->Panel5);
    auto& w = o.app->window<cash::TFrm_caixa>();
    o.click(w.dxButton4);
    ASSERT_LT(w.grid().rowCount(), 230) << "the grid has read its first page only";
    const auto& bars = w.Chart_caixa->bars();
    ASSERT_EQ(bars.size(), 24u);
    EXPECT_EQ(bars[10], (cash::ChartBar{"10", 400}));
    EXPECT_EQ(bars[21], (cash::ChartBar{"21", 60}));

    o.click(w.Button_visualizar);
    auto& preview = o.app->window<print::TFrmRelMaster>();
    ASSERT_TRUE(preview.isVisible());
    const print::ReportLayout& r = preview.layout();
    EXPECT_EQ(r.title, "DEMONSTRATIVO DO CAIXA");
    const QStringList listed = reportColumn(r, QString::fromUtf8("Descriminação"));
    ASSERT_EQ(listed.size(), 230);
    EXPECT_EQ(listed.first(), "ITEM 000");
    EXPECT_EQ(listed.last(), "ITEM 229");
    EXPECT_FALSE(reportColumn(r, "tipoentrada").size()) << "the hidden kind column is not printed";
    EXPECT_EQ(r.find("Total R$:")->text, "460,00");
    EXPECT_EQ(r.find("Registros:")->text, "230");
    EXPECT_NE(r.find("De: 05/03/2026 a 05/03/2026"), nullptr);
    EXPECT_EQ(preview.pageCount(), int(r.pages.size()));
    EXPECT_GT(preview.pageCount(), 5);
    preview.close();

    w.Data1->setDate(QDate(2026, 3, 3));
    o.click(w.dxButton4);
    EXPECT_EQ(w.Chart_caixa->bars(), (std::vector<cash::ChartBar>{{"03/03", 0}, {"04/03", 5}, {"05/03", 460}}));
}

// The shift summary, the closings and the products sold preview their lists as their grids show
// them, with their totals; the products sold draws the most sold beside its grid.
TEST(QueryWindows, VisualizarPreviewsTheListShownWithItsTotals) {
    Owner o("1111111111111");
    o.sale("05/03/2026", "AGUA", "3");
    o.sale("05/03/2026", "GELO", "1");
    o.sale("05/03/2026", "AGUA", "3");
    testsupport::addRows(o.app->db, "doccaixa",
                         {{{"data", "05/03/2026-08:00:00"}, {"abertura", "05/03/2026-08:00:00"}, {"operadorsaida", "ANA"},
                           {"valorcaixa", "120"}, {"diferenca", "-1,5"}}});
    auto& preview = o.app->window<print::TFrmRelMaster>();
    struct Case {
        const char* title;
        std::function<void()> open;   // opens the window and clicks its "Visualizar"
        QString column;
        QStringList rows;
        std::pair<QString, QString> total;
    };
    const Case cases[] = {
        {"RESUMO DO CAIXA",
         [&] {
             o.click(o.app->Frm_Principal->findChild<shell::ClickLabel*>("Panel_resumo"));
             o.click(o.app->window<cash::TForm_resumo>().Button_visualizar);
         },
         "Descriminacao", {"AGUA", "GELO", "AGUA"}, {"DINHEIRO", "7,00"}},
        {"RESUMO DE FECHAMENTO",
         [&] {
             o.menu(&settings::Tfrm_configuracoes::Button_fechamentos);
             o.click(o.app->window<cash::TFrm_fechamentos>().Button_visualizar);   // before any "Consultar"
         },
         "abertura", {"05/03/2026-08:00:00"}, {"Diferenca R$:", "-1,50"}},
        {"RESUMO DE VENDAS",
         [&] {
             o.menu(&settings::Tfrm_configuracoes::Button_produtos);
             auto& w = o.app->window<cash::TFrm_frequencia>();
             o.click(w.dxButton4);
             EXPECT_EQ(w.Chart_produtos->bars(), (std::vector<cash::ChartBar>{{"AGUA", 2}, {"GELO", 1}}));
             o.click(w.Button_visualizar);
         },
         QString::fromUtf8("Descrição"), {"AGUA", "GELO"}, {"Quantidade:", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.open();
        ASSERT_TRUE(preview.isVisible());
        const print::ReportLayout& r = preview.layout();
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(reportColumn(r, c.column), c.rows);
        ASSERT_NE(r.find(c.total.first), nullptr);
        EXPECT_EQ(r.find(c.total.first)->text, c.total.second);
        EXPECT_EQ(r.pageOf(c.total.first), int(r.pages.size()) - 1);
        preview.close();
    }
}

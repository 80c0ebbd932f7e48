// The page reports: what each band holds and in which order, how the bands flow onto further
// pages, the PDF they draw, and the preview window.
#include "app/TFrm_Principal.h"
#include "billing/TFrm_feriados.h"
#include "data/dberror.h"
#include "print/report.h"
#include "print/ui/TFrmRelMaster.h"
#include "print/ui/reportprinting.h"
#include "appfixture.h"
#include "reportpages.h"
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using print::ReportLayout;
using print::ReportText;

namespace {

// Fills every field with distinct text so each label can be matched by its value. Item i gets a
// two-digit number, so i = 3 gives "PRODUTO 03", quantity "3" and total "3,00".
print::BillReport sampleBill(int items) {
    print::BillReport b;
    b.operador = " OPERADOR: ANA";
    b.tempoQuarto = "Tempo no Quarto : 02:15:00";
    b.data = "05/03/2026 - 12:15:00";
    b.quarto = "SUITE 07";
    b.entrada = "Entrada: 10:00:00";
    b.saida = "Saida: 05/03/2026 - 12:15:00";
    b.quartoValor = "45,00";
    b.consumo = "18,50";
    b.total = "63,50";
    for (int i = 1; i <= items; ++i)
        b.items.push_back({QString("PRODUTO %1").arg(i, 2, 10, QChar('0')), QString::number(i), QString("%1,00").arg(i)});
    return b;
}

// Rooms and products are numbered the same way. Product i costs three times i, so the second
// product's total is "R$ 6,00", as checked below.
print::ClosingReport sampleClosing(int rooms, int products) {
    print::ClosingReport c;
    c.operador = "ANA";
    c.codigo = "0503261000";
    c.abertura = "05/03/2026 10:00:00";
    c.fechamento = "05/03/2026-22:00:00";
    c.caixaInicio = "R$ 100,00";
    c.outrasEntradas = "R$ 20,00";
    c.outrasSaidas = "R$ 5,00";
    c.produtos = "R$ 48,50";
    c.quartos = "R$ 1.245,00";
    c.movimento = "R$ 1.408,50";
    c.valorCaixa = "R$ 1.400,00";
    c.diferenca = "R$ -8,50";
    c.descontos = "R$ 3,00";
    c.counted = "R$ 1.400,00";
    for (int i = 1; i <= rooms; ++i) c.rooms.push_back({QString("QUARTO %1").arg(i, 2, 10, QChar('0')), QString::number(i)});
    for (int i = 1; i <= products; ++i)
        c.products.push_back({QString("ITEM %1").arg(i, 2, 10, QChar('0')), QString::number(i), QString("R$ %1,00").arg(i * 3)});
    return c;
}

// r.find looks a text up by its label name or by its printed text. Throwing turns a missing text
// into a failure that names it, instead of a null dereference.
const ReportText& at(const ReportLayout& r, const QString& nameOrText) {
    const ReportText* t = r.find(nameOrText);
    if (!t) throw std::runtime_error("not in the report: " + nameOrText.toStdString());
    return *t;
}

// Only the horizontal centre flag is checked; vertical alignment doesn't count.
bool centred(const ReportText& t) { return (t.align & Qt::AlignHCenter) != 0; }

// The texts of one band kind, in page order then top to bottom.
std::vector<const ReportText*> band(const ReportLayout& r, const QString& kind, const QString& name) {
    // The pointers point into r.pages and stay valid only while r lives.
    std::vector<const ReportText*> out;
    for (const auto& p : r.pages)
        for (const auto& t : p.texts)
            if (t.band == kind && t.name == name) out.push_back(&t);
    return out;
}

// Each pattern is the page type followed by a newline, space, slash or '>', so the page tree's
// "/Type /Pages" entry isn't counted.
int pdfPageCount(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>"));
}

} // namespace

TEST(BillReport, TitleBandThenItemsThenThanksInTheirOrderAndEmphasis) {
    const ReportLayout r = print::layoutBill(sampleBill(3));
    ASSERT_EQ(r.pages.size(), 1u);
    // The page size is in millimetres, and the margins read left 10, top 10, right 5, bottom 10.
    EXPECT_EQ(r.pageSize, QSizeF(279.4, 146.6));
    EXPECT_EQ(r.margins, QMarginsF(10, 10, 5, 10));

    struct Expected {
        QString name, text;
        bool bold;
    } title[] = {
        {"QRLabel_EMPRESA", "Comprovante de venda", true},
        {"QRLabelOPERADOR", " OPERADOR: ANA", false},
        {"QRLabel_tempo_quarto", "Tempo no Quarto : 02:15:00", true},
        {"QRLabel_data", "05/03/2026 - 12:15:00", true},
        {"QRLabel_quarto", "SUITE 07", true},
        {"QRLabel_entrada", "Entrada: 10:00:00", false},
        {"QRLabel_saida", "Saida: 05/03/2026 - 12:15:00", false},
        {"QRLabel_QAURTO", "45,00", false},
        {"QRLabel_consumo", "18,50", false},
        {"QRLabel_total", "63,50", false},
    };
    // Starting below zero lets the first label pass. Each later label must sit strictly lower, so
    // the array's order is the vertical order.
    double lastTop = -1;
    for (const auto& e : title) {
        const ReportText& t = at(r, e.name);
        EXPECT_EQ(t.text, e.text) << e.name.toStdString();
        EXPECT_EQ(t.band, "titulo") << e.name.toStdString();
        EXPECT_GT(t.rect.top(), lastTop) << e.name.toStdString();
        // Only the bold entries are checked; the others may be bold or not.
        if (e.bold) EXPECT_TRUE(t.bold) << e.name.toStdString();
        lastTop = t.rect.top();
    }
    for (const char* name : {"QRLabel_EMPRESA", "QRLabelOPERADOR", "QRLabel_tempo_quarto", "QRLabel_data", "QRLabel_quarto"})
        EXPECT_TRUE(centred(at(r, name))) << name;
    // The operator line uses a smaller type than the heading, and the room name uses a larger type
    // than the entry time.
    EXPECT_LT(at(r, "QRLabelOPERADOR").pointSize, at(r, "QRLabel_EMPRESA").pointSize);
    EXPECT_GT(at(r, "QRLabel_quarto").pointSize, at(r, "QRLabel_entrada").pointSize);

    // A narrow column in the middle of the page.
    const ReportText& heading = at(r, "QRLabel_EMPRESA");
    // The heading is narrower than half the body, and its centre lies within 0.01 of half the body
    // width.
    EXPECT_LT(heading.rect.width(), r.body().width() / 2);
    EXPECT_NEAR(heading.rect.center().x(), r.body().width() / 2, 0.01);

    // Amount lines: the caption on the left, the value on the right of the same line, in a box.
    for (const auto& [caption, name] : {std::pair<QString, QString>{"Quarto", "QRLabel_QAURTO"},
                                        {"Consumo", "QRLabel_consumo"}, {"Total :", "QRLabel_total"}}) {
        const ReportText& c = at(r, caption);
        const ReportText& v = at(r, name);
        // Equal tops put the caption and its value on one line, and one frame must enclose both.
        EXPECT_EQ(c.rect.top(), v.rect.top()) << caption.toStdString();
        EXPECT_LT(c.rect.left(), v.rect.left());
        EXPECT_TRUE(v.align & Qt::AlignRight);
        EXPECT_TRUE(std::any_of(r.pages[0].frames.begin(), r.pages[0].frames.end(),
                                [&](const auto& f) { return f.rect.contains(c.rect) && f.rect.contains(v.rect); }))
            << caption.toStdString();
    }
    for (const char* name : {"QRLabel_entrada", "QRLabel_saida"})
        EXPECT_TRUE(std::any_of(r.pages[0].frames.begin(), r.pages[0].frames.end(),
                                [&](const auto& f) { return f.rect.contains(at(r, name).rect); }))
            << name;

    // One small, centred line per item, under the totals and in the items' order.
    const auto names = band(r, "item", "Nome");
    ASSERT_EQ(names.size(), 3u);
    // lastTop holds the top of the last title label, so the first item line lies under the whole
    // title band.
    EXPECT_GT(names[0]->rect.top(), lastTop);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i]->text, QString("PRODUTO 0%1").arg(i + 1));
        if (i) EXPECT_GT(names[i]->rect.top(), names[i - 1]->rect.top());
        // Quantities and totals are paired with names by index, so all three lists are taken in
        // the same page-then-top order.
        const auto quant = band(r, "item", "Quantidade")[i];
        const auto total = band(r, "item", "Total")[i];
        EXPECT_EQ(quant->text, QString::number(i + 1));
        EXPECT_EQ(total->text, QString("%1,00").arg(i + 1));
        for (const ReportText* t : {names[i], quant, total}) {
            EXPECT_TRUE(centred(*t));
            EXPECT_EQ(t->rect.top(), names[i]->rect.top());
            EXPECT_LT(t->pointSize, at(r, "QRLabel_entrada").pointSize);
        }
    }
    const ReportText& thanks = at(r, "agradecemos a preferência");
    EXPECT_TRUE(thanks.bold);
    EXPECT_TRUE(centred(thanks));
    EXPECT_GT(thanks.rect.top(), names.back()->rect.top());
    expectTidyPages(r);

    // Left unset, the time line keeps the report's own text.
    EXPECT_EQ(at(print::layoutBill({}), "QRLabel_tempo_quarto").text, "CONSUMO A RECEBER");
}

TEST(ClosingReport, FiguresListsAndCountedCashInTheirOrder) {
    const ReportLayout r = print::layoutClosing(sampleClosing(2, 2));
    EXPECT_EQ(r.pageSize, QSizeF(279.4, 146.6));
    // Where a text prints: its page, then its top.
    const auto pos = [&](const ReportText* t) {
        for (size_t p = 0; p < r.pages.size(); ++p)
            for (const auto& x : r.pages[p].texts)
                if (&x == t) return std::pair{int(p), t->rect.top()};
        return std::pair{-1, 0.0};
    };

    const ReportText& heading = at(r, "FECHAMENTO DE CAIXA");
    EXPECT_TRUE(heading.bold);
    EXPECT_TRUE(centred(heading));
    EXPECT_TRUE(std::any_of(r.pages[0].frames.begin(), r.pages[0].frames.end(),
                            [&](const auto& f) { return f.rect.contains(heading.rect); }));
    const ReportText& op = at(r, "QRLabelOPERADOR");
    EXPECT_EQ(op.text, "ANA");
    EXPECT_TRUE(centred(op));
    EXPECT_LT(op.pointSize, heading.pointSize);
    EXPECT_GT(pos(&op), pos(&heading));

    struct Line {
        QString caption, name, value;
        bool bold;
    } lines[] = {
        {"Codigo................:", "QRLabel_codigo", "0503261000", false},
        {"Abertura..............:", "QRLabel_abertura", "05/03/2026 10:00:00", true},
        {"Fechamento.........:", "QRLabel_fechamento", "05/03/2026-22:00:00", true},
        {"Valor Inicia ..........:", "QRLabelcaixa_inicio", "R$ 100,00", false},
        {"Outras Entradas.:", "QRLabel_outras_entradas", "R$ 20,00", false},
        {"Outras Saidas.....:", "QRLabel_outras_saidas", "R$ 5,00", false},
        {"Produtos....:", "QRLabel_produtos", "R$ 48,50", false},
        {"Quartos....:", "QRLabel_qaurtos", "R$ 1.245,00", false},
        {"Valor Movimento.:", "QRLabel_movimento", "R$ 1.408,50", true},
        {"Valor Caixa  .......:", "QRLabel_valor_caixa", "R$ 1.400,00", false},
        {"Caixa Diferença..", "QRLabel_valor_diferenca", "R$ -8,50", false},
        {"Descontos Feitos", "QRLabel_descontos_feitos", "R$ 3,00", false},
    };
    // Starting at the operator line means the first caption must come after it, and each further
    // caption after the one before.
    const ReportText* last = &op;
    for (const auto& l : lines) {
        const ReportText& c = at(r, l.caption);
        const ReportText& v = at(r, l.name);
        EXPECT_EQ(c.band, "titulo") << l.name.toStdString();
        EXPECT_EQ(v.text, l.value) << l.name.toStdString();
        // Unlike in the bill, bold is checked both ways here, so the plain values must not be
        // bold.
        EXPECT_EQ(v.bold, l.bold) << l.name.toStdString();
        EXPECT_TRUE(v.align & Qt::AlignRight) << l.name.toStdString();
        EXPECT_TRUE(c.align & Qt::AlignLeft) << l.name.toStdString();
        EXPECT_EQ(c.rect.top(), v.rect.top()) << l.name.toStdString();
        // Caption and value share a line, and the value's right edge lies further right than the
        // caption's.
        EXPECT_LT(c.rect.right(), v.rect.right()) << l.name.toStdString();
        EXPECT_GT(pos(&c), pos(last)) << l.name.toStdString();
        last = &c;
    }

    // Then: the rooms' heading, the rooms, the products' heading, the products, the counted cash.
    const ReportText& roomsHeading = at(r, "LOCACOES Por QUARTO");
    EXPECT_EQ(roomsHeading.band, "titulo");
    const ReportText& productsHeading = at(r, "PRODUTOS VENDIDOS");
    // QRLabel4 is found by its name, and its text is the counted cash.
    const ReportText& counted = at(r, "QRLabel4");
    for (const ReportText* t : {&roomsHeading, &productsHeading, &counted}) {
        EXPECT_TRUE(t->bold);
        EXPECT_TRUE(centred(*t));
    }
    EXPECT_EQ(counted.text, "R$ 1.400,00");
    const auto roomNames = band(r, "quarto", "pesquisa.nome");
    const auto roomCounts = band(r, "quarto", "pesquisa.numero");
    const auto productNames = band(r, "produto", "pesquisa2.nome");
    const auto productCounts = band(r, "produto", "pesquisa2.numero");
    const auto productTotals = band(r, "produto", "pesquisa2.total");
    ASSERT_EQ(roomNames.size(), 2u);
    ASSERT_EQ(roomCounts.size(), 2u);
    ASSERT_EQ(productNames.size(), 2u);
    ASSERT_EQ(productTotals.size(), 2u);
    // Each entry must come strictly after the one before in page-then-top order. This places both
    // lists between their headings and puts the counted cash after all of them.
    const std::vector<const ReportText*> order = {last,         &roomsHeading,   roomNames[0],    roomNames[1],
                                                  &productsHeading, productNames[0], productNames[1], &counted};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_GT(pos(order[i]), pos(order[i - 1])) << order[i]->text.toStdString();

    EXPECT_EQ(roomNames[1]->text, "QUARTO 02");
    EXPECT_EQ(roomCounts[1]->text, "2");
    EXPECT_EQ(roomCounts[1]->rect.top(), roomNames[1]->rect.top());
    EXPECT_GT(roomCounts[1]->rect.left(), roomNames[1]->rect.left());
    EXPECT_EQ(productNames[1]->text, "ITEM 02");
    EXPECT_EQ(productCounts[1]->text, "2");
    EXPECT_EQ(productTotals[1]->text, "R$ 6,00");
    EXPECT_TRUE(productTotals[1]->bold);
    // The quantity and the amount go on the line under the name, each after its caption.
    const ReportText& quant = at(r, "Quant.:");
    const ReportText& valor = at(r, "Valor.:");
    EXPECT_GT(pos(&quant), pos(productNames[0]));
    EXPECT_LT(pos(&quant), pos(productNames[1]));
    EXPECT_EQ(valor.rect.top(), quant.rect.top());
    EXPECT_EQ(productCounts[0]->rect.top(), quant.rect.top());
    EXPECT_EQ(productTotals[0]->rect.top(), quant.rect.top());
    EXPECT_LT(quant.rect.left(), productCounts[0]->rect.left());
    EXPECT_LT(productCounts[0]->rect.left(), valor.rect.left());
    EXPECT_LT(valor.rect.left(), productTotals[0]->rect.left());

    // The counted cash may fall on any page, so its caixa frame is searched on that page.
    const auto& lastPage = r.pages[pos(&counted).first];
    EXPECT_TRUE(std::any_of(lastPage.frames.begin(), lastPage.frames.end(),
                            [&](const auto& f) { return f.band == "caixa" && f.rect.contains(counted.rect); }));
    expectTidyPages(r);
}

TEST(ClosingReport, AShiftWithNoStaysAndNoProductsStillPrintsHeadingsAndTheBox) {
    const ReportLayout r = print::layoutClosing(sampleClosing(0, 0));
    ASSERT_EQ(r.pages.size(), 1u);
    for (const char* text : {"FECHAMENTO DE CAIXA", "LOCACOES Por QUARTO", "PRODUTOS VENDIDOS", "QRLabel4"})
        EXPECT_NE(r.find(text), nullptr) << text;
    // Empty lists leave no detail lines, yet the headings and the counted cash still print in
    // order, with exactly one caixa frame.
    EXPECT_TRUE(band(r, "quarto", "pesquisa.nome").empty());
    EXPECT_TRUE(band(r, "produto", "pesquisa2.nome").empty());
    EXPECT_GT(at(r, "PRODUTOS VENDIDOS").rect.top(), at(r, "LOCACOES Por QUARTO").rect.top());
    EXPECT_GT(at(r, "QRLabel4").rect.top(), at(r, "PRODUTOS VENDIDOS").rect.top());
    EXPECT_EQ(std::count_if(r.pages[0].frames.begin(), r.pages[0].frames.end(),
                            [](const auto& f) { return f.band == "caixa"; }),
              1);
    expectTidyPages(r);
}

// A short shift (one room, one product) prints on one page, the counted cash included.
TEST(ClosingReport, AShortShiftFitsOnePage) {
    const ReportLayout r = print::layoutClosing(sampleClosing(1, 1));
    EXPECT_EQ(r.pages.size(), 1u);
    // pageOf counts from zero, so 0 is the first page.
    EXPECT_EQ(r.pageOf("QRLabel4"), 0);
    expectTidyPages(r);
}

TEST(ReportFlow, DetailBandsFlowOntoFurtherPagesAndTheTitleStaysOnTheFirst) {
    struct Case {
        const char* what;
        ReportLayout r;
        std::vector<std::pair<QString, QString>> details;   // band, label name, in print order
        int count;
        QString last;                                      // the band printed once at the end
    };
    // 40 bill items and 30 + 25 = 55 closing lines are enough for at least three pages each.
    const Case cases[] = {
        {"bill", print::layoutBill(sampleBill(40)), {{"item", "Nome"}}, 40, "agradecemos a preferência"},
        {"closing", print::layoutClosing(sampleClosing(30, 25)),
         {{"quarto", "pesquisa.nome"}, {"produto", "pesquisa2.nome"}}, 55, "QRLabel4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReportLayout& r = c.r;
        ASSERT_GE(r.pages.size(), 3u);
        for (size_t p = 0; p < r.pages.size(); ++p) {
            const bool hasTitle = std::any_of(r.pages[p].texts.begin(), r.pages[p].texts.end(),
                                              [](const auto& t) { return t.band == "titulo"; });
            // The title band is on the first page and on no other, and no page is left empty.
            EXPECT_EQ(hasTitle, p == 0) << "page " << p;
            EXPECT_FALSE(r.pages[p].texts.empty()) << "page " << p;
        }
        // Every detail line once, in order: page by page, top to bottom.
        std::vector<std::pair<int, double>> where;
        // Rooms are collected before products, so one sorted list of (page, top) pairs also proves
        // that every room prints before any product.
        for (const auto& [kind, name] : c.details)
            for (size_t p = 0; p < r.pages.size(); ++p)
                for (const auto& t : r.pages[p].texts)
                    if (t.band == kind && t.name == name) where.push_back({int(p), t.rect.top()});
        ASSERT_EQ(int(where.size()), c.count);
        EXPECT_TRUE(std::is_sorted(where.begin(), where.end()));
        EXPECT_EQ(r.pageOf(c.last), int(r.pages.size()) - 1);
        // A full page has no room left for one more detail line.
        const double lowest = std::max_element(r.pages[1].texts.begin(), r.pages[1].texts.end(), [](auto& a, auto& b) {
                                  return a.rect.bottom() < b.rect.bottom();
                              })->rect.bottom();
        EXPECT_GT(lowest, r.body().height() - 11);
        expectTidyPages(r);
    }
}

TEST(ReportPdf, ABillDrawsOnePdfPagePerLaidOutPageAtTheReportsSize) {
    QTemporaryDir dir;
    // 40 items spread over several pages, as the flow test shows, while 2 items cover the small
    // case.
    for (int items : {2, 40}) {
        const ReportLayout r = print::layoutBill(sampleBill(items));
        const QString path = dir.filePath(QString("nota%1.pdf").arg(items));
        print::saveReportPdf(r, path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF")) << items;
        EXPECT_GT(pdf.size(), 1000) << items;
        EXPECT_EQ(pdfPageCount(pdf), int(r.pages.size())) << items;
        // 279.4 mm x 146.6 mm is 792 x 415.6 points.
        const auto box = QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])").match(QString::fromLatin1(pdf));
        ASSERT_TRUE(box.hasMatch()) << items;
        EXPECT_NEAR(box.captured(1).toDouble(), 792, 1);
        EXPECT_NEAR(box.captured(2).toDouble(), 415.6, 1);
    }
    // A folder that doesn't exist makes saving raise data::DbError.
    EXPECT_THROW(print::saveReportPdf(print::layoutBill(sampleBill(1)), dir.filePath("no/such/folder/x.pdf")),
                 data::DbError);
}

namespace {

struct Preview : ::testing::Test {
    testsupport::AppFixture f;
    // The preview window is taken from the application once, when the fixture is built, and every
    // test works on that same window.
    print::TFrmRelMaster& w = f.app->window<print::TFrmRelMaster>();
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void TearDown() override {
        w.close();
        // Putting back a paper printer that returns an empty name keeps a stub set by one test
        // from reaching the next.
        print::setPaperPrinter([](const print::ReportLayout&) { return QString(); });
    }
};

} // namespace

// With a printer the report goes to paper and no preview opens; a printer that fails is an error.
TEST_F(Preview, WithAPrinterTheReportGoesToPaperOnly) {
    QStringList printed;
    // The stub records each report's title and returns the printer's name, which then appears in
    // the main window's status line.
    print::setPaperPrinter([&](const print::ReportLayout& r) {
        printed << r.title;
        return QString("Balcao");
    });
    EXPECT_EQ(print::printReport(*f.app, print::layoutBill(sampleBill(2))), print::ReportPrinted::OnPaper);
    EXPECT_EQ(printed, QStringList{"Comprovante de venda"});
    EXPECT_EQ(f.app->Frm_Principal->Label_status->text(), "RELATÓRIO ENVIADO PARA A IMPRESSORA Balcao")
        << "the desk says where the report went";
    EXPECT_FALSE(w.isVisible());
    // A throwing printer makes printReport raise as well, and the preview doesn't open in its
    // place.
    print::setPaperPrinter([](const print::ReportLayout&) -> QString { throw data::DbError("Falha ao imprimir na impressora X"); });
    EXPECT_THROW(print::printReport(*f.app, print::layoutBill(sampleBill(2))), data::DbError);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Preview, WithNoPrinterPrintingOpensThePreviewAtHalfSize) {
    const ReportLayout r = print::layoutBill(sampleBill(40));
    // With the default printer stub in place, printing falls back to the preview.
    EXPECT_EQ(print::printReport(*f.app, r), print::ReportPrinted::Previewed);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Visualizador de Impressão");
    EXPECT_EQ(w.layout().title, "Comprovante de venda");
    EXPECT_EQ(w.pageCount(), int(r.pages.size()));
    EXPECT_EQ(w.currentPage(), 1);
    // The zoom percent and the preview's factor agree: 50 % is 0.5.
    EXPECT_EQ(w.zoomPercent(), 50);
    EXPECT_DOUBLE_EQ(w.QRPreview1->zoomFactor(), 0.5);
    EXPECT_TRUE(w.StatusBar1->text().contains(QString("Página 1 de %1").arg(r.pages.size())));
    EXPECT_TRUE(w.StatusBar1->text().contains("50%"));
}

TEST_F(Preview, ZoomPagesAndClosing) {
    const ReportLayout r = print::layoutClosing(sampleClosing(30, 25));
    ASSERT_GE(r.pages.size(), 3u);
    f.app->previewReport(r);
    EXPECT_EQ(w.SpeedButton1->toolTip(), "70% de Zoon");
    EXPECT_EQ(w.SpeedButton2->toolTip(), "20% de Zoon");
    EXPECT_EQ(w.SpeedButton3->toolTip(), "100% de Zoon");

    // Each click on SpeedButton1 adds 20: 50 + 3 × 20 = 110, which is a factor of 1.1.
    for (int i = 0; i < 3; ++i) click(w.SpeedButton1);
    EXPECT_EQ(w.zoomPercent(), 110);
    EXPECT_DOUBLE_EQ(w.QRPreview1->zoomFactor(), 1.1);
    EXPECT_TRUE(w.StatusBar1->text().contains("110%"));
    click(w.SpeedButton3);
    EXPECT_EQ(w.zoomPercent(), 100);
    // SpeedButton3 resets the zoom to 100, and SpeedButton2 takes 20 away: 100 - 20 = 80.
    click(w.SpeedButton2);
    EXPECT_EQ(w.zoomPercent(), 80);
    // Six more clicks from 80 would reach -40 at 20 a step, yet the zoom must stay above zero.
    for (int i = 0; i < 6; ++i) click(w.SpeedButton2);
    EXPECT_GT(w.zoomPercent(), 0);
    click(w.SpeedButton3);
    EXPECT_EQ(w.zoomPercent(), 100);

    // On page 1 the previous-page button stays on page 1, and the next-page button then moves one
    // page on.
    click(w.SpeedButton7);
    EXPECT_EQ(w.currentPage(), 1);
    click(w.SpeedButton5);
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_TRUE(w.StatusBar1->text().contains("Página 2 de"));
    // Clicking next two more times than there are pages still stops at the last page.
    for (size_t i = 0; i < r.pages.size() + 2; ++i) click(w.SpeedButton5);
    EXPECT_EQ(w.currentPage(), int(r.pages.size()));
    click(w.SpeedButton7);
    EXPECT_EQ(w.currentPage(), int(r.pages.size()) - 1);

    click(w.dxButton1);
    EXPECT_FALSE(w.isVisible());

    // Showing it again starts over; Esc closes it after the short pause.
    f.app->previewReport(print::layoutBill(sampleBill(1)));
    EXPECT_EQ(w.zoomPercent(), 50);
    EXPECT_EQ(w.currentPage(), 1);
    EXPECT_EQ(w.pageCount(), 1);
    // The pause goes through the fixture's clock: it is counted once and moves that clock on by
    // exactly 100 ms.
    const int pauses = f.clock.pauses;
    const QDateTime before = f.clock.now();
    QTest::keyClick(w.QRPreview1, Qt::Key_Escape);
    EXPECT_EQ(f.clock.pauses, pauses + 1);
    EXPECT_EQ(before.msecsTo(f.clock.now()), 100);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Preview, SavesThePdfWhereTheOperatorChoosesAndTellsThereIsNoPrinter) {
    const ReportLayout r = print::layoutBill(sampleBill(40));
    f.app->previewReport(r);
    const QString base = f.dir.filePath("fechamento");
    // The queued answer is the name without an extension, and the saved file gets ".pdf" added.
    f.dialogs.answers.push_back(base);
    click(w.SalvarPDF);
    ASSERT_FALSE(f.dialogs.asked.empty());
    EXPECT_EQ(f.dialogs.asked.back().kind, "saveFile");
    QFile pdf(base + ".pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(pdf.readAll()), int(r.pages.size()));
    EXPECT_TRUE(w.StatusBar1->text().endsWith("RELATÓRIO SALVO EM " + base + ".pdf")) << "where it went";

    // Cancelled: nothing written, nothing said.
    const size_t asked = f.dialogs.asked.size();
    click(w.SalvarPDF);
    EXPECT_EQ(f.dialogs.asked.size(), asked + 1);
    EXPECT_TRUE(f.dialogs.messages().isEmpty());

    // Imprimir2 with no printer raises one message and leaves the preview open.
    click(w.Imprimir2);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].contains("Nenhuma impressora"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Preview, OverAWindowThatBlocksTheOthersThePreviewStillTakesClicks) {
    // TFrm_feriados is opened first and must be on screen before the preview appears while it is
    // up.
    f.app->window<billing::TFrm_feriados>().abrir();
    ASSERT_TRUE(f.app->window<billing::TFrm_feriados>().isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.app->window<billing::TFrm_feriados>()));
    f.app->previewReport(print::layoutBill(sampleBill(1)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A click through the window system, which holds back input to windows a modal one blocks.
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.dxButton1->mapTo(&w, w.dxButton1->rect().center()));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(f.app->window<billing::TFrm_feriados>().isVisible());
    f.app->window<billing::TFrm_feriados>().close();
}

// The list reports of the owner's queries as laid-out pages: rows spread over pages whole and in
// order, the captions on every page, the totals after the last row, the columns sized by their
// texts, the page numbers.
#include "print/report.h"
#include "reportpages.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>

using print::ListReport;
using print::ReportLayout;
using print::ReportText;

namespace {

// `rows` rows of `columns` columns; the first column names the row ("R0007"), the last is an amount.
ListReport sample(int rows, int columns) {
    ListReport r;
    r.title = "DEMONSTRATIVO DO CAIXA";
    r.heading = {"De: 01/03/2026 a 31/03/2026", "Pago: Sim", "Emitido em 05/03/2026 - 10:00:00"};
    for (int c = 0; c < columns; ++c) r.columns << (c == 0 ? QString("Linha") : c == columns - 1 ? "Total" : QString("C%1").arg(c));
    for (int i = 0; i < rows; ++i) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << (c == 0 ? QString("R%1").arg(i, 4, 10, QChar('0')) : c == columns - 1 ? QString("%1,50").arg(i) : QString("texto %1").arg(c));
        r.rows.push_back(row);
    }
    r.totals = {{"Registros:", QString::number(rows)}, {"Total R$:", "1.234,50"}};
    return r;
}

} // namespace

// However many rows, each is printed once, whole on one page (all its texts on one line), in
// order; every page starts with the captions, the title is on the first only; the totals follow
// the last row, on the last page (alone there only when they do not fit under it); a page followed
// by more rows has no room left for one more; each page says "Página n de m".
TEST(ListReport, RowsSpreadOverPagesWholeInOrderWithTheTotalsLast) {
    struct Case {
        int rows, columns;
    };
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{19, 2}, Case{20, 2}, Case{21, 2}, Case{60, 18}, Case{250, 9}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows of " << c.columns << " columns");
        const ListReport in = sample(c.rows, c.columns);
        const ReportLayout r = print::layoutList(in);
        ASSERT_FALSE(r.pages.empty());
        expectTidyPages(r);

        std::vector<std::pair<int, double>> where;   // page, top of each row's first text
        std::map<QString, std::set<std::pair<int, double>>> rowPlaces;   // row name: every (page, top) of its texts
        for (size_t p = 0; p < r.pages.size(); ++p) {
            const auto& texts = r.pages[p].texts;
            int titles = 0;
            double captionsBottom = -1, firstRow = 1e9;
            std::map<double, QString> rowOfTop;
            for (const ReportText& t : texts) {
                if (t.band == "titulo") ++titles;
                if (t.band == "colunas") captionsBottom = std::max(captionsBottom, t.rect.bottom());
                if (t.band == "linha") {
                    firstRow = std::min(firstRow, t.rect.top());
                    if (t.name == "Linha") {
                        where.push_back({int(p), t.rect.top()});
                        rowOfTop[t.rect.top()] = t.text;
                    }
                }
            }
            for (const ReportText& t : texts)
                if (t.band == "linha") rowPlaces[rowOfTop.count(t.rect.top()) ? rowOfTop[t.rect.top()] : "?"].insert({int(p), t.rect.top()});
            EXPECT_EQ(titles > 0, p == 0) << "page " << p;
            EXPECT_GT(captionsBottom, 0) << "captions on page " << p;
            if (firstRow < 1e9) EXPECT_GT(firstRow, captionsBottom) << "rows under the captions on page " << p;
            const auto foot = std::count_if(texts.begin(), texts.end(), [&](const ReportText& t) {
                return t.band == "pagina" && t.text == QString("Página %1 de %2").arg(p + 1).arg(r.pages.size());
            });
            EXPECT_EQ(foot, 1) << "page " << p;
        }
        ASSERT_EQ(int(where.size()), c.rows) << "no row lost, none doubled";
        EXPECT_TRUE(std::is_sorted(where.begin(), where.end()));
        for (int i = 0; i < c.rows; ++i) {
            const QString name = QString("R%1").arg(i, 4, 10, QChar('0'));
            ASSERT_TRUE(rowPlaces.count(name)) << name.toStdString();
            EXPECT_EQ(rowPlaces[name].size(), 1u) << "row " << name.toStdString() << " cut";
            EXPECT_EQ(rowPlaces[name].begin()->first, where[size_t(i)].first);
        }
        EXPECT_EQ(rowPlaces.count("?"), 0u) << "a text off every row's line";

        // The totals: on the last page, under the last row.
        const int last = int(r.pages.size()) - 1;
        EXPECT_EQ(r.pageOf("Total R$:"), last);
        EXPECT_EQ(r.find("Total R$:")->text, "1.234,50");
        EXPECT_EQ(r.find("Registros:")->text, QString::number(c.rows));
        if (c.rows > 0 && where.back().first == last) {
            EXPECT_GT(r.find("Total R$:")->rect.top(), where.back().second);
        } else if (c.rows > 0) {
            // The totals went on alone only because they did not fit under the last row.
            EXPECT_EQ(where.back().first, last - 1);
            double totalsHeight = 0;
            for (const auto& f : r.pages.back().frames)
                if (f.band == "totais") totalsHeight = f.rect.bottom() - r.find("Total R$:")->rect.top();
            EXPECT_GT(where.back().second + 4.4 + totalsHeight, r.body().height() - 6);
        }
        // A page followed by more rows is full: one more row would have crossed into its footer.
        const auto rowsOn = [&](int p) { return std::count_if(where.begin(), where.end(), [p](auto& w) { return w.first == p; }); };
        for (int p = 0; p < last; ++p) {
            if (rowsOn(p + 1) == 0) continue;
            double lowest = 0, height = 0;
            for (const ReportText& t : r.pages[size_t(p)].texts)
                if (t.band == "linha") {
                    lowest = std::max(lowest, t.rect.bottom());
                    height = t.rect.height();
                }
            EXPECT_GT(lowest + height, r.body().height() - 6 - 1e-6) << "page " << p << " left part empty";
        }
    }
}

// The columns share the page's width by their longest text, in their order and without
// overlapping; a column of amounts and whole numbers is right-aligned, text and dates left, and a
// column with no text at all stays left.
TEST(ListReport, ColumnsSizedByTheirTextsAndNumbersRightAligned) {
    ListReport in;
    in.title = "RESUMO DE VENDAS";
    in.columns = {"Data", "Descrição", "Quant.", "Valor", "Vazia", "Misto"};
    in.rows = {{"05/03/2026", "CERVEJA LATA 350 ML GELADA", "2", "1.500,00", "", "12"},
               {"06/03/2026", "AGUA", "12", "-8,50", "", "SUITE 7"}};
    const ReportLayout r = print::layoutList(in);
    ASSERT_EQ(r.pages.size(), 1u);
    std::map<QString, const ReportText*> caption;
    for (const ReportText& t : r.pages[0].texts)
        if (t.band == "colunas") caption[t.text] = &t;
    ASSERT_EQ(caption.size(), 6u);
    double right = 0;
    for (const QString& c : in.columns) {
        EXPECT_GE(caption[c]->rect.left(), right) << c.toStdString();
        right = caption[c]->rect.right();
    }
    EXPECT_LE(right, r.body().width());
    EXPECT_GT(right, r.body().width() - 3) << "the whole width is used";
    EXPECT_GT(caption["Descrição"]->rect.width(), 2 * caption["Valor"]->rect.width());
    EXPECT_GT(caption["Valor"]->rect.width(), caption["Quant."]->rect.width() * 1.2);

    struct Case {
        const char* column;
        bool right;
    };
    for (const Case c : {Case{"Data", false}, Case{"Descrição", false}, Case{"Quant.", true}, Case{"Valor", true},
                         Case{"Vazia", false}, Case{"Misto", false}}) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ((caption[c.column]->align & Qt::AlignRight) != 0, c.right);
        if (const ReportText* cell = r.find(c.column); cell && cell->band == "linha") {
            EXPECT_EQ((cell->align & Qt::AlignRight) != 0, c.right);
            EXPECT_GE(cell->rect.left(), caption[c.column]->rect.left() - 0.01);
            EXPECT_LE(cell->rect.right(), caption[c.column]->rect.right() + 0.01);
        }
    }
    for (const ReportText& t : r.pages[0].texts)
        EXPECT_FALSE(t.band == "linha" && t.name == "Vazia") << "an empty cell draws nothing";
}

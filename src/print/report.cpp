#include "print/report.h"
#include <QFontMetricsF>
#include <QRegularExpression>
#include <Qt>
#include <algorithm>
#include <functional>
#include <iterator>

namespace print {

namespace {

constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter;

constexpr double kSmall = 8;
constexpr double kLeastSize = 5.5;     // the smallest text a list report prints
constexpr double kMeasureSize = 100;  // texts are measured at this size
constexpr double kNormal = 10;
constexpr double kHeading = 11;
constexpr double kTitle = 14;
constexpr double kLarge = 16;

// Lays bands one under the other: a band that does not fit under the last one starts a new page.
// `foot` millimetres at the bottom of every page are left free for a page footer.
class Flow {
public:
    explicit Flow(ReportLayout& r, double foot = 0) : r_(r), height_(r.body().height() - foot) {
        r_.pages.emplace_back();
    }

    // Lays the bands that head every further page (they start at its top).
    std::function<void()> pageHead;

    // Starts a band of height h; its elements are given relative to the band's top.
    void band(const QString& name, double h) {
        if (y_ > 0 && y_ + h > height_) {
            r_.pages.emplace_back();
            y_ = 0;
            if (pageHead) pageHead();
        }
        band_ = name;
        top_ = y_;
        y_ += h;
    }

    void text(const QString& name, const QString& text, const QRectF& rect, int align, bool bold = false,
              double pointSize = kNormal) {
        r_.pages.back().texts.push_back({band_, name, text, rect.translated(0, top_), align, bold, pointSize});
    }

    void frame(const QRectF& rect) { r_.pages.back().frames.push_back({band_, rect.translated(0, top_)}); }

private:
    ReportLayout& r_;
    double height_;
    double y_ = 0;
    double top_ = 0;
    QString band_;
};

// The left edge of a column of width w centred on the printable area.
double centredColumn(const ReportLayout& r, double w) { return (r.body().width() - w) / 2; }

} // namespace

const ReportText* ReportLayout::find(const QString& nameOrText) const {
    for (const auto& p : pages)
        for (const auto& t : p.texts)
            if (t.name == nameOrText) return &t;
    for (const auto& p : pages)
        for (const auto& t : p.texts)
            if (t.name.isEmpty() && t.text == nameOrText) return &t;
    return nullptr;
}

int ReportLayout::pageOf(const QString& nameOrText) const {
    const ReportText* t = find(nameOrText);
    if (!t) return -1;
    for (int i = 0; i < int(pages.size()); ++i)
        for (const auto& x : pages[i].texts)
            if (&x == t) return i;
    return -1;
}

ReportLayout layoutBill(const BillReport& r) {
    ReportLayout out;
    out.title = "Comprovante de venda";
    const double w = 100;
    const double x = centredColumn(out, w);
    Flow f(out);

    // Title band: the heading box, the time in the room, the date, the room, the entry and exit
    // boxes and the three amounts, each in its box.
    f.band("titulo", 77);
    f.frame({x, 0, w, 14});
    f.text("QRLabel_EMPRESA", "Comprovante de venda", {x, 1, w, 7}, kCentre, true, kTitle);
    f.text("QRLabelOPERADOR", r.operador, {x, 8, w, 5}, kCentre, false, kSmall);
    f.text("QRLabel_tempo_quarto", r.tempoQuarto, {x, 16, w, 6}, kCentre, true, kNormal);
    f.text("QRLabel_data", r.data, {x, 22, w, 5}, kCentre, true, kSmall);
    f.text("QRLabel_quarto", r.quarto, {x, 27, w, 9}, kCentre, true, kLarge);
    double y = 37.5;
    const double box = 6.5, gap = 1;
    struct Line {
        const char* name;
        QString text;
    };
    for (const Line& l : {Line{"QRLabel_entrada", r.entrada}, Line{"QRLabel_saida", r.saida}}) {
        f.frame({x, y, w, box});
        f.text(l.name, l.text, {x + 2, y, w - 4, box}, kCentre);
        y += box + gap;
    }
    struct Amount {
        const char* caption;
        const char* name;
        QString value;
    };
    for (const auto& a : {Amount{"Quarto", "QRLabel_QAURTO", r.quartoValor}, Amount{"Consumo", "QRLabel_consumo", r.consumo},
                          Amount{"Total :", "QRLabel_total", r.total}}) {
        f.frame({x, y, w, box});
        f.text({}, a.caption, {x + 2, y, w / 2 - 2, box}, kLeft);
        f.text(a.name, a.value, {x + w / 2, y, w / 2 - 2, box}, kRight);
        y += box + gap;
    }

    // One band per consumption item: name, quantity and total, each centred in its column.
    const double nomeW = w * 0.5, quantW = w * 0.2, totalW = w - nomeW - quantW;
    for (const auto& item : r.items) {
        f.band("item", 5);
        f.text("Nome", item.nome, {x, 0, nomeW, 5}, kCentre, false, kSmall);
        f.text("Quantidade", item.quantidade, {x + nomeW, 0, quantW, 5}, kCentre, false, kSmall);
        f.text("Total", item.total, {x + nomeW + quantW, 0, totalW, 5}, kCentre, false, kSmall);
    }

    f.band("rodape", 11);
    f.text({}, "agradecemos a preferência", {x, 3, w, 6}, kCentre, true, kNormal);
    return out;
}

ReportLayout layoutClosing(const ClosingReport& r) {
    ReportLayout out;
    out.title = "FECHAMENTO DE CAIXA";
    const double w = 130;
    const double x = centredColumn(out, w);
    const double line = 4.6;   // 10-point lines, tight enough for a short shift to fit one page
    Flow f(out);

    // Title band: the heading box, the figures of the shift one per line, and the heading of the
    // rooms' list at its foot.
    struct Row {
        const char* caption;
        const char* name;
        QString value;
        bool bold;
    };
    const Row rows[] = {
        {"Codigo................:", "QRLabel_codigo", r.codigo, false},
        {"Abertura..............:", "QRLabel_abertura", r.abertura, true},
        {"Fechamento.........:", "QRLabel_fechamento", r.fechamento, true},
        {"Valor Inicia ..........:", "QRLabelcaixa_inicio", r.caixaInicio, false},
        {"Outras Entradas.:", "QRLabel_outras_entradas", r.outrasEntradas, false},
        {"Outras Saidas.....:", "QRLabel_outras_saidas", r.outrasSaidas, false},
        {"Produtos....:", "QRLabel_produtos", r.produtos, false},
        {"Quartos....:", "QRLabel_qaurtos", r.quartos, false},
        {"Valor Movimento.:", "QRLabel_movimento", r.movimento, true},
        {"Valor Caixa  .......:", "QRLabel_valor_caixa", r.valorCaixa, false},
        {"Caixa Diferença..", "QRLabel_valor_diferenca", r.diferenca, false},
        {"Descontos Feitos", "QRLabel_descontos_feitos", r.descontos, false},
    };
    const double rowsTop = 17;
    const double headingTop = rowsTop + std::size(rows) * line + 2;
    f.band("titulo", headingTop + 8);
    f.frame({x, 0, w, 14});
    f.text({}, "FECHAMENTO DE CAIXA", {x, 1, w, 7}, kCentre, true, kTitle);
    f.text("QRLabelOPERADOR", r.operador, {x, 8, w, 5}, kCentre, false, kSmall);
    double y = rowsTop;
    const double captionW = 55;
    for (const Row& row : rows) {
        f.text({}, row.caption, {x + 4, y, captionW, line}, kLeft);
        f.text(row.name, row.value, {x + 4 + captionW, y, w - 8 - captionW, line}, kRight, row.bold);
        y += line;
    }
    f.text({}, "LOCACOES Por QUARTO", {x, headingTop, w, 6}, kCentre, true, kHeading);

    // Stays per room.
    for (const auto& room : r.rooms) {
        f.band("quarto", line);
        f.text("pesquisa.nome", room.nome, {x + 4, 0, w - 50, line}, kLeft);
        f.text("pesquisa.numero", room.numero, {x + w - 44, 0, 40, line}, kRight);
    }

    f.band("produtos", 10);
    f.text({}, "PRODUTOS VENDIDOS", {x, 3, w, 6}, kCentre, true, kHeading);

    // Products sold: the name, then the quantity and the amount on the line under it.
    for (const auto& p : r.products) {
        f.band("produto", 2 * line + 0.8);
        f.text("pesquisa2.nome", p.nome, {x + 4, 0, w - 8, line}, kLeft);
        f.text({}, "Quant.:", {x + 10, line, 16, line}, kLeft);
        f.text("pesquisa2.numero", p.numero, {x + 26, line, 30, line}, kLeft);
        f.text({}, "Valor.:", {x + 62, line, 16, line}, kLeft);
        f.text("pesquisa2.total", p.total, {x + 78, line, w - 82, line}, kRight, true);
    }

    // The counted cash in its box.
    f.band("caixa", 17);
    f.frame({x + w / 4, 4, w / 2, 11});
    f.text("QRLabel4", r.counted, {x + w / 4, 4, w / 2, 11}, kCentre, true, 12);
    return out;
}

namespace {

// An amount or a whole number as the desk shows it ("1.500,00", "-8,50", "12").
bool isNumber(const QString& text) {
    static const QRegularExpression number(R"(^[-+]?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?$)");
    return number.match(text).hasMatch();
}

} // namespace

QFont reportFont(double pointSize, bool bold) {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

namespace {

// A text's width in millimetres at a point size, by metrics of the font at kMeasureSize: measured
// large, for the hinting of small sizes not to count, and scaled down.
double widthAt(const QFontMetricsF& m, const QString& text, double pointSize) {
    return m.horizontalAdvance(text) * pointSize / kMeasureSize / m.fontDpi() * 25.4;
}

} // namespace

double textWidth(const QString& text, double pointSize, bool bold) {
    return widthAt(QFontMetricsF(reportFont(kMeasureSize, bold)), text, pointSize);
}

ReportLayout layoutList(const ListReport& r) {
    ReportLayout out;
    out.title = r.title;
    const double w = out.body().width();
    const double line = 4.4;
    const double foot = 6;
    const double padding = 1.6;
    const int n = int(r.columns.size());

    // Each column asks for its longest text whole and for a caption of up to ten letters (a
    // longer caption is cut before a row's text is; a column with no text asks for six); the font
    // is made smaller, down to a readable least, until every column has what it asks. The width
    // left over is shared by the columns' lengths in letters.
    const auto columns = static_cast<size_t>(n);
    std::vector<int> align(columns, kLeft);
    std::vector<double> weight(columns), need(columns), widest(columns);   // widest: at 1 point
    double weights = 0;
    const QFontMetricsF plain(reportFont(kMeasureSize, false)), bold(reportFont(kMeasureSize, true));
    for (int c = 0; c < n; ++c) {
        qsizetype longest = 0;
        bool any = false, numbers = true;
        for (const QStringList& row : r.rows) {
            const QString t = row.value(c);
            if (t.isEmpty()) continue;
            longest = std::max(longest, t.size());
            widest[c] = std::max(widest[c], widthAt(plain, t, 1));
            any = true;
            numbers = numbers && isNumber(t);
        }
        const QString& caption = r.columns[c];
        widest[c] = std::max(widest[c], widthAt(bold, caption.left(any ? 10 : 6), 1));
        longest = any ? std::max(longest, std::min<qsizetype>(caption.size(), 10)) : std::min<qsizetype>(caption.size(), 6);
        weight[c] = double(std::clamp<qsizetype>(longest, 3, 40)) + 1;
        weights += weight[c];
        if (any && numbers) align[c] = kRight;
    }
    const auto needs = [&](double size) {
        double sum = 0;
        for (int c = 0; c < n; ++c) sum += need[c] = widest[c] * size + padding + 0.4;
        return sum;
    };
    double size = n > 10 ? 7 : kSmall;
    double asked = needs(size);
    for (; asked > w && size > kLeastSize; asked = needs(size)) size -= 0.5;
    std::vector<double> left(columns + 1, 0.0);
    for (int c = 0; c < n; ++c)
        left[c + 1] = left[c] + (asked <= w ? need[c] + (w - asked) * weight[c] / weights : w * need[c] / asked);
    const auto cell = [&](int c, double top) { return QRectF(left[c] + 0.8, top, left[c + 1] - left[c] - padding, line); };

    Flow f(out, foot);
    const auto captions = [&] {
        f.band("colunas", line + 2);
        f.frame({0, 0, w, line + 1});
        for (int c = 0; c < n; ++c) f.text({}, r.columns[c], cell(c, 0.5), align[c], true, size);
    };

    // The title and what was asked, then the captions; the captions again at the top of every page.
    f.band("titulo", 11 + double(r.heading.size()) * line + 2);
    f.text({}, r.title, {0, 0, w, 8}, kCentre, true, kTitle);
    for (int i = 0; i < int(r.heading.size()); ++i)
        f.text({}, r.heading[i], {0, 10 + i * line, w, line}, kCentre, false, kSmall);
    captions();
    f.pageHead = captions;

    // The rows, each named by its column; empty cells draw nothing and are left out.
    for (const QStringList& row : r.rows) {
        f.band("linha", line);
        for (int c = 0; c < n; ++c)
            if (!row.value(c).isEmpty()) f.text(r.columns[c], row.value(c), cell(c, 0), align[c], false, size);
    }

    // The totals, captions and amounts in two columns at the right.
    if (!r.totals.empty()) {
        f.band("totais", 3 + double(r.totals.size()) * (line + 0.6) + 1);
        f.frame({w - 120, 1.5, 119.8, double(r.totals.size()) * (line + 0.6) + 1});
        double y = 2;
        for (const auto& [caption, amount] : r.totals) {
            f.text({}, caption, {w - 118, y, 70, line + 0.6}, kRight, false, kNormal);
            f.text(caption, amount, {w - 46, y, 44, line + 0.6}, kRight, true, kNormal);
            y += line + 0.6;
        }
    }

    // "Página n de m" at the foot of every page.
    const double bottom = out.body().height();
    for (size_t p = 0; p < out.pages.size(); ++p)
        out.pages[p].texts.push_back({"pagina", {}, QString::fromUtf8("Página %1 de %2").arg(p + 1).arg(out.pages.size()),
                                      {0, bottom - foot + 1.5, w, foot - 2}, kRight, false, kSmall});
    return out;
}

} // namespace print

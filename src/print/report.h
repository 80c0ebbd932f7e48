#pragma once
#include <QFont>
// The page reports of the desk, the account receipt "Comprovante de venda", the cash closing
// report "FECHAMENTO DE CAIXA" and the list reports of the owner's queries: their contents as
// plain values, and their layout as data (pages of texts and frames in millimetres), so that what
// goes where can be read without a printer. The windows library draws a layout on a printer, a
// PDF file or the preview window.
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace print {

// The account receipt as the closing of an account fills it (texts already formatted).
struct BillReport {
    QString operador;                            // " OPERADOR: " and the operator (QRLabelOPERADOR)
    QString tempoQuarto = "CONSUMO A RECEBER";   // "Tempo no Quarto : " and the time spent (QRLabel_tempo_quarto)
    QString data;                                // the date, " - ", the time (QRLabel_data)
    QString quarto;                              // the room or customer text (QRLabel_quarto)
    QString entrada;                             // "Entrada: " and the entry (QRLabel_entrada)
    QString saida;                               // "Saida: ", date, " - ", time (QRLabel_saida)
    QString quartoValor, consumo, total;         // QRLabel_QAURTO, QRLabel_consumo, QRLabel_total
    struct Item {
        QString nome, quantidade, total;
    };
    std::vector<Item> items;                     // the consumption items, one detail band each
};

// The cash closing report (values filled by the cash closing, already formatted).
struct ClosingReport {
    QString operador, codigo, abertura, fechamento, caixaInicio, outrasEntradas, outrasSaidas, produtos, quartos,
        movimento, valorCaixa, diferenca, descontos;
    struct Room {
        QString nome, numero;
    };
    std::vector<Room> rooms;          // "LOCACOES Por QUARTO" ("pesquisa")
    struct Product {
        QString nome, numero, total;
    };
    std::vector<Product> products;    // "PRODUTOS VENDIDOS" ("pesquisa2")
    QString counted;                  // QRLabel4, the counted cash
};

// One text of a page: its rectangle in millimetres from the top left corner of the printable
// area (inside the margins), how it sits in it and its font.
struct ReportText {
    QString band;        // the band it belongs to (see layoutBill / layoutClosing)
    QString name;        // the label's name where the report names it ("QRLabel_total"), else empty
    QString text;
    QRectF rect;
    int align = 0;       // Qt::Alignment flags (horizontal | vertical)
    bool bold = false;
    double pointSize = 10;
};

// A frame drawn around part of a band.
struct ReportFrame {
    QString band;
    QRectF rect;
};

struct ReportPage {
    std::vector<ReportText> texts;
    std::vector<ReportFrame> frames;
};

struct ReportLayout {
    QString title;                                 // the document's name
    QSizeF pageSize{279.4, 146.6};                 // millimetres, width x length, portrait
    QMarginsF margins{10, 10, 5, 10};              // millimetres: left, top, right, bottom
    std::vector<ReportPage> pages;

    // The printable area in millimetres (the page less its margins).
    QSizeF body() const {
        return {pageSize.width() - margins.left() - margins.right(),
                pageSize.height() - margins.top() - margins.bottom()};
    }
    // The first text with this label name (or, when none has it, this exact text); null if none.
    const ReportText* find(const QString& nameOrText) const;
    // Which page holds it (0-based), -1 if none.
    int pageOf(const QString& nameOrText) const;
};

// Bands of the receipt: "titulo" (once, page 1), "item" (one per consumption item), "rodape"
// (once, "agradecemos a preferência").
ReportLayout layoutBill(const BillReport& r);
// Bands of the closing report: "titulo" (once, page 1, ending with "LOCACOES Por QUARTO"),
// "quarto" (one per room), "produtos" (once, "PRODUTOS VENDIDOS"), "produto" (one per product),
// "caixa" (once, the counted cash in a frame).
ReportLayout layoutClosing(const ClosingReport& r);

// A list as the owner's query windows show it: a title, the lines that say what was asked (the
// range, the filters, when it was printed), the grid's columns and rows as shown, and the totals.
struct ListReport {
    QString title;
    QStringList heading;
    QStringList columns;                                   // the captions
    std::vector<QStringList> rows;                         // one text per column
    std::vector<std::pair<QString, QString>> totals;       // caption, amount
};

// Bands of a list report: "titulo" (once, page 1: the title and the heading lines), "colunas" (the
// captions, at the top of every page), "linha" (one per row, whole on one page: a row that does
// not fit starts the next page), "totais" (once, after the last row) and "pagina" ("Página n de
// m" at the foot of every page). Each column is as wide as its longest text asks, in proportion;
// a column whose every text is a number or an amount is right-aligned.
ReportLayout layoutList(const ListReport& r);

// The font every report text is drawn in, and how wide a text is in it, in millimetres.
QFont reportFont(double pointSize, bool bold);
double textWidth(const QString& text, double pointSize, bool bold);

} // namespace print

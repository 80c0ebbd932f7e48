/*
 * Draws a ReportLayout, whose rectangles are in millimetres, onto any paged device, and uses that
 * one drawing for the default printer and for PDF files. paintReport sets the page size and
 * margins, converts millimetres to device pixels from the logical DPI, and draws each page's
 * frames and then its texts. printOnPaper calls a replaceable PaperPrinter held in a
 * function-local static, and falls back to the default printer when none is set. printReport opens
 * the desk's preview when no printer takes the report. Device failures are raised as data::DbError
 * and rewrapped with a message naming the printer or file.
 */
#include "print/ui/reportprinting.h"
#include "data/dberror.h"
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace print {

namespace {

// The font of a report text; a text wider than its rectangle is drawn smaller (down to 85%)
// and, when it still does not fit, cut with an ellipsis rather than over its neighbours.
QFont fontFor(const ReportText& t, double pointSize) { return reportFont(pointSize, t.bold); }

void drawText(QPainter& p, QPaintDevice& device, const ReportText& t, const QRectF& rect) {
    if (t.text.isEmpty()) return;
    QFont font = fontFor(t, t.pointSize);
    double width = QFontMetricsF(font, &device).horizontalAdvance(t.text);
    if (width > rect.width()) {
        font = fontFor(t, std::max(t.pointSize * 0.85, t.pointSize * rect.width() / width));
        width = QFontMetricsF(font, &device).horizontalAdvance(t.text);
    }
    QString text = t.text;
    if (width > rect.width()) text = QFontMetricsF(font, &device).elidedText(t.text, Qt::ElideRight, rect.width());
    p.setFont(font);
    p.drawText(rect, t.align, text);
}

} // namespace

void paintReport(QPagedPaintDevice& device, const ReportLayout& r) {
    // ExactMatch keeps the layout's own size in millimetres instead of snapping it to a nearby
    // standard paper size.
    const QPageSize size(r.pageSize, QPageSize::Millimeter, r.title, QPageSize::ExactMatch);
    if (!device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, r.margins, QPageLayout::Millimeter))) {
        // A printer that refuses the whole layout may still take the size and the margins.
        device.setPageSize(size);
        device.setPageMargins(r.margins, QPageLayout::Millimeter);
    }
    QPainter p;
    if (!p.begin(&device)) throw data::DbError(QString("Falha ao imprimir o relatório %1").arg(r.title));
    // These are device pixels per millimetre: at 600 dpi sx is about 23.6, so a 10 mm wide
    // rectangle becomes about 236 pixels.
    const double sx = device.logicalDpiX() / 25.4, sy = device.logicalDpiY() / 25.4;
    const auto toDevice = [&](const QRectF& mm) {
        return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
    };
    QPen pen(Qt::black);
    // The frame line width is scaled from millimetres, so frames are 0.3 mm wide whatever the
    // device resolution.
    pen.setWidthF(0.3 * sx);
    for (size_t i = 0; i < r.pages.size(); ++i) {
        // The painter starts on the first page, and every later page needs newPage. If newPage
        // fails, the painter is ended before the error is raised.
        if (i > 0 && !device.newPage()) {
            p.end();
            throw data::DbError(QString("Falha ao imprimir o relatório %1").arg(r.title));
        }
        const ReportPage& page = r.pages[i];
        // The frame pen is set again on each page because drawing the texts leaves a plain black
        // pen on the painter.
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (const ReportFrame& f : page.frames) p.drawRect(toDevice(f.rect));
        p.setPen(Qt::black);
        for (const ReportText& t : page.texts) drawText(p, device, t, toDevice(t.rect));
    }
    if (!p.end()) throw data::DbError(QString("Falha ao imprimir o relatório %1").arg(r.title));
}

QString printOnDefaultPrinter(const ReportLayout& r) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // No default printer, or no printer installed, gives an empty name, which callers treat as "no
    // printer" rather than as an error.
    if (info.isNull() || QPrinterInfo::availablePrinters().isEmpty()) return {};
    const QString failed = QString("Falha ao imprimir na impressora %1").arg(info.printerName());
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) throw data::DbError(failed);
    printer.setCopyCount(1);
    printer.setDocName(r.title);
    try {
        paintReport(printer, r);
    } catch (const data::DbError&) {
        throw data::DbError(failed);
    }
    // Even after painting succeeds, a printer left in the Error or Aborted state counts as a
    // failure.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw data::DbError(failed);
    return info.printerName();
}

void saveReportPdf(const ReportLayout& r, const QString& path) {
    QPdfWriter pdf(path);
    pdf.setTitle(r.title);
    pdf.setCreator("lumivarte");
    // Setting 600 dpi here also sets the logical DPI that paintReport uses for its millimetre
    // scale on the PDF.
    pdf.setResolution(600);
    try {
        paintReport(pdf, r);
    } catch (const data::DbError&) {
        throw data::DbError(QString("Não foi possível gravar o arquivo %1").arg(path));
    }
}

namespace {
// A function-local static creates the hook on first use; while it stays empty, printOnPaper uses
// the default printer.
PaperPrinter& paperPrinter() {
    static PaperPrinter printer;
    return printer;
}
} // namespace

void setPaperPrinter(PaperPrinter printer) { paperPrinter() = std::move(printer); }

QString printOnPaper(const ReportLayout& r) {
    return paperPrinter() ? paperPrinter()(r) : printOnDefaultPrinter(r);
}

QString printedOn(const QString& printer) { return "RELATÓRIO ENVIADO PARA A IMPRESSORA " + printer; }
QString savedIn(const QString& path) { return "RELATÓRIO SALVO EM " + path; }

ReportPrinted printReport(shell::Desk& desk, const ReportLayout& r) {
    // A non-empty name means the report reached paper; an empty one sends it to the preview, so a
    // missing printer never raises here.
    const QString printer = printOnPaper(r);
    if (!printer.isEmpty()) {
        desk.showStatus(printedOn(printer));
        return ReportPrinted::OnPaper;
    }
    desk.previewReport(r);
    return ReportPrinted::Previewed;
}

} // namespace print

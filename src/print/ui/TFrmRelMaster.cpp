/*
 * Shows a laid-out report in a preview window that does not block other windows, with a button
 * bar, a Qt print preview and a status line. abrir stores the layout, resets the zoom and the last
 * destination, and makes the preview repaint. The preview then calls back through paintRequested,
 * which draws the stored layout_ with paintReport. The print and PDF buttons draw that same stored
 * layout on paper or into a file, and record where it went in where_, which updateStatus appends
 * to the page and zoom line. The zoom is held in zoom_ as a percentage and is clamped in setZoom
 * before it reaches the preview.
 */
#include "print/ui/TFrmRelMaster.h"
#include "data/dberror.h"
#include "print/ui/reportprinting.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QApplication>
#include <algorithm>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace print {

using namespace shell;

namespace {
// Zoom values are percentages; the preview takes them divided by 100, so 50 becomes a factor of
// 0.5.
constexpr int kInitialZoom = 50;
constexpr int kZoomStep = 20;
// These bounds feed setZoom's clamp: from 50, two Zoom − clicks reach 10 and further clicks stay
// there, while Zoom + stops at 400.
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 400;
} // namespace

TFrmRelMaster::TFrmRelMaster(shell::Desk& desk)
    : DeskWindow(desk, "FrmRelMaster", "Visualizador de Impressão", false,
                 style::previewSheet(),
                 Qt::Window) {
    // The preview does not block: the window that asked for it goes on.
    setWindowModality(Qt::NonModal);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* bar = named(new QWidget(this), "Panel_botoes");
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(6);
    // Each bar button is named and never takes focus, so keyboard focus stays off the bar. An
    // empty hint leaves the button without a tooltip.
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = named(new QPushButton(text, bar), name);
        b->setFocusPolicy(Qt::NoFocus);
        if (!hint.isEmpty()) b->setToolTip(hint);
        return b;
    };
    dxButton1 = button("dxButton1", "SAIR", "Fechar a visualização");
    Imprimir2 = button("Imprimir2", "Imprimir", "Imprimir na impressora padrão");
    SalvarPDF = button("SalvarPDF", "Salvar PDF", "Salvar o relatório em um arquivo PDF");
    SpeedButton1 = button("SpeedButton1", "Zoom +", "70% de Zoon");
    SpeedButton2 = button("SpeedButton2", "Zoom −", "20% de Zoon");
    SpeedButton3 = button("SpeedButton3", "100%", "100% de Zoon");
    SpeedButton7 = button("SpeedButton7", "◀ Anterior", "Página anterior");
    SpeedButton5 = button("SpeedButton5", "Próxima ▶", "Próxima página");
    h->addWidget(dxButton1);
    h->addSpacing(12);
    h->addWidget(Imprimir2);
    h->addWidget(SalvarPDF);
    h->addSpacing(12);
    h->addWidget(SpeedButton1);
    h->addWidget(SpeedButton2);
    h->addWidget(SpeedButton3);
    h->addSpacing(12);
    h->addWidget(SpeedButton7);
    h->addWidget(SpeedButton5);
    h->addStretch(1);
    v->addWidget(bar);

    // The preview uses single-page view with a custom zoom factor, so the factor changes only
    // through zoom_, starting at 0.5.
    QRPreview1 = named(new QPrintPreviewWidget(this), "QRPreview1");
    QRPreview1->setViewMode(QPrintPreviewWidget::SinglePageView);
    QRPreview1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    QRPreview1->setZoomFactor(kInitialZoom / 100.0);
    v->addWidget(QRPreview1, 1);

    StatusBar1 = named(new QLabel(this), "StatusBar1");
    v->addWidget(StatusBar1);

    // The preview asks for its pages on every refresh. The painting runs inside runGuarded with
    // the preview as its widget, so a DbError from paintReport is handed to the guard.
    QObject::connect(QRPreview1, &QPrintPreviewWidget::paintRequested, this,
                     [this](QPrinter* printer) { runGuarded(QRPreview1, [&] { paintPages(printer); }); });
    // A refreshed preview can change the page count, so the status line is rebuilt.
    connect(QRPreview1, &QPrintPreviewWidget::previewChanged, this, [this] { updateStatus(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    on(Imprimir2, &QPushButton::clicked, this, [this] { Imprimir2Click(); });
    on(SalvarPDF, &QPushButton::clicked, this, [this] { SalvarPDFClick(); });
    on(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    on(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    on(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    on(SpeedButton7, &QPushButton::clicked, this, [this] { SpeedButton7Click(); });
    on(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });

    // The window opens at 1000 by 700, shrunk to 90% of the primary screen's free area where that
    // is smaller. For example, a 1280 by 680 free area gives 1152 by 612, so the window is 1000 by
    // 612.
    QSize size(1000, 700);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
    routeKeys();
    updateStatus();
}

void TFrmRelMaster::abrir(const ReportLayout& r) {
    // The layout is copied so the preview can repaint it at any later time, and the old
    // destination is cleared so the status line does not show a printer or file from an earlier
    // report.
    layout_ = r;
    where_.clear();
    zoom_ = kInitialZoom;
    QRPreview1->setZoomFactor(zoom_ / 100.0);
    // updatePreview makes the preview request its pages again, now painting the new layout_. The
    // page is set to 1 only afterwards, because the page count comes from that repaint.
    QRPreview1->updatePreview();
    QRPreview1->setCurrentPage(1);
    // Over a window that blocks the others, the preview belongs to that window so that it can be
    // used while the window stays open.
    QWidget* modal = QApplication::activeModalWidget();
    // The preview itself may be the active modal widget, and it must not become its own transient
    // parent.
    if (modal == this) modal = nullptr;
    // winId creates the native window, so that windowHandle returns a window whose transient
    // parent can be set before the window is shown.
    winId();
    if (QWindow* w = windowHandle()) w->setTransientParent(modal ? modal->windowHandle() : nullptr);
    showCentred();
    updateStatus();
}

void TFrmRelMaster::paintPages(QPrinter* printer) {
    // An empty layout paints nothing, so the preview has no pages and the status line shows
    // "Página 0 de 0".
    if (!layout_.pages.empty()) paintReport(*printer, layout_);
}

void TFrmRelMaster::dxButton1Click() { close(); }

// Prints through printOnPaper; an empty printer name means none is installed, and the user is
// pointed to the PDF button instead. A DbError is shown to the user and then rethrown, so it still
// leaves this handler.
void TFrmRelMaster::Imprimir2Click() {
    if (layout_.pages.empty()) return;
    try {
        const QString printer = printOnPaper(layout_);
        if (printer.isEmpty()) {
            desk_.dialogs.message("Nenhuma impressora está instalada. Use \"Salvar PDF\" para guardar o relatório.");
            return;
        }
        told(printedOn(printer));
    } catch (const data::DbError& e) {
        desk_.dialogs.message(e.message());
        throw;
    }
}

// Asks for a file name; cancelling or a blank name does nothing. A name that does not end in
// ".pdf" in any letter case gets ".pdf" appended, so "relatorio" becomes "relatorio.pdf" while
// "A.PDF" stays as it is.
void TFrmRelMaster::SalvarPDFClick() {
    if (layout_.pages.empty()) return;
    const auto chosen = desk_.dialogs.saveFile("Salvar PDF", "Arquivo PDF", "*.pdf");
    if (!chosen || chosen->trimmed().isEmpty()) return;
    QString path = *chosen;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
    try {
        saveReportPdf(layout_, path);
        told(savedIn(path));
    } catch (const data::DbError& e) {
        desk_.dialogs.message(e.message());
        throw;
    }
}

// Each click moves the zoom 20 points and setZoom clamps the result, so from 390 Zoom + gives 400,
// not 410.
void TFrmRelMaster::SpeedButton1Click() { setZoom(zoom_ + kZoomStep); }
void TFrmRelMaster::SpeedButton2Click() { setZoom(zoom_ - kZoomStep); }
void TFrmRelMaster::SpeedButton3Click() { setZoom(100); }

void TFrmRelMaster::SpeedButton7Click() {
    // The page moves back only when it is past page 1; the status line is refreshed either way.
    if (currentPage() > 1) QRPreview1->setCurrentPage(currentPage() - 1);
    updateStatus();
}

void TFrmRelMaster::SpeedButton5Click() {
    // The page moves forward only before the last page, so on the last page of 5 the click leaves
    // page 5 shown.
    if (currentPage() < pageCount()) QRPreview1->setCurrentPage(currentPage() + 1);
    updateStatus();
}

int TFrmRelMaster::currentPage() const { return QRPreview1->currentPage(); }
int TFrmRelMaster::pageCount() const { return QRPreview1->pageCount(); }

void TFrmRelMaster::setZoom(int percent) {
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    QRPreview1->setZoomFactor(zoom_ / 100.0);
    updateStatus();
}

void TFrmRelMaster::told(const QString& where) {
    // The destination is kept for this window's status line and also shown on the desk's status
    // bar.
    where_ = where;
    desk_.showStatus(where);
    updateStatus();
}

void TFrmRelMaster::updateStatus() {
    // With no pages the current page shows as 0, giving "Página 0 de 0"; otherwise the line reads,
    // for example, "Página 2 de 5    Zoom 70%", followed by the last destination if there is one.
    QString text = QString("Página %1 de %2    Zoom %3%").arg(pageCount() ? currentPage() : 0).arg(pageCount()).arg(zoom_);
    if (!where_.isEmpty()) text += "    " + where_;
    StatusBar1->setText(text);
}

// Esc calls desk_.pause(100) and then closes the window, while Page Down and Page Up act like the
// next-page and previous-page buttons. Any other key returns false and is left to the default
// handling.
bool TFrmRelMaster::handleKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        desk_.pause(100);
        close();
        return true;
    case Qt::Key_PageDown: SpeedButton5Click(); return true;
    case Qt::Key_PageUp: SpeedButton7Click(); return true;
    default: return false;
    }
}

} // namespace print

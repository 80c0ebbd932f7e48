#pragma once
// The report preview "Visualizador de Impressão": the pages of a report at a chosen zoom, page by
// page, with printing on the system printer and saving as a PDF file. Shown without blocking the
// window that asked for it.
#include "print/report.h"
#include "shell/ui/deskwindow.h"

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace print {

class TFrmRelMaster : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrmRelMaster(shell::Desk& desk);

    // Shows the report from its first page at 50%.
    using Request = ReportLayout;
    void abrir(const ReportLayout& r);

    void dxButton1Click();      // "SAIR"
    void Imprimir2Click();      // "Imprimir"
    void SpeedButton1Click();   // zoom in
    void SpeedButton2Click();   // zoom out
    void SpeedButton3Click();   // 100%
    void SpeedButton7Click();   // previous page
    void SpeedButton5Click();   // next page
    void SalvarPDFClick();      // "Salvar PDF"

    int zoomPercent() const { return zoom_; }
    int currentPage() const;    // 1-based
    int pageCount() const;
    const ReportLayout& layout() const { return layout_; }

    QPushButton* dxButton1;
    QPushButton* Imprimir2;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton7;
    QPushButton* SpeedButton5;
    QPushButton* SalvarPDF;
    QPrintPreviewWidget* QRPreview1;
    QLabel* StatusBar1;

protected:
    bool handleKey(int key) override;

private:
    void setZoom(int percent);
    void paintPages(QPrinter* printer);
    void updateStatus();
    // Where the report went last (printer or file), told on both status bars.
    void told(const QString& where);
    QString where_;

    ReportLayout layout_;
    int zoom_ = 50;
};

} // namespace print

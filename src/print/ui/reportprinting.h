#pragma once
// Page reports on paper, in a PDF file or in the preview window: one drawing of a laid-out report
// serves all three.
#include "print/report.h"
#include "shell/desk.h"
#include <functional>

class QPagedPaintDevice;

namespace print {

// Draws every page of the layout on a printer or a PDF writer, setting its page size and margins
// from the layout first. Raises data::DbError when the device cannot be painted on.
void paintReport(QPagedPaintDevice& device, const ReportLayout& r);

// Prints on the system's default printer, one copy, no dialog, and gives the printer's name;
// empty when no printer is installed. Raises data::DbError ("Falha ao imprimir na impressora
// ...") when the printer fails.
QString printOnDefaultPrinter(const ReportLayout& r);

// Where a report printed on paper goes: the system's default printer unless another one is set
// (the tests set one, so that no run ever reaches a real printer). Same contract as above.
using PaperPrinter = std::function<QString(const ReportLayout&)>;
void setPaperPrinter(PaperPrinter printer);   // an empty one restores the default printer
QString printOnPaper(const ReportLayout& r);

// What the desk tells once a report went to paper or into a file.
QString printedOn(const QString& printer);    // "RELATÓRIO ENVIADO PARA A IMPRESSORA <printer>"
QString savedIn(const QString& path);         // "RELATÓRIO SALVO EM <path>"

// Writes the report as a PDF file; raises data::DbError when the file cannot be written.
void saveReportPdf(const ReportLayout& r, const QString& path);

enum class ReportPrinted { OnPaper, Previewed };

// Prints straight to paper (printOnPaper) and says on the main window's status bar where it went.
// With no printer installed the report opens in the preview window instead (where it can be saved
// as PDF or printed later): nothing fails.
ReportPrinted printReport(shell::Desk& desk, const ReportLayout& r);

} // namespace print

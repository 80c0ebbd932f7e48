#pragma once
// What the owner's query windows (the cash query, the shift summary, the closings, the products
// sold) are built of: their buttons, the panel that covers a grid until the first query, and the
// date range fields.
#include "print/report.h"
#include <QDate>
#include <QStringList>
#include <initializer_list>
#include <vector>

class QBoxLayout;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QPushButton;
class QWidget;

namespace shell {
class Desk;
class GridModel;
}

namespace cash::ui {

QPushButton* queryButton(QWidget* parent, const char* name, const QString& text);
// A panel of title lines laid over the grid's cell of `stack` (it hides once a query ran).
QWidget* coverPanel(QWidget* parent, const char* name, const QStringList& lines, QGridLayout* stack);
// The captioned start and end date fields on row `row` of `grid`, both showing `today`.
void dateRange(QWidget* parent, QGridLayout* grid, int row, const QDate& today, QDateEdit*& from, QDateEdit*& to,
               const QString& fromCaption = "Data Inicial:", const QString& toCaption = "Data Final:");

// The bottom bar of a window with a total, added to `into`: the `buttons` on the left, then the
// caption "Total", the read-only amount (named "CurrencyEdit_Troco", shown after `prefix`) and
// `ok` on the right. Returns the amount.
QDoubleSpinBox* totalBar(QWidget* parent, QBoxLayout* into, std::initializer_list<QPushButton*> buttons, QPushButton* ok,
                         const QString& prefix = {});

// "Exportar": the grid's rows as shown, leaving out the columns `hidden`, into a spreadsheet file
// (";" separated, UTF-8) the operator names; nothing when the choice is cancelled. A file that
// cannot be written raises the error with its name.
void exportGrid(shell::Desk& desk, const shell::GridModel& grid, const std::vector<int>& hidden = {});

// "Visualizar": the grid's rows as shown, leaving out the columns `hidden`, under the title and
// heading and above the totals of `report`, in the report preview (where it is printed on the
// system printer or saved as a PDF file).
void previewGrid(shell::Desk& desk, print::ListReport report, const shell::GridModel& grid,
                 const std::vector<int>& hidden = {});

} // namespace cash::ui

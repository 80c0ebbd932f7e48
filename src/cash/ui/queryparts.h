#pragma once
// What the owner's query windows (the cash query, the shift summary, the closings, the products
// sold) are built of: their buttons, the panel that covers a grid until the first query, and the
// date range fields.
#include <QDate>
#include <QStringList>
#include <vector>

class QDateEdit;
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

// "Exportar": the grid's rows as shown, leaving out the columns `hidden`, into a spreadsheet file
// (";" separated, UTF-8) the operator names; nothing when the choice is cancelled. A file that
// cannot be written raises the error with its name.
void exportGrid(shell::Desk& desk, const shell::GridModel& grid, const std::vector<int>& hidden = {});

} // namespace cash::ui

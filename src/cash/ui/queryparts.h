#pragma once
// What the owner's query windows (the cash query, the shift summary, the closings, the products
// sold) are built of: their buttons, the panel that covers a grid until the first query, and the
// date range fields.
#include <QDate>
#include <QStringList>

class QDateEdit;
class QGridLayout;
class QPushButton;
class QWidget;

namespace cash::ui {

QPushButton* queryButton(QWidget* parent, const char* name, const QString& text);
// A panel of title lines laid over the grid's cell of `stack` (it hides once a query ran).
QWidget* coverPanel(QWidget* parent, const char* name, const QStringList& lines, QGridLayout* stack);
// The captioned start and end date fields on row `row` of `grid`, both showing `today`.
void dateRange(QWidget* parent, QGridLayout* grid, int row, const QDate& today, QDateEdit*& from, QDateEdit*& to,
               const QString& fromCaption = "Data Inicial:", const QString& toCaption = "Data Final:");

} // namespace cash::ui

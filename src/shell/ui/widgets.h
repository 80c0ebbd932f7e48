#pragma once
// Small widgets the desk windows are made of.
#include "data/bounds.h"
#include <QLabel>
#include <QMouseEvent>

class QAbstractItemModel;
class QAbstractSpinBox;
class QDateEdit;
class QDoubleSpinBox;
class QTableView;

namespace shell {

// A panel or label that acts as a button (the desk's captions are panels).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Names a widget for tests (objectName) and returns it.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Labels of the desk windows. A name, where given, names the label for tests.
// A label showing `text` in `sheet`.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QString& sheet);
// A caption: bold white text of px pixels.
QLabel* captionLabel(QWidget* parent, const QString& text, int px = 13, const char* name = nullptr);
// A title: bold yellow text of px pixels.
QLabel* titleLabel(QWidget* parent, const QString& text, int px, const char* name = nullptr);
// An amount: right-aligned and centred in height, in `sheet`, at least minWidth wide.
QLabel* amountLabel(QWidget* parent, const char* name, const QString& sheet, int minWidth = 0);
// A label that holds a value for the window and is never shown.
QLabel* hiddenLabel(QWidget* parent, const char* name);

// A money edit of the desk: Brazilian digits ("1.234,50"), two decimals, no arrows, large bold
// white figures on black, aligned as asked. It takes the amounts of data/bounds.h: up to
// 999.999,99, from 0,00 (NonNegative) or from -999.999,99 (Either, for the one field that takes
// money out with a minus sign). Whenever it gets the focus, by key, by click or from the program,
// its whole text is selected, so that what is typed replaces the amount shown.
QDoubleSpinBox* moneyEdit(QWidget* parent, const char* name, Qt::Alignment align = Qt::AlignRight,
                          data::bounds::Sign sign = data::bounds::Sign::Either);

// Makes a spin box (a money or a whole-number edit) select its whole text when it gets the focus.
void selectAllOnFocus(QAbstractSpinBox* edit);

// A date field of the desk: day/month/year in Brazilian Portuguese, with its calendar.
QDateEdit* dateEdit(QWidget* parent, const char* name);

// A grid of records: named, showing `model`, read-only, one whole row selected at a time, no row
// numbers.
QTableView* recordGrid(QWidget* parent, const char* name, QAbstractItemModel* model);
// After a row was taken out of a record grid (deleted here or on another desk): the row that
// followed it becomes current, the last one at the end. False when the grid is empty.
bool keepRowAfterDeletion(QTableView* grid, int row);

} // namespace shell

/*
 * Builds the desk's small widgets with their defaults already set: labels styled by the style
 * helpers, Brazilian money and date edits, and read-only record grids. ClickLabel is a label that
 * emits clicked and doubleClicked. Money edits use the SelectAllOnFocus filter, which is installed
 * on both the spin box and its inner line edit and selects the whole value when the field gets the
 * focus.
 */
#include "shell/ui/widgets.h"
#include <algorithm>
#include "shell/ui/style.h"
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace shell {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    // clicked fires only when the left button is released inside the label, so pressing and then
    // dragging out cancels it; the base handler still runs.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    // The first release of a double click has already emitted clicked, so handlers of both signals
    // run.
    if (e->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(e);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QString& sheet) {
    auto* l = new QLabel(text, parent);
    // A null name leaves the object name unset; the name is read as Latin-1.
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(sheet);
    return l;
}

QLabel* captionLabel(QWidget* parent, const QString& text, int px, const char* name) {
    return label(parent, name, text, style::whiteText(px, true));
}

QLabel* titleLabel(QWidget* parent, const QString& text, int px, const char* name) {
    return label(parent, name, text, style::yellowTitle(px));
}

QLabel* amountLabel(QWidget* parent, const char* name, const QString& sheet, int minWidth) {
    auto* l = label(parent, name, {}, sheet);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (minWidth > 0) l->setMinimumWidth(minWidth);
    return l;
}

QLabel* hiddenLabel(QWidget* parent, const char* name) {
    auto* l = named(new QLabel(parent), name);
    l->hide();
    return l;
}

namespace {

// Selects the whole text of a spin box when it gets the focus. A click would put the caret where
// the mouse is right after the focus arrives, so after a click the text is selected again when
// the button is released.
class SelectAllOnFocus : public QObject {
public:
    explicit SelectAllOnFocus(QAbstractSpinBox* edit) : QObject(edit), edit_(edit) {}

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            edit_->selectAll();
            // Focus by Tab or from code leaves clicked_ false. It is also cleared on the first
            // release and on FocusOut, so later clicks inside a field that already has the focus
            // place the caret normally.
            clicked_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::MouseButtonRelease:
            if (clicked_) edit_->selectAll();
            clicked_ = false;
            break;
        case QEvent::FocusOut: clicked_ = false; break;
        default: break;
        }
        return false;
    }

private:
    QAbstractSpinBox* edit_;
    bool clicked_ = false;
};

} // namespace

void selectAllOnFocus(QAbstractSpinBox* edit) {
    // The filter's parent is the spin box, so it is deleted together with it.
    auto* filter = new SelectAllOnFocus(edit);
    edit->installEventFilter(filter);
    // The text field inside takes the focus and the clicks.
    if (QLineEdit* text = edit->findChild<QLineEdit*>()) text->installEventFilter(filter);
}

QDoubleSpinBox* moneyEdit(QWidget* parent, const char* name, Qt::Alignment align, data::bounds::Sign sign) {
    auto* e = named(new QDoubleSpinBox(parent), name);
    // The Brazilian locale shows a comma for decimals and dots between thousands: 1234.5 reads
    // "1.234,50".
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setDecimals(2);
    e->setRange(data::bounds::minAmount(sign), data::bounds::kMaxAmount);
    selectAllOnFocus(e);
    e->setGroupSeparatorShown(true);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(align);
    e->setStyleSheet(style::moneyEdit());
    return e;
}

bool keepRowAfterDeletion(QTableView* grid, int row) {
    const int rows = grid->model()->rowCount();
    if (rows == 0) return false;
    // The row is clamped into the remaining rows. After the last of four rows is deleted, rows is
    // 3 and row 3 becomes row 2, and a negative row becomes 0. An empty model sets nothing and
    // returns false.
    grid->setCurrentIndex(grid->model()->index(std::min(std::max(row, 0), rows - 1), 0));
    return true;
}

QDateEdit* dateEdit(QWidget* parent, const char* name) {
    auto* d = named(new QDateEdit(parent), name);
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    d->setLocale(brazil);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    // The popup calendar gets the locale too, so its month and day names match the field.
    d->calendarWidget()->setLocale(brazil);
    d->calendarWidget()->setMinimumSize(300, 220);
    return d;
}

QTableView* recordGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* g = named(new QTableView(parent), name);
    g->setModel(model);
    // The grid is read-only, selects whole rows one at a time, and shows no row numbers on the
    // left.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

} // namespace shell

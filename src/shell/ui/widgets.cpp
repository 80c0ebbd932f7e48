#include "shell/ui/widgets.h"
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QTableView>

namespace shell {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(e);
}

QDoubleSpinBox* moneyEdit(QWidget* parent, const char* name, Qt::Alignment align) {
    auto* e = named(new QDoubleSpinBox(parent), name);
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setDecimals(2);
    e->setRange(-999999999.99, 999999999.99);
    e->setGroupSeparatorShown(true);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(align);
    e->setStyleSheet("QDoubleSpinBox { background:#101010; color:white; font-size:22px; font-weight:bold;"
                     " border:1px solid #777; padding:4px 8px; }");
    return e;
}

QTableView* recordGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* g = named(new QTableView(parent), name);
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

} // namespace shell

/*
 * Builds and fills the monitor column: a caption, a grid of cleaning times coloured per row, a
 * detail line and four status panels. showCleanings keeps a copy of the list in list_, and both
 * the grid's row colour callback and showSelected read list_ by row number, so the model's rows
 * must match list_ in length and order. A change of the grid's current row drives showSelected.
 * showCounts only sets the four count labels.
 */
#include "app/ui/monitorpanel.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace app {

using shell::named;
using shell::recordGrid;
namespace style = shell::style;

namespace {

// A status panel: its caption on the panel's colour, the count below it in its own colours.
QFrame* statusPanel(QWidget* parent, const char* name, const QString& caption, const char* background,
                    const char* captionColor, QLabel*& count, const char* countName, bool yellowCount) {
    auto* p = named(new QFrame(parent), name);
    p->setStyleSheet(style::statusFrame(name, background));
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(3, 2, 3, 3);
    v->setSpacing(1);
    auto* c = new QLabel(caption, p);
    c->setObjectName(QString(name) + "_caption");
    c->setAlignment(Qt::AlignCenter);
    c->setStyleSheet(style::statusCaption(captionColor));
    // count is an out-parameter: the caller's label pointer is set here so that showCounts can
    // update it later.
    count = named(new QLabel("0", p), countName);
    count->setAlignment(Qt::AlignCenter);
    count->setFixedHeight(28);
    count->setStyleSheet(style::statusCount(yellowCount));
    v->addWidget(c);
    v->addWidget(count);
    return p;
}

// The selected row keeps its green or red and shows in bold yellow letters.
class SelectedInLetters : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Dropping State_Selected stops the style from painting its selection highlight, so the row's
    // own background still shows; only the text colour and bold weight mark the selection.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(o, index);
        if (!(o->state & QStyle::State_Selected)) return;
        o->state &= ~QStyle::State_Selected;
        o->palette.setColor(QPalette::Text, style::kMonitorSelection);
        o->font.setBold(true);
    }
};

QLabel* counter(QWidget* parent, const char* name, const char* background) {
    auto* l = named(new QLabel("0", parent), name);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(28, 28);
    l->setStyleSheet(style::counterBadge(background));
    return l;
}

} // namespace

MonitorPanel::MonitorPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("Panel_monitor");
    setFixedWidth(Width);
    setStyleSheet(style::panel("QFrame#Panel_monitor", "black"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(3);

    Panel_1 = named(new shell::ClickLabel("Tempo de Limpeza", this), "Panel_1");
    Panel_1->setFixedHeight(26);
    Panel_1->setStyleSheet(style::monitorButton());
    v->addWidget(Panel_1);

    cleaningModel = new shell::GridModel({{"quarto", "Quarto", {}}, {"tempo", "Tempo", {}}}, this);
    // Colours each row from list_, not from the model: "Bom" gets the in-time colour and any other
    // status the late one; a row outside list_ gets an invalid QColor.
    cleaningModel->rowBackground = [this](int row) {
        if (row < 0 || row >= int(list_.rows.size())) return QColor();
        return list_.rows[size_t(row)].estatus == "Bom" ? style::kCleaningInTime : style::kCleaningLate;
    };
    DBGrid1 = recordGrid(this, "DBGrid1", cleaningModel);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // The room column takes the spare width and the time column stays at 76 pixels, so the grid
    // fits the fixed panel without a horizontal scroll bar.
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    DBGrid1->horizontalHeader()->resizeSection(1, 76);
    DBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid1->setItemDelegate(new SelectedInLetters(DBGrid1));
    DBGrid1->setStyleSheet(style::monitorGrid());
    v->addWidget(DBGrid1, 1);
    // Any change of current row, whether by the user or by selectRow in showCleanings, refreshes
    // the operator and cleaner labels.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showSelected(); });

    auto* detail = new QWidget(this);
    auto* dh = new QHBoxLayout(detail);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->setSpacing(2);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    Label_operador = named(new QLabel(detail), "Label_operador");
    Label_responsavel = named(new QLabel(detail), "Label_responsavel");
    for (QLabel* l : {Label_operador, Label_responsavel}) {
        l->setStyleSheet(style::smallCaption());
        l->setFixedHeight(15);
        // With an Ignored horizontal policy and a minimum width of 1, a long name is cut by the
        // layout instead of widening the fixed-width panel.
        l->setMinimumWidth(1);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        names->addWidget(l);
    }
    Label_operador->setToolTip("Operador");
    Label_responsavel->setToolTip(QString::fromUtf8("Responsável pela limpeza"));
    Label_bom = counter(detail, "Label_bom", style::kOpenGreen);
    Label_mal = counter(detail, "Label_mal", style::kAlertRed);
    dh->addLayout(names, 1);
    dh->addWidget(Label_bom);
    dh->addWidget(Label_mal);
    v->addWidget(detail);

    // Each call also sets the matching count label through its reference parameter; only the
    // free-rooms count is yellow.
    Panel24 = statusPanel(this, "Panel24", "Apartamento Livre", style::kTeal, "white", Label_livre, "Label_livre",
                          true);
    Panel25 = statusPanel(this, "Panel25", "Apartamento Limpando", "yellow", "black", Label_limpando,
                          "Label_limpando", false);
    Panel26 = statusPanel(this, "Panel26", "Reservados", "silver", "black", Label_reservado, "Label_reservado",
                          false);
    Panel27 = statusPanel(this, "Panel27", "Ocupado", "red", "white", Label_oculpado, "Label_oculpado",
                          false);
    for (QFrame* p : {Panel24, Panel25, Panel26, Panel27}) v->addWidget(p);
}

void MonitorPanel::showCleanings(const CleaningList& list) {
    // The row selected before, found again by its content.
    std::optional<CleaningRow> selected;
    // The old row is read against the old list_ before it is replaced, because a row number only
    // has meaning in the list it came from.
    const int was = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (was >= 0 && was < int(list_.rows.size())) selected = list_.rows[size_t(was)];

    // list_ is replaced before loadTexts, so the rowBackground callback already sees the new rows
    // when the model repaints.
    list_ = list;
    std::vector<std::vector<QString>> texts;
    texts.reserve(list_.rows.size());
    for (const CleaningRow& r : list_.rows) texts.push_back({r.quarto, r.tempo});
    cleaningModel->loadTexts(texts);
    Label_bom->setText(QString::number(list_.good));
    Label_mal->setText(QString::number(list_.bad));

    int row = list_.rows.empty() ? -1 : 0;
    if (selected)
        for (size_t i = 0; i < list_.rows.size(); ++i) {
            const CleaningRow& r = list_.rows[i];
            // A row counts as the same only when all five fields match, so a changed tempo sends
            // the selection back to the first row.
            if (r.quarto == selected->quarto && r.data == selected->data && r.operador == selected->operador &&
                r.responsavel == selected->responsavel && r.tempo == selected->tempo) {
                row = int(i);
                break;
            }
        }
    if (row >= 0) DBGrid1->selectRow(row);
    // Called directly, so the labels follow the new list even when the current row number stays
    // the same and no signal fires.
    showSelected();
}

void MonitorPanel::showSelected() {
    const QModelIndex i = DBGrid1->currentIndex();
    // The bound check covers a current index that outlives a shorter list.
    const bool any = i.isValid() && i.row() < int(list_.rows.size());
    Label_operador->setText(any ? list_.rows[size_t(i.row())].operador : QString());
    Label_responsavel->setText(any ? list_.rows[size_t(i.row())].responsavel : QString());
}

void MonitorPanel::showCounts(const RoomCounts& c) {
    Label_livre->setText(QString::number(c.livre));
    Label_limpando->setText(QString::number(c.limpando));
    Label_reservado->setText(QString::number(c.reservado));
    Label_oculpado->setText(QString::number(c.oculpado));
}

} // namespace app

/*
 * Lists the "erros" table in a three-column grid (data, hora, evento) and shows the current row's
 * full event text in a label under it. Nothing is read until "Consultar", which opens the window's
 * own table handle with a default Filter and loads it kPage rows at a time. A change of current
 * row and a model reset both refresh the label. "OK" and Escape close the window.
 */
#include "settings/TFrm_errors.h"
#include "data/reader.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace settings {

using namespace shell;

TFrm_errors::TFrm_errors(shell::Desk& desk)
    : DeskWindow(desk, "Frm_errors", "Eventos", false, style::gridSheet(), Qt::Window),
      log_(desk.db, "erros") {
    resize(900, 520);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Wraps a button in a black strip. The "#name" selector colours only that widget, and
    // WA_StyledBackground makes a plain QWidget paint its style-sheet background.
    auto bar = [this](QPushButton* b, const char* name) {
        auto* w = named(new QWidget(this), name);
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(QString("#%1 { background: black; }").arg(name));
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(10, 6, 10, 6);
        b->setMinimumSize(120, 30);
        h->addWidget(b);
        h->addStretch(1);
        return w;
    };
    Button_consultar = named(new QPushButton("Consultar", this), "Button_consultar");
    v->addWidget(bar(Button_consultar, "Panel_topo"));
    grid_ = new GridModel({{"data", "data", {}}, {"hora", "hora", {}}, {"evento", "evento", {}}}, this);
    DBGrid1 = recordGrid(this, "DBGrid1", grid_);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Date and time shrink to their contents, and the event column takes all the remaining width.
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Rows stay one line high, because the whole text appears in Label_evento below.
    DBGrid1->setWordWrap(false);
    v->addWidget(DBGrid1, 1);
    Label_evento = named(new QLabel(this), "Label_evento");
    Label_evento->setWordWrap(true);
    Label_evento->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label_evento->setContentsMargins(10, 6, 10, 6);
    // A minimum width of 1 lets the layout narrow the wrapped label instead of letting a long
    // event text widen the window.
    Label_evento->setMinimumWidth(1);
    v->addWidget(Label_evento);
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    v->addWidget(bar(Button_OK, "Panel_base"));

    on(Button_consultar, &QPushButton::clicked, this, [this] { ConsultarClick(); });
    on(Button_OK, &QPushButton::clicked, this, [this] { close(); });
    on(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showSelected(); });
    // After a reload the old current index may no longer point at the same event, so the label is
    // worked out again.
    on(grid_, &QAbstractItemModel::modelReset, this, [this] { showSelected(); });
    routeKeys();
}

void TFrm_errors::abrir(const Request&) { showCentred(); }

void TFrm_errors::ConsultarClick() {
    data::openOn(log_, data::Filter());
    grid_->loadPaged(log_, kPage);
}

void TFrm_errors::showSelected() {
    const QModelIndex at = DBGrid1->currentIndex();
    // The row is checked against rowCount because an index left over from before a reset may point
    // past the rows now loaded; in that case the label is emptied.
    Label_evento->setText(at.isValid() && at.row() < grid_->rowCount() ? grid_->text(at.row(), 2) : QString());
}

bool TFrm_errors::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace settings

/*
 * Lists the closing records ("doccaixa") of a date range, optionally of one operator, with delete,
 * print, preview and export. The filters build a ClosingsQuery; run lists it into the grid through
 * the window's own table handle and keeps it in last_. Deleting relists last_, and printing and
 * preview read it. abrir refills the operator list each time it shows the window.
 */
#include "cash/TFrm_fechamentos.h"
#include "cash/ui/queryparts.h"
#include "print/ui/ticketprinting.h"
#include "stay/cleaning.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cash {

using namespace shell;
using ui::queryButton;

TFrm_fechamentos::TFrm_fechamentos(shell::Desk& desk)
    : DeskWindow(desk, "Frm_fechamentos", "Fechamentos", true, style::expensesSheet()),
      closings_(desk.db, "doccaixa") {
    setFixedSize(1000, 620);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(8);
    auto* title = titleLabel(this, "FECHAMENTOS", 22, "Label_titulo");
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(10);
    ui::dateRange(this, filters, 0, desk_.clock.now().date(), Data1, Data2);
    CheckBox1 = named(new QCheckBox("Operador", this), "CheckBox1");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setMinimumWidth(200);
    dxButton2 = queryButton(this, "dxButton2", "Consultar");
    filters->addWidget(CheckBox1, 1, 0);
    filters->addWidget(ComboBox1, 1, 1, 1, 2);
    // "Consultar" spans both filter rows in column 4; column 5 stretches so the filters stay to
    // the left.
    filters->addWidget(dxButton2, 0, 4, 2, 1);
    filters->setColumnStretch(5, 1);
    v->addLayout(filters);

    grid_ = new GridModel(closingsColumns(), this);
    DBGrid1 = recordGrid(this, "DBGrid1", grid_);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setStyleSheet(style::gridSheet());
    v->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    dxButton_VALORES = queryButton(this, "dxButton_VALORES", "Excluir");
    dxButton3 = queryButton(this, "dxButton3", "Imprimir");
    dxButton1 = queryButton(this, "dxButton1", "OK");
    Button_exportar = queryButton(this, "Button_exportar", "Exportar");
    Button_visualizar = queryButton(this, "Button_visualizar", "Visualizar");
    bottom->addWidget(dxButton_VALORES);
    bottom->addWidget(dxButton3);
    bottom->addWidget(Button_visualizar);
    bottom->addWidget(Button_exportar);
    bottom->addStretch(1);
    bottom->addWidget(dxButton1);
    v->addLayout(bottom);

    on(dxButton2, &QPushButton::clicked, this, [this] { ConsultarClick(); });
    on(dxButton_VALORES, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    on(dxButton3, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { close(); });
    on(Button_visualizar, &QPushButton::clicked, this, [this] { VisualizarClick(); });
    on(Button_exportar, &QPushButton::clicked, this, [this] { ui::exportGrid(desk_, *grid_); });
    routeKeys();
}

void TFrm_fechamentos::abrir(const Request&) {
    const QString chosen = ComboBox1->currentText();
    ComboBox1->clear();
    ComboBox1->addItems(stay::cleanerNames(*desk_.h));
    // findText gives -1 when the previous operator is no longer listed; max falls back to the
    // first name.
    ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findText(chosen)));
    showCentred();
}

ClosingsQuery TFrm_fechamentos::query() const {
    // Without the checkbox the operator stays nullopt and the closings of every operator are
    // listed.
    ClosingsQuery q{Data1->date(), Data2->date(), std::nullopt};
    if (CheckBox1->isChecked()) q.operador = ComboBox1->currentText();
    return q;
}

void TFrm_fechamentos::run(const ClosingsQuery& q) {
    listClosings(closings_, q, *grid_);
    // If listClosings throws, last_ keeps the previous query.
    last_ = q;
}

void TFrm_fechamentos::ConsultarClick() {
    run(query());
    if (grid_->rowCount() > 0) DBGrid1->selectRow(0);
}

void TFrm_fechamentos::ExcluirClick() {
    const QModelIndex at = DBGrid1->currentIndex();
    // Before any listing, or with no valid current row, there is nothing to delete.
    if (!last_ || !at.isValid() || at.row() >= grid_->rowCount()) return;
    // The rowid is taken from the grid before the relist changes what this row number holds.
    const qint64 rowid = grid_->rowid(at.row());
    if (!recordAct(desk_, this, QString::fromUtf8("O FECHAMENTO NÃO FOI EXCLUÍDO"),
                   QString::fromUtf8("os fechamentos continuam como estavam."), [&] { removeClosing(*desk_.h, rowid); }))
        return;
    // Relisting the same query drops the deleted row; keepRowAfterDeletion then places the cursor
    // by the old row number.
    run(*last_);
    keepRowAfterDeletion(DBGrid1, at.row());
}

void TFrm_fechamentos::ImprimirClick() {
    // Prints the closings of the last listing; before one, those the controls describe now,
    // without listing them.
    print::printTicket(desk_, closingsTicket(*desk_.h, last_.value_or(query())));
}

void TFrm_fechamentos::VisualizarClick() {
    // A preview before any listing runs the current query first, so *last_ below is set and the
    // grid holds its rows.
    if (!last_) run(query());
    ui::previewGrid(desk_, closingsReport(*desk_.h, *last_, desk_.clock.now()), *grid_);
}

bool TFrm_fechamentos::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace cash

/*
 * Builds the customer register: a search by document fills a grid model, and an edit panel laid
 * over the disabled content adds or changes a customer. Novo and Editar fill the panel and set
 * editing_ (0 for a new customer, else the rowid read back), and Confirmar stores the form through
 * runAct, which takes the refusal text from customerRefusal. After a store or a deletion, requery
 * refills the list from the document field and chooses the current row. Escape cancels an open
 * panel before it closes the window.
 */
#include "stay/TFrm_Cliente.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include "stay/customers.h"
#include "stay/ui/uppercase.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace stay {

using namespace shell;

namespace {

// Buttons of the search row and the bottom row are at least 110 by 32 pixels; the panel's own
// buttons take coloured sheets instead.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setMinimumWidth(110);
    b->setMinimumHeight(32);
    return b;
}

} // namespace

TFrm_Cliente::TFrm_Cliente(shell::Desk& desk)
    : DeskWindow(desk, "Frm_Cliente", "Clientes", true, style::gridSheet(), Qt::Dialog | Qt::FramelessWindowHint) {
    resize(820, 540);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 10, 14, 12);
    // Everything but the edit panel lives in content_, so disabling content_ while the panel shows
    // blocks the list and its buttons but leaves the panel, a direct child of the window, usable.
    content_ = new QWidget(this);
    outer->addWidget(content_);
    auto* v = new QVBoxLayout(content_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto* title = titleLabel(content_, "CLIENTES", 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    auto* search = new QHBoxLayout;
    Edit_documento = named(new QLineEdit(content_), "Edit_documento");
    Edit_documento->setValidator(new ui::UpperCase(Edit_documento));
    Edit_documento->setMaxLength(20);
    Button_consultar = button(content_, "Button_consultar", "Consultar");
    search->addWidget(captionLabel(content_, "DOCUMENTO:", 14));
    search->addWidget(Edit_documento, 1);
    search->addWidget(Button_consultar);
    v->addLayout(search);

    grid_ = new GridModel(customerColumns(), this);
    DBGrid1 = recordGrid(content_, "DBGrid1", grid_);
    // Every column fits its contents except columns 1 and 3, which share the width left over.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    v->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    Button_novo = button(content_, "Button_novo", "Novo");
    Button_editar = button(content_, "Button_editar", "Editar");
    Button_excluir = button(content_, "Button_excluir", "Excluir");
    Button_OK = button(content_, "Button_OK", "OK");
    for (QPushButton* b : {Button_novo, Button_editar, Button_excluir}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Button_OK);
    v->addLayout(buttons);

    // The edit panel, over the list until confirmed or cancelled.
    Panel_cliente = named(new QWidget(this), "Panel_cliente");
    // The panel is in no layout: showPanel and resizeEvent place it by hand over the content.
    Panel_cliente->setAttribute(Qt::WA_StyledBackground);
    Panel_cliente->setStyleSheet(style::framedPanel("#Panel_cliente", style::kField, 2, style::kYellow));
    Panel_cliente->setFixedSize(520, 280);
    auto* p = new QVBoxLayout(Panel_cliente);
    p->setContentsMargins(2, 2, 2, 12);
    p->setSpacing(8);
    Panel_cliente_titulo = named(new QLabel(Panel_cliente), "Panel_cliente_titulo");
    Panel_cliente_titulo->setAlignment(Qt::AlignCenter);
    Panel_cliente_titulo->setFixedHeight(30);
    Panel_cliente_titulo->setStyleSheet(style::goldTitleBar());
    p->addWidget(Panel_cliente_titulo);
    auto* form = new QGridLayout;
    form->setContentsMargins(14, 4, 14, 0);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    Edit_rg = named(new QLineEdit(Panel_cliente), "Edit_rg");
    Edit_rg->setValidator(new ui::UpperCase(Edit_rg));
    Edit_rg->setMaxLength(20);
    Edit_nome = named(new QLineEdit(Panel_cliente), "Edit_nome");
    Edit_nome->setMaxLength(80);
    Edit_estatus = named(new QLineEdit(Panel_cliente), "Edit_estatus");
    Edit_estatus->setMaxLength(60);
    Edit_ocorrencia = named(new QLineEdit(Panel_cliente), "Edit_ocorrencia");
    Edit_ocorrencia->setMaxLength(200);
    form->addWidget(captionLabel(Panel_cliente, "Documento"), 0, 0);
    form->addWidget(Edit_rg, 0, 1);
    form->addWidget(captionLabel(Panel_cliente, "Nome"), 1, 0);
    form->addWidget(Edit_nome, 1, 1);
    form->addWidget(captionLabel(Panel_cliente, "Estatus"), 2, 0);
    form->addWidget(Edit_estatus, 2, 1);
    form->addWidget(captionLabel(Panel_cliente, QString::fromUtf8("Ocorrência")), 3, 0);
    form->addWidget(Edit_ocorrencia, 3, 1);
    form->setColumnStretch(1, 1);
    p->addLayout(form);
    p->addStretch(1);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->setContentsMargins(14, 0, 14, 0);
    Button_confirmar = named(new QPushButton("CONFIRMAR", Panel_cliente), "Button_confirmar");
    Button_cancelar = named(new QPushButton("CANCELAR", Panel_cliente), "Button_cancelar");
    Button_confirmar->setStyleSheet(style::button(style::kGreen));
    Button_cancelar->setStyleSheet(style::button(style::kDarkRed));
    panelButtons->addWidget(Button_confirmar);
    panelButtons->addWidget(Button_cancelar);
    p->addLayout(panelButtons);
    // Hidden until Novo or Editar shows it.
    Panel_cliente->hide();

    on(Button_consultar, &QPushButton::clicked, this, [this] { ConsultarClick(); });
    // Return in the document field searches just like the button.
    on(Edit_documento, &QLineEdit::returnPressed, this, [this] { ConsultarClick(); });
    on(Button_novo, &QPushButton::clicked, this, [this] { NovoClick(); });
    on(Button_editar, &QPushButton::clicked, this, [this] { EditarClick(); });
    on(Button_excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    on(Button_OK, &QPushButton::clicked, this, [this] { close(); });
    on(Button_confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    on(Button_cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    routeKeys();
}

void TFrm_Cliente::abrir(const Request&) {
    // A panel left open from the last visit is closed and the list refreshed, so the grid matches
    // the document field as it stands.
    hidePanel();
    requery();
    showCentred();
    Edit_documento->setFocus();
}

qint64 TFrm_Cliente::currentRowid() const {
    if (grid_->rowCount() == 0) return 0;
    const QModelIndex i = DBGrid1->currentIndex();
    // An invalid current index or one past the end falls back to row 0; an empty list gives 0,
    // which Editar and Excluir take as nothing to do.
    return grid_->rowid(i.isValid() && i.row() < grid_->rowCount() ? i.row() : 0);
}

void TFrm_Cliente::requery(qint64 keepRowid) {
    // With an empty result the current index is left alone. A keepRowid of 0, or any negative row
    // rowOf yields, makes the first row current.
    searchCustomers(*desk_.h, Edit_documento->text(), *grid_);
    if (grid_->rowCount() == 0) return;
    const int kept = keepRowid > 0 ? grid_->rowOf(keepRowid) : -1;
    DBGrid1->setCurrentIndex(grid_->index(std::max(kept, 0), 0));
}

void TFrm_Cliente::ConsultarClick() { requery(); }

void TFrm_Cliente::showPanel(const QString& title) {
    Panel_cliente_titulo->setText(title);
    content_->setEnabled(false);
    // Centred from the window's size: an 820 by 540 window and the 520 by 280 panel give (150,
    // 130); raise keeps it above the content in the same area.
    Panel_cliente->move((width() - Panel_cliente->width()) / 2, (height() - Panel_cliente->height()) / 2);
    Panel_cliente->show();
    Panel_cliente->raise();
    Edit_rg->setFocus();
}

void TFrm_Cliente::hidePanel() {
    Panel_cliente->hide();
    content_->setEnabled(true);
}

void TFrm_Cliente::NovoClick() {
    // editing_ 0 makes the store add a new customer; the four fields are emptied so nothing of a
    // previous edit carries over.
    editing_ = 0;
    for (QLineEdit* e : {Edit_rg, Edit_nome, Edit_estatus, Edit_ocorrencia}) e->clear();
    showPanel("NOVO CLIENTE");
}

void TFrm_Cliente::EditarClick() {
    const qint64 rowid = currentRowid();
    // Nothing happens on an empty list. A customer deleted elsewhere since the list was filled
    // gets the Gone message and the list is refreshed instead of the panel opening.
    if (rowid == 0) return;
    const std::optional<Customer> c = readCustomer(*desk_.h, rowid);
    if (!c) {
        desk_.dialogs.message(customerRefusal(CustomerOutcome::Gone));
        requery();
        return;
    }
    // editing_ takes the rowid read back, so ConfirmarClick changes this customer.
    editing_ = c->rowid;
    Edit_rg->setText(c->rg);
    Edit_nome->setText(c->nome);
    Edit_estatus->setText(c->estatus);
    Edit_ocorrencia->setText(c->ocorrencia);
    showPanel("EDITAR CLIENTE");
}

void TFrm_Cliente::ConfirmarClick() {
    const CustomerForm f{Edit_rg->text(), Edit_nome->text(), Edit_estatus->text(), Edit_ocorrencia->text()};
    const qint64 editing = editing_;
    shell::runAct<CustomerStored>(desk_, this, {
        .notRecorded = QString::fromUtf8("O CLIENTE NÃO FOI GRAVADO"),
        .record = [&] { return storeCustomer(*desk_.h, f, editing, desk_.operatorName()); },
        .refusal = [](const CustomerStored& s) { return customerRefusal(s.outcome); },
        .afterRefusal = [&](const CustomerStored& s) {
            // Only Gone closes the panel and refreshes the list; any other refusal leaves the
            // panel open with what was typed, so it can be corrected.
            if (s.outcome != CustomerOutcome::Gone) return;
            hidePanel();
            requery();
        },
        .done = [&](const CustomerStored& s) {
            hidePanel();
            // The stored customer's rowid stays current after the refresh, whether it was added or
            // changed.
            requery(s.rowid);
            DBGrid1->setFocus();
        },
    });
}

void TFrm_Cliente::CancelarClick() {
    hidePanel();
    DBGrid1->setFocus();
}

void TFrm_Cliente::ExcluirClick() {
    const qint64 rowid = currentRowid();
    if (rowid == 0) return;
    // The row is read before the list is refreshed, because requery moves the current index to the
    // first row.
    const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    // runAct has no done callback here, so the refresh below runs whatever the deletion's outcome.
    shell::runAct<bool>(desk_, this, {
        .notRecorded = QString::fromUtf8("O CLIENTE NÃO FOI EXCLUÍDO"),
        .record = [&] { return deleteCustomer(*desk_.h, rowid); },
    });
    // Deleted here or on another desk: the customer that followed it becomes current.
    requery();
    // With rows 0 to 4 and row 2 deleted, row 2 now holds the former row 3 and becomes current;
    // deleting row 4 makes the new last row, 3, current.
    shell::keepRowAfterDeletion(DBGrid1, row);
}

bool TFrm_Cliente::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    // Other keys return false and are not taken here.
    if (!Panel_cliente->isHidden()) CancelarClick();
    else close();
    return true;
}

void TFrm_Cliente::resizeEvent(QResizeEvent* e) {
    DeskWindow::resizeEvent(e);
    // Re-centred on every resize, so the panel is in the middle whenever it shows.
    Panel_cliente->move((width() - Panel_cliente->width()) / 2, (height() - Panel_cliente->height()) / 2);
}

} // namespace stay

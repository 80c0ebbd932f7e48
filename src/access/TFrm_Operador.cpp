/*
 * Builds the operator window and carries every edit of the operator table through it. The grid is
 * loaded from the TbOperador handle, and its current row gives the rowid that each button, the
 * role list and in-place name edits act on; after a successful write, reload puts the cursor back
 * on the affected row. The filling_ flag keeps the grid's and list's own change signals from
 * reaching rowChanged and roleChosen while code, not the user, moves them. The access panel is a
 * frame laid over the whole window, filled from a row's ACESSO1 field and written back from its 16
 * check boxes.
 */
#include "access/TFrm_Operador.h"
#include "shell/gridmodel.h"
#include "access/access.h"
#include "access/operators.h"
#include "access/password.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace operators {

using namespace shell;

namespace {

// One caption per check box, in position order: kCheckCaptions[p - 1] labels Check_p.
const char* const kCheckCaptions[16] = {
    "Resumo",          "Movimentações",    "Venda Rápida", "Estoque",           "Config. Quartos",
    "Config. valores", "Config. Empresa",  "Config. Operador", "Despesas",      "Config. Impressão",
    "Fechamentos",     "Backup",           "Resumo de Produtos", "Quarto Manutenção", "Saque",
    "Cliente"};

// What a write of the register that failed tells.
const QString kNotStored = QString::fromUtf8("O OPERADOR NÃO FOI GRAVADO");
// The second line of every failure message in this window except the password change, which brings
// its own.
const QString kStays = "o cadastro de operadores continua como estava.";

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

TFrm_Operador::TFrm_Operador(shell::Desk& desk)
    : DeskWindow(desk, "Frm_Operador", "Operador", true,
                  style::operatorSheet(), Qt::Dialog | Qt::FramelessWindowHint) {
    resize(640, 450);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 10, 14, 12);
    v->setSpacing(8);
    Label_titulo = titleLabel(this, "Operador", 20, "Label_titulo");
    v->addWidget(Label_titulo);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    grid_ = new shell::GridModel({{"NOME", "Operador", {}, true}}, this);
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(grid_);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // An edit made in place goes through grid_->onEdit, set below, rather than straight into the
    // table.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    body->addWidget(DBGrid1, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    Label_funcao = captionLabel(this, "Função", 13, "Label_funcao");
    DBListBox1 = named(new QListWidget(this), "DBListBox1");
    DBListBox1->addItems(operators::kRoles);
    DBListBox1->setFixedHeight(70);
    dxButton3 = button(this, "dxButton3", "NOVO");
    dxButton2 = button(this, "dxButton2", "EDITAR");
    dxButton1 = button(this, "dxButton1", "EXCLUIR");
    dxButton4 = button(this, "dxButton4", "EDITAR SENHA");
    dxButton5 = button(this, "dxButton5", "Configura Acesso");
    side->addWidget(Label_funcao);
    side->addWidget(DBListBox1);
    side->addSpacing(8);
    for (QPushButton* b : {dxButton3, dxButton2, dxButton1, dxButton4, dxButton5}) {
        b->setMinimumWidth(170);
        side->addWidget(b);
    }
    side->addStretch(1);
    body->addLayout(side);
    v->addLayout(body, 1);

    dxButton91117 = button(this, "dxButton91117", "OK");
    dxButton91117->setMinimumWidth(120);
    v->addWidget(dxButton91117, 0, Qt::AlignRight);

    // The access panel covers the window while it is open.
    Panel1 = named(new QFrame(this), "Panel1");
    Panel1->setStyleSheet(style::framedPanel("#Panel1", style::kOffBlack, 1, style::kGold));
    auto* pv = new QVBoxLayout(Panel1);
    pv->setContentsMargins(18, 12, 18, 12);
    Panel2 = named(new QLabel(Panel1), "Panel2");
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setStyleSheet(style::boxedTitle());
    Panel2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pv->addWidget(Panel2);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < 16; ++i) {
        Check[i] = new QCheckBox(QString::fromUtf8(kCheckCaptions[i]), Panel1);
        Check[i]->setObjectName(QString("Check_%1").arg(i + 1));
        Check[i]->setStyleSheet(style::whiteText(13, false));
        // Eight rows per column: i = 9 lands in row 1 of the second column, so Check_10 sits
        // beside Check_2.
        grid->addWidget(Check[i], i % 8, i / 8);
    }
    pv->addLayout(grid, 1);
    dxButton6 = button(Panel1, "dxButton6", "OK");
    dxButton6->setMinimumWidth(120);
    pv->addWidget(dxButton6, 0, Qt::AlignHCenter);
    Panel1->hide();

    on(dxButton3, &QPushButton::clicked, this, [this] { dxButton3Click(); });
    on(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    on(dxButton4, &QPushButton::clicked, this, [this] { dxButton4Click(); });
    on(dxButton5, &QPushButton::clicked, this, [this] { dxButton5Click(); });
    on(dxButton6, &QPushButton::clicked, this, [this] { dxButton6Click(); });
    on(dxButton91117, &QPushButton::clicked, this, [this] { dxButton91117Click(); });
    on(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { rowChanged(); });
    // A name edited in place in the grid.
    grid_->onEdit = [this](int row, int, const QString& text) {
        bool stored = false;
        // The flag returned to the grid model stays false unless nameEdited reports that the write
        // was stored.
        runGuarded(DBGrid1, [&] { stored = nameEdited(row, text); });
        return stored;
    };
    on(DBListBox1, &QListWidget::currentRowChanged, this, [this] { roleChosen(); });

    reload(0);
}

void TFrm_Operador::abrir(const Request& r) {
    // Only positions 1 to 15 take the requester's acessoAtual flags here; position 16 keeps
    // whatever it last showed, and dxButton5Click later overwrites all 16 from the chosen row.
    for (int p = 1; p <= 15; ++p) check(p)->setChecked(operators::flagGranted(r.acessoAtual, p));
    reload(currentRowid());
    showCentred();
}

void TFrm_Operador::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Keeps the access panel covering the whole window after each resize.
    Panel1->setGeometry(rect());
}

qint64 TFrm_Operador::currentRowid() const {
    const QModelIndex i = DBGrid1->currentIndex();
    // 0 stands for "no row" and is passed on by callers as the rowid to act on.
    return i.isValid() ? grid_->rowid(i.row()) : 0;
}

void TFrm_Operador::selectRow(qint64 rowid) {
    // A rowid that is not in the grid (rowOf below 0) leaves the cursor where it is.
    if (const int row = grid_->rowOf(rowid); row >= 0) DBGrid1->setCurrentIndex(grid_->index(row, 0));
}

// Fills the grid with every operator, in table order, and puts the cursor on `keepRowid` (or on
// the first operator when that row is gone).
void TFrm_Operador::reload(qint64 keepRowid) {
    auto& t = desk_.h->TbOperador;
    // Raised while the model is refilled and the cursor cleared, so the selection signals fired
    // meanwhile do not reach rowChanged.
    filling_ = true;
    if (t.filtered()) {
        // A filtered handle is closed before its filter is dropped, so the open below reads every
        // operator.
        t.close();
        t.setFiltered(false);
    }
    t.open();
    grid_->load(t);
    // Clearing the cursor first makes the set below a real change even when the row number is the
    // same, so currentChanged fires and rowChanged refreshes the role list.
    DBGrid1->setCurrentIndex({});
    filling_ = false;
    // rowOf gives a negative number for a rowid that is gone (0 included), which max turns into
    // row 0; with no rows at all, rowChanged is called directly so that the role list is cleared.
    if (grid_->rowCount() > 0) DBGrid1->setCurrentIndex(grid_->index(std::max(0, grid_->rowOf(keepRowid)), 0));
    else rowChanged();
}

// The handle follows the grid's cursor; the role list shows the row's "funcao".
void TFrm_Operador::rowChanged() {
    if (filling_) return;
    auto& t = desk_.h->TbOperador;
    const qint64 rowid = currentRowid();
    QString funcao;
    // funcao stays empty when there is no current row or when goToRow cannot place the handle on
    // it.
    if (rowid && operators::goToRow(t, rowid)) funcao = t.text("funcao");
    // Raised so that the list's currentRowChanged, fired by the line below, does not reach
    // roleChosen and write the shown role back to the table.
    filling_ = true;
    const int idx = operators::kRoles.indexOf(funcao);
    DBListBox1->setCurrentRow(idx);
    // A role that is not in kRoles (index -1) leaves no item selected.
    if (idx < 0) DBListBox1->clearSelection();
    filling_ = false;
}

bool TFrm_Operador::nameEdited(int row, const QString& nome) {
    const qint64 rowid = grid_->rowid(row);
    // rowid comes from the model row where the edit was made, which need not be the current row.
    return recordAct(desk_, this, kNotStored, kStays, [&] { operators::renameOperator(desk_.h->TbOperador, rowid, nome); });
}

void TFrm_Operador::roleChosen() {
    if (filling_) return;
    QListWidgetItem* item = DBListBox1->currentItem();
    // Nothing is written when the list has no current item.
    if (!item) return;
    const qint64 rowid = currentRowid();
    recordAct(desk_, this, kNotStored, kStays, [&] { operators::setRole(desk_.h->TbOperador, rowid, item->text()); });
}

void TFrm_Operador::dxButton3Click() {
    auto nome = desk_.dialogs.input("NOVO OPERADOR", "NOME:");
    if (!nome) return;
    qint64 created = 0;
    // On success, the grid is reloaded around the new operator's rowid, so the cursor lands on it.
    if (recordAct(desk_, this, kNotStored, kStays, [&] { created = operators::createOperator(desk_.h->TbOperador, *nome); }))
        reload(created);
}

void TFrm_Operador::dxButton2Click() {
    auto nome = desk_.dialogs.input("EDITAR OPERADOR", "NOME:");
    if (!nome) return;
    // Read after the dialog, so it is the row that was current when the name was confirmed.
    const qint64 rowid = currentRowid();
    if (recordAct(desk_, this, kNotStored, kStays, [&] { operators::renameOperator(desk_.h->TbOperador, rowid, *nome); }))
        reload(rowid);
}

void TFrm_Operador::dxButton1Click() {
    auto& t = desk_.h->TbOperador;
    t.open();
    // An empty table returns without any message.
    if (t.recordCount() < 1) return;
    const qint64 rowid = currentRowid();
    qint64 next = 0;
    // deleteOperator returns the rowid the cursor should move to once the row is gone.
    if (recordAct(desk_, this, QString::fromUtf8("O OPERADOR NÃO FOI EXCLUÍDO"), kStays,
                  [&] { next = operators::deleteOperator(t, rowid); }))
        reload(next);
}

void TFrm_Operador::dxButton4Click() {
    auto senha = desk_.dialogs.input("DIGITE SUA SENHA ", "SENHA:", true);
    if (!senha) return;
    auto repetida = desk_.dialogs.input("REPITA SUA SENHA ", "SENHA:", true);
    if (!repetida) return;
    if (*senha != *repetida) {
        desk_.dialogs.message("SENHA NÃO CONFERE");
        return;
    }
    const qint64 rowid = currentRowid();
    // The password must be typed twice and match before any write; the refusal lambda maps Done to
    // an empty text and every other result to refusalText.
    runAct<operators::SetPasswordResult>(desk_, this, {
        .notRecorded = QString::fromUtf8("A SENHA NÃO FOI GRAVADA"),
        .stays = QString::fromUtf8("a senha do operador continua a mesma."),
        .record = [&] { return operators::setPassword(desk_.db, desk_.h->TbOperador, rowid, *senha); },
        .refusal = [](operators::SetPasswordResult r) {
            return r == operators::SetPasswordResult::Done ? QString() : operators::refusalText(r);
        },
        .done = [&](operators::SetPasswordResult) { desk_.dialogs.message("SENHA ALTERADA COM SUCESSO"); },
    });
}

void TFrm_Operador::dxButton5Click() {
    auto& t = desk_.h->TbOperador;
    // With no current row, or one goToRow cannot reach, the panel stays closed and a DbError is
    // thrown instead.
    if (!operators::goToRow(t, currentRowid()))
        throw data::DbError("OPERADOR: Cannot perform this operation on an empty dataset");
    // All 16 boxes are set from the row's ACESSO1 field, replacing what abrir put in them.
    const operators::Flags flags = operators::decodeFlags(t.text("ACESSO1"));
    for (int p = 1; p <= 16; ++p) check(p)->setChecked(flags[p - 1]);
    Panel2->setText(t.text("NOME"));
    Panel1->setGeometry(rect());
    Panel1->show();
    Panel1->raise();
}

void TFrm_Operador::dxButton6Click() {
    operators::Flags flags{};
    // Check_p goes to flags[p - 1], the same order decodeFlags used when the panel was filled.
    for (int p = 1; p <= 16; ++p) flags[p - 1] = check(p)->isChecked();
    const qint64 rowid = currentRowid();
    // A failure keeps the panel open with the boxes as ticked.
    if (recordAct(desk_, this, QString::fromUtf8("OS ACESSOS NÃO FORAM GRAVADOS"), kStays,
                  [&] { operators::storeRights(desk_.h->TbOperador, rowid, flags); }))
        Panel1->hide();
}

void TFrm_Operador::dxButton91117Click() {
    // The handle is closed before the window.
    desk_.h->TbOperador.close();
    close();
}

} // namespace operators

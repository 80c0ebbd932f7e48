/*
 * Lists room types through listTypes and adds, renames or deletes them through runAct. Each act
 * gets its own "not recorded" heading, and refusalText turns the TypeOutcome into the message
 * shown. Every path ends in reload, which fills the grid again and makes a row current, keeping
 * the type given by rowid when it is still listed. A delete first looks up the type's name and its
 * uses, and asks for confirmation only when some use is found.
 */
#include "settings/TFrm_tipo_quarto.h"
#include "settings/rooms.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace settings {

using namespace shell;

TFrm_tipo_quarto::TFrm_tipo_quarto(shell::Desk& desk)
    : DeskWindow(desk, "Frm_tipo_quarto", "Tipo de quarto", true, style::gridSheet()) {
    setFixedSize(380, 400);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    auto* title = titleLabel(this, "Tipo de quarto", 18);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    grid_ = new GridModel(typeColumns(), this);
    DBGrid1 = recordGrid(this, "DBGrid1", grid_);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    Button_novo = named(new QPushButton("Novo", this), "Button_novo");
    Button_editar = named(new QPushButton("Editar", this), "Button_editar");
    Button_deletar = named(new QPushButton("Deletar", this), "Button_deletar");
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    for (QPushButton* b : {Button_novo, Button_editar, Button_deletar}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Button_OK);
    v->addLayout(buttons);

    on(Button_novo, &QPushButton::clicked, this, [this] { NovoClick(); });
    on(Button_editar, &QPushButton::clicked, this, [this] { EditarClick(); });
    on(Button_deletar, &QPushButton::clicked, this, [this] { DeletarClick(); });
    on(Button_OK, &QPushButton::clicked, this, [this] { close(); });
    routeKeys();
}

void TFrm_tipo_quarto::abrir(const Request&) {
    // On a first opening there is no current index, so currentType gives 0 and reload falls back
    // to the first row.
    reload(currentType());
    showCentred();
}

qint64 TFrm_tipo_quarto::currentType() const {
    const QModelIndex i = DBGrid1->currentIndex();
    // 0 stands for "no type", both for an invalid index and for a row past the loaded ones.
    return i.isValid() && i.row() < grid_->rowCount() ? grid_->rowid(i.row()) : 0;
}

void TFrm_tipo_quarto::reload(qint64 keep) {
    listTypes(*desk_.h, *grid_);
    // For example, keep = 0 or a rowid just deleted gives rowOf -1, so the first row becomes
    // current; an empty grid leaves no current row at all.
    int row = grid_->rowOf(keep);
    if (row < 0 && grid_->rowCount() > 0) row = 0;
    if (row >= 0) DBGrid1->setCurrentIndex(grid_->index(row, 0));
}

void TFrm_tipo_quarto::NovoClick() {
    const auto typed = desk_.dialogs.input("NOVO TIPO DE QUARTO", "NOME:");
    if (!typed) return;
    runAct<TypeOutcome>(desk_, this, {
        .notRecorded = "O TIPO DE QUARTO NÃO FOI GRAVADO",
        .record = [&] { return addType(*desk_.h, *typed); },
        .refusal = [](TypeOutcome o) { return refusalText(o); },
        .done = [&](TypeOutcome) { reload(0); DBGrid1->setCurrentIndex(grid_->index(grid_->rowCount() - 1, 0)); },
    });
}

void TFrm_tipo_quarto::EditarClick() {
    const qint64 rowid = currentType();
    // With no current type, the name dialog is never shown.
    if (rowid == 0) return;
    const auto typed = desk_.dialogs.input("EDITAR TIPO DE QUARTO", "NOME:");
    if (!typed) return;
    runAct<TypeOutcome>(desk_, this, {
        .notRecorded = "O TIPO DE QUARTO NÃO FOI GRAVADO",
        .record = [&] { return renameType(*desk_.h, rowid, *typed); },
        .refusal = [](TypeOutcome o) { return refusalText(o); },
        .afterRefusal = [&](TypeOutcome) { reload(rowid); },
        .done = [&](TypeOutcome) { reload(rowid); },
    });
}

void TFrm_tipo_quarto::DeletarClick() {
    const qint64 rowid = currentType();
    if (rowid == 0 || grid_->rowCount() == 0) return;
    // Uses are counted by the type's name, looked up from its rowid, not by the rowid itself.
    const QString nome = typeName(*desk_.h, rowid);
    const TypeUse use = typeUse(*desk_.h, nome);
    // An unused type is deleted with no question; answering no to the question leaves everything
    // unchanged.
    if (use.any() && !desk_.dialogs.question(deleteTypeQuestion(nome, use), "Tipo de quarto")) return;
    runAct<TypeOutcome>(desk_, this, {
        .notRecorded = "O TIPO DE QUARTO NÃO FOI DELETADO",
        .record = [&] { return deleteType(*desk_.h, rowid); },
        .refusal = [](TypeOutcome o) { return refusalText(o); },
        .afterRefusal = [&](TypeOutcome) { reload(0); },
        .done = [&](TypeOutcome) { reload(0); },
    });
}

bool TFrm_tipo_quarto::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace settings

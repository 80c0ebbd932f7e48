/*
 * Drives the room register: an upper grid of rooms, a lower grid with the contents of the room
 * chosen there, and a note editor for the content item chosen below. Choosing a room sets
 * shownRoom_ to its name and relists the contents. Choosing an item loads its note, and an edited
 * note is written back by storeNote before the item or room changes, when the editor loses focus,
 * and when the window hides. Two white panels are laid over the grids: Panel1 creates or edits a
 * room and Panel5 an item, each telling a new record from an edit by its title text. Room writes
 * go through runAct, which shows messages for refusal and failure, and a room's name can also be
 * edited in place in the grid.
 */
#include "settings/TFrm_cadQuartos.h"
#include "settings/rooms.h"
#include "settings/ui/windows.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace settings {

using namespace shell;

namespace {

// The white panels laid over the register, with their black title line.
QWidget* whitePanel(QWidget* parent, const char* name) {
    auto* p = named(new QWidget(parent), name);
    // WA_StyledBackground lets the style sheet paint this plain QWidget's background and border.
    // The id selector keeps the white look on this panel and its children only.
    p->setAttribute(Qt::WA_StyledBackground);
    p->setStyleSheet(QString("#%1 { background:white; border:2px solid black; }"
                             "#%1 QLabel { color:black; }"
                             "#%1 QLineEdit, #%1 QComboBox { background:white; color:black; border:1px solid #444; }"
                             "#%1 QComboBox QAbstractItemView { background:white; color:black;"
                             "  selection-background-color:#c8a000; selection-color:black; }")
                         .arg(name));
    // The panel starts hidden; the New and Edit buttons show it.
    p->hide();
    return p;
}

QLabel* titleLine(QWidget* parent, const char* name, const QString& text) {
    auto* l = named(new QLabel(text, parent), name);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedHeight(28);
    l->setStyleSheet("background:black; color:white; font-weight:bold; font-size:14px;");
    return l;
}

} // namespace

TFrm_cadQuartos::TFrm_cadQuartos(shell::Desk& desk)
    : DeskWindow(desk, "Frm_cadQuartos", "Cadastro de Quartos", true, style::gridSheet()) {
    setFixedSize(640, 600);
    holdBoardWhileShown();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    auto* title = titleLabel(this, "Cadastro de Quartos", 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    // Upper part: the rooms and their buttons.
    v->addWidget(captionLabel(this, "Quartos"));
    auto* upper = new QHBoxLayout;
    rooms_ = new GridModel(roomColumns(), this);
    DBGrid1 = recordGrid(this, "DBGrid1", rooms_);
    // Any key pressed on a cell starts editing the room's name in place; rooms_->onEdit stores the
    // result.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    upper->addWidget(DBGrid1, 1);
    auto* roomButtons = new QVBoxLayout;
    Button_novo = named(new QPushButton("Novo", this), "Button_novo");
    Button_editar = named(new QPushButton("Editar", this), "Button_editar");
    Button_deletar = named(new QPushButton("Deletar", this), "Button_deletar");
    Button_tipo = named(new QPushButton("TIPO DE QUARTO", this), "Button_tipo");
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    for (QPushButton* b : {Button_novo, Button_editar, Button_deletar, Button_tipo}) roomButtons->addWidget(b);
    roomButtons->addStretch(1);
    roomButtons->addWidget(Button_OK);
    upper->addLayout(roomButtons);
    v->addLayout(upper, 3);

    // Lower part: the contents of the room chosen above, the note of the item chosen.
    auto* lower = new QGridLayout;
    contents_ = new GridModel(contentColumns(), this);
    DBGrid2 = recordGrid(this, "DBGrid2", contents_);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBMemo1 = named(new QPlainTextEdit(this), "DBMemo1");
    DBMemo1->setStyleSheet(style::memo("#666"));
    lower->addWidget(captionLabel(this, "Conteúdo do quarto"), 0, 0);
    lower->addWidget(captionLabel(this, "Observação "), 0, 1);
    lower->addWidget(DBGrid2, 1, 0);
    lower->addWidget(DBMemo1, 1, 1);
    auto* itemButtons = new QHBoxLayout;
    Button_novoItem = named(new QPushButton("Novo", this), "Button_novoItem");
    Button_editarItem = named(new QPushButton("Editar", this), "Button_editarItem");
    Button_excluirItem = named(new QPushButton("excluir", this), "Button_excluirItem");
    for (QPushButton* b : {Button_novoItem, Button_editarItem, Button_excluirItem}) itemButtons->addWidget(b);
    itemButtons->addStretch(1);
    lower->addLayout(itemButtons, 2, 0, 1, 2);
    lower->setColumnStretch(0, 1);
    lower->setColumnStretch(1, 1);
    v->addLayout(lower, 2);

    // Edit panel of a room.
    Panel1 = whitePanel(this, "Panel1");
    auto* p = new QGridLayout(Panel1);
    Panel2 = titleLine(Panel1, "Panel2", "NOVO QUARTO");
    Edit1 = named(new QLineEdit(Panel1), "Edit1");
    Edit1->setMaxLength(kRoomNameLength);
    ComboBox1 = named(new QComboBox(Panel1), "ComboBox1");
    Button_gravar = named(new QPushButton("OK", Panel1), "Button_gravar");
    Button_cancelar = named(new QPushButton("Cancelar", Panel1), "Button_cancelar");
    p->addWidget(Panel2, 0, 0, 1, 2);
    p->addWidget(new QLabel("Nome / Quarto", Panel1), 1, 0, 1, 2);
    p->addWidget(Edit1, 2, 0, 1, 2);
    p->addWidget(new QLabel("Tipo de apartamento", Panel1), 3, 0, 1, 2);
    p->addWidget(ComboBox1, 4, 0, 1, 2);
    p->addWidget(Button_gravar, 5, 0);
    p->addWidget(Button_cancelar, 5, 1);
    // The panels sit at fixed spots over the window and are not part of its layout, so they must
    // be raised whenever they are shown.
    Panel1->setGeometry(170, 110, 300, 220);

    // Item panel of the contents.
    Panel5 = whitePanel(this, "Panel5");
    auto* ip = new QGridLayout(Panel5);
    Panel6 = titleLine(Panel5, "Panel6", "ITENS QUARTO");
    Edit2 = named(new QLineEdit(Panel5), "Edit2");
    Edit2->setMaxLength(80);
    Button_confirmar = named(new QPushButton("Confirmar", Panel5), "Button_confirmar");
    Button_cancelarItem = named(new QPushButton("Cancelar", Panel5), "Button_cancelarItem");
    ip->addWidget(Panel6, 0, 0, 1, 2);
    ip->addWidget(new QLabel("Item", Panel5), 1, 0, 1, 2);
    ip->addWidget(Edit2, 2, 0, 1, 2);
    ip->addWidget(Button_confirmar, 3, 0);
    ip->addWidget(Button_cancelarItem, 3, 1);
    Panel5->setGeometry(170, 330, 300, 160);

    // The name is upper case as it is typed.
    on(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Text that is already upper case is left alone. setText would put the cursor at the end,
        // so its position is saved and put back. setText does not emit textEdited, so this handler
        // does not call itself again.
        if (t == t.toUpper()) return;
        const int at = Edit1->cursorPosition();
        Edit1->setText(t.toUpper());
        Edit1->setCursorPosition(at);
    });
    on(Button_novo, &QPushButton::clicked, this, [this] { NovoClick(); });
    on(Button_editar, &QPushButton::clicked, this, [this] { EditarClick(); });
    on(Button_deletar, &QPushButton::clicked, this, [this] { DeletarClick(); });
    on(Button_tipo, &QPushButton::clicked, this, [this] { TipoClick(); });
    on(Button_OK, &QPushButton::clicked, this, [this] { close(); });
    on(Button_gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    on(Button_cancelar, &QPushButton::clicked, this, [this] { Panel1->hide(); });
    on(Button_novoItem, &QPushButton::clicked, this, [this] { NovoItemClick(); });
    on(Button_editarItem, &QPushButton::clicked, this, [this] { EditarItemClick(); });
    on(Button_excluirItem, &QPushButton::clicked, this, [this] { ExcluirItemClick(); });
    on(Button_confirmar, &QPushButton::clicked, this, [this] { ConfirmarItemClick(); });
    on(Button_cancelarItem, &QPushButton::clicked, this, [this] { Panel5->hide(); });
    // Moving in either grid is what relists the contents or reloads the note. Loads done by code
    // block these signals and call roomClicked or showNote themselves.
    on(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { roomClicked(); });
    on(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showNote(); });
    // Any change in the editor marks the note for storing; loads done by code block this signal.
    on(DBMemo1, &QPlainTextEdit::textChanged, this, [this] { noteChanged_ = true; });
    // The grid model calls this on an in-place edit and gets back whether renameRoom recorded it;
    // stored stays false when the act is refused or fails.
    rooms_->onEdit = [this](int row, int, const QString& text) {
        bool stored = false;
        runGuarded(DBGrid1, [&] { stored = nameEdited(row, text); });
        return stored;
    };
    routeKeys();
}

void TFrm_cadQuartos::abrir(const Request&) {
    // Both panels close at every opening. The room that was current stays current if it still
    // exists.
    Panel1->hide();
    Panel5->hide();
    reloadRooms(currentRoom());
    showCentred();
}

qint64 TFrm_cadQuartos::currentRoom() const {
    const QModelIndex i = DBGrid1->currentIndex();
    // 0 stands for no room: either no current cell or a row past the model's end.
    return i.isValid() && i.row() < rooms_->rowCount() ? rooms_->rowid(i.row()) : 0;
}

qint64 TFrm_cadQuartos::currentItem() const {
    const QModelIndex i = DBGrid2->currentIndex();
    return i.isValid() && i.row() < contents_->rowCount() ? contents_->rowid(i.row()) : 0;
}

void TFrm_cadQuartos::reloadRooms(qint64 keep) {
    {
        // Selection signals are held while the list is replaced, so roomClicked runs once, at the
        // end, for the row finally chosen.
        const QSignalBlocker block(DBGrid1->selectionModel());
        listRooms(*desk_.h, *rooms_);
    }
    // The kept rowid is looked up again. When it is gone, or is 0, the first room is chosen; with
    // no rooms at all, none is chosen.
    int row = rooms_->rowOf(keep);
    if (row < 0 && rooms_->rowCount() > 0) row = 0;
    if (row >= 0) {
        DBGrid1->setCurrentIndex(rooms_->index(row, 0));
        DBGrid1->scrollTo(rooms_->index(row, 0));
    }
    // This runs even when no room is chosen, so the contents grid is emptied.
    roomClicked();
}

void TFrm_cadQuartos::selectRoom(qint64 rowid) {
    const int row = rooms_->rowOf(rowid);
    if (row >= 0) DBGrid1->setCurrentIndex(rooms_->index(row, 0));
    roomClicked();
}

void TFrm_cadQuartos::roomClicked() {
    const QModelIndex i = DBGrid1->currentIndex();
    // Contents are tied to the room by its name, taken from the first column, not by its rowid.
    shownRoom_ = i.isValid() && i.row() < rooms_->rowCount() ? rooms_->text(i.row(), 0) : QString();
    showContents();
}

void TFrm_cadQuartos::showContents() {
    // A pending note is stored first, while noteItem_ still names the item it belongs to.
    storeNote();
    // The current item stays chosen if it is in the new list; otherwise the first item is taken.
    const qint64 keep = currentItem();
    {
        const QSignalBlocker block(DBGrid2->selectionModel());
        if (shownRoom_.isEmpty()) contents_->clear();
        else listContents(*desk_.h, *contents_, shownRoom_);
    }
    int row = contents_->rowOf(keep);
    if (row < 0 && contents_->rowCount() > 0) row = 0;
    if (row >= 0) DBGrid2->setCurrentIndex(contents_->index(row, 0));
    showNote();
}

void TFrm_cadQuartos::showNote() {
    // storeNote runs before noteItem_ moves, so an edit goes to the item it was typed for.
    storeNote();
    noteItem_ = currentItem();
    {
        const QSignalBlocker block(DBMemo1);
        DBMemo1->setPlainText(noteItem_ ? contentNote(*desk_.h, noteItem_) : QString());
    }
    // The editor is disabled when no item is chosen, so no note can be typed without an owner.
    DBMemo1->setEnabled(noteItem_ != 0);
    // The text was loaded with signals blocked. The flag is reset anyway, so only the operator's
    // later typing counts as a change.
    noteChanged_ = false;
}

void TFrm_cadQuartos::storeNote() {
    // Nothing is written unless the text changed and an item owns it. The flag is cleared first,
    // so each change is written once.
    if (!noteChanged_ || noteItem_ == 0) return;
    noteChanged_ = false;
    setContentNote(*desk_.h, noteItem_, DBMemo1->toPlainText());
}

void TFrm_cadQuartos::NovoClick() {
    // The title text is how GravarClick tells a new room from an edit.
    Panel2->setText("NOVO QUARTO");
    Edit1->clear();
    ComboBox1->clear();
    ComboBox1->addItems(typeNames(*desk_.h));
    // No type is preselected: index -1 makes GravarClick pass an empty type.
    ComboBox1->setCurrentIndex(-1);
    editing_ = 0;
    Panel1->show();
    Panel1->raise();
    Edit1->setFocus();
}

void TFrm_cadQuartos::EditarClick() {
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= rooms_->rowCount()) return;
    // The rowid is kept apart from the grid, so a relist while the panel is open does not change
    // which room gets saved.
    editing_ = rooms_->rowid(i.row());
    Panel2->setText("EDITAR QUARTO");
    Edit1->setText(rooms_->text(i.row(), 0));
    ComboBox1->clear();
    ComboBox1->addItems(typeNames(*desk_.h));
    // The room's current type is chosen by its text; a type that is no longer listed leaves
    // nothing chosen.
    ComboBox1->setCurrentIndex(ComboBox1->findText(rooms_->text(i.row(), 1)));
    Panel1->show();
    Panel1->raise();
    Edit1->setFocus();
}

void TFrm_cadQuartos::GravarClick() {
    const bool novo = Panel2->text() == "NOVO QUARTO";
    const QString nome = Edit1->text();
    // With nothing chosen the type is empty, and createRoom or saveRoom answer that with their own
    // outcome.
    const QString tipo = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    const qint64 rowid = editing_;
    runAct<RoomResult>(desk_, this, {
        .notRecorded = "O QUARTO NÃO FOI GRAVADO",
        .stays = "o cadastro de quartos continua como estava.",
        .record = [&] { return novo ? createRoom(*desk_.h, nome, tipo) : saveRoom(*desk_.h, rowid, nome, tipo); },
        .refusal = [](const RoomResult& r) { return refusalText(r.outcome); },
        .afterRefusal = [&](const RoomResult& r) {
            // A name or a type missing: the panel stays for it. Otherwise nothing more to do here.
            if (r.outcome == RoomOutcome::NoName || r.outcome == RoomOutcome::Duplicate) Edit1->setFocus();
            else if (r.outcome != RoomOutcome::NoType) Panel1->hide();
            // If the room was deleted meanwhile, the branch above has already hidden the panel;
            // the list is then read again with the first room chosen.
            if (r.outcome == RoomOutcome::Gone) reloadRooms(0);
        },
        .done = [&](const RoomResult& r) {
            Panel1->hide();
            // The new or saved room becomes the current one.
            reloadRooms(r.rowid);
        },
    });
}

bool TFrm_cadQuartos::nameEdited(int row, const QString& text) {
    // The rowid is read before the act, because the later reload replaces the grid's rows.
    const qint64 rowid = rooms_->rowid(row);
    bool stored = false;
    runAct<RoomResult>(desk_, this, {
        .notRecorded = "O QUARTO NÃO FOI GRAVADO",
        .stays = "o nome do quarto continua como estava.",
        .record = [&] { return renameRoom(*desk_.h, rowid, text); },
        .refusal = [](const RoomResult& r) { return refusalText(r.outcome); },
        .done = [&](const RoomResult&) { stored = true; },
    });
    // The grid shows the rooms as stored (the name in upper case, or the old name kept), once the
    // edit is over.
    QMetaObject::invokeMethod(this, [this, rowid] { runGuarded(this, [&] { reloadRooms(rowid); }); },
                              Qt::QueuedConnection);
    // stored is true only when done ran, that is, when the rename was recorded.
    return stored;
}

void TFrm_cadQuartos::DeletarClick() {
    // 0 means no room is chosen, so there is nothing to delete.
    const qint64 rowid = currentRoom();
    if (rowid == 0) return;
    // A refused deletion keeps that room current; a completed one returns to the first room.
    runAct<RoomResult>(desk_, this, {
        .notRecorded = "O QUARTO NÃO FOI DELETADO",
        .record = [&] { return deleteRoom(*desk_.h, rowid); },
        .refusal = [](const RoomResult& r) { return refusalText(r.outcome); },
        .afterRefusal = [&](const RoomResult&) { reloadRooms(rowid); },
        .done = [&](const RoomResult&) { reloadRooms(0); },
    });
}

// The room types open in their own window. ComboBox1 reads the types again on every New or Edit.
void TFrm_cadQuartos::TipoClick() { desk_.windows().open(ui::TIPO_QUARTO); }

void TFrm_cadQuartos::NovoItemClick() {
    // Items belong to the name of the shown room; with no room shown there is nothing to add to.
    if (shownRoom_.isEmpty()) return;
    Panel6->setText("NOVO");
    Edit2->clear();
    editingItem_ = 0;
    Panel5->show();
    Panel5->raise();
    Edit2->setFocus();
}

void TFrm_cadQuartos::EditarItemClick() {
    const QModelIndex i = DBGrid2->currentIndex();
    if (!i.isValid() || i.row() >= contents_->rowCount()) return;
    editingItem_ = contents_->rowid(i.row());
    // Any title other than "NOVO" marks an edit for ConfirmarItemClick.
    Panel6->setText("EDTAR REGISTRO");
    Edit2->setText(contents_->text(i.row(), 0));
    Panel5->show();
    Panel5->raise();
    Edit2->setFocus();
}

void TFrm_cadQuartos::ConfirmarItemClick() {
    const bool novo = Panel6->text() == "NOVO";
    // Only the Empty outcome keeps the panel open for more text. Any other outcome closes it and
    // relists the contents.
    const ContentOutcome o = novo ? addContent(*desk_.h, shownRoom_, Edit2->text())
                                  : editContent(*desk_.h, editingItem_, Edit2->text());
    if (o == ContentOutcome::Empty) {
        Edit2->setFocus();
        return;
    }
    Panel5->hide();
    showContents();
}

void TFrm_cadQuartos::ExcluirItemClick() {
    const qint64 item = currentItem();
    if (item == 0) return;
    // A pending edit of this item's note is dropped rather than written to a row about to go, so
    // showContents finds nothing to store.
    noteChanged_ = false;
    deleteContent(*desk_.h, item);
    showContents();
}

bool TFrm_cadQuartos::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    // Escape closes the topmost thing first: the item panel, then the room panel, then the window.
    if (Panel5->isVisible()) Panel5->hide();
    else if (Panel1->isVisible()) Panel1->hide();
    else close();
    return true;
}

bool TFrm_cadQuartos::eventFilter(QObject* watched, QEvent* event) {
    // A focus loss on the note editor stores the note at once.
    if (watched == DBMemo1 && event->type() == QEvent::FocusOut) runGuarded(this, [this] { storeNote(); });
    return DeskWindow::eventFilter(watched, event);
}

void TFrm_cadQuartos::hideEvent(QHideEvent* e) {
    // Hiding or closing the window stores a pending note first.
    runGuarded(this, [this] { storeNote(); });
    DeskWindow::hideEvent(e);
}

} // namespace settings

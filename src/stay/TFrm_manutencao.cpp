/*
 * Builds the maintenance window: a room picked from a combo box with its note, and four tabs that
 * act on rooms and notes. Room acts, room notes and general notes are recorded through run; a
 * ticket is then printed with printAfter, which reports a printer failure only after the record
 * stands. The reports tab lists pending or resolved notes in a grid model; resolve, print and
 * delete work on the current note and refresh the list. Each act that fails names what was not
 * recorded.
 */
#include "stay/TFrm_manutencao.h"
#include "print/ui/ticketprinting.h"
#include "shell/ui/guard.h"
#include "shell/ui/radiogroup.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include "stay/maintenance.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace stay {

using namespace shell;

namespace {

// Messages of the note acts; the printer's error text is appended to kNoteNotPrinted.
const QString kNoteNotPrinted = "OBSERVAÇÃO GRAVADA, MAS O TICKET NÃO FOI IMPRESSO: ";
const QString kNoteNotStored = QString::fromUtf8("A OBSERVAÇÃO NÃO FOI GRAVADA");
const QString kNoteNotDeleted = QString::fromUtf8("A OBSERVAÇÃO NÃO FOI EXCLUÍDA");

// The tab buttons are at least 240 by 44 pixels.
QPushButton* bigButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setMinimumHeight(44);
    b->setMinimumWidth(240);
    return b;
}

// A tab page with its buttons centred in a row.
QWidget* buttonPage(QTabWidget* tabs, const char* name, const QString& title, std::initializer_list<QPushButton*> buttons) {
    // The buttons are created on the window and moved onto the page here; stretches on both sides,
    // above and below centre their row in the page.
    auto* page = named(new QWidget(tabs), name);
    auto* v = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) {
        b->setParent(page);
        row->addWidget(b);
    }
    row->addStretch(1);
    v->addStretch(1);
    v->addLayout(row);
    v->addStretch(1);
    tabs->addTab(page, title);
    return page;
}

} // namespace

TFrm_manutencao::TFrm_manutencao(shell::Desk& desk)
    : DeskWindow(desk, "Frm_manutencao", "Manutenção", true,
                 style::maintenanceSheet()) {
    setFixedSize(900, 560);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(10);
    auto* title = titleLabel(this, "MANUTENÇÃO", 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    // For every tab: the room and its note.
    auto* top = new QGridLayout;
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(220);
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setMaxLength(100);   // the note's own field holds 100 characters
    top->addWidget(captionLabel(this, "Quarto", 14), 0, 0);
    top->addWidget(ComboBox1, 0, 1);
    top->addWidget(captionLabel(this, "Obs:", 14), 1, 0);
    top->addWidget(Edit1, 1, 1, 1, 3);
    top->setColumnStretch(3, 1);
    v->addLayout(top);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    dxButton3 = bigButton(this, "dxButton3", "Adcionar Obs NO quarto");
    dxButton4 = bigButton(this, "dxButton4", "Remover Obs do quarto");
    buttonPage(PageControl1, "TabSheet1", "Adiconar Observações nos quartos", {dxButton3, dxButton4});
    dxButton1 = bigButton(this, "dxButton1", "COLOCAR EM MANUTENÇÃO");
    dxButton_VALORES = bigButton(this, "dxButton_VALORES", "LIBERAR QUARTO");
    buttonPage(PageControl1, "TabSheet2", "Colocar em Manutenção", {dxButton1, dxButton_VALORES});

    auto* general = named(new QWidget(PageControl1), "TabSheet3");
    auto* g = new QGridLayout(general);
    Edit_local = named(new QLineEdit(general), "Edit_local");
    Edit_local->setMaxLength(40);
    Edit_obs = named(new QLineEdit(general), "Edit_obs");
    Edit_obs->setMaxLength(100);
    dxButton6 = bigButton(general, "dxButton6", "Colocar obs geral");
    g->setRowStretch(0, 1);
    g->addWidget(captionLabel(general, "Local", 14), 1, 0);
    g->addWidget(Edit_local, 1, 1);
    g->addWidget(captionLabel(general, "Obs:", 14), 2, 0);
    g->addWidget(Edit_obs, 2, 1);
    g->addWidget(dxButton6, 3, 1, Qt::AlignLeft);
    g->setRowStretch(4, 1);
    PageControl1->addTab(general, "Observações Gerais");

    auto* reports = named(new QWidget(PageControl1), "TabSheet4");
    auto* r = new QVBoxLayout(reports);
    auto* controls = new QHBoxLayout;
    RadioGroup_situacao = named(new shell::RadioGroup("Situação", {"Pedente", "Resolvido"}, reports), "RadioGroup_situacao");
    // Item 0 is selected at start; ConsultarClick takes item 1 as the resolved list.
    RadioGroup_situacao->setItemIndex(0);
    Button_consultar = named(new QPushButton("Consultar", reports), "Button_consultar");
    Button_resolvido = named(new QPushButton("Marca como Resolvido", reports), "Button_resolvido");
    Button_imprimir = named(new QPushButton("Imprimir", reports), "Button_imprimir");
    Button_excluir = named(new QPushButton("Excluir", reports), "Button_excluir");
    controls->addWidget(RadioGroup_situacao);
    for (QPushButton* b : {Button_consultar, Button_resolvido, Button_imprimir, Button_excluir}) controls->addWidget(b);
    controls->addStretch(1);
    r->addLayout(controls);
    list_ = new GridModel(noteColumns(), this);
    DBGrid1 = recordGrid(reports, "DBGrid1", list_);
    DBGrid1->setWordWrap(false);
    // The note takes the room left; the other columns fit their contents.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    r->addWidget(DBGrid1, 1);
    PageControl1->addTab(reports, "Relatórios");
    PageControl1->setCurrentIndex(2);   // "Observações Gerais" first; afterwards the tab last used
    v->addWidget(PageControl1, 1);

    dxButton2656 = named(new QPushButton("OK", this), "dxButton2656");
    dxButton2656->setFixedWidth(160);
    v->addWidget(dxButton2656, 0, Qt::AlignHCenter);

    // Picking a room fills Edit1 with its stored note; abrir blocks this signal while it refills
    // the list.
    on(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    on(dxButton_VALORES, &QPushButton::clicked, this, [this] { dxButton_VALORESClick(); });
    on(dxButton3, &QPushButton::clicked, this, [this] { dxButton3Click(); });
    on(dxButton4, &QPushButton::clicked, this, [this] { dxButton4Click(); });
    on(dxButton6, &QPushButton::clicked, this, [this] { dxButton6Click(); });
    on(Button_consultar, &QPushButton::clicked, this, [this] { ConsultarClick(); });
    on(Button_resolvido, &QPushButton::clicked, this, [this] { ResolvidoClick(); });
    on(Button_imprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    on(Button_excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    on(dxButton2656, &QPushButton::clicked, this, [this] { close(); });
    routeKeys();
}

void TFrm_manutencao::abrir(const Request&) {
    // The rooms are reloaded at each opening; the blocker keeps clear and addItems from running
    // ComboBox1Change, and index -1 leaves no room picked, so the note buttons ask for one.
    const QStringList rooms = roomNames(*desk_.h);
    {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems(rooms);
        ComboBox1->setCurrentIndex(-1);
    }
    Edit1->clear();
    showCentred();
}

void TFrm_manutencao::ComboBox1Change() {
    // With no room picked the note field is left as it is.
    if (ComboBox1->currentIndex() < 0) return;
    Edit1->setText(roomNote(*desk_.h, ComboBox1->currentText()));
}

bool TFrm_manutencao::printAfter(const print::Ticket& t, const QString& failure) {
    // Returns whether the ticket printed; on failure the message is the given prefix followed by
    // the error text printAfterRecording returned, which is empty on success.
    const QString error = shell::printAfterRecording(desk_, this, [&] { print::printTicket(desk_, t); });
    if (error.isEmpty()) return true;
    desk_.dialogs.message(failure + error);
    return false;
}

void TFrm_manutencao::roomAct(bool intoMaintenance) {
    const QString nome = ComboBox1->currentText();
    // One body for both room acts: intoMaintenance picks the record call, the refusal, the ticket
    // heading and the notice. The time is read before recording, and that is the moment the ticket
    // shows.
    const QDateTime now = desk_.clock.now();
    run<RoomActResult>(intoMaintenance ? QString::fromUtf8("A MANUTENÇÃO NÃO FOI GRAVADA")
                                       : QString::fromUtf8("A LIBERAÇÃO NÃO FOI GRAVADA"),
                       {
        .record = [&] { return intoMaintenance ? putIntoMaintenance(*desk_.h, nome, Edit1->text())
                                               : releaseFromMaintenance(*desk_.h, nome); },
        .refusal = [&](const RoomActResult& res) {
            // Any outcome but Done is refused with the state the room had to be in: free to go
            // into maintenance, in maintenance to be released.
            if (res.outcome == RoomActOutcome::Done) return QString();
            return QString(intoMaintenance ? "QUARTO TEM QUE ESTA LIVRE" : "O QUARTO TEM QUE ESTA EM MANUTENCAO");
        },
        .done = [&](const RoomActResult& res) {
            // Recorded: the window closes whatever the printer does.
            const QString failure = intoMaintenance ? "QUARTO EM MANUTENÇÃO, MAS O TICKET NÃO FOI IMPRESSO: "
                                                    : "QUARTO LIBERADO, MAS O TICKET NÃO FOI IMPRESSO: ";
            const bool printed = printAfter(roomTicket(intoMaintenance ? heading::MANUTENCAO : heading::LIBERACAO,
                                                       nome, Edit1->text(), desk_.operatorName(), now),
                                            failure);
            // The window closes even when printing failed, that failure already reported by
            // printAfter; the notice is shown only after a printed ticket.
            close();
            if (printed) desk_.MOSTRAAVISO(intoMaintenance ? "QUARTO EM MANUTENÇÃO" : "QUARTO EM LIBERADO");
        },
    });
}

void TFrm_manutencao::dxButton1Click() { roomAct(true); }

void TFrm_manutencao::dxButton_VALORESClick() { roomAct(false); }

void TFrm_manutencao::dxButton3Click() {
    // A room and a non-empty note are both required before anything is recorded.
    if (ComboBox1->currentIndex() < 0) {
        desk_.dialogs.message("DEscolha o quarto ");
        return;
    }
    if (Edit1->text().isEmpty()) {
        desk_.dialogs.message("Digite a observação ");
        return;
    }
    // The act carries the room, the note, the operator and the time, and the same values go on the
    // ticket.
    const NoteAct a{ComboBox1->currentText(), Edit1->text(), desk_.operatorName(), desk_.clock.now()};
    run<bool>(kNoteNotStored, {
        .record = [&] { return addRoomNote(*desk_.h, a); },
        .refusal = [](bool found) { return found ? QString() : QString::fromUtf8("Quarto não localizado"); },
        .afterRefusal = [&](bool) { close(); },
        .done = [&](bool) {
            printAfter(roomTicket(heading::OBS_QUARTO, a.quarto, a.obs, a.operador, a.now), kNoteNotPrinted);
            close();
        },
    });
}

void TFrm_manutencao::dxButton4Click() {
    // The same checks as adding a note come first.
    if (ComboBox1->currentIndex() < 0) {
        desk_.dialogs.message("Escolha o quarto ");
        return;
    }
    if (Edit1->text().isEmpty()) {
        desk_.dialogs.message("quarto sem observação ");
        return;
    }
    const NoteAct a{ComboBox1->currentText(), Edit1->text(), desk_.operatorName(), desk_.clock.now()};
    run<RemoveNoteOutcome>(kNoteNotDeleted, {
        .record = [&] { return removeRoomNote(*desk_.h, a); },
        .refusal = [](RemoveNoteOutcome res) {
            // NotFound from removeRoomNote is refused; the window closes either way, and a removal
            // prints no ticket.
            return res == RemoveNoteOutcome::NotFound ? QString::fromUtf8("Registro não localizado") : QString();
        },
        .afterRefusal = [&](RemoveNoteOutcome) { close(); },
        .done = [&](RemoveNoteOutcome) { close(); },
    });
}

void TFrm_manutencao::dxButton6Click() {
    if (Edit_local->text().isEmpty()) {
        desk_.dialogs.message("Escolha um local");
        return;
    }
    if (Edit_obs->text().isEmpty()) {
        desk_.dialogs.message("Digite a observação ");
        return;
    }
    // A general note goes under a free-text place, carried in the act's quarto field.
    const NoteAct a{Edit_local->text(), Edit_obs->text(), desk_.operatorName(), desk_.clock.now()};
    run<bool>(kNoteNotStored, {
        .record = [&] {
            // addGeneralNote returns nothing, so the callback reports true and, with no refusal
            // given, done runs after it.
            addGeneralNote(*desk_.h, a);
            return true;
        },
        .done = [&](bool) {
            // Recorded: the fields are emptied whatever the printer does, so that the note is not
            // given twice.
            Edit_local->clear();
            Edit_obs->clear();
            printAfter(generalNoteTicket(a.quarto, a.obs, a.operador, a.now), kNoteNotPrinted);
        },
    });
}

void TFrm_manutencao::requery() {
    // listResolved_ chooses pending or resolved notes; the first note becomes current so
    // currentNote has a row to read.
    listNotes(*desk_.h, *list_, listResolved_);
    if (list_->rowCount() > 0) DBGrid1->setCurrentIndex(list_->index(0, 0));
}

void TFrm_manutencao::ConsultarClick() {
    // The radio choice takes effect only here: Resolvido and Excluir refresh with the choice of
    // the last query, and Imprimir prints the list as last queried.
    listResolved_ = RadioGroup_situacao->itemIndex() == 1;
    requery();
}

qint64 TFrm_manutencao::currentNote() const {
    // An empty list gives 0, which makes resolve and delete do nothing; an invalid current index
    // falls back to the first row.
    if (list_->rowCount() == 0) return 0;
    const QModelIndex i = DBGrid1->currentIndex();
    return list_->rowid(i.isValid() ? i.row() : 0);
}

void TFrm_manutencao::ResolvidoClick() {
    const qint64 note = currentNote();
    if (note == 0) return;
    // A note deleted or already resolved on another terminal is refused with its own message; the
    // list is refreshed after a refusal or a change alike, so it shows what is stored now.
    run<NoteChange>(kNoteNotStored, {
        .record = [&] { return resolveNote(*desk_.h, note, desk_.operatorName(), desk_.clock.now()); },
        .refusal = [](NoteChange res) {
            switch (res) {
            case NoteChange::Gone:
                return QString::fromUtf8("Esta observação foi excluída em outro terminal. Nada foi gravado.");
            case NoteChange::AlreadyResolved:
                return QString::fromUtf8("Esta observação já está resolvida. Nada foi gravado.");
            case NoteChange::Done: break;
            }
            return QString();
        },
        .afterRefusal = [&](NoteChange) { requery(); },
        .done = [&](NoteChange) { requery(); },
    });
}

// Nothing is recorded here, so a failure only reports the printer's error after the prefix.
void TFrm_manutencao::ImprimirClick() { printAfter(noteListTicket(*list_), "A LISTA NÃO FOI IMPRESSA: "); }

void TFrm_manutencao::ExcluirClick() {
    const qint64 note = currentNote();
    if (note == 0) return;
    // Only Gone is refused; either way the list is refreshed and its first note becomes current.
    run<NoteChange>(kNoteNotDeleted, {
        .record = [&] { return deleteNote(*desk_.h, note); },
        .refusal = [](NoteChange res) {
            return res == NoteChange::Gone ? QString::fromUtf8("Esta observação já foi excluída em outro terminal.")
                                           : QString();
        },
        .afterRefusal = [&](NoteChange) { requery(); },
        .done = [&](NoteChange) { requery(); },
    });
}

bool TFrm_manutencao::handleKey(int key) {
    // Escape closes the window from any tab; other keys return false.
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace stay

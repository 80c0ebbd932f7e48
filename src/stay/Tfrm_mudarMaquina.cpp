/*
 * Moves a stay from its room to a free room. abrir fills read-only labels with the stay handed
 * over and lists the free rooms with none chosen. "OK" builds a RoomChangeAct from the labels, the
 * chosen room and the reason, then gives runAct a check, a print step that may print a ticket, and
 * the recording by changeRoom. The progress bar goes from 10 to 100 along the way. A refused move
 * either closes the window, when the stay is gone, or lists the free rooms again. Every way out
 * goes through done, which clears the room table's filter.
 */
#include "stay/Tfrm_mudarMaquina.h"
#include "print/ui/ticketprinting.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace stay {

using namespace shell;

namespace {

// Value labels are yellow and can be selected with the mouse, so the operator can copy a value but
// not change it.
QLabel* value(QWidget* parent, const char* name) {
    auto* l = label(parent, name, {}, style::yellowText(14));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

Tfrm_mudarMaquina::Tfrm_mudarMaquina(shell::Desk& desk)
    : DeskWindow(desk, "frm_mudarMaquina", "Mudança de Quarto", true,
                 style::roomChangeSheet(),
                 Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(760, 560);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 20, 14);
    v->setSpacing(8);

    auto* top = new QHBoxLayout;
    Panel_codigo = named(new QLabel(this), "Panel_codigo");
    Panel_codigo->setStyleSheet(style::codeBox());
    Panel_codigo->setToolTip("Código do quarto");
    auto* title = titleLabel(this, "Mudança de Quarto", 22);
    title->setAlignment(Qt::AlignCenter);
    top->addWidget(Panel_codigo);
    top->addWidget(title, 1);
    v->addLayout(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(20);

    // Left: the stay as it is in the room the guest leaves.
    auto* stayBox = new QGridLayout;
    stayBox->setVerticalSpacing(4);
    Label_nome = value(this, "Label_nome");
    Label_nome->setStyleSheet(style::yellowText(24));
    // Hidden: it carries the room number from abrir into the act's sourceNumero.
    Label_numero = hiddenLabel(this, "Label_numero");
    Label_codigo = value(this, "Label_codigo");
    Label_horaentrada = value(this, "Label_horaentrada");
    Label_cliente = value(this, "Label_cliente");
    Label_placa = value(this, "Label_placa");
    Label_placa->hide();   // the plate shows once, as the guest
    Label_fone1 = value(this, "Label_fone1");
    Label_n_pessoas = value(this, "Label_n_pessoas");
    Label_pernoite = value(this, "Label_pernoite");
    Label_tempo = value(this, "Label_tempo");
    Label_pago = value(this, "Label_pago");
    Label_Estatus_pago = value(this, "Label_Estatus_pago");
    // Row 0 holds the name in a larger style; each pair below adds a caption and its value on the
    // next row.
    int row = 0;
    stayBox->addWidget(captionLabel(this, "Nome:"), row, 0);
    stayBox->addWidget(Label_nome, row++, 1);
    for (auto [text, label] : std::initializer_list<std::pair<const char*, QLabel*>>{
             {"Registro:", Label_codigo},
             {"Entrada:", Label_horaentrada},
             {"Placa:", Label_cliente},
             {"Cliente:", Label_fone1},
             {"Pessoas:", Label_n_pessoas},
             {"Pernoite:", Label_pernoite},
             {"Tempo:", Label_tempo},
             {"Pago:", Label_pago},
             {"Estatus:", Label_Estatus_pago}}) {
        stayBox->addWidget(captionLabel(this, text), row, 0);
        stayBox->addWidget(label, row++, 1);
    }
    // The caption and the memo below it span both columns; the memo's row takes all spare height.
    stayBox->addWidget(captionLabel(this, "Observação:"), row++, 0, 1, 2);
    Memo_obs = named(new QPlainTextEdit(this), "Memo_obs");
    Memo_obs->setReadOnly(true);
    stayBox->addWidget(Memo_obs, row, 0, 1, 2);
    stayBox->setRowStretch(row, 1);
    stayBox->setColumnStretch(1, 1);
    body->addLayout(stayBox, 1);

    // Right: where to, why, and the ticket.
    auto* change = new QVBoxLayout;
    change->addWidget(captionLabel(this, "Quanto Destino"));
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setEditable(false);
    // The placeholder shows while the index is -1, which is how listFreeRooms leaves the list.
    ComboBox1->setPlaceholderText("Escolha o quarto");
    ComboBox1->setStyleSheet(style::fontSize(18, true));
    ComboBox1->setMinimumHeight(36);
    change->addWidget(ComboBox1);
    change->addSpacing(8);
    change->addWidget(captionLabel(this, "Motivo da Mudança"));
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    change->addWidget(Memo1, 1);
    CheckBox1 = named(new QCheckBox("Imprimir", this), "CheckBox1");
    CheckBox1->setStyleSheet(style::bigCheckBox());
    change->addWidget(CheckBox1);
    Gauge1 = named(new QProgressBar(this), "Gauge1");
    Gauge1->setRange(0, 100);
    // Hidden until the print step starts, and hidden again by settle or done.
    Gauge1->hide();
    change->addWidget(Gauge1);
    body->addLayout(change, 1);
    v->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    dxButton5 = named(new QPushButton("OK", this), "dxButton5");
    dxButton6 = named(new QPushButton("CANCELAR", this), "dxButton6");
    dxButton5->setStyleSheet(style::button(style::kGreen, 15, 10));
    dxButton6->setStyleSheet(style::button(nullptr, 15, 10));
    buttons->addWidget(dxButton5);
    buttons->addWidget(dxButton6);
    v->addLayout(buttons);

    on(dxButton5, &QPushButton::clicked, this, [this] { dxButton5Click(); });
    on(dxButton6, &QPushButton::clicked, this, [this] { dxButton6Click(); });
    routeKeys();
    holdBoardWhileShown();
}

void Tfrm_mudarMaquina::listFreeRooms(const QStringList& names) {
    ComboBox1->clear();
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(-1);   // nothing counts until a room is picked from the list
}

void Tfrm_mudarMaquina::abrir(const RoomChangeHandOver& r) {
    Panel_codigo->setText(r.codigo);
    Label_codigo->setText(r.codigoqaurto);
    Label_nome->setText(r.nome);
    Label_numero->setText(r.numero);
    Label_pernoite->setText(r.pernoite);
    Memo_obs->setPlainText(r.obs);
    Label_fone1->setText(r.telefone);
    Label_n_pessoas->setText(r.numeropessoas);
    Label_cliente->setText(r.placa);
    Label_placa->setText(r.placa);
    Label_horaentrada->setText(r.emtrada);
    Label_tempo->setText(r.tempo);
    Label_pago->setText(r.pago);
    Label_Estatus_pago->setText(r.tempoestatus);
    // The free rooms come from the hand-over, so the list is built fresh on each opening.
    listFreeRooms(r.freeRooms);
    Memo1->clear();
    Gauge1->hide();
    // Reset so the bar does not keep the last move's 100.
    Gauge1->setValue(0);
    showCentred();
    ComboBox1->setFocus();
}

RoomChangeAct Tfrm_mudarMaquina::act() const {
    RoomChangeAct a;
    a.codigoqaurto = Label_codigo->text();
    a.sourceNome = Label_nome->text();
    a.sourceNumero = Label_numero->text();
    // An index of -1 gives an empty destination, whatever text the box holds.
    a.destination = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    a.reason = Memo1->toPlainText();
    a.now = desk_.clock.now();
    return a;
}

void Tfrm_mudarMaquina::done() {
    Gauge1->hide();
    // Reached from "CANCELAR", from a finished move and from a stay found gone, so each of them
    // clears the room table's filter.
    desk_.h->Tbquarto.setFiltered(false);
    close();
}

void Tfrm_mudarMaquina::dxButton5Click() {
    if (ComboBox1->currentIndex() < 0) {
        desk_.dialogs.message("Escolha uma quarto de Destino");
        return;
    }
    // Built once and kept const, so the check, the ticket and the recording all see the same
    // values.
    const RoomChangeAct a = act();
    // A move that cannot happen is refused before its ticket is printed; the ticket goes first: a
    // ticket that could not be printed changes no room.
    shell::runAct<RoomChangeResult>(desk_, this, {
        .notRecorded = QString::fromUtf8("A MUDANÇA DE QUARTO NÃO FOI GRAVADA"),
        .stays = QString::fromUtf8("o hóspede continua no quarto ") + a.sourceNome + ".",
        .notPrinted = QString::fromUtf8("O TICKET DA MUDANÇA NÃO FOI IMPRESSO"),
        .settle = [&] { Gauge1->hide(); },
        .check = [&] { return checkRoomChange(*desk_.h, a); },
        .print = [&] {
            Gauge1->setValue(10);
            Gauge1->show();
            // The ticket is printed only when "Imprimir" is ticked; the step returns true either
            // way, so an unticked box lets the move go on.
            if (CheckBox1->isChecked())
                print::printTicket(desk_, roomChangeTicket(a, desk_.session.shiftDocument(), desk_.operatorName()));
            return true;
        },
        .record = [&] {
            Gauge1->setValue(40);
            return changeRoom(*desk_.h, a);
        },
        .refusal = [&](const RoomChangeResult& r) { return roomChangeRefusal(r, a); },
        .afterRefusal = [&](const RoomChangeResult& r) {
            // Only a stay that is gone closes the window; any other refusal keeps it open for
            // another room.
            if (r.outcome == RoomChangeOutcome::StayGone) {
                done();
            } else {
                // The list is read again from the data, not from the hand-over, so a room taken
                // meanwhile drops out and the choice goes back to -1.
                listFreeRooms(freeRoomNames(*desk_.h));   // another room may be picked
            }
        },
        .done = [&](const RoomChangeResult& res) {
            Gauge1->setValue(70);
            // 70 and then 100 are set at once, with no work between them.
            Gauge1->setValue(100);
            done();
            desk_.MOSTRAAVISO("MUDANCA DE QUARTO FEITA COM SUCESSO");
        },
    });
}

void Tfrm_mudarMaquina::dxButton6Click() { done(); }

bool Tfrm_mudarMaquina::handleKey(int key) {
    // Esc cancels; every other key is left untaken.
    if (key == Qt::Key_Escape) {
        dxButton6Click();
        return true;
    }
    return false;
}

} // namespace stay

/*
 * Frees a room that is in cleaning and puts the cleaning down to a chosen person. abrir takes the
 * room name and the stay code from the request, fills the list with the cleaners' names and starts
 * a one-shot timer that gives the list the focus. "CONFIRMAR" builds a CleaningAct from the two
 * labels, the chosen name, the clock and the operator, and hands it to finishCleaning through
 * runAct. Each outcome shown here closes the window through leave, which also stops the timer.
 */
#include "stay/Tfrm_limpesa.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace stay {

using namespace shell;

Tfrm_limpesa::Tfrm_limpesa(shell::Desk& desk)
    : DeskWindow(desk, "frm_limpesa", "Limpeza", true, {}, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(460, 470);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 16, 22, 16);
    v->setSpacing(8);

    Panel_nome = named(new QLabel(this), "Panel_nome");
    Panel_nome->setAlignment(Qt::AlignCenter);
    Panel_nome->setStyleSheet(style::yellowText(34));
    v->addWidget(Panel_nome);
    // Hidden, this label carries the stay code from abrir to dxButton3Click, which reads it back
    // into the act.
    Panel_registro = hiddenLabel(this, "Panel_registro");

    auto* question = captionLabel(this, "DESEJA LIBERAR ESSE QUARTO? 1", 16);
    question->setAlignment(Qt::AlignCenter);
    v->addWidget(question);

    auto* who = captionLabel(this, "Responsavel");
    v->addWidget(who);
    ListBox1 = named(new QListWidget(this), "ListBox1");
    ListBox1->setStyleSheet(style::cleaningList());
    v->addWidget(ListBox1, 1);

    auto* buttons = new QHBoxLayout;
    dxButton3 = named(new QPushButton("CONFIRMAR", this), "dxButton3");
    dxButton4 = named(new QPushButton("CANCELAR", this), "dxButton4");
    dxButton3->setStyleSheet(style::button(style::kGreen, 15, 10));
    dxButton4->setStyleSheet(style::button(nullptr, 15, 10));
    buttons->addWidget(dxButton3);
    buttons->addWidget(dxButton4);
    v->addLayout(buttons);

    Timer1 = named(new QTimer(this), "Timer1");
    // One shot and 100 ms: each abrir restarts it, so the list takes the focus once, just after
    // the window is up.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);

    on(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    on(dxButton3, &QPushButton::clicked, this, [this] { dxButton3Click(); });
    on(dxButton4, &QPushButton::clicked, this, [this] { dxButton4Click(); });
    routeKeys();
    holdBoardWhileShown();
}

void Tfrm_limpesa::abrir(const Request& r) {
    Panel_nome->setText(r.nome);
    Panel_registro->setText(r.codigoqaurto);
    ListBox1->clear();
    ListBox1->addItems(cleanerNames(*desk_.h));
    // No row is current or selected on opening, so a name picked the last time is never carried
    // over; dxButton3Click refuses until the operator picks again.
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
    showCentred();
    Timer1->start();
}

void Tfrm_limpesa::Timer1Timer() {
    ListBox1->setFocus();
    // Taking the focus must not look like a choice: nobody is marked until the operator picks.
    if (ListBox1->selectedItems().isEmpty()) ListBox1->selectionModel()->clearCurrentIndex();
}

void Tfrm_limpesa::leave() {
    // Stopped first so a pending timeout cannot move the focus into a window that has already
    // closed.
    Timer1->stop();
    close();
}

void Tfrm_limpesa::dxButton3Click() {
    QListWidgetItem* chosen = ListBox1->currentItem();
    // A current item alone is not a choice (Timer1Timer can leave one without a selection); the
    // row must also be selected.
    if (!chosen || !chosen->isSelected()) {
        desk_.dialogs.message("Escolha um resposável para a limpesa");
        return;
    }
    CleaningAct a;
    a.nome = Panel_nome->text();
    a.codigoqaurto = Panel_registro->text();
    a.responsavel = chosen->text();
    a.now = desk_.clock.now();
    a.operador = desk_.operatorName();
    // The act is built in full before recording, so the labels and the clock are read once, at the
    // moment of the click.
    shell::runAct<CleaningResult>(desk_, this, {
        .notRecorded = QString::fromUtf8("A LIMPEZA NÃO FOI GRAVADA"),
        .stays = "o quarto continua em limpeza.",
        .record = [&] { return finishCleaning(*desk_.h, a); },
        .refusal = [&](const CleaningResult& res) { return cleaningRefusal(res, a); },
        .afterRefusal = [&](const CleaningResult&) { leave(); },
        .done = [&](const CleaningResult& res) {
            // A room no longer there is told by a notice, not a message.
            if (res.outcome == CleaningOutcome::RoomNotFound) {
                // The window closes before the notice, so the notice is not shown over the
                // cleaning window.
                leave();
                desk_.MOSTRAAVISO("Sem Gravação no Caixa");
                return;
            }
            leave();
            // A cleaning done without its cash row shows two notices in turn: "Sem Gravação" and
            // then "LIMPESA CONCLUIDA".
            if (res.outcome == CleaningOutcome::DoneWithoutCashRow) desk_.MOSTRAAVISO("Sem Gravação");
            desk_.MOSTRAAVISO("LIMPESA CONCLUIDA");
        },
    });
}

void Tfrm_limpesa::dxButton4Click() { leave(); }

bool Tfrm_limpesa::handleKey(int key) {
    switch (key) {
    case Qt::Key_Escape: dxButton4Click(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter confirms only while the list has the focus; anywhere else it returns false and the
        // key is not taken.
        if (focusWidget() == ListBox1) {
            dxButton3Click();
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace stay

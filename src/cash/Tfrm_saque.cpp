/*
 * Builds the cash withdrawal window, which holds an amount, a reason, "Confirmar" and "Cancelar",
 * plus a hidden print button. abrir shows it only when the operator holds the `kSaquePosition`
 * right. "Confirmar" builds a Withdrawal from the desk's clock, operator and shift document and
 * hands it to `runAct`. A refusal for a closed shift refreshes the register and closes the window.
 * Once the withdrawal is recorded, the ticket is printed as the "pergunta6" setting decides, and
 * the window closes whatever the printer did. Every show that is not spontaneous clears the reason
 * but leaves the amount.
 */
#include "cash/Tfrm_saque.h"
#include "print/printsettings.h"
#include "print/ui/ticketprinting.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cash {

using namespace shell;

Tfrm_saque::Tfrm_saque(shell::Desk& desk)
    : DeskWindow(desk, "frm_saque", {}, true, {}, Qt::Window | Qt::FramelessWindowHint) {
    setFixedSize(440, 250);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 16, 20, 14);
    v->setSpacing(10);

    Label_HORA = titleLabel(this, "RETIRADA DO CAIXA", 20, "Label_HORA");
    Label_HORA->setAlignment(Qt::AlignCenter);
    v->addWidget(Label_HORA);

    auto* form = new QGridLayout;
    form->setVerticalSpacing(8);
    Label1 = named(new QLabel("Valor", this), "Label1");
    Label2 = named(new QLabel("Motivo", this), "Label2");
    for (QLabel* l : {Label1, Label2}) l->setStyleSheet(style::whiteText(15, true));
    CurrencyEdit1 = moneyEdit(this, "CurrencyEdit1", Qt::AlignRight, data::bounds::Sign::NonNegative);
    Edit_motivo = named(new QLineEdit(this), "Edit_motivo");
    Edit_motivo->setStyleSheet(style::lineEdit(16, 4));
    form->addWidget(Label1, 0, 0);
    form->addWidget(CurrencyEdit1, 0, 1);
    form->addWidget(Label2, 1, 0);
    form->addWidget(Edit_motivo, 1, 1);
    v->addLayout(form);
    v->addStretch(1);

    dxButton1 = named(new QPushButton("Confirmar", this), "dxButton1");
    dxButton2 = named(new QPushButton("Cancelar", this), "dxButton2");
    Speed_PRINT = named(new QPushButton("Imprimir", this), "Speed_PRINT");
    // The print button stays hidden and outside the button row, but its click is still wired
    // below.
    Speed_PRINT->hide();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    for (QPushButton* b : {dxButton1, dxButton2}) {
        b->setMinimumHeight(36);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    on(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    on(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    on(Speed_PRINT, &QPushButton::clicked, this, [this] { Speed_PRINTClick(); });
    routeKeys();
}

bool Tfrm_saque::abrir(const Request&) {
    if (!desk_.acesso(kSaquePosition)) {
        desk_.MOSTRAAVISO("SEM ACESSO");
        return false;
    }
    showCentred();
    CurrencyEdit1->setFocus();
    // Selecting the amount lets the first keystroke replace the previous value.
    CurrencyEdit1->selectAll();
    return true;
}

// This is built afresh on each call, so its stamp is the moment of the call. The hidden print
// button uses it too.
Withdrawal Tfrm_saque::withdrawal() const {
    return {{desk_.clock.now(), desk_.operatorName(), desk_.session.shiftDocument()},
            data::Money::fromDouble(CurrencyEdit1->value()),
            Edit_motivo->text()};
}

void Tfrm_saque::dxButton1Click() {
    // Built once, so the recorded row and its printed ticket carry the same stamp and values.
    const Withdrawal w = withdrawal();
    // A withdrawal that could not be recorded leaves nothing of it; the window keeps what was typed
    // for another try.
    shell::runAct<MoveOutcome>(desk_, this, {
        .notRecorded = QString::fromUtf8("O SAQUE NÃO FOI GRAVADO"),
        .record = [&] { return recordWithdrawal(*desk_.h, w); },
        .refusal = moveRefusal,
        .beforeRefusal = [&](MoveOutcome outcome) {
            // Only a closed shift refreshes the register and closes the window. Any other refusal
            // leaves the window open with what was typed.
            if (outcome != MoveOutcome::ShiftClosed) return;
            desk_.refreshRegister();
            close();
        },
        .done = [&](MoveOutcome) {
            // Recorded: from here on the window closes whatever the printer does, so that it is
            // never recorded twice.
            const QString ticketError = shell::printAfterRecording(desk_, this, [&] {
                if (print::printDecision(desk_.h->tmimpressao, "pergunta6") == print::PrintDecision::Print)
                    print::printTicket(desk_, withdrawalTicket(w));
            });
            // The window closes before any message, so a printer failure cannot lead to a second
            // confirmation of the same withdrawal.
            close();
            // A print failure gets a message naming the error instead of the success notice.
            if (!ticketError.isEmpty()) {
                desk_.dialogs.message("SAQUE GRAVADO, MAS O TICKET DE RETIRADA NÃO FOI IMPRESSO: " + ticketError);
                return;
            }
            desk_.MOSTRAAVISO("SAQUE EFETUADO COM SUCESSO");
        },
    });
}

void Tfrm_saque::dxButton2Click() { close(); }

void Tfrm_saque::Speed_PRINTClick() { print::printTicket(desk_, withdrawalTicket(withdrawal())); }

bool Tfrm_saque::handleKey(int key) {
    switch (key) {
    case Qt::Key_Escape: dxButton2Click(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter goes from the amount to the reason, and from the reason confirms.
        QWidget* f = focusWidget();
        // Focus may sit in a child widget of the spin box rather than the spin box itself, so both
        // cases count as the amount.
        if (f == CurrencyEdit1 || CurrencyEdit1->isAncestorOf(f)) {
            Edit_motivo->setFocus();
            return true;
        }
        if (f == Edit_motivo) {
            dxButton1Click();
            return true;
        }
        // Enter from any other widget is not handled here and goes on as usual.
        return false;
    }
    default: return false;
    }
}

void Tfrm_saque::showEvent(QShowEvent* e) {
    DeskWindow::showEvent(e);
    if (e->spontaneous()) return;   // back from minimized: keep what was typed
    // Only the reason is cleared; the amount stays, and abrir selects it for overwriting.
    Edit_motivo->clear();
}

} // namespace cash

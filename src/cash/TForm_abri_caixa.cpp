/*
 * Builds the frameless register-opening window and records the opening float through runAct with
 * cash::openShift. The result is optional: an empty result, which runAct's refusal maps to a
 * message that another terminal already opened the register, refreshes the register, clears the
 * float and closes the window. After a recorded opening, the ticket prints only when the
 * "pergunta4" decision is Print, and the window closes before any print error is shown. The float
 * goes back to 0 on each non-spontaneous show and after each attempt.
 */
#include "cash/TForm_abri_caixa.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include "cash/shift.h"
#include "print/printsettings.h"
#include "print/ui/ticketprinting.h"
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace cash {

using namespace shell;

TForm_abri_caixa::TForm_abri_caixa(shell::Desk& desk)
    : DeskWindow(desk, "Form_abri_caixa", {}, true, {}, Qt::Window | Qt::FramelessWindowHint) {
    setFixedSize(380, 200);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 16, 20, 12);
    v->setSpacing(12);

    Label_HORA = titleLabel(this, "Abertura de Caixa", 20, "Label_HORA");
    Label_HORA->setAlignment(Qt::AlignCenter);
    v->addWidget(Label_HORA);

    CurrencyEdit1 = moneyEdit(this, "CurrencyEdit1", Qt::AlignCenter, data::bounds::Sign::NonNegative);
    v->addWidget(CurrencyEdit1);

    dxButton1 = named(new QPushButton("Confirmar", this), "dxButton1");
    dxButton2 = named(new QPushButton("Cancelar", this), "dxButton2");
    Speed_imprimir = named(new QPushButton("Imprimir", this), "Speed_imprimir");
    Speed_imprimir->hide();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(dxButton1);
    buttons->addWidget(dxButton2);
    v->addLayout(buttons);

    v->addStretch(1);
    Label1 = named(new QLabel(this), "Label1");
    Label1->setStyleSheet(style::whiteText(12, false));
    Label1->setAlignment(Qt::AlignCenter);
    v->addWidget(Label1);

    on(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    on(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    on(Speed_imprimir, &QPushButton::clicked, this, [this] { Speed_imprimirClick(); });

    // The window sees every key before its controls.
    routeKeys();
}

// Focus and selection land on the float, so the first digits typed replace the 0.
void TForm_abri_caixa::abrir(const Request& r) {
    Label1->setText(r.moment);
    showCentred();
    CurrencyEdit1->setFocus();
    CurrencyEdit1->selectAll();
}

void TForm_abri_caixa::dxButton1Click() {
    cash::Opening o;
    o.now = desk_.clock.now();
    o.operador = desk_.operatorName();
    // The amount is read once into o; the record and the ticket both use o.amount.
    o.amount = CurrencyEdit1->value();
    shell::runAct<std::optional<QString>>(desk_, this, {
        .notRecorded = QString::fromUtf8("O CAIXA NÃO FOI ABERTO"),
        .record = [&] { return cash::openShift(desk_.db, *desk_.h, o); },
        .refusal = [](const std::optional<QString>& documento) {
            return documento ? QString() : QString::fromUtf8("O CAIXA JÁ FOI ABERTO EM OUTRO TERMINAL. Nada foi gravado.");
        },
        .beforeRefusal = [&](const std::optional<QString>&) {
            desk_.refreshRegister();
            CurrencyEdit1->setValue(0);
            close();
        },
        .done = [&](const std::optional<QString>&) {
            // The shift is recorded: from here on the window closes whatever the printer does, so
            // that a second "Confirmar" can never open a second shift.
            QString ticketError;
            if (print::printDecision(desk_.h->tmimpressao, "pergunta4") == print::PrintDecision::Print)
                ticketError = shell::printAfterRecording(desk_, this, [&] { printOpeningTicket(o.amount); });
            CurrencyEdit1->setValue(0);
            close();
            // A print error replaces the success notice; the shift is already open either way.
            if (!ticketError.isEmpty()) {
                desk_.dialogs.message("CAIXA ABERTO, MAS O TICKET DE ABERTURA NÃO FOI IMPRESSO: " + ticketError);
                return;
            }
            desk_.MOSTRAAVISO("CAIXA ABERTO COM SUCESSO");
        },
    });
}

void TForm_abri_caixa::dxButton2Click() { close(); }

// Prints the ticket from the field's current value without recording anything.
void TForm_abri_caixa::Speed_imprimirClick() { printOpeningTicket(CurrencyEdit1->value()); }

void TForm_abri_caixa::printOpeningTicket(double amount) {
    // The shift document comes from the desk session, not from the result of openShift.
    print::printTicket(desk_, cash::openingTicket(desk_.clock.now(), desk_.session.shiftDocument(),
                                                 desk_.operatorName(), amount));
}

bool TForm_abri_caixa::handleKey(int key) {
    // Only Escape is taken, acting as "Cancelar"; other keys return false and go on to the
    // controls.
    if (key != Qt::Key_Escape) return false;
    dxButton2Click();
    return true;
}

void TForm_abri_caixa::showEvent(QShowEvent* e) {
    DeskWindow::showEvent(e);
    if (e->spontaneous()) return;   // back from minimized: keep what was typed
    // The float starts at 0 each time the window is shown.
    CurrencyEdit1->setValue(0);
}

} // namespace cash

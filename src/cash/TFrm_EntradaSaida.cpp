/*
 * Takes one amount and records it as a cash entry or exit, or hands over to the withdrawal window.
 * Every text change in the amount updates the caption below it. "GRAVAR" and Enter send the amount
 * through runAct to recordEntryOrExit, stamped with time, operator and shift document. A closed
 * shift closes the window and refreshes the register; any other refusal clears the amount for
 * another try. Success closes the window, clears the amount and shows a notice.
 */
#include "cash/TFrm_EntradaSaida.h"
#include "cash/ui/windows.h"
#include "cash/cashmoves.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cash {

using namespace shell;

TFrm_EntradaSaida::TFrm_EntradaSaida(shell::Desk& desk)
    : DeskWindow(desk, "Frm_EntradaSaida", "Entrada e Saida de valores", true, {}, Qt::Dialog) {
    setFixedSize(380, 200);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 20, 14);
    v->setSpacing(10);

    Label1 = titleLabel(this, "Digite o Valor", 18, "Label1");
    v->addWidget(Label1);
    CurrencyEdit1 = moneyEdit(this, "CurrencyEdit1");
    v->addWidget(CurrencyEdit1);
    Label2 = captionLabel(this, ".", 15, "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    v->addWidget(Label2);
    v->addStretch(1);

    auto* buttons = new QHBoxLayout;
    dxButton_venda1 = named(new QPushButton("GRAVAR", this), "dxButton_venda1");
    Button_retirada = named(new QPushButton("Retirada", this), "Button_retirada");
    Button_retirada->setToolTip("Retirada do caixa com motivo e ticket");
    for (QPushButton* b : {dxButton_venda1, Button_retirada}) {
        b->setMinimumHeight(36);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    // Every change of the typed text, also one that leaves the amount as it was ("0,00" to "0").
    on(CurrencyEdit1->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, [this] { CurrencyEdit1Change(); });
    on(dxButton_venda1, &QPushButton::clicked, this, [this] { gravar(); });
    on(Button_retirada, &QPushButton::clicked, this, [this] { retiradaClick(); });
    routeKeys();
}

void TFrm_EntradaSaida::abrir(const Request&) {
    // Every showing starts clean: no amount, and the caption back to "." until one is typed.
    CurrencyEdit1->setValue(0);
    // When the amount was not already 0, setValue(0) fires the text-change handler, which writes
    // the caption for 0; setting "." afterwards overrides it, so the order of these two lines
    // matters.
    Label2->setText(".");
    showCentred();
    CurrencyEdit1->setFocus();
    // Selecting the whole text lets the first keystroke replace the 0 instead of adding to it.
    CurrencyEdit1->selectAll();
}

void TFrm_EntradaSaida::CurrencyEdit1Change() {
    // The double from the spin box goes through Money::fromDouble before the caption is chosen,
    // the same conversion gravar records, so caption and recorded amount agree.
    Label2->setText(entryExitCaption(data::Money::fromDouble(CurrencyEdit1->value())));
}

void TFrm_EntradaSaida::gravar() {
    // Taken once at the click, so the time, operator and shift document stamped are those of that
    // moment.
    const RowStamp stamp{desk_.clock.now(), desk_.operatorName(), desk_.session.shiftDocument()};
    // An amount that could not be recorded stays for another try.
    shell::runAct<MoveOutcome>(desk_, this, {
        .notRecorded = "O VALOR NÃO FOI GRAVADO",
        .record = [&] { return recordEntryOrExit(*desk_.h, stamp, data::Money::fromDouble(CurrencyEdit1->value())); },
        .refusal = moveRefusal,
        .beforeRefusal = [&](MoveOutcome outcome) {
            // beforeRefusal acts only on ShiftClosed, and afterRefusal returns on it, so each
            // refusal reaches exactly one of the two handlers.
            if (outcome != MoveOutcome::ShiftClosed) return;
            // Another desk closed the shift: the register indicator follows, nothing is written.
            desk_.refreshRegister();
            close();
            CurrencyEdit1->setValue(0);
        },
        .afterRefusal = [&](MoveOutcome outcome) {
            if (outcome == MoveOutcome::ShiftClosed) return;
            CurrencyEdit1->setValue(0);
            CurrencyEdit1->setFocus();
            CurrencyEdit1->selectAll();
        },
        .done = [&](MoveOutcome) {
            close();
            CurrencyEdit1->setValue(0);
            desk_.MOSTRAAVISO("ENTRADA EFETUADO COM SUCESSO");
        },
    });
}

void TFrm_EntradaSaida::retiradaClick() {
    close();
    desk_.windows().open(ui::SAQUE);
}

bool TFrm_EntradaSaida::handleKey(int key) {
    switch (key) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the focused "Retirada" button opens the withdrawal window; with the focus
        // anywhere else, the amount field included, it records.
        if (focusWidget() == Button_retirada) retiradaClick();
        else gravar();
        return true;
    default: return false;
    }
}

} // namespace cash

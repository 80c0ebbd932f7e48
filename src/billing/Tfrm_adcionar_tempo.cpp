/*
 * Adds prepaid hours to an occupied room. abrir first quotes the room with zero hours to confirm
 * it exists and to fill the guest fields from the stay. "Pagar Agora?" then decides what shows:
 * "Sim" shows the payment type and total, "Não" shows a fresh stay code and the guest panel. Each
 * choice reruns quotePrepaid through showQuote, keeping the quoted price in price_. CONFIRMAR
 * gathers the screen into a PrepaidAct for addPrepaidTime through runAct. A refusal may re-quote
 * or close the window; success prints, closes and emits timeAdded. abrir must run first, since it
 * sets codigo_.
 */
#include "billing/Tfrm_adcionar_tempo.h"
#include "print/printsettings.h"
#include "print/ui/ticketprinting.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include "stay/accountopening.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace billing {

using namespace shell;

Tfrm_adcionar_tempo::Tfrm_adcionar_tempo(shell::Desk& desk)
    : DeskWindow(desk, "frm_adcionar_tempo", "Adcionar mais tempo no quarto ", true, {},
                 Qt::Window | Qt::FramelessWindowHint) {
    setFixedSize(560, 600);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 20, 14);
    v->setSpacing(8);
    auto* title = titleLabel(this, "ADCIONAR MAIS TEMPO NO QUARTO", 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    auto* head = new QHBoxLayout;
    Panel_QUARTO = named(new QLabel(this), "Panel_QUARTO");
    Panel_QUARTO->setStyleSheet(style::yellowText(26));
    Panel_codigo = named(new QLabel(this), "Panel_codigo");
    Panel_codigo->setStyleSheet("background: white; color: black; font-size: 15px; padding: 3px 8px;");
    head->addWidget(Panel_QUARTO, 1);
    head->addWidget(Panel_codigo);
    v->addLayout(head);

    auto* form = new QGridLayout;
    form->setVerticalSpacing(8);
    auto caption = [this](const QString& text, const char* name) {
        auto* l = named(new QLabel(text, this), name);
        l->setStyleSheet(style::whiteText(15, true));
        return l;
    };
    auto combo = [this](const QStringList& items, const char* name) {
        auto* c = named(new QComboBox(this), name);
        c->addItems(items);
        c->setCurrentIndex(-1);
        c->setStyleSheet(style::fontSize(16));
        c->setMinimumHeight(30);
        return c;
    };
    // Index 0 is "Sim", which is exactly what payNow tests; index -1 means nothing chosen yet.
    ComboBox_pagar = combo({"Sim", QString::fromUtf8("Não")}, "ComboBox_pagar");
    Label_codigo = named(new QLabel(this), "Label_codigo");
    Label_codigo->setStyleSheet(style::codeBox());
    Label_tempo = caption("Tempo", "Label_tempo");
    // The entry's index plus one is the number of hours. For example, index 2 gives 3 hours, and
    // index -1 gives 0, which showQuote treats as no choice.
    ComboBox_tempo = combo(prepaidHourEntries(), "ComboBox_tempo");
    Label_pagamento = caption("Tipo de Pagamento", "Label_pagamento");
    ComboBox_pagamento = combo(prepaidPaymentEntries(), "ComboBox_pagamento");
    Label_total = caption("Total Geral", "Label_total");
    CurrencyEdit_total = named(new QLabel(this), "CurrencyEdit_total");
    CurrencyEdit_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CurrencyEdit_total->setStyleSheet("background: white; color: #d00000; font-size: 22px; font-weight: bold;"
                                      " padding: 2px 8px;");
    Label_termino = named(new QLabel(this), "Label_termino");
    Label_termino->setStyleSheet(style::yellowText(18));
    form->addWidget(caption("Pagar Agora?", "Label_pagar"), 0, 0);
    form->addWidget(ComboBox_pagar, 0, 1);
    form->addWidget(Label_codigo, 0, 2);
    form->addWidget(Label_tempo, 1, 0);
    form->addWidget(ComboBox_tempo, 1, 1);
    form->addWidget(Label_termino, 1, 2);
    form->addWidget(Label_pagamento, 2, 0);
    form->addWidget(ComboBox_pagamento, 2, 1, 1, 2);
    form->addWidget(Label_total, 3, 0);
    form->addWidget(CurrencyEdit_total, 3, 1, 1, 2);
    v->addLayout(form);

    Panel_novo = named(new QWidget(this), "Panel_novo");
    auto* guest = new QGridLayout(Panel_novo);
    guest->setContentsMargins(0, 6, 0, 0);
    guest->setVerticalSpacing(6);
    auto edit = [this](const char* name) {
        auto* e = named(new QLineEdit(this), name);
        e->setStyleSheet(style::lineEdit(15, 3));
        return e;
    };
    Edit_pessoas = edit("Edit_pessoas");
    Edit_nome = edit("Edit_nome");
    Edit_rg1 = edit("Edit_rg1");
    Edit_rg2 = edit("Edit_rg2");
    Edit_veiculo = edit("Edit_veiculo");
    Edit_placa = edit("Edit_placa");
    Memo_obs = named(new QPlainTextEdit(this), "Memo_obs");
    Memo_obs->setFixedHeight(60);
    int row = 0;
    // Fields go two to a grid row: row/2 is the grid row, and (row%2)*2 the caption column with
    // the edit beside it. For example, "Documento 2" (row 3) goes to grid row 1, caption column 2,
    // edit column 3. The six fields fill grid rows 0 to 2, so Observação takes row 3.
    for (auto [text, e] : {std::pair{"Pessoas", Edit_pessoas}, {"Nome", Edit_nome}, {"Documento 1", Edit_rg1},
                           {"Documento 2", Edit_rg2}, {"Veículo", Edit_veiculo},
                           {"Placa", Edit_placa}}) {
        guest->addWidget(caption(QString::fromUtf8(text), nullptr), row / 2, (row % 2) * 2);
        guest->addWidget(e, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    guest->addWidget(caption(QString::fromUtf8("Observação"), nullptr), 3, 0);
    guest->addWidget(Memo_obs, 3, 1, 1, 3);
    v->addWidget(Panel_novo);
    v->addStretch(1);

    CONFIRMAR = named(new QPushButton("CONFIRMAR", this), "CONFIRMAR");
    CONFIRMAR->setStyleSheet(style::button(style::kGreen, 15, 8));
    CANCELAR = named(new QPushButton("CANCELAR", this), "CANCELAR");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CONFIRMAR, CANCELAR}) {
        b->setMinimumHeight(38);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    on(ComboBox_pagar, &QComboBox::activated, this, [this] { payChosen(); });
    on(ComboBox_tempo, &QComboBox::activated, this, [this] { hoursChosen(); });
    on(CONFIRMAR, &QPushButton::clicked, this, [this] { CONFIRMARClick(); });
    on(CANCELAR, &QPushButton::clicked, this, [this] { CANCELARClick(); });
    routeKeys();
}

bool Tfrm_adcionar_tempo::abrir(const Request& r) {
    // Zero hours and an empty day: this quote only finds the room, its name and its stay.
    const PrepaidQuote q = quotePrepaid(*desk_.h, r.codigoqaurto, 0, {}, desk_.clock.now());
    if (!q.found) {
        desk_.dialogs.message("error ao carrega quarto");
        return false;
    }
    codigo_ = r.codigoqaurto;
    // Clears any price quoted the last time the window was open, so it cannot be carried into the
    // new act.
    price_ = {};
    Panel_codigo->setText(codigo_);
    Panel_QUARTO->setText(q.quarto);
    // The guest's fields start as the stay has them, so that "Não" loses nothing not retyped.
    Edit_pessoas->setText(q.stay.numeropessoas);
    Edit_nome->setText(q.stay.nome2);
    Edit_rg1->setText(q.stay.rg1);
    Edit_rg2->setText(q.stay.rg2);
    Edit_veiculo->setText(q.stay.veiculo);
    Edit_placa->setText(q.stay.placa);
    Memo_obs->setPlainText(q.stay.obs);
    for (QComboBox* c : {ComboBox_pagar, ComboBox_tempo, ComboBox_pagamento}) c->setCurrentIndex(-1);
    // Everything except "Pagar Agora?" and the room header stays hidden until payChosen decides
    // what to show.
    for (QWidget* w : std::initializer_list<QWidget*>{Label_termino, Label_tempo, ComboBox_tempo, Label_pagamento,
                                                      ComboBox_pagamento, Label_total, CurrencyEdit_total,
                                                      Label_codigo, Panel_novo})
        w->hide();
    CurrencyEdit_total->clear();
    showCentred();
    ComboBox_pagar->setFocus();
    return true;
}

bool Tfrm_adcionar_tempo::payNow() const { return ComboBox_pagar->currentIndex() == 0; }

void Tfrm_adcionar_tempo::payChosen() {
    const bool now = payNow();
    // A new code is made on every choice of "Pagar Agora?". act sends it back as shownCode, but it
    // is shown only for "Não".
    Label_codigo->setText(stay::stayCode("", desk_.clock.now(), ""));
    Label_codigo->setVisible(!now);
    Panel_novo->setVisible(!now);
    Label_tempo->show();
    ComboBox_tempo->show();
    for (QWidget* w : std::initializer_list<QWidget*>{Label_pagamento, ComboBox_pagamento, Label_total,
                                                      CurrencyEdit_total})
        w->setVisible(now);
    showQuote();
}

void Tfrm_adcionar_tempo::hoursChosen() { showQuote(); }

void Tfrm_adcionar_tempo::showQuote() {
    // Hours outside 1 to 5 count as no choice: the end time is hidden and the price cleared.
    const int hours = ComboBox_tempo->currentIndex() + 1;
    if (hours < 1 || hours > 5) {
        Label_termino->hide();
        price_ = {};
        CurrencyEdit_total->clear();
        return;
    }
    const PrepaidQuote q = quotePrepaid(*desk_.h, codigo_, hours, {desk_.session.weekDay(), desk_.session.isHoliday()},
                                        desk_.clock.now());
    Label_termino->setText(untilText(q.until));
    Label_termino->setVisible(q.found);
    // A missing price is reported only when the room was found and the guest pays now; for "Não"
    // no total is shown.
    if (q.price) {
        price_ = *q.price;
        CurrencyEdit_total->setText(price_.screen());
    } else if (q.found && payNow()) {
        desk_.dialogs.message(prepaidRefusal({PrepaidOutcome::PriceUnknown}));
    }
}

// Snapshots the screen, the session's day and the operator's stamp into one value, so what gets
// recorded matches what was shown at the moment of CONFIRMAR.
PrepaidAct Tfrm_adcionar_tempo::act() const {
    PrepaidAct a;
    a.codigoqaurto = codigo_;
    a.payNow = payNow();
    a.hours = ComboBox_tempo->currentIndex() + 1;
    a.payment = ComboBox_pagamento->currentIndex();
    a.price = price_;
    a.shownCode = Label_codigo->text();
    a.stay = {Edit_pessoas->text(), Memo_obs->toPlainText(), Edit_nome->text(), Edit_rg1->text(),
              Edit_rg2->text(),     Edit_veiculo->text(),    Edit_placa->text()};
    a.day = {desk_.session.weekDay(), desk_.session.isHoliday()};
    a.stamp = {desk_.clock.now(), desk_.operatorName(), desk_.session.shiftDocument()};
    return a;
}

void Tfrm_adcionar_tempo::CONFIRMARClick() {
    // Without a "Pagar Agora?" answer nothing is recorded.
    if (ComboBox_pagar->currentIndex() < 0) {
        desk_.dialogs.message("Escolha Sim ou Não em \"Pagar Agora?\"");
        return;
    }
    const PrepaidAct a = act();
    shell::runAct<PrepaidResult>(desk_, this, {
        .notRecorded = QString::fromUtf8("O TEMPO NÃO FOI GRAVADO"),
        .record = [&] { return addPrepaidTime(*desk_.h, a); },
        .refusal = [](const PrepaidResult& r) { return prepaidRefusal(r); },
        .beforeRefusal = [&](const PrepaidResult& r) {
            // A closed shift refreshes the register before the refusal appears; afterwards the
            // window closes.
            if (r.outcome == PrepaidOutcome::ShiftClosed) desk_.refreshRegister();
        },
        .afterRefusal = [&](const PrepaidResult& r) {
            // A changed price is quoted again so the operator sees the new total before confirming
            // again; a vanished stay or closed shift ends the window.
            if (r.outcome == PrepaidOutcome::PriceChanged) showQuote();
            if (r.outcome == PrepaidOutcome::StayGone || r.outcome == PrepaidOutcome::ShiftClosed) close();
        },
        .done = [&](const PrepaidResult& r) {
            // Recorded: the window closes whatever the printer does, so it is never recorded twice.
            const QString ticketError = shell::printAfterRecording(desk_, this, [&] {
                if (print::printDecision(desk_.h->tmimpressao, "pergunta7") == print::PrintDecision::Print)
                    print::printTicket(desk_, prepaidTicket(a, r));
            });
            // The window closes before any print error is shown, and timeAdded carries both the
            // room code the window opened with and the code the result returns.
            close();
            emit timeAdded(a.codigoqaurto, r.codigoqaurto);
            if (!ticketError.isEmpty()) {
                desk_.dialogs.message("TEMPO GRAVADO, MAS O TICKET NÃO FOI IMPRESSO: " + ticketError);
                return;
            }
            desk_.MOSTRAAVISO("MAIS TEMPO ADCIONADO");
        },
    });
}

void Tfrm_adcionar_tempo::CANCELARClick() { close(); }

bool Tfrm_adcionar_tempo::handleKey(int key) {
    // Escape acts as CANCELAR; other keys are left to the window's default handling.
    if (key == Qt::Key_Escape) {
        CANCELARClick();
        return true;
    }
    return false;
}

} // namespace billing

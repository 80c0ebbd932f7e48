/*
 * Opens an account, a reservation or a maintenance on a room. abrir shows the room and the
 * document, works out the stay code and whether it is whole, and notes the room's status at that
 * moment. Enter in the document field looks up the customer's history and warns of a bad payer;
 * clicking the history banner shows a panel over the whole window. Each act button calls run,
 * which builds an OpeningRequest and passes it to openAccount through runAct; the outcome chooses
 * the message and whether the window stays. leave hides the window and clears the room table's
 * filter.
 */
#include "stay/Tfrm_novaCOnta.h"
#include "stay/customers.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "data/handles.h"
#include <QGridLayout>
#include <QHeaderView>
#include <QTableView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace stay {

using namespace shell;


Tfrm_novaCOnta::Tfrm_novaCOnta(shell::Desk& desk)
    : DeskWindow(desk, "frm_novaCOnta", "NOVA CONTA", true, {}, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(560, 400);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(8);
    auto* title = shell::titleLabel(this, "NOVA CONTA", 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto* roomCaption = shell::captionLabel(this, "QUARTO");
    roomCaption->setAlignment(Qt::AlignCenter);
    v->addWidget(roomCaption);
    Label_nome = named(new QLabel(this), "Label_nome");
    Label_nome->setAlignment(Qt::AlignCenter);
    Label_nome->setStyleSheet(shell::style::yellowText(34));
    v->addWidget(Label_nome);
    // Hidden: it carries the room number into the request's numero.
    Label_numero = shell::hiddenLabel(this, "Label_numero");

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->addWidget(new QLabel("Documento / Nome / Placa", this), 0, 0);
    Edit_RG1 = named(new QLineEdit(this), "Edit_RG1");
    Edit_RG1->setToolTip("Digite o documento e precione Enter");
    Edit_RG1->setStyleSheet(shell::style::fontSize(16));
    form->addWidget(Edit_RG1, 1, 0, 1, 2);
    // The banner is shown only after a look-up finds a visible history, and it is hidden again by
    // any change to the document.
    Label_historico = named(new shell::ClickLabel("Historico", this), "Label_historico");
    Label_historico->setStyleSheet(shell::style::historyBanner());
    form->addWidget(Label_historico, 1, 2);
    form->addWidget(new QLabel("Observação", this), 2, 0);
    Edit_obs = named(new QLineEdit(this), "Edit_obs");
    Edit_obs->setMaxLength(100);
    form->addWidget(Edit_obs, 3, 0, 1, 3);
    CheckBox_pernoite = named(new QCheckBox("Pernoite", this), "CheckBox_pernoite");
    form->addWidget(CheckBox_pernoite, 4, 0);
    auto* persons = new QLabel("Pessoas", this);
    persons->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(persons, 4, 1);
    Currencypessoas = named(new QSpinBox(this), "Currencypessoas");
    // Read only and without arrows: the count is set to 0 by abrir and leave, and only its value
    // is sent as numeropessoas.
    Currencypessoas->setReadOnly(true);
    Currencypessoas->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Currencypessoas->setFixedWidth(60);
    form->addWidget(Currencypessoas, 4, 2);
    v->addLayout(form);
    v->addStretch(1);

    auto* buttons = new QGridLayout;
    dxButton1 = named(new QPushButton("F5 - CONFIRMAR", this), "dxButton1");
    dxButton2 = named(new QPushButton("CANCELAR", this), "dxButton2");
    dxButton3 = named(new QPushButton("RESEVAR", this), "dxButton3");
    dxButton5 = named(new QPushButton("MANUTENÇÃO", this), "dxButton5");
    dxButton1->setStyleSheet(shell::style::button(shell::style::kGreen, 15, 10));
    buttons->addWidget(dxButton1, 0, 0);
    buttons->addWidget(dxButton2, 0, 1);
    buttons->addWidget(dxButton3, 1, 0);
    buttons->addWidget(dxButton5, 1, 1);
    v->addLayout(buttons);

    // The history panel covers the whole window.
    Panel1 = named(new QWidget(this), "Panel1");
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(shell::style::framedPanel("#Panel1", "black", 2, shell::style::kGuestRed));
    auto* pv = new QVBoxLayout(Panel1);
    auto* ptitle = shell::titleLabel(Panel1, "HISTORICO DE CLIENTE", 18);
    ptitle->setAlignment(Qt::AlignCenter);
    pv->addWidget(ptitle);
    // Filled by customerHistory during lookUpHistory and emptied on each abrir.
    history_ = new shell::GridModel(historyColumns(), this);
    historyGrid = named(new QTableView(Panel1), "historyGrid");
    historyGrid->setModel(history_);
    historyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    historyGrid->verticalHeader()->hide();
    historyGrid->horizontalHeader()->setStretchLastSection(true);
    pv->addWidget(historyGrid, 1);
    dxButton4 = named(new QPushButton("OK", Panel1), "dxButton4");
    pv->addWidget(dxButton4, 0, Qt::AlignRight);
    Panel1->hide();

    routeKeys();
    holdBoardWhileShown();

    shell::on(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    shell::on(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    shell::on(dxButton3, &QPushButton::clicked, this, [this] { dxButton3Click(); });
    shell::on(dxButton5, &QPushButton::clicked, this, [this] { dxButton5Click(); });
    shell::on(dxButton4, &QPushButton::clicked, this, [this] { Panel1->hide(); });
    shell::on(Label_historico, &shell::ClickLabel::clicked, this, [this] { showHistoryPanel(); });
    // textEdited fires only on the operator's typing, so setText here and in abrir does not call
    // this again and cannot loop.
    shell::on(Edit_RG1, &QLineEdit::textEdited, this, [this] {
        // Upper case as typed, the cursor kept where it was.
        int pos = Edit_RG1->cursorPosition();
        QString up = Edit_RG1->text().toUpper();
        if (up != Edit_RG1->text()) {
            Edit_RG1->setText(up);
            Edit_RG1->setCursorPosition(pos);
        }
    });
    // textChanged fires on every change, typed or set (abrir and the upper-casing too), so any
    // change hides the banner until Enter looks it up again.
    shell::on(Edit_RG1, &QLineEdit::textChanged, this, [this] { Label_historico->hide(); });
    shell::on(Edit_RG1, &QLineEdit::returnPressed, this, [this] {
        // The focus moves on before the look-up, so a warning from the look-up is shown with the
        // observation field next.
        Edit_obs->setFocus();
        lookUpHistory();
    });
    // Enter in the observation confirms a check-in, as F5 does.
    shell::on(Edit_obs, &QLineEdit::returnPressed, this, [this] { dxButton1Click(); });
}

void Tfrm_novaCOnta::abrir(const NovaContaRequest& r) {
    Label_nome->setText(r.nome);
    Label_numero->setText(r.numero);
    Edit_RG1->setText(r.documento);
    Edit_obs->setText(r.obs);
    Currencypessoas->setValue(0);
    // The code is made from the clock at opening, not at confirmation; openAccount is later given
    // its address and may replace it.
    codigo_ = stay::stayCode(r.nome, desk_.clock.now(), r.documento);
    codeWhole_ = stay::stayCodeIsWhole(r.nome, r.documento);
    Label_historico->hide();
    Panel1->hide();
    history_->clear();
    clearCustomerEntries(*desk_.h);
    Currencypessoas->setValue(0);
    CheckBox_pernoite->setChecked(false);
    // Cleared so the bad-payer warning can show again for the same document on a new opening.
    warnedOf_.clear();
    // Sent in the request as statusWhenShown; a RoomChanged refusal then reports the status read
    // anew.
    statusWhenShown_ = currentStatus(*desk_.h, r.nome, r.numero);
    showCentred();
    // Without focusDocument the focus is left where showCentred leaves it.
    if (r.focusDocument) Edit_RG1->setFocus();
}

void Tfrm_novaCOnta::run(OpeningAct act) {
    OpeningRequest r;
    r.act = act;
    r.nome = Label_nome->text();
    r.numero = Label_numero->text();
    r.statusWhenShown = statusWhenShown_;
    r.values.codigoqaurto = codigo_;
    r.codeWhole = codeWhole_;
    r.values.obs = Edit_obs->text();
    // The customer of the document typed here, whatever the customer window shows.
    r.values.telefone = customerName(*desk_.h, Edit_RG1->text());
    r.values.numeropessoas = QString::number(Currencypessoas->value());
    r.values.documento = Edit_RG1->text();
    r.values.pernoite = CheckBox_pernoite->isChecked();
    r.values.now = desk_.clock.now();
    // The stamp shares the time of the values, so both record the same moment.
    r.stamp = {r.values.now, desk_.operatorName(), desk_.session.shiftDocument()};

    // Only a check-in warns; warnOfBadPayer stays silent if Enter already warned for this same
    // text.
    if (act == OpeningAct::CheckIn) warnOfBadPayer();

    // The refusals the act tells with a message close the window, except a missing tariff: the
    // operator may fix the tariff or cancel. A closed shift and a room gone before a reservation
    // or maintenance are told by no message (the notice, or nothing) and close it too.
    QString refusal;
    shell::runAct<OpeningOutcome>(desk_, this, {
        .notRecorded = act == OpeningAct::CheckIn ? QString::fromUtf8("A CONTA NÃO FOI GRAVADA")
                       : act == OpeningAct::Reserve ? QString::fromUtf8("A RESERVA NÃO FOI GRAVADA")
                                                    : QString::fromUtf8("A MANUTENÇÃO NÃO FOI GRAVADA"),
        .stays = "o quarto continua como estava.",
        .record = [&] { return openAccount(desk_.db, *desk_.h, r, &codigo_, &refusal); },
        .refusal = [&](OpeningOutcome o) -> QString {
            switch (o) {
            case OpeningOutcome::RoomChanged: return roomChangedMessage(r.nome, currentStatus(*desk_.h, r.nome, r.numero));
            case OpeningOutcome::NoTariff: return refusal;
            case OpeningOutcome::RoomNotFound: return act == OpeningAct::CheckIn ? "erro ao criar quarto" : "";
            case OpeningOutcome::ShiftClosed:
            case OpeningOutcome::Done: break;
            }
            return {};
        },
        .afterRefusal = [&](OpeningOutcome o) {
            if (o != OpeningOutcome::NoTariff) leave();
        },
        .done = [&](OpeningOutcome o) {
            if (o == OpeningOutcome::ShiftClosed) {
                // Another desk closed the shift meanwhile: the indicator shows it, nothing was written.
                desk_.refreshRegister();
                leave();
                desk_.MOSTRAAVISO("CAIXA FECHADO ABRA O CAIXA");
                return;
            }
            leave();
            // Only a finished check-in shows "Conta Aberta"; a reservation or a maintenance closes
            // without a notice.
            if (o == OpeningOutcome::Done && act == OpeningAct::CheckIn) desk_.MOSTRAAVISO("Conta Aberta");
        },
    });
}

void Tfrm_novaCOnta::warnOfBadPayer() {
    const QString typed = Edit_RG1->text();
    // warnedOf_ is set only when a bad payer is found, so a clean document is checked again each
    // time. Example: Enter on a flagged "ABC" warns; F5 with "ABC" still typed does not warn
    // again.
    if (typed == warnedOf_) return;
    const std::optional<BadPayer> found = badPayer(*desk_.h, typed);
    if (!found) return;
    warnedOf_ = typed;
    desk_.dialogs.message(badPayerWarning(*found));
}

void Tfrm_novaCOnta::leave() {
    Currencypessoas->setValue(0);
    // Hidden, not closed: abrir resets every field, the panel and the history the next time.
    desk_.h->Tbquarto.setFiltered(false);
    hide();
}

void Tfrm_novaCOnta::dxButton1Click() { run(OpeningAct::CheckIn); }
void Tfrm_novaCOnta::dxButton2Click() { leave(); }
void Tfrm_novaCOnta::dxButton3Click() { run(OpeningAct::Reserve); }
void Tfrm_novaCOnta::dxButton5Click() { run(OpeningAct::Maintenance); }

void Tfrm_novaCOnta::lookUpHistory() {
    warnOfBadPayer();
    const History found = customerHistory(*desk_.h, Edit_RG1->text(), *history_);
    // No visible history: the banner text is emptied rather than hidden; the text change has
    // already hidden it.
    if (!found.visible) {
        Label_historico->setText(QString());
        return;
    }
    Label_historico->setText(found.label);
    Label_historico->show();
}

void Tfrm_novaCOnta::showHistoryPanel() {
    // Sized here as well as in resizeEvent, so it covers the window however it was laid out.
    Panel1->setGeometry(rect());
    Panel1->show();
    Panel1->raise();
}

bool Tfrm_novaCOnta::handleKey(int key) {
    // F5 checks in; Esc leaves with nothing recorded; other keys are left untaken.
    if (key == Qt::Key_F5) {
        dxButton1Click();
        return true;
    }
    if (key == Qt::Key_Escape) {
        dxButton2Click();
        return true;
    }
    return false;
}

void Tfrm_novaCOnta::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Keeps the history panel covering the window after a resize.
    Panel1->setGeometry(rect());
}

} // namespace stay

/*
 * The closing window: a fixed 820 by 600 form showing the room, the client and tariff, the payment
 * list and two read-only memos on the left, and on the right the amounts, the cash received, the
 * change and the PIX code, with a full-window waiting overlay on top. abrir() copies a
 * ClosingRequest into request_ and fills the labels. The change, the PIX code, act() and the print
 * buttons all read request_, so abrir() has to run before any of them. fechar() adds print, record
 * and done steps to closingSteps() and passes the act to shell::runAct; a "SOMENTE CONSUMO"
 * request goes to consumptionOnly() instead, which has no print step and no waiting panel. The
 * window reports through signals: guestPaymentChanged on each PIX refresh and on hiding, and
 * accountClosed, consumptionClosed or accountChanged with the stay code when an act ends.
 */
#include "billing/TForm_gravar_fechamento.h"
#include "data/dberror.h"
#include "print/printsettings.h"
#include "print/qrcode.h"
#include "print/report.h"
#include "print/ui/reportprinting.h"
#include "print/ui/ticketprinting.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace billing {

using namespace shell;

namespace {

// The side of the PIX code's square, in pixels.
constexpr int kPixSide = 186;

// A 52-pixel read-only box: the observation and the discount reason come from the account window
// and are shown here but never edited.
QPlainTextEdit* memo(QWidget* parent, const char* name) {
    auto* m = named(new QPlainTextEdit(parent), name);
    m->setReadOnly(true);
    m->setFixedHeight(52);
    m->setStyleSheet(style::memo("#555"));
    return m;
}

} // namespace

// Every widget is built once; abrir() refills them for each closing. The five hidden labels hold
// request fields (mode, stay code, room, entry, time) that are never drawn.
TForm_gravar_fechamento::TForm_gravar_fechamento(shell::Desk& desk)
    : DeskWindow(desk, "Form_gravar_fechamento", "Fechamento", true) {
    setFixedSize(820, 600);

    Panel_cosumo = hiddenLabel(this, "Panel_cosumo");
    Panel_registro = hiddenLabel(this, "Panel_registro");
    Panel_cliente2 = hiddenLabel(this, "Panel_cliente2");
    Panel_entrada = hiddenLabel(this, "Panel_entrada");
    Label_tmp = hiddenLabel(this, "Label_tmp");

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(18, 14, 18, 14);
    v->setSpacing(10);

    Panel_QUARTO = named(new QLabel(this), "Panel_QUARTO");
    Panel_QUARTO->setAlignment(Qt::AlignCenter);
    Panel_QUARTO->setStyleSheet(style::yellowTitle(26));
    v->addWidget(Panel_QUARTO);
    // Hidden until abrir() sees a consumption-only request.
    Label_modo = named(new QLabel("FECHAMENTO SOMENTE DO CONSUMO - a conta do quarto continua aberta", this), "Label_modo");
    Label_modo->setAlignment(Qt::AlignCenter);
    Label_modo->setStyleSheet(style::modeBanner());
    Label_modo->hide();
    v->addWidget(Label_modo);

    auto* who = new QHBoxLayout;
    Edit_veiculo = named(new QLabel(this), "Edit_veiculo");
    Edit_veiculo->setStyleSheet(style::whiteText(15, true));
    Label_tarifa = named(new QLabel(this), "Label_tarifa");
    Label_tarifa->setStyleSheet(style::whiteText(15, true));
    who->addWidget(Edit_veiculo, 1);
    who->addWidget(Label_tarifa);
    v->addLayout(who);

    auto* body = new QHBoxLayout;
    body->setSpacing(18);

    // Left: the payment list and the two memos.
    auto* left = new QVBoxLayout;
    left->addWidget(captionLabel(this, "FORMA DE PAGAMENTO", 14));
    abfImageListBox1 = named(new QListWidget(this), "abfImageListBox1");
    abfImageListBox1->addItems(paymentEntries());
    abfImageListBox1->setStyleSheet(style::paymentList());
    // Sized as five rows of 36 pixels plus 6, which is 186, the same as kPixSide.
    abfImageListBox1->setFixedHeight(5 * 36 + 6);
    left->addWidget(abfImageListBox1);
    left->addWidget(captionLabel(this, "Observação:", 14));
    Memo_obs = memo(this, "Memo_obs");
    left->addWidget(Memo_obs);
    left->addWidget(captionLabel(this, "Observação", 14));
    Memo2 = memo(this, "Memo2");
    left->addWidget(Memo2);
    body->addLayout(left, 1);

    // Right: the amounts, the cash received and the change.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    Label_total_quarto = amountLabel(this, "Label_total_quarto", style::amountText(20));
    Label_desconto = amountLabel(this, "Label_desconto", style::amountText(20));
    Label_consumo = amountLabel(this, "Label_consumo", style::amountText(20));
    Label_total_geral = amountLabel(this, "Label_total_geral", style::amountText(30));
    Label_entrada = amountLabel(this, "Label_entrada", style::amountText(20));
    Label_apagar = amountLabel(this, "Label_apagar", style::amountText(30));
    // Each pair takes the next grid row, so the six amounts use rows 0 to 5, the cash received row
    // 6, the change row 7 and the PIX panel row 8; row 9 is the stretch.
    int row = 0;
    for (auto [text, label] : std::initializer_list<std::pair<const char*, QLabel*>>{
             {"Total Quarto", Label_total_quarto}, {"Desconto", Label_desconto}, {"Consumo", Label_consumo},
             {"Total Geral", Label_total_geral}, {"Entrada", Label_entrada}, {"A Pagar", Label_apagar}}) {
        QLabel* caption = captionLabel(this, text, 14);
        grid->addWidget(caption, row, 0);
        grid->addWidget(label, row++, 1);
        // The Entrada and A Pagar rows and their captions are collected so that abrir() can hide
        // all four at once for a stay without a deposit.
        if (label == Label_entrada || label == Label_apagar) depositLines_ << caption << label;
    }
    grid->addWidget(captionLabel(this, "Dinheiro", 14), row, 0);
    // The cash-received edit refuses negative amounts.
    Currency_Edit_troco = moneyEdit(this, "Currency_Edit_troco", Qt::AlignRight, data::bounds::Sign::NonNegative);
    grid->addWidget(Currency_Edit_troco, row++, 1);
    grid->addWidget(captionLabel(this, "Troco:", 14), row, 0);
    Label_troco = amountLabel(this, "Label_troco", style::amountText(22));
    grid->addWidget(Label_troco, row++, 1);
    // Under the change, across from the payment list: the PIX code of the amount due.
    Panel_pix = named(new QWidget(this), "Panel_pix");
    auto* pixBox = new QHBoxLayout(Panel_pix);
    pixBox->setContentsMargins(0, 6, 0, 0);
    pixBox->addWidget(captionLabel(Panel_pix, "PIX", 14), 0, Qt::AlignTop);
    Image_pix = named(new QLabel(Panel_pix), "Image_pix");
    Image_pix->setFixedSize(kPixSide, kPixSide);
    Image_pix->setAlignment(Qt::AlignCenter);
    Image_pix->setStyleSheet("background: white;");
    pixBox->addStretch(1);
    pixBox->addWidget(Image_pix);
    Panel_pix->hide();
    // The PIX panel spans both columns and stays hidden until showPix() gets a payload.
    grid->addWidget(Panel_pix, row++, 0, 1, 2);
    // The empty stretch row below the last one keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    body->addLayout(grid, 1);
    v->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    dxButton_confirmar = named(new QPushButton("F5 - Confirmar Fechamento", this), "dxButton_confirmar");
    dxButton_imprimir = named(new QPushButton("imprimir", this), "dxButton_imprimir");
    Speed_pintMATRICIAL = named(new QPushButton("Cupom da Conta", this), "Speed_pintMATRICIAL");
    dxButton_cancelar = named(new QPushButton("Esc Cancelar", this), "dxButton_cancelar");
    for (QPushButton* b : {dxButton_confirmar, dxButton_imprimir, Speed_pintMATRICIAL, dxButton_cancelar}) {
        b->setMinimumHeight(40);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    // The waiting panels: the whole window, with "AGUARDEM" and its progress in the middle.
    Panel_aguarde2 = named(new QWidget(this), "Panel_aguarde2");
    Panel_aguarde2->setAttribute(Qt::WA_StyledBackground);
    Panel_aguarde2->setStyleSheet(style::panel("#Panel_aguarde2", "black"));
    auto* w2 = new QVBoxLayout(Panel_aguarde2);
    auto* aguarde = titleLabel(Panel_aguarde2, "AGUARDE..", 28);
    aguarde->setAlignment(Qt::AlignCenter);
    w2->addStretch(1);
    w2->addWidget(aguarde);
    Panel_aguarde = named(new QWidget(Panel_aguarde2), "Panel_aguarde");
    auto* w1 = new QVBoxLayout(Panel_aguarde);
    auto* aguardem = captionLabel(Panel_aguarde, "AGUARDEM", 16);
    aguardem->setAlignment(Qt::AlignCenter);
    ProgressBar1 = named(new QProgressBar(Panel_aguarde), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setFixedWidth(360);
    w1->addWidget(aguardem);
    w1->addWidget(ProgressBar1, 0, Qt::AlignHCenter);
    w2->addWidget(Panel_aguarde);
    w2->addStretch(1);
    Panel_aguarde2->hide();

    on(dxButton_confirmar, &QPushButton::clicked, this, [this] { fechar(); });
    on(dxButton_imprimir, &QPushButton::clicked, this, [this] { imprimirClick(); });
    on(Speed_pintMATRICIAL, &QPushButton::clicked, this, [this] { Speed_pintMATRICIALClick(); });
    on(dxButton_cancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    // Each change to the cash received rewrites the change.
    on(Currency_Edit_troco, &QDoubleSpinBox::valueChanged, this, [this] { Currency_Edit_trocoChange(); });
    // A change of payment entry rebuilds the PIX code, because the payload depends on the selected
    // row.
    on(abfImageListBox1, &QListWidget::currentRowChanged, this, [this] { showPix(); });
    routeKeys();
}

// request_ is stored first because Currency_Edit_trocoChange() and showPix() read it. setValue()
// may or may not emit valueChanged, depending on whether the value differs, so the change is
// recomputed explicitly right after it.
void TForm_gravar_fechamento::abrir(const ClosingRequest& r) {
    request_ = r;
    Panel_cosumo->setText(r.modo);
    Panel_registro->setText(r.codigoqaurto);
    Panel_QUARTO->setText(r.quarto);
    Panel_cliente2->setText(r.quarto);
    Panel_entrada->setText(r.entrada);
    Edit_veiculo->setText("Cliente " + r.cliente);
    Label_tarifa->setText("Tarifação: " + r.tarifacao);
    Label_tmp->setText(r.tempo);
    Memo_obs->setPlainText(r.obs);
    Memo2->setPlainText(r.motivoDesconto);
    // The mode is matched by its exact text, the same text fechar() tests.
    const bool consumptionOnly = r.modo == "SOMENTE CONSUMO";
    Label_modo->setVisible(consumptionOnly);
    // A consumption-only closing collects no time: the stay stays open with it.
    Label_total_quarto->setText(collectedTime(r).ticket());
    Label_desconto->setText(r.discount.ticket());
    Label_consumo->setText(r.consumption.ticket());
    Label_total_geral->setText(r.grand.ticket());
    // A stay with an advance: the deposit already booked and the rest, which is what is collected.
    Label_entrada->setText(r.deposit.ticket());
    Label_apagar->setText(r.due().ticket());
    // For example, a stay with a zero deposit hides Entrada and A Pagar together with their
    // captions, and Total Geral is the last amount shown.
    for (QWidget* w : depositLines_) w->setVisible(!r.deposit.isZero());
    Currency_Edit_troco->setValue(r.received.toDouble());
    Currency_Edit_trocoChange();
    // Clears any overlay left over from an earlier closing shown by this same window.
    waiting(false);
    showCentred();
    // setCurrentRow(0) emits currentRowChanged only if the row actually changes, so the explicit
    // showPix() that follows covers the case where row 0 was already current.
    abfImageListBox1->setCurrentRow(0);
    showPix();   // the amount may be another one than at the last opening
    abfImageListBox1->setFocus();
}

// closingPixPayload returns an empty string when no code applies to the current payment row. In
// that case the panel hides and the image is cleared. The guest signal is emitted before either
// branch, so the guest's screen follows every change of payment. The payload is kept in pixShown_
// for pixPayloadShown().
void TForm_gravar_fechamento::showPix() {
    pixShown_ = closingPixPayload(*desk_.h, request_, abfImageListBox1->currentRow());
    Panel_pix->setVisible(!pixShown_.isEmpty());
    // The guest sees this closing's figures beside its code: the total is the amount the code asks.
    emit guestPaymentChanged(closingGuestView(request_), pixShown_);
    if (pixShown_.isEmpty()) {
        Image_pix->clear();
        return;
    }
    // The QR image is made to fit within the kPixSide square.
    Image_pix->setPixmap(QPixmap::fromImage(print::qrImageWithin(pixShown_, kPixSide)));
}

// Runs for every way the window goes: Esc, a completed closing, or a refusal that closes it.
void TForm_gravar_fechamento::hideEvent(QHideEvent* e) {
    // The guest's screen shows nothing of a closing that is no longer on the desk.
    emit guestPaymentChanged({}, {});
    DeskWindow::hideEvent(e);
}

void TForm_gravar_fechamento::Currency_Edit_trocoChange() {
    // The spin box's double is turned into Money, and cash::changeText is given the cash received
    // and the amount due.
    Label_troco->setText(cash::changeText(data::Money::fromDouble(Currency_Edit_troco->value()), request_.due()));
}

// The stamp (clock time, operator, shift document) is taken when act() is called from a record
// step, so it marks the moment of recording, not the moment of opening.
ClosingAct TForm_gravar_fechamento::act() const {
    ClosingAct a;
    a.request = request_;
    a.payment = abfImageListBox1->currentRow();
    a.stamp = {desk_.clock.now(), desk_.operatorName(), desk_.session.shiftDocument()};
    return a;
}

void TForm_gravar_fechamento::waiting(bool on) {
    // The geometry is set on every call because the window may have changed since the last one;
    // raise() puts the overlay above its siblings.
    Panel_aguarde2->setGeometry(rect());
    Panel_aguarde2->setVisible(on);
    if (on) Panel_aguarde2->raise();
}

void TForm_gravar_fechamento::progress(int value) { ProgressBar1->setValue(value); }

// Only a data::DbError is caught: it is logged through Trataerros and the operator is told that
// the bill was not printed. The false return lets fechar()'s print step stop the closing; any
// other exception passes through.
bool TForm_gravar_fechamento::printBill() {
    try {
        print::printReport(desk_, print::layoutBill(billReport(*desk_.h, request_, desk_.operatorName(),
                                                                desk_.clock.now())));
        return true;
    } catch (const data::DbError& e) {
        desk_.Trataerros(this, e.message());
        desk_.dialogs.message("A CONTA NÃO FOI IMPRESSA: " + e.message());
        return false;
    }
}

void TForm_gravar_fechamento::imprimirClick() { printBill(); }

void TForm_gravar_fechamento::Speed_pintMATRICIALClick() {
    // The ticket also carries the selected payment row.
    print::printTicket(desk_, billTicket(*desk_.h, request_, desk_.operatorName(), desk_.clock.now(),
                                         abfImageListBox1->currentRow()));
}

// Nothing is recorded; the hide that close() causes clears the guest's screen through hideEvent().
void TForm_gravar_fechamento::cancelar() {
    waiting(false);
    close();
}

shell::Act<ClosingResult> TForm_gravar_fechamento::closingSteps() {
    shell::Act<ClosingResult> steps;
    // refusal maps an outcome to its message. On ShiftClosed the register is refreshed before that
    // message is shown.
    steps.refusal = [](const ClosingResult& r) { return closingRefusal(r.outcome); };
    steps.beforeRefusal = [this](const ClosingResult& r) {
        if (r.outcome == ClosingOutcome::ShiftClosed) desk_.refreshRegister();
    };
    steps.afterRefusal = [this](const ClosingResult& r) {
        // For these three outcomes the stay changed on another desk. Any other refusal leaves the
        // window open so the operator can try again.
        if (r.outcome == ClosingOutcome::AccountChanged || r.outcome == ClosingOutcome::PrepaidChanged ||
            r.outcome == ClosingOutcome::AdvanceChanged) {
            // Back to the account, which shows the items and the time as they are now.
            close();
            // The stay code comes from request_, which close() leaves as it was.
            emit accountChanged(request_.codigoqaurto);
        }
    };
    return steps;
}

// No print step and no waiting panel here. The done step closes the window and reports the stay
// code, so the account window can list what is left.
void TForm_gravar_fechamento::consumptionOnly() {
    shell::Act<ClosingResult> steps = closingSteps();
    steps.record = [this] { return closeConsumption(*desk_.h, act()); };
    steps.done = [this](const ClosingResult&) {
        close();
        emit consumptionClosed(request_.codigoqaurto);
    };
    shell::runAct(desk_, this, steps);
}

void TForm_gravar_fechamento::fechar() {
    if (request_.modo == "SOMENTE CONSUMO") {
        consumptionOnly();
        return;
    }
    // The overlay goes up at 10% before the act runs, and the settle step takes it down.
    waiting(true);
    progress(10);
    shell::Act<ClosingResult> steps = closingSteps();
    steps.notRecorded = QString::fromUtf8("O FECHAMENTO NÃO FOI GRAVADO");
    steps.stays = "a conta continua aberta.";
    steps.settle = [this] { waiting(false); };
    // The bill goes first: a bill that could not be printed ends the closing with nothing recorded.
    steps.print = [this] {
        // If confirmPrint returns false, the bill is skipped and the closing goes on. If it
        // returns true, the closing goes on only when printBill() succeeds; otherwise the act
        // stops before the record step.
        if (!print::confirmPrint(desk_.h->tmimpressao, desk_.dialogs, "pergunta", "Deseja Imprimir a Conta ") ||
            printBill())
            return true;
        desk_.dialogs.message("Nada foi gravado: a conta continua aberta.");
        return false;
    };
    steps.record = [this] {
        progress(20);
        desk_.pause(100);
        return closeAccount(*desk_.h, act());
    };
    steps.done = [this](const ClosingResult& res) {
        progress(35);
        // ClosedWithoutTime still completes the closing; the operator is only told about the
        // cash-book write.
        if (res.outcome == ClosingOutcome::ClosedWithoutTime) desk_.dialogs.message("erro de gravação no caixa");
        // A nonzero advanceBack means the deposit was larger than the bill, and the operator is
        // told the amount to give back to the guest.
        if (!res.advanceBack.isZero())
            desk_.dialogs.message("DEVOLVER AO HÓSPEDE R$ " + res.advanceBack.screen() +
                                  ": o adiantamento foi maior que a conta (saída lançada no caixa).");
        progress(52);
        // The board's clock is held by the account window until it goes.
        progress(75);
        progress(95);
        // The reason, the cash received and the change are reset before the window closes.
        Memo2->clear();
        Currency_Edit_troco->setValue(0);
        Label_troco->setText(data::Money().screen());
        progress(100);
        waiting(false);
        close();
        // The signal comes after close(), so the account window goes only once this one is hidden.
        emit accountClosed(request_.codigoqaurto);
        desk_.MOSTRAAVISO("Conta Fechada");
    };
    shell::runAct(desk_, this, steps);
}

// Enter moves the focus from the payment list to the cash received, with its text selected, and
// from the cash received it confirms the closing. The findChild check matches the spin box's inner
// line edit, which holds the focus while the operator types.
bool TForm_gravar_fechamento::handleKey(int key) {
    switch (key) {
    case Qt::Key_F5: fechar(); return true;
    case Qt::Key_Escape: cancelar(); return true;
    // F1 and F3 only play a sound; nothing is recorded.
    case Qt::Key_F1: desk_.playSound("obrigadapelapreferenciavoltesempre.wav"); return true;
    case Qt::Key_F3: desk_.playSound("Aguarde.wav"); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == abfImageListBox1) {
            Currency_Edit_troco->setFocus();
            Currency_Edit_troco->selectAll();
            return true;
        }
        if (focusWidget() == Currency_Edit_troco || focusWidget() == Currency_Edit_troco->findChild<QWidget*>()) {
            fechar();
            return true;
        }
        // Returning false leaves Enter to whatever else handles it.
        return false;
    default: return false;
    }
}

void TForm_gravar_fechamento::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Keeps the overlay covering the whole window after a resize.
    Panel_aguarde2->setGeometry(rect());
}

} // namespace billing

/*
 * Builds the cash-closing window and drives its three steps. abrir resets the shift's figures and
 * covers the movement grid; dxButton3Click reads the figures and the grid rows together and
 * reveals them stage by stage; dxButton1Click records the closing through runAct. calculation_
 * gates the rest: the difference, the report and the confirmation all wait until it is Done and a
 * counted cash above zero is typed. figures_ is both what the labels show and what closing() hands
 * to the report and to closeShift. A refusal because the figures changed reloads them in place and
 * asks for a new confirmation.
 */
#include "cash/TFRM_FECHA_CAIXA.h"
#include "cash/relay.h"
#include "cash/ui/relaysender.h"
#include "print/printsettings.h"
#include "print/ui/reportprinting.h"
#include "settings/empresa.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/radiogroup.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cash {

using namespace shell;

namespace {

// A figure of the closing: a yellow amount in a dark box.
QLabel* figure(QWidget* parent, const char* name, int px = 16) {
    return amountLabel(parent, name, style::boxedAmount(px), 150);
}

} // namespace

TFRM_FECHA_CAIXA::TFRM_FECHA_CAIXA(shell::Desk& desk)
    : DeskWindow(desk, "FRM_FECHA_CAIXA", "Fechamento do Caixa", true), relay_(std::make_unique<RelaySender>()) {
    setFixedSize(1180, 680);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(8);

    Label_HORA = titleLabel(this, "Fechamento do Caixa", 22, "Label_HORA");
    Label_HORA->setAlignment(Qt::AlignCenter);
    v->addWidget(Label_HORA);

    // The shift: its number, when and by whom it was opened, and the opening float.
    auto* head = new QHBoxLayout;
    Panel_documento = figure(this, "Panel_documento", 14);
    Label_abertura = figure(this, "Label_abertura", 14);
    Label_usuarioabertura = figure(this, "Label_usuarioabertura", 14);
    Currency_entrada = figure(this, "Currency_entrada", 14);
    head->addWidget(Panel_documento);
    head->addWidget(label(this, "Panel1", "Abertura", style::captionBar()));
    head->addWidget(Label_abertura);
    head->addWidget(label(this, "Panel2", "usuario", style::captionBar()));
    head->addWidget(Label_usuarioabertura);
    head->addWidget(label(this, "Panel11", "Entreda Inicial", style::captionBar()));
    head->addWidget(Currency_entrada);
    v->addLayout(head);

    auto* body = new QHBoxLayout;
    body->setSpacing(14);

    // Left: the figures, the counted cash and the difference.
    auto* figures = new QGridLayout;
    figures->setVerticalSpacing(6);
    Currency_entradas2 = figure(this, "Currency_entradas2");
    Currency_saidas = figure(this, "Currency_saidas");
    CurrencyEdit_produtos = figure(this, "CurrencyEdit_produtos");
    Currency_quartos = figure(this, "Currency_quartos");
    Currency_descontos = figure(this, "Currency_descontos");
    CurrencyEdit_receita = figure(this, "CurrencyEdit_receita", 22);
    // The only editable figure is the counted cash, which cannot go below zero; each change to it
    // recomputes the difference.
    CurrencyEdit1 = moneyEdit(this, "CurrencyEdit1", Qt::AlignRight, data::bounds::Sign::NonNegative);
    Currency_diferenca = figure(this, "Currency_diferenca", 22);
    int row = 0;
    // Each tuple gives the caption's object name, its text and the widget placed beside it in
    // column 1. row keeps counting, so the observation caption, the memo and the radio group take
    // the rows after the eight figures.
    for (auto [name, text, w] : std::initializer_list<std::tuple<const char*, const char*, QWidget*>>{
             {"Panel12", "Outras Entradas", Currency_entradas2},
             {"Panel15", "Outras Saidas", Currency_saidas},
             {"Panel16", "Produtos", CurrencyEdit_produtos},
             {"Panel14", "Quartos", Currency_quartos},
             {"Panel13", "Descontos", Currency_descontos},
             {"Panel8", "TOTAL", CurrencyEdit_receita},
             {"Panel10", "VALOR DO CAIXA", CurrencyEdit1},
             {"Panel6", "DIFERENÇA", Currency_diferenca}}) {
        figures->addWidget(label(this, name, QString::fromUtf8(text), style::captionBar()), row, 0);
        figures->addWidget(w, row++, 1);
    }
    auto* obsLabel = captionLabel(this, "Observação", 13, "Label8");
    figures->addWidget(obsLabel, row++, 0, 1, 2);
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setStyleSheet(style::memo("#555"));
    figures->addWidget(Memo1, row++, 0, 1, 2);
    RadioGroup1 = named(new shell::RadioGroup("", {"Visualizar", "Imprimir"}, this), "RadioGroup1");
    // Index 1 is "Imprimir", which matches the button's initial text; index 0 makes the report go
    // to the preview instead.
    RadioGroup1->setItemIndex(1);
    figures->addWidget(RadioGroup1, row++, 0, 1, 2);
    body->addLayout(figures, 0);

    // Right: the shift's movement, covered until it has been calculated.
    auto* gridBox = new QWidget(this);
    auto* stack = new QGridLayout(gridBox);
    stack->setContentsMargins(0, 0, 0, 0);
    rows_ = new GridModel(movementColumns(), this);
    DBGrid1 = recordGrid(gridBox, "DBGrid1", rows_);
    // A row's colour comes from its last column, which is hidden on the next line, so that column
    // only carries the kind of movement.
    rows_->rowBackground = [this](int r) { return movementColour(rows_->text(r, rows_->columnCount() - 1)); };
    DBGrid1->setColumnHidden(rows_->columnCount() - 1, true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setStyleSheet(style::gridSheet());
    stack->addWidget(DBGrid1, 0, 0);
    Panel3 = named(new QWidget(gridBox), "Panel3");
    Panel3->setAttribute(Qt::WA_StyledBackground);
    Panel3->setStyleSheet(style::framedPanel("#Panel3", style::kField, 1, style::kLine));
    auto* cover = new QVBoxLayout(Panel3);
    cover->addStretch(1);
    for (const char* text : {"Movimento do ", "CAIXA"}) {
        auto* l = titleLabel(Panel3, text, 30);
        l->setAlignment(Qt::AlignCenter);
        cover->addWidget(l);
    }
    Gauge1 = named(new QProgressBar(Panel3), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->setFixedWidth(360);
    cover->addWidget(Gauge1, 0, Qt::AlignHCenter);
    cover->addStretch(1);
    // Panel3 shares cell 0,0 with DBGrid1 and is added after it, so it covers the grid until
    // dxButton3Click hides it.
    stack->addWidget(Panel3, 0, 0);
    body->addWidget(gridBox, 1);
    v->addLayout(body, 1);

    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    v->addWidget(ProgressBar1);

    auto* buttons = new QHBoxLayout;
    Speed_imprimir = named(new QPushButton("Imprimir", this), "Speed_imprimir");
    dxButton3 = named(new QPushButton("ATUALIZAR", this), "dxButton3");
    dxButton1 = named(new QPushButton("CONFIRMAR", this), "dxButton1");
    dxButton2 = named(new QPushButton("CANCELAR", this), "dxButton2");
    for (QPushButton* b : {Speed_imprimir, dxButton3, dxButton1, dxButton2}) {
        b->setMinimumHeight(38);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    on(dxButton3, &QPushButton::clicked, this, [this] { dxButton3Click(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    on(dxButton2, &QPushButton::clicked, this, [this] { close(); });
    on(Speed_imprimir, &QPushButton::clicked, this, [this] { Speed_imprimirClick(); });
    on(CurrencyEdit1, &QDoubleSpinBox::valueChanged, this, [this] { CurrencyEdit1Change(); });
    for (int i = 0; i < RadioGroup1->count(); ++i)
        on(RadioGroup1->button(i), &QAbstractButton::clicked, this, [this] { RadioGroup1Click(); });
    routeKeys();
    holdBoardWhileShown();
}

TFRM_FECHA_CAIXA::~TFRM_FECHA_CAIXA() = default;

// figures_ and calculation_ are reset before anything is shown, so a reused window cannot carry a
// previous shift's totals into a report or confirmation.
void TFRM_FECHA_CAIXA::abrir(const ShiftOpening& o) {
    opening_ = o;
    figures_ = {};
    calculation_ = Calculation::None;
    rows_->clear();
    Panel_documento->setText(o.documento);
    Label_abertura->setText(o.abertura);
    Label_usuarioabertura->setText(o.usuario);
    Currency_entrada->setText(o.valorentrada.screen());
    for (QLabel* l : {Currency_entradas2, Currency_saidas, CurrencyEdit_produtos, Currency_quartos, Currency_descontos,
                      CurrencyEdit_receita})
        l->clear();
    CurrencyEdit1->setValue(0);
    // Called directly because setValue(0) emits no valueChanged when the field already holds 0,
    // and the old difference would otherwise stay on screen.
    CurrencyEdit1Change();
    Gauge1->setValue(0);
    Panel3->show();
    // raise puts the cover back above the grid, which may have been on top since the last
    // calculation.
    Panel3->raise();
    showCentred();
}

void TFRM_FECHA_CAIXA::step(int gauge) {
    Gauge1->setValue(gauge);
    // Each stage of the gauge is followed by a one-second pause, during which clicks are still
    // handled.
    desk_.pause(1000);
}

void TFRM_FECHA_CAIXA::dxButton3Click() {
    Panel3->show();
    Panel3->raise();
    Gauge1->setValue(0);
    // One reading of the shift: the figures shown are the figures a confirmation records. The
    // observation typed so far is kept.
    figures_ = shiftFigures(*desk_.h, opening_.documento, rows_);
    // Running until every label is filled. readyToClose rejects anything but Done, so "Imprimir"
    // or "CONFIRMAR" clicked during the pauses is refused.
    calculation_ = Calculation::Running;
    DBGrid1->resizeColumnsToContents();
    desk_.pause(1000);
    Currency_quartos->setText(figures_.quartos.screen());
    step(15);
    desk_.pause(1000);
    step(35);
    Currency_saidas->setText(figures_.saidas.screen());
    step(55);
    CurrencyEdit_produtos->setText(figures_.produtos.screen());
    step(65);
    Currency_descontos->setText(figures_.descontos.screen());
    step(81);
    Currency_entradas2->setText(figures_.entradas.screen());
    step(87);
    // Sets every label again, including the total (CurrencyEdit_receita), which is set only here,
    // and recomputes the difference against the new total.
    showFigures();
    Gauge1->setValue(100);
    Panel3->hide();
    // Done only after the labels show exactly what figures_ holds.
    calculation_ = Calculation::Done;
}

void TFRM_FECHA_CAIXA::showFigures() {
    Currency_quartos->setText(figures_.quartos.screen());
    Currency_saidas->setText(figures_.saidas.screen());
    CurrencyEdit_produtos->setText(figures_.produtos.screen());
    Currency_descontos->setText(figures_.descontos.screen());
    Currency_entradas2->setText(figures_.entradas.screen());
    CurrencyEdit_receita->setText(figures_.total.screen());
    CurrencyEdit1Change();
}

// The spin box's double becomes Money; closing() and the checks all compare this Money, not the
// raw double.
data::Money TFRM_FECHA_CAIXA::counted() const { return data::Money::fromDouble(CurrencyEdit1->value()); }

void TFRM_FECHA_CAIXA::CurrencyEdit1Change() {
    // Empty until there is something to compare: the shift added up and a counted cash typed.
    if (calculation_ == Calculation::None || counted() <= data::Money()) {
        Currency_diferenca->clear();
        return;
    }
    Currency_diferenca->setText(difference(figures_.total, counted()).screen());
}

void TFRM_FECHA_CAIXA::RadioGroup1Click() {
    // The button's text follows the choice, so the operator sees whether the report will be
    // previewed or printed.
    Speed_imprimir->setText(RadioGroup1->itemIndex() == 0 ? "Visualizar" : "Imprimir");
}

// Shared by "Imprimir" and "CONFIRMAR": both need a finished calculation and a counted cash above
// zero, checked in that order with a message for each.
bool TFRM_FECHA_CAIXA::readyToClose() {
    if (calculation_ != Calculation::Done) {
        desk_.dialogs.message("Atualize o valor do caixa");
        return false;
    }
    if (counted() <= data::Money()) {
        desk_.dialogs.message("Digite o valor do caixa");
        return false;
    }
    return true;
}

// A snapshot taken at the click. The operator, the clock and the observation are read now, and the
// figures are those shown, not re-read.
ShiftClosing TFRM_FECHA_CAIXA::closing() const {
    ShiftClosing c;
    c.opening = opening_;
    c.figures = figures_;
    c.counted = counted();
    c.obs = Memo1->toPlainText();
    c.operador = desk_.operatorName();
    c.now = desk_.clock.now();
    return c;
}

void TFRM_FECHA_CAIXA::produceReport(const ShiftClosing& c) {
    // Index 0 ("Visualizar") goes to the preview; any other index prints.
    const print::ReportLayout report = print::layoutClosing(closingReport(c));
    if (RadioGroup1->itemIndex() == 0)
        desk_.previewReport(report);
    else
        print::printReport(desk_, report);
}

void TFRM_FECHA_CAIXA::Speed_imprimirClick() {
    if (readyToClose()) produceReport(closing());
}

void TFRM_FECHA_CAIXA::dxButton1Click() {
    if (!readyToClose()) return;
    const ShiftClosing c = closing();
    // A zero difference skips the question. For a nonzero one, answering no returns before the
    // progress bar moves or anything is written.
    const data::Money diferenca = difference(c.figures.total, c.counted);
    if (!diferenca.isZero() &&
        !desk_.dialogs.question(QString::fromUtf8("HÁ UMA DIFERENÇA DE %1 NO CAIXA. Confirma o fechamento?")
                                    .arg(diferenca.report()),
                                "Fechamento do Caixa"))
        return;
    ProgressBar1->setValue(15);
    desk_.pause(1000);
    // The register closed and its closing record written, as one act, only if the shift still
    // adds up to what the operator sees.
    shell::runAct<ShiftClosingOutcome>(desk_, this, {
        .notRecorded = QString::fromUtf8("O FECHAMENTO DO CAIXA NÃO FOI GRAVADO"),
        .stays = "o caixa continua aberto.",
        .settle = [&] { ProgressBar1->setValue(0); },
        .record = [&] { return closeShift(*desk_.h, c); },
        .refusal = [](ShiftClosingOutcome o) {
            // Closed maps to an empty message, the same empty result that TForm_abri_caixa's
            // refusal returns when an opening succeeds.
            switch (o) {
            case ShiftClosingOutcome::FiguresChanged:
                return QString::fromUtf8("O MOVIMENTO DO CAIXA MUDOU EM OUTRO TERMINAL. Confira os novos valores e "
                                         "confirme de novo. Nada foi gravado.");
            case ShiftClosingOutcome::NotCurrent:
                return QString::fromUtf8("ESTE CAIXA JÁ FOI FECHADO EM OUTRO TERMINAL. Nada foi gravado.");
            case ShiftClosingOutcome::Closed: break;
            }
            return QString();
        },
        .beforeRefusal = [&](ShiftClosingOutcome o) {
            if (o == ShiftClosingOutcome::NotCurrent) {
                // No open shift is left to close: the register is refreshed, and afterRefusal then
                // closes the window.
                desk_.refreshRegister();
                return;
            }
            // Another desk wrote to the shift since "ATUALIZAR": the new figures and the shift's
            // rows are shown, read together, and the operator confirms again.
            figures_ = shiftFigures(*desk_.h, opening_.documento, rows_);
            DBGrid1->resizeColumnsToContents();
            // calculation_ stays Done and the reloaded figures_ is what the next closing() copies,
            // so a second "CONFIRMAR" records the new totals and compares the new difference.
            showFigures();
        },
        .afterRefusal = [&](ShiftClosingOutcome o) {
            if (o == ShiftClosingOutcome::NotCurrent) close();
        },
        .done = [&](ShiftClosingOutcome) {
            // The house is told only of a closing that was recorded; the request never holds it up.
            relay_->send(desk_, relayFigures(c, settings::loadEmpresa(desk_.h->TbEmpresa).cidade));
            ProgressBar1->setValue(22);
            desk_.pause(1000);
            ProgressBar1->setValue(35);
            desk_.pause(1000);
            ProgressBar1->setValue(89);
            desk_.pause(1000);
            // The window closes before any printing, and a print failure only adds a message: the
            // closing stays recorded.
            close();
            ProgressBar1->setValue(0);
            // The report prints only when the setting "pergunta5" reads "0". It is built from c,
            // the recorded closing.
            if (print::readPrintSetting(desk_.h->tmimpressao, "pergunta5") == "0") {
                const QString error = shell::printAfterRecording(desk_, this, [&] { produceReport(c); });
                if (!error.isEmpty())
                    desk_.dialogs.message(QString::fromUtf8("CAIXA FECHADO, MAS O RELATÓRIO NÃO FOI IMPRESSO: ") + error);
            }
            desk_.MOSTRAAVISO("CAIXA FECHADO COM SUCESSO");
            // The house's copy after a closing goes on beside the desk's work.
            desk_.automaticBackup();
        },
    });
}

} // namespace cash

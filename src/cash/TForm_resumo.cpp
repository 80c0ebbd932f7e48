/*
 * Builds the "Resumo de Venda" window: a grid of the current shift's rows, coloured by a hidden
 * last column, eight per-payment-type totals and a net total field. abrir reads the session's
 * shift document, then fills the grid and summary_ through shiftSummary, and printed_ through
 * printedRows, for that same document. The labels, the ticket and the preview all come from that
 * one reading at opening; printing, previewing and exporting query nothing again.
 */
#include "cash/TForm_resumo.h"
#include "cash/ui/queryparts.h"
#include "print/ui/ticketprinting.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cash {

using namespace shell;

TForm_resumo::TForm_resumo(shell::Desk& desk)
    : DeskWindow(desk, "Form_resumo", "Resumo de Venda", true, style::expensesSheet()) {
    setFixedSize(1100, 660);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(8);
    Label_HORA = titleLabel(this, "Resumo de Venda", 22, "Label_HORA");
    Label_HORA->setAlignment(Qt::AlignCenter);
    v->addWidget(Label_HORA);

    grid_ = new GridModel(summaryColumns(), this);
    // The last column's index, e.g. 5 for six columns. It holds the row kind used for colour and
    // is hidden in the view.
    const int kind = int(summaryColumns().size()) - 1;
    grid_->rowBackground = [this, kind](int r) { return queryColour(grid_->text(r, kind)); };
    DBCtrlGrid1 = recordGrid(this, "DBCtrlGrid1", grid_);
    DBCtrlGrid1->setColumnHidden(kind, true);
    DBCtrlGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBCtrlGrid1->horizontalHeader()->setStretchLastSection(true);
    DBCtrlGrid1->setStyleSheet(style::gridSheet());
    v->addWidget(DBCtrlGrid1, 1);

    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(14);
    int column = 0;
    // Each call puts its caption in row 0 and its value in row 1, then moves one column on:
    // DINHEIRO takes column 0 and NAO PAGO column 7.
    auto amount = [&](const char* name, const QString& caption) {
        totals->addWidget(captionLabel(this, caption, 13), 0, column);
        auto* l = named(new QLabel("0,00", this), name);
        l->setStyleSheet(style::whiteText(16, true));
        totals->addWidget(l, 1, column++);
        return l;
    };
    Label_DINHEIRO = amount("Label_DINHEIRO", "DINHEIRO");
    Label_DEBITO = amount("Label_DEBITO", "DEBITO");
    Label_CREDITO = amount("Label_CREDITO", "CREDITO");
    Label_QUEQUE = amount("Label_QUEQUE", "CHEQUE");
    Label_PIX = amount("Label_PIX", "PIX");
    Label_OUTROS = amount("Label_OUTROS", "OUTROS");
    Label_SAQUE = amount("Label_SAQUE", "SAQUE");
    Label_NAOPAGO = amount("Label_NAOPAGO", "NAO PAGO");
    v->addLayout(totals);

    dxButton1 = ui::queryButton(this, "dxButton1", "Imprimir");
    dxButton2 = ui::queryButton(this, "dxButton2", "OK");
    Button_exportar = ui::queryButton(this, "Button_exportar", "Exportar");
    Button_visualizar = ui::queryButton(this, "Button_visualizar", "Visualizar");
    CurrencyEdit_Troco = ui::totalBar(this, v, {dxButton1, Button_visualizar, Button_exportar}, dxButton2);

    on(dxButton1, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    on(dxButton2, &QPushButton::clicked, this, [this] { close(); });
    on(Button_visualizar, &QPushButton::clicked, this, [this] { VisualizarClick(); });
    // Export receives the same hidden kind column index that the preview gets.
    on(Button_exportar, &QPushButton::clicked, this, [this, kind] { ui::exportGrid(desk_, *grid_, {kind}); });
    routeKeys();
}

void TForm_resumo::abrir(const Request&) {
    // The document is read again on each abrir, so reopening the window shows the session's
    // current shift.
    documento_ = desk_.session.shiftDocument();
    summary_ = shiftSummary(*desk_.h, documento_, grid_);
    printed_ = printedRows(*desk_.h, data::Filter().eq("documento", documento_));
    const std::pair<QLabel*, data::Money> shown[] = {
        {Label_DINHEIRO, summary_.dinheiro}, {Label_DEBITO, summary_.debito}, {Label_CREDITO, summary_.credito},
        {Label_QUEQUE, summary_.cheque},     {Label_PIX, summary_.pix},       {Label_OUTROS, summary_.outros},
        {Label_SAQUE, summary_.saque},       {Label_NAOPAGO, summary_.naoPago}};
    for (const auto& [label, m] : shown) label->setText(m.screen());
    // The net total goes into the spin box as a double.
    CurrencyEdit_Troco->setValue(summary_.total.toDouble());
    showCentred();
}

void TForm_resumo::ImprimirClick() {
    // The ticket lists printed_ and summary_ from the last abrir; only the printing time is read
    // now.
    print::printTicket(desk_, summaryTicket(desk_.clock.now(), documento_, printed_, summary_));
}

void TForm_resumo::VisualizarClick() {
    const int kind = int(summaryColumns().size()) - 1;
    ui::previewGrid(desk_, summaryReport(documento_, summary_, desk_.clock.now()), *grid_, {kind});
}

bool TForm_resumo::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace cash

/*
 * A query window over the cash book: the filter controls build a CashQuery, and run lists its rows
 * into a paged grid, sets the total from a separate query and draws a money chart. last_ keeps the
 * query the grid shows. Deleting, printing and previewing work from last_, not from the controls
 * as they stand, so changing a filter without "Consultar" does not change what they act on. The
 * grid loads kPage rows at a time; export, preview and delete fetch more pages when they need rows
 * not yet loaded.
 */
#include "cash/TFrm_caixa.h"
#include "cash/querycharts.h"
#include "cash/ui/querychart.h"
#include "cash/ui/queryparts.h"
#include "print/ui/ticketprinting.h"
#include "stay/cleaning.h"
#include "stay/maintenance.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/radiogroup.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace cash {

using namespace shell;
using ui::queryButton;

TFrm_caixa::TFrm_caixa(shell::Desk& desk)
    : DeskWindow(desk, "Frm_caixa", "CAIXA", true, style::expensesSheet()), book_(desk.db, "CAIXA") {
    setFixedSize(1180, 700);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(8);
    auto* title = titleLabel(this, "CAIXA", 22, "Label_titulo");
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(10);
    ui::dateRange(this, filters, 0, desk_.clock.now().date(), Data1, Data2);
    CheckBox_quarto = named(new QCheckBox("Quarto", this), "CheckBox_quarto");
    DBLookupComboBox1 = named(new QComboBox(this), "DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(140);
    ComboBox_paga = named(new QComboBox(this), "ComboBox_paga");
    ComboBox_paga->addItems({"Sim", "Não"});
    CheckBox1 = named(new QCheckBox("Operador", this), "CheckBox1");
    DBLookupComboBox2 = named(new QComboBox(this), "DBLookupComboBox2");
    DBLookupComboBox2->setMinimumWidth(180);
    LabelLveiculo = captionLabel(this, "Cliente", 13, "LabelLveiculo");
    CheckBox_veiculo = named(new QCheckBox("Quarto", this), "CheckBox_veiculo");
    editlLveiculo = named(new QLineEdit(this), "editlLveiculo");
    editlLveiculo->setMaxLength(200);
    editlLveiculo->setMinimumWidth(220);
    filters->addWidget(CheckBox_quarto, 1, 0);
    filters->addWidget(DBLookupComboBox1, 1, 1);
    filters->addWidget(captionLabel(this, "Pago", 13, "Label4"), 1, 2);
    filters->addWidget(ComboBox_paga, 1, 3);
    filters->addWidget(CheckBox1, 2, 0);
    filters->addWidget(DBLookupComboBox2, 2, 1);
    filters->addWidget(LabelLveiculo, 2, 2);
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(CheckBox_veiculo);
    cliente->addWidget(editlLveiculo, 1);
    filters->addLayout(cliente, 2, 3);

    RadioGroup_pernite = named(new RadioGroup("Pernoite", {"Sim", "Não", "Todos"}, this), "RadioGroup_pernite");
    RadioGroup_pernite->setItemIndex(2);
    RadioGroup1 = named(new RadioGroup("Tipo de Receita", {"Todos", "Somente Horas", "Somente Consumo"}, this),
                        "RadioGroup1");
    RadioGroup1->setItemIndex(0);
    RadioGroup2 = named(new RadioGroup("Tipo de Pagamento", {"Dinheiro", "C. Credito", "C. Debito", "Pix", "Todos"}, this),
                        "RadioGroup2");
    RadioGroup2->setItemIndex(4);
    dxButton4 = queryButton(this, "dxButton4", "Consultar");
    filters->setColumnStretch(4, 1);
    v->addLayout(filters);
    // The choices in two rows, each option's text whole: the payment's five under the others.
    auto* choices = new QHBoxLayout;
    choices->addWidget(RadioGroup_pernite);
    choices->addWidget(RadioGroup1);
    choices->addStretch(1);
    v->addLayout(choices);
    auto* payment = new QHBoxLayout;
    payment->addWidget(RadioGroup2);
    payment->addStretch(1);
    payment->addWidget(dxButton4, 0, Qt::AlignBottom);
    v->addLayout(payment);

    auto* gridBox = new QWidget(this);
    auto* stack = new QGridLayout(gridBox);
    stack->setContentsMargins(0, 0, 0, 0);
    grid_ = new GridModel(cashQueryColumns(), this);
    // Each row's colour comes from the text of the kind column, which stays in the model but is
    // hidden in the view and passed as excluded to export and preview.
    grid_->rowBackground = [this](int r) { return queryColour(grid_->text(r, kCashQueryKindColumn)); };
    DBGrid1 = recordGrid(gridBox, "DBGrid1", grid_);
    DBGrid1->setColumnHidden(kCashQueryKindColumn, true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->setWordWrap(false);
    DBGrid1->setStyleSheet(style::gridSheet());
    stack->addWidget(DBGrid1, 0, 0);
    // Panel3 lies over the grid in the same layout cell until ConsultarClick hides it.
    Panel3 = ui::coverPanel(gridBox, "Panel3", {"Movimento do ", "CAIXA"}, stack);
    Chart_caixa = ui::chartBeside(this, v, gridBox, "Chart_caixa", ui::QueryChart::Direction::Upright, 360);

    dxButton1 = queryButton(this, "dxButton1", "Deletar");
    dxButton5 = queryButton(this, "dxButton5", "Imprimi");
    dxButton2 = queryButton(this, "dxButton2", "OK");
    Button_exportar = queryButton(this, "Button_exportar", "Exportar");
    Button_visualizar = queryButton(this, "Button_visualizar", "Visualizar");
    CurrencyEdit_Troco = ui::totalBar(this, v, {dxButton1, dxButton5, Button_visualizar, Button_exportar}, dxButton2, "R$: ");

    on(dxButton4, &QPushButton::clicked, this, [this] { ConsultarClick(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { DeletarClick(); });
    on(dxButton5, &QPushButton::clicked, this, [this] { ImprimiClick(); });
    on(dxButton2, &QPushButton::clicked, this, [this] { close(); });
    on(Button_visualizar, &QPushButton::clicked, this, [this] { VisualizarClick(); });
    // Every row selected, not only the pages shown so far.
    on(Button_exportar, &QPushButton::clicked, this, [this] {
        while (grid_->canFetchMore({})) grid_->fetchMore({});
        ui::exportGrid(desk_, *grid_, {kCashQueryKindColumn});
    });
    routeKeys();
}

void TFrm_caixa::abrir(const Request&) {
    // The lists keep their choice by name when it is still there.
    auto refill = [](QComboBox* c, const QStringList& items) {
        const QString chosen = c->currentText();
        c->clear();
        c->addItems(items);
        // indexOf gives -1 for a name that is no longer listed; max turns that into 0, the first
        // entry.
        c->setCurrentIndex(std::max(0, int(items.indexOf(chosen))));
    };
    refill(DBLookupComboBox1, stay::roomNames(*desk_.h));
    refill(DBLookupComboBox2, stay::cleanerNames(*desk_.h));
    showCentred();
}

CashQuery TFrm_caixa::query() const {
    CashQuery q;
    q.from = Data1->date();
    q.to = Data2->date();
    if (CheckBox_quarto->isChecked()) q.quarto = DBLookupComboBox1->currentText();
    // Index 1 is "Não"; 0, and any index below 0, ask for paid rows.
    q.pago = ComboBox_paga->currentIndex() == 1 ? PaidChoice::Nao : PaidChoice::Sim;
    q.pernoite = std::array{OvernightChoice::Sim, OvernightChoice::Nao, OvernightChoice::Todos}
        // clamp keeps each radio index inside its array: an index below 0 maps to the first entry,
        // e.g. overnight to Sim and payment to Dinheiro.
        [size_t(std::clamp(RadioGroup_pernite->itemIndex(), 0, 2))];
    if (CheckBox1->isChecked()) q.operador = DBLookupComboBox2->currentText();
    q.kind = std::array{KindChoice::Todos, KindChoice::Horas, KindChoice::Consumo}
        [size_t(std::clamp(RadioGroup1->itemIndex(), 0, 2))];
    q.payment = std::array{PaymentChoice::Dinheiro, PaymentChoice::Credito, PaymentChoice::Debito, PaymentChoice::Pix,
                           PaymentChoice::Todos}[size_t(std::clamp(RadioGroup2->itemIndex(), 0, 4))];
    if (CheckBox_veiculo->isChecked()) q.cliente = editlLveiculo->text();
    return q;
}

void TFrm_caixa::run(const CashQuery& q) {
    // Only the first kPage rows are loaded now.
    listCashQuery(book_, q, *grid_, kPage);
    // The total comes from its own query over every matching row, so it is complete even while the
    // grid holds only its first page.
    total_ = cashQueryTotal(*desk_.h, q);
    last_ = q;
    CurrencyEdit_Troco->setValue(total_.toDouble());
    const MoneyChart chart = moneyChart(*desk_.h, q);
    static const char* const titles[] = {"R$ por hora", "R$ por dia", "R$ por mês"};
    // int(chart.period) picks the title by position, so the enum's order must stay hour, day,
    // month.
    Chart_caixa->setBars(QString::fromUtf8(titles[int(chart.period)]), chart.bars);
}

void TFrm_caixa::ConsultarClick() {
    Panel3->hide();
    run(query());
    // Selecting row 0 gives "Deletar" a current row straight away; with no rows nothing is
    // selected.
    if (grid_->rowCount() > 0) DBGrid1->selectRow(0);
}

void TFrm_caixa::DeletarClick() {
    const QModelIndex at = DBGrid1->currentIndex();
    // Nothing happens before a first query, with no current cell, or with the cursor past the rows
    // loaded.
    if (!last_ || !at.isValid() || at.row() >= grid_->rowCount()) return;
    // The rowid is read before the relist, after which this row number may hold another row.
    const qint64 rowid = grid_->rowid(at.row());
    if (!recordAct(desk_, this, QString::fromUtf8("O LANÇAMENTO NÃO FOI EXCLUÍDO"),
                   QString::fromUtf8("o caixa continua como estava."), [&] { removeCashRow(*desk_.h, rowid); }))
        return;
    run(*last_);
    // The grid reads pages again up to where the cursor was.
    while (grid_->rowCount() <= at.row() && grid_->canFetchMore({})) grid_->fetchMore({});
    keepRowAfterDeletion(DBGrid1, at.row());
}

void TFrm_caixa::ImprimiClick() {
    // The rows are read again from the database with the last query's filter, not taken from the
    // grid; before any query the list is empty.
    const std::vector<PrintedRow> rows = last_ ? printedRows(*desk_.h, cashQueryFilter(*last_)) : std::vector<PrintedRow>{};
    print::printTicket(desk_, cashStatement(desk_.clock.now(), desk_.session.shiftDocument(), rows, total_.screen()));
}

void TFrm_caixa::VisualizarClick() {
    // With no query yet, the controls are run first so that last_ exists for the report.
    if (!last_) ConsultarClick();
    while (grid_->canFetchMore({})) grid_->fetchMore({});
    ui::previewGrid(desk_, cashQueryReport(*last_, grid_->rowCount(), total_, desk_.clock.now()), *grid_,
                    {kCashQueryKindColumn});
}

bool TFrm_caixa::handleKey(int key) {
    // Only Escape is taken; every other key returns false for the default handling.
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace cash

/*
 * Lists the recorded stock entries in DBGrid1 and lays an entry panel (Panel1) over that list,
 * where a new entry is built in this desk's memory (entry_) and then recorded in one act. Novo
 * clears entry_ and shows the panel. AdicionarProdutos emits productsRequested, and the chosen
 * products come back through addItem. removeLine drops the current line, and Confirmar records the
 * entry, then hides the panel and relists. Excluir deletes the current recorded entry and relists
 * whatever the outcome. Escape closes the panel first and the window second, and resizeEvent keeps
 * the panel placed over the list.
 */
#include "sales/Tfrm_entrada_estoque.h"
#include "data/bounds.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace sales {

using namespace shell;

namespace {

// Gives every button of the window the same minimum size of 120 by 34, so the captions of both
// rows line up.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setMinimumWidth(120);
    b->setMinimumHeight(34);
    return b;
}

} // namespace

Tfrm_entrada_estoque::Tfrm_entrada_estoque(shell::Desk& desk)
    : DeskWindow(desk, "frm_entrada_estoque", "Entrada estoque", true, style::gridSheet()) {
    setFixedSize(1000, 620);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(8);

    auto* top = new QHBoxLayout;
    Label_titulo = titleLabel(this, "ENTRADA DE ESTOQUE", 22, "Label_titulo");
    dxButton8 = button(this, "dxButton8", "OK");
    top->addWidget(Label_titulo);
    top->addStretch(1);
    top->addWidget(dxButton8);
    v->addLayout(top);

    grid_ = new GridModel(stockEntryColumns(), this);
    DBGrid1 = recordGrid(this, "DBGrid1", grid_);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every other column fits its contents, and column 7 takes whatever width is left.
    DBGrid1->horizontalHeader()->setSectionResizeMode(7, QHeaderView::Stretch);
    v->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    dxButton_VALORES1 = button(this, "dxButton_VALORES1", "Novo");
    dxButton1 = button(this, "dxButton1", "Excluir");
    dxButton5 = button(this, "dxButton5", "OK");
    bottom->addWidget(dxButton_VALORES1);
    bottom->addWidget(dxButton1);
    bottom->addStretch(1);
    bottom->addWidget(dxButton5);
    v->addLayout(bottom);

    // The entry panel, over the list until confirmed or cancelled.
    Panel1 = named(new QWidget(this), "Panel1");
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(style::framedPanel("#Panel1", style::kField, 2, style::kYellow));
    auto* p = new QGridLayout(Panel1);
    p->setContentsMargins(16, 10, 16, 12);
    p->setVerticalSpacing(8);
    p->setHorizontalSpacing(10);
    auto* panelTitle = titleLabel(Panel1, "Nova Entrada", 18, "Label_entrada");
    panelTitle->setAlignment(Qt::AlignCenter);
    Edit_documento = named(new QLineEdit(Panel1), "Edit_documento");
    Edit_documento->setMaxLength(40);
    Edit_fornecedor = named(new QLineEdit(Panel1), "Edit_fornecedor");
    Edit_fornecedor->setMaxLength(80);
    lines_ = new GridModel(stockEntryItemColumns(), this);
    DBGrid2 = recordGrid(Panel1, "DBGrid2", lines_);
    DBGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dxButton6 = button(Panel1, "dxButton6", "Adcionar Produtos");
    ComboBox_pago = named(new QComboBox(Panel1), "ComboBox_pago");
    ComboBox_pago->addItems(stockEntryPaidChoices());
    ComboBox_pago->setCurrentIndex(-1);   // nothing picked until the operator picks
    ComboBox_pago->setMinimumWidth(100);
    DateTimePicker1 = dateEdit(Panel1, "DateTimePicker1");
    // The due date starts at today on the desk's clock, not the system clock.
    DateTimePicker1->setDate(desk_.clock.now().date());
    Panel_total = amountLabel(Panel1, "Panel_total", style::yellowTitle(20), 180);
    dxButton3 = button(Panel1, "dxButton3", "Confirmar");
    dxButton4 = button(Panel1, "dxButton4", "Cancelar");

    p->addWidget(panelTitle, 0, 0, 1, 4);
    p->addWidget(captionLabel(Panel1, "Documento Nota", 13, "Label_documento"), 1, 0);
    p->addWidget(Edit_documento, 1, 1);
    p->addWidget(captionLabel(Panel1, "Fornecedor", 13, "Label_fornecedor"), 1, 2);
    p->addWidget(Edit_fornecedor, 1, 3);
    p->addWidget(DBGrid2, 2, 0, 1, 4);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(dxButton6);
    totalRow->addStretch(1);
    totalRow->addWidget(captionLabel(Panel1, "Total", 15, "Label_total"));
    totalRow->addWidget(Panel_total);
    p->addLayout(totalRow, 3, 0, 1, 4);
    auto* last = new QHBoxLayout;
    last->addWidget(captionLabel(Panel1, "Pago", 13, "Label_pago"));
    last->addWidget(ComboBox_pago);
    last->addSpacing(16);
    last->addWidget(captionLabel(Panel1, "Vencimento", 13, "Label_vencimento"));
    last->addWidget(DateTimePicker1);
    last->addStretch(1);
    last->addWidget(dxButton3);
    last->addWidget(dxButton4);
    p->addLayout(last, 4, 0, 1, 4);
    p->setRowStretch(2, 1);
    // The panel starts hidden, and showLines fills the empty lines grid and a zero total from the
    // empty entry_.
    Panel1->hide();
    showLines();

    on(dxButton_VALORES1, &QPushButton::clicked, this, [this] { Novo(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { Excluir(); });
    on(dxButton5, &QPushButton::clicked, this, [this] { close(); });
    on(dxButton8, &QPushButton::clicked, this, [this] { close(); });
    on(dxButton6, &QPushButton::clicked, this, [this] { AdicionarProdutos(); });
    on(dxButton3, &QPushButton::clicked, this, [this] { Confirmar(); });
    on(dxButton4, &QPushButton::clicked, this, [this] { Cancelar(); });
    routeKeys();
}

void Tfrm_entrada_estoque::abrir(const Request&) {
    // Only the panel is hidden here: entry_ keeps any lines until Novo clears them or Confirmar
    // records them.
    Panel1->hide();
    listar();
    showCentred();
    DBGrid1->setFocus();
}

void Tfrm_entrada_estoque::listar() {
    listStockEntries(*desk_.h, *grid_);
    // Selects the last entry listed: with 5 rows, row 4 becomes current.
    if (grid_->rowCount() > 0) DBGrid1->selectRow(grid_->rowCount() - 1);
}

bool Tfrm_entrada_estoque::panelShown() const { return !Panel1->isHidden(); }

// Over the list and its buttons, below the title.
void Tfrm_entrada_estoque::placePanel() { Panel1->setGeometry(rect().adjusted(16, 50, -16, -8)); }

void Tfrm_entrada_estoque::showLines() {
    // The line selection keeps its row index across the reload, clamped to the new count. With
    // current 5 and 3 lines left, row 2 is selected; with no current line (-1), row 0 is selected.
    const int current = DBGrid2->currentIndex().row();
    const auto rows = stockEntryLines(entry_.items());
    lines_->loadTexts(rows);
    if (!rows.empty()) DBGrid2->selectRow(std::clamp(current, 0, int(rows.size()) - 1));
    Panel_total->setText(entry_.total().screen());
}

void Tfrm_entrada_estoque::Novo() {
    // A new entry is this desk's own: nothing stored is touched until it is confirmed.
    entry_.clear();
    showLines();
    Edit_documento->clear();
    Edit_fornecedor->clear();
    placePanel();
    Panel1->show();
    Panel1->raise();
    Edit_documento->setFocus();
}

void Tfrm_entrada_estoque::AdicionarProdutos() { emit productsRequested(); }

void Tfrm_entrada_estoque::addItem(const ProductValues& product, qint64 quantity) {
    const AddOutcome outcome = entry_.add(product, quantity);
    if (outcome == AddOutcome::QuantityOutOfRange) desk_.dialogs.message(data::bounds::quantityRefusal());
    // Only Merged or Created change the lines. Any other outcome leaves the grid as it was, and an
    // out-of-range quantity first shows the refusal message.
    if (outcome != AddOutcome::Merged && outcome != AddOutcome::Created) return;
    showLines();
}

void Tfrm_entrada_estoque::removeLine() {
    const int row = DBGrid2->currentIndex().row();
    // row is -1 when no line is current, so the Delete key does nothing then.
    if (entry_.empty() || row < 0) return;
    entry_.removeLine(row);
    showLines();
}

void Tfrm_entrada_estoque::Confirmar() {
    // Takes the form as it stands now. ComboBox_pago's index is -1 while nothing is picked, and
    // stockEntryRefusal receives act.form together with the outcome.
    const StockEntryAct act{{Edit_documento->text(), Edit_fornecedor->text(), ComboBox_pago->currentIndex(),
                             DateTimePicker1->date()},
                            entry_.items(),
                            desk_.clock.now(),
                            desk_.operatorName()};
    // The callbacks capture act, entry_ and this by reference, so they rely on act living until
    // runAct returns.
    runAct<StockEntryResult>(desk_, this, {
        .notRecorded = QString::fromUtf8("A ENTRADA NÃO FOI GRAVADA"),
        .stays = "a entrada continua aberta.",
        .record = [&] { return recordStockEntry(*desk_.h, act); },
        .refusal = [&](const StockEntryResult& r) { return stockEntryRefusal(act.form, r.outcome); },
        .done = [&](const StockEntryResult& r) {
            entry_.clear();
            showLines();
            Panel1->hide();
            listar();
            // rowOf gives -1 when the new entry is not in the list. In that case the selection
            // stays where listar put it, on the last row.
            if (const int row = grid_->rowOf(r.rowid); row >= 0) DBGrid1->selectRow(row);
            DBGrid1->setFocus();
        },
    });
}

void Tfrm_entrada_estoque::Cancelar() {
    Panel1->hide();
    DBGrid1->setFocus();
}

void Tfrm_entrada_estoque::Excluir() {
    const QModelIndex current = DBGrid1->currentIndex();
    // Guards against a stale current index that points past the rows now in the model.
    if (!current.isValid() || current.row() >= grid_->rowCount()) return;
    const qint64 rowid = grid_->rowid(current.row());
    // The row is kept before the list is reloaded, because reloading the list renumbers the model.
    const int row = current.row();
    runAct<StockEntryDeletionResult>(desk_, this, {
        .notRecorded = QString::fromUtf8("A ENTRADA NÃO FOI EXCLUÍDA"),
        .record = [&] { return deleteStockEntry(*desk_.h, rowid); },
        .refusal = stockEntryDeletionRefusal,
    });
    // Deleted here or on another desk: the entry that followed it becomes current.
    listStockEntries(*desk_.h, *grid_);
    keepRowAfterDeletion(DBGrid1, row);
}

bool Tfrm_entrada_estoque::handleKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        // With the panel open, Escape only cancels the entry being built, and a second Escape
        // closes the window.
        if (panelShown()) Cancelar();
        else close();
        return true;
    case Qt::Key_Delete:
        // Delete acts only on the panel's line grid. Returning false lets the key go on to its
        // normal handling elsewhere.
        if (!panelShown() || focusWidget() != DBGrid2) return false;
        removeLine();
        return true;
    default: return false;
    }
}

void Tfrm_entrada_estoque::resizeEvent(QResizeEvent* e) {
    DeskWindow::resizeEvent(e);
    // The panel is sized from rect(). With the fixed 1000 by 620 window it sits at (16, 50) and is
    // 968 by 562, below the title row.
    placePanel();
}

} // namespace sales

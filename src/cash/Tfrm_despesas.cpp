/*
 * Manages expenses and their cost centres: a filtered listing with its total, an editing panel
 * laid over the list for new and changed expenses, and adding and removing cost centres. The
 * listing filter and the panel each have a cost-centre combo box; chooseCc keeps them on the same
 * choice, and keptCc_ carries a stored name that is no longer listed. The panel's header tells
 * ConfirmaClick whether to add or update, and editing_ names the expense being changed. The stored
 * due-date text is kept so that an unchanged date is written back exactly.
 */
#include "cash/Tfrm_despesas.h"
#include "data/textformat.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/radiogroup.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QCalendarWidget>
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
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace cash {

using namespace shell;

namespace {

// The due date's "empty": the earliest date the field takes, shown blank.
const QDate kNoDate(1900, 1, 1);

// An empty due date opens its calendar on the month of `today`, not on the empty date's.
class CalendarOnToday : public QObject {
public:
    // Owned by the date edit through its QObject parent, so it lives as long as the field; it
    // watches the calendar popup, not the edit itself.
    CalendarOnToday(QDateEdit* edit, std::function<QDate()> today) : QObject(edit), edit_(edit), today_(std::move(today)) {
        edit->calendarWidget()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The edit's minimum is kNoDate, so a date at the minimum means the due date is empty.
        if (e->type() == QEvent::Show && edit_->date() == edit_->minimumDate()) {
            // today_ is called at each showing, so a window left open past midnight still opens on
            // the current month.
            const QDate t = today_();
            static_cast<QCalendarWidget*>(watched)->setCurrentPage(t.year(), t.month());
        }
        // Returning false lets the show go on as usual; the filter only moves the page.
        return false;
    }

private:
    QDateEdit* edit_;
    std::function<QDate()> today_;
};

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setMinimumHeight(34);
    return b;
}

// What stays after a write that failed.
const QString kCcStays = "os centros de custo continuam como estavam.";
const QString kExpenseStays = "as despesas continuam como estavam.";

} // namespace

Tfrm_despesas::Tfrm_despesas(shell::Desk& desk)
    : DeskWindow(desk, "frm_despesas", {}, true,
                 style::expensesSheet()) {
    setFixedSize(920, 620);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(8);

    Label9 = titleLabel(this, "DESPESAS", 22, "Label9");
    Label9->setAlignment(Qt::AlignCenter);
    v->addWidget(Label9);

    // The listing's filters.
    const QDate today = desk_.clock.now().date();
    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(10);
    DateTimePicker2 = dateEdit(this, "DateTimePicker2");
    DateTimePicker3 = dateEdit(this, "DateTimePicker3");
    DateTimePicker2->setDate(today);
    DateTimePicker3->setDate(today);
    DBLookupComboBox4 = named(new QComboBox(this), "DBLookupComboBox4");
    DBLookupComboBox4->setMinimumWidth(180);
    CheckBox2 = named(new QCheckBox("Filtrar Por CC", this), "CheckBox2");
    RadioGroup4 = named(new shell::RadioGroup({}, {"Sim", "Não", "Todos"}, this), "RadioGroup4");
    RadioGroup4->setItemIndex(2);
    dxButton11 = button(this, "dxButton11", "Consulta");
    filters->addWidget(captionLabel(this, "Data Inicial:", 13, "Label16"), 0, 0);
    filters->addWidget(DateTimePicker2, 0, 1);
    filters->addWidget(captionLabel(this, "Data Final:", 13, "Label3"), 0, 2);
    filters->addWidget(DateTimePicker3, 0, 3);
    filters->addWidget(captionLabel(this, "Despesas Pagas", 13, "Label4"), 0, 4);
    filters->addWidget(RadioGroup4, 0, 5, 2, 1);
    filters->addWidget(captionLabel(this, "Centro de Custo", 13, "Label2"), 1, 0);
    filters->addWidget(DBLookupComboBox4, 1, 1, 1, 2);
    filters->addWidget(CheckBox2, 1, 3);
    filters->addWidget(dxButton11, 1, 4);
    v->addLayout(filters);

    grid_ = new GridModel(expenseColumns(), this);
    DBGrid2 = recordGrid(this, "DBGrid2", grid_);
    DBGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(DBGrid2, 1);

    auto* totals = new QHBoxLayout;
    dxButton3 = button(this, "dxButton3", "Nova Despesa");
    dxButton5 = button(this, "dxButton5", "Editar Despesa");
    dxButton6 = button(this, "dxButton6", "Excluir Despesa");
    CurrencyEdit_Troco = moneyEdit(this, "CurrencyEdit_Troco", Qt::AlignRight, data::bounds::Sign::NonNegative);
    CurrencyEdit_Troco->setPrefix("R$: ");
    // Read-only and out of the tab order: only listar writes the total.
    CurrencyEdit_Troco->setReadOnly(true);
    CurrencyEdit_Troco->setFocusPolicy(Qt::NoFocus);
    CurrencyEdit_Troco->setMinimumWidth(220);
    for (QPushButton* b : {dxButton3, dxButton5, dxButton6}) totals->addWidget(b);
    totals->addStretch(1);
    totals->addWidget(captionLabel(this, "Total", 13, "Label_total"));
    totals->addWidget(CurrencyEdit_Troco);
    v->addLayout(totals);

    auto* bottom = new QHBoxLayout;
    dxButton9 = button(this, "dxButton9", "Novo");
    dxButton10 = button(this, "dxButton10", "Excluir");
    dxButton1 = button(this, "dxButton1", "OK");
    dxButton1->setMinimumWidth(140);
    bottom->addWidget(captionLabel(this, "Centro de Custo:", 13, "Label_cc"));
    bottom->addWidget(dxButton9);
    bottom->addWidget(dxButton10);
    bottom->addStretch(1);
    bottom->addWidget(dxButton1);
    v->addLayout(bottom);

    // The editing panel, over the list until confirmed or cancelled.
    Panel_despesa = named(new QWidget(this), "Panel_despesa");
    Panel_despesa->setAttribute(Qt::WA_StyledBackground);
    Panel_despesa->setStyleSheet(style::framedPanel("#Panel_despesa", style::kField, 2, style::kYellow));
    auto* p = new QGridLayout(Panel_despesa);
    p->setContentsMargins(16, 10, 16, 12);
    p->setVerticalSpacing(8);
    Panel8 = titleLabel(Panel_despesa, "Caixa - Despesas", 18, "Panel8");
    Panel8->setAlignment(Qt::AlignCenter);
    DateTimePicker1 = dateEdit(Panel_despesa, "DateTimePicker1");
    DateTimePicker1->setDate(today);
    Edit_desc = named(new QLineEdit(Panel_despesa), "Edit_desc");
    Edit_desc->setMaxLength(20);
    CurrencyEdit_valor = moneyEdit(Panel_despesa, "CurrencyEdit_valor", Qt::AlignRight, data::bounds::Sign::NonNegative);
    CurrencyEdit_quant = named(new QSpinBox(Panel_despesa), "CurrencyEdit_quant");
    // The upper bound is the data layer's largest quantity, so a larger one cannot be entered.
    CurrencyEdit_quant->setRange(0, int(data::bounds::kMaxQuantity));
    CurrencyEdit_quant->setButtonSymbols(QAbstractSpinBox::NoButtons);
    CurrencyEdit_quant->setAlignment(Qt::AlignRight);
    DateEdit1 = dateEdit(Panel_despesa, "DateEdit1");
    DateEdit1->setMinimumDate(kNoDate);
    // With the minimum at kNoDate, QDateEdit shows the special text " " whenever the value equals
    // that minimum, which is how the empty due date appears blank.
    DateEdit1->setSpecialValueText(" ");
    DateEdit1->setDate(kNoDate);
    new CalendarOnToday(DateEdit1, [this] { return desk_.clock.now().date(); });
    DBLookupComboBox3 = named(new QComboBox(Panel_despesa), "DBLookupComboBox3");
    RadioGroup3 = named(new shell::RadioGroup("Pago", {"Sim", "Não"}, Panel_despesa), "RadioGroup3");
    // "Não" (index 1) until an edit sets the stored state.
    RadioGroup3->setItemIndex(1);
    dxButton7 = button(Panel_despesa, "dxButton7", "Confirma");
    dxButton8 = button(Panel_despesa, "dxButton8", "Cancelar");
    p->addWidget(Panel8, 0, 0, 1, 2);
    int row = 1;
    for (auto [text, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Data", DateTimePicker1}, {"Descriminação", Edit_desc}, {"Valor", CurrencyEdit_valor},
             {"Quantidade", CurrencyEdit_quant}, {"Vencimento", DateEdit1}, {"Centro de Custo", DBLookupComboBox3}}) {
        p->addWidget(captionLabel(Panel_despesa, text), row, 0);
        p->addWidget(w, row++, 1);
    }
    p->addWidget(RadioGroup3, row++, 0, 1, 2);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addWidget(dxButton7);
    panelButtons->addWidget(dxButton8);
    p->addLayout(panelButtons, row, 0, 1, 2);
    // The panel is outside the layout, placed by hand over the middle of the listing, which is why
    // showPanel must raise it above the grid.
    Panel_despesa->setGeometry(230, 110, 460, 400);
    Panel_despesa->hide();

    on(dxButton11, &QPushButton::clicked, this, [this] { listar(); });
    for (int i = 0; i < RadioGroup4->count(); ++i)
        on(RadioGroup4->button(i), &QRadioButton::toggled, this, [this, i] {
            // toggled fires also for the button being unchecked; only the newly checked one
            // relists, so each choice lists once.
            if (RadioGroup4->button(i)->isChecked()) listar();
        });
    // A choice in either chooser is the choice of both; only the filter's lists again.
    on(DBLookupComboBox4, &QComboBox::activated, this, [this] {
        chooseCc(DBLookupComboBox4->currentIndex());
        listar();
    });
    on(DBLookupComboBox3, &QComboBox::activated, this, [this] { chooseCc(DBLookupComboBox3->currentIndex()); });
    on(dxButton3, &QPushButton::clicked, this, [this] { NovaDespesaClick(); });
    on(dxButton5, &QPushButton::clicked, this, [this] { EditarDespesaClick(); });
    on(dxButton6, &QPushButton::clicked, this, [this] { ExcluirDespesaClick(); });
    on(dxButton7, &QPushButton::clicked, this, [this] { ConfirmaClick(); });
    // Cancel only hides the panel; its fields keep what they held until New or Edit sets them.
    on(dxButton8, &QPushButton::clicked, this, [this] { Panel_despesa->hide(); });
    on(dxButton9, &QPushButton::clicked, this, [this] { NovoCcClick(); });
    on(dxButton10, &QPushButton::clicked, this, [this] { ExcluirCcClick(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { close(); });
    routeKeys();
}

void Tfrm_despesas::abrir(const Request&) {
    Panel_despesa->hide();
    // The cost centre chosen before stays chosen by its rowid; when it is gone, the first one is
    // chosen.
    loadCostCentres(chosenCcRowid(), 0);
    listar();
    showCentred();
}

void Tfrm_despesas::listar() {
    ExpenseQuery q;
    q.from = DateTimePicker2->date();
    q.to = DateTimePicker3->date();
    // With the box ticked, chosenCc may return a kept name that is not listed, and the filter uses
    // it as it is.
    if (CheckBox2->isChecked()) q.cc = chosenCc();
    // Index 0 is "Sim" and 1 "Não"; any other index, no choice included, lists every expense.
    switch (RadioGroup4->itemIndex()) {
    case 0: q.paid = PaidFilter::Sim; break;
    case 1: q.paid = PaidFilter::Nao; break;
    default: q.paid = PaidFilter::Todos; break;
    }
    const data::Money total = listExpenses(*desk_.h, q, *grid_);
    CurrencyEdit_Troco->setValue(total.toDouble());
    if (grid_->rowCount() > 0) DBGrid2->selectRow(0);
}

// ---- cost centres

void Tfrm_despesas::loadCostCentres(qint64 keepRowid, int fallbackIndex) {
    const std::vector<CostCentre> list = costCentres(*desk_.h);
    int chosen = -1;
    for (QComboBox* c : {DBLookupComboBox4, DBLookupComboBox3}) {
        // Signals are blocked so that clearing and refilling emit no change signals.
        const QSignalBlocker block(c);
        c->clear();
        // Each item carries the cost centre's rowid as data, which chosenCcRowid reads back.
        for (const CostCentre& cc : list) c->addItem(cc.nome, cc.rowid);
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].rowid == keepRowid) chosen = int(i);
    // E.g. four centres and the last (index 3) deleted: three remain, fallback 3 clamps to 2, the
    // new last. With an empty list chosen stays -1 and both boxes show no choice.
    if (chosen < 0 && !list.empty()) chosen = std::clamp(fallbackIndex, 0, int(list.size()) - 1);
    chooseCc(chosen);
}

void Tfrm_despesas::chooseCc(int index) {
    for (QComboBox* c : {DBLookupComboBox4, DBLookupComboBox3}) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(index);
        // At index -1 the placeholder shows keptCc_, so the cost centre of an expense that is no
        // longer listed stays visible.
        c->setPlaceholderText(index < 0 ? keptCc_ : QString());
    }
    // A real choice drops the kept name, so chosenCc returns the listed one from then on.
    if (index >= 0) keptCc_.clear();
}

QString Tfrm_despesas::chosenCc() const {
    const int i = DBLookupComboBox4->currentIndex();
    // With nothing chosen this returns keptCc_, which may be empty.
    return i >= 0 ? DBLookupComboBox4->itemText(i) : keptCc_;
}

qint64 Tfrm_despesas::chosenCcRowid() const {
    const int i = DBLookupComboBox4->currentIndex();
    // 0 stands for no choice; ExcluirCcClick stops on it.
    return i >= 0 ? DBLookupComboBox4->itemData(i).toLongLong() : 0;
}

void Tfrm_despesas::NovoCcClick() {
    const std::optional<QString> nome = desk_.dialogs.input("Digite o Centro de Custo", "Nome:");
    // An empty optional ends here without writing anything.
    if (!nome) return;
    qint64 added = 0;
    if (shell::recordAct(desk_, this, QString::fromUtf8("O CENTRO DE CUSTO NÃO FOI GRAVADO"), kCcStays,
                         [&] { added = addCostCentre(*desk_.h, *nome); }))
        loadCostCentres(added, 0);
}

void Tfrm_despesas::ExcluirCcClick() {
    const qint64 rowid = chosenCcRowid();
    if (rowid == 0) return;
    // The position is taken before the delete because after the reload it serves as the fallback
    // index.
    const int at = DBLookupComboBox4->currentIndex();
    if (!shell::recordAct(desk_, this, QString::fromUtf8("O CENTRO DE CUSTO NÃO FOI EXCLUÍDO"), kCcStays,
                          [&] { removeCostCentre(*desk_.h, rowid); }))
        return;
    // The one after it becomes the choice (the one before when it was the last).
    loadCostCentres(0, at);
}

// ---- expenses

qint64 Tfrm_despesas::currentExpense() const {
    const QModelIndex i = DBGrid2->currentIndex();
    // 0 means no expense: no current cell, or one past the rows loaded.
    if (!i.isValid() || i.row() >= grid_->rowCount()) return 0;
    return grid_->rowid(i.row());
}

QString Tfrm_despesas::vencimentoText() const {
    // The empty date is written as empty text.
    return DateEdit1->date() == kNoDate ? QString() : data::dateText(DateEdit1->date());
}

void Tfrm_despesas::setVencimento(const QString& text) {
    const std::optional<QDate> d = data::tryParseDate(text);
    // Text that tryParseDate rejects, and any date not after kNoDate, shows as the blank date.
    DateEdit1->setDate(d && *d > kNoDate ? *d : kNoDate);
    // A due date the field cannot show (typed text that is no date) shows empty; it is kept as
    // stored unless the operator picks another date.
    storedVencimento_ = text;
    // ConfirmaClick compares the field with shownVencimento_ to see whether the operator moved the
    // date.
    shownVencimento_ = DateEdit1->date();
}

void Tfrm_despesas::showPanel(const QString& header) {
    Panel8->setText(header);
    Panel_despesa->show();
    Panel_despesa->raise();
    Edit_desc->setFocus();
}

void Tfrm_despesas::NovaDespesaClick() {
    // editing_ 0 means no stored expense; the due date, paid choice and cost centre keep what they
    // last showed.
    editing_ = 0;
    DateTimePicker1->setDate(desk_.clock.now().date());
    Edit_desc->clear();
    CurrencyEdit_valor->setValue(0);
    CurrencyEdit_quant->setValue(0);
    showPanel("Nova Despesa");
}

void Tfrm_despesas::EditarDespesaClick() {
    const qint64 rowid = currentExpense();
    if (rowid == 0) return;
    const std::optional<Expense> e = readExpense(*desk_.h, rowid);
    // The row is in the grid but no longer stored: this is reported and the list read again
    // instead of opening the panel.
    if (!e) {
        desk_.dialogs.message("ESTA DESPESA FOI EXCLUÍDA EM OUTRO TERMINAL.");
        listar();
        return;
    }
    editing_ = rowid;
    // A stored date that is not valid opens as today's date.
    DateTimePicker1->setDate(e->data.isValid() ? e->data : desk_.clock.now().date());
    Edit_desc->setText(e->descricao);
    CurrencyEdit_valor->setValue(e->valor.toDouble());
    CurrencyEdit_quant->setValue(int(e->quantidade));
    // The panel shows the expense as stored, so that confirming an edit changes only what was
    // changed: its due date, its paid state and its cost centre too.
    setVencimento(e->vencimento);
    RadioGroup3->setItemIndex(e->pago ? 0 : 1);
    int cc = -1;
    for (int i = 0; i < DBLookupComboBox4->count() && cc < 0; ++i)
        if (DBLookupComboBox4->itemText(i) == e->cc) cc = i;
    // Set before chooseCc, which shows keptCc_ as the placeholder when the name was not found (cc
    // -1).
    keptCc_ = cc < 0 ? e->cc : QString();
    chooseCc(cc);
    showPanel("Editar Despesa");
}

void Tfrm_despesas::ConfirmaClick() {
    Expense e;
    e.data = DateTimePicker1->date();
    e.descricao = Edit_desc->text();
    e.valor = data::Money::fromDouble(CurrencyEdit_valor->value());
    e.quantidade = CurrencyEdit_quant->value();
    // The header that showPanel set tells a new expense from an edit.
    const bool editing = Panel8->text() != "Nova Despesa";
    // E.g. stored text that shows blank: left alone, it is written back as stored; once another
    // date is picked, that date's text is written. A new expense always takes the field's text.
    e.vencimento = editing && DateEdit1->date() == shownVencimento_ ? storedVencimento_ : vencimentoText();
    e.pago = RadioGroup3->itemIndex() == 0;
    e.cc = chosenCc();
    e.operador = desk_.operatorName();
    if (const QString refusal = expenseRefusal(e); !refusal.isEmpty()) {
        desk_.dialogs.message(refusal);   // the panel stays open with what was typed
        return;
    }
    // 0 adds a new expense; any other value updates the expense being edited.
    const qint64 target = Panel8->text() == "Nova Despesa" ? 0 : editing_;
    // The expense stored (0: the one being changed was deleted meanwhile, nothing written). A
    // failure keeps the panel open with what was typed.
    const auto relist = [&](qint64 stored) {
        Panel_despesa->hide();
        listar();
        // The stored row is selected when it is among the rows loaded; 0, or a row not loaded,
        // leaves listar's selection of the first row.
        if (const int row = grid_->rowOf(stored); stored != 0 && row >= 0) DBGrid2->selectRow(row);
    };
    shell::runAct<qint64>(desk_, this, {
        .notRecorded = QString::fromUtf8("A DESPESA NÃO FOI GRAVADA"),
        .stays = kExpenseStays,
        .record = [&] { return target == 0 ? addExpense(*desk_.h, e) : updateExpense(*desk_.h, target, e) ? target : 0; },
        .refusal = [](qint64 stored) {
            return stored == 0 ? QString::fromUtf8("ESTA DESPESA FOI EXCLUÍDA EM OUTRO TERMINAL. Nada foi gravado.") : QString();
        },
        .afterRefusal = relist,
        .done = relist,
    });
}

void Tfrm_despesas::ExcluirDespesaClick() {
    const qint64 rowid = currentExpense();
    if (rowid == 0) return;
    // The row number is taken before listar replaces the rows.
    const int row = DBGrid2->currentIndex().row();
    shell::recordAct(desk_, this, QString::fromUtf8("A DESPESA NÃO FOI EXCLUÍDA"), kExpenseStays,
                     [&] { removeExpense(*desk_.h, rowid); });
    // The list is read again after the attempt, whatever recordAct returned.
    listar();
    // E.g. deleting row 4 of 5 leaves 4 rows; min selects row 3, the new last.
    if (grid_->rowCount() > 0) DBGrid2->selectRow(std::min(row, grid_->rowCount() - 1));
}

bool Tfrm_despesas::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    // Escape first closes an open editing panel; only with the panel hidden does it close the
    // window.
    if (Panel_despesa->isVisible()) Panel_despesa->hide();
    else close();
    return true;
}

} // namespace cash

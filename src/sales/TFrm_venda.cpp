/*
 * Runs a quick sale: sale_ holds the items, and recalculate() rebuilds the grid, the total in
 * figures and in words, and the payment panel's totals after each change. F2 asks for a product
 * through productsRequested. The added product comes back through addItem(), so the chosen product
 * and its quantity reach the sale from outside this window. F5 opens the payment panel over the
 * whole window, and a second F5 or Enter on the amount calls finalizar(). finalizar() checks the
 * shift, prints the ticket and records the sale through runAct, with an "AGUARDE.." gauge. A
 * one-second timer keeps the date, time and week day current while the window is shown.
 */
#include "sales/TFrm_venda.h"
#include "cash/shift.h"
#include "data/bounds.h"
#include "data/dberror.h"
#include "data/table.h"
#include "data/textformat.h"
#include "print/extenso.h"
#include "print/printsettings.h"
#include "print/ui/ticketprinting.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/radiogroup.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QDoubleSpinBox>
#include <algorithm>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace sales {

using namespace shell;

namespace {

// Indexed by Qt's dayOfWeek() modulo 7: Monday is 1, so Sunday's 7 becomes 0 and gives the first
// entry.
const char* const kWeekDays[] = {"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};

// Every button of this window is 44 pixels high at least and uses the same 15-point button style.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setMinimumHeight(44);
    b->setStyleSheet(style::button(nullptr, 15));
    return b;
}

} // namespace

TFrm_venda::TFrm_venda(shell::Desk& desk)
    : DeskWindow(desk, "Frm_venda", QString::fromUtf8("VENDA RÁPIDA"), false,
                 style::saleSheet()) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 10, 14, 12);
    v->setSpacing(8);

    // Title bar: the title, the pseudo-room, the date, time and week day.
    auto* top = new QHBoxLayout;
    Label6 = label(this, "Label6", QString::fromUtf8("VENDA RÁPIDA"), style::yellowTitle(30));
    PanelAVULSO = label(this, "PanelAVULSO", VENDA_AVULSO,
                       style::infoBadge());
    Label2 = label(this, "Label2", {}, style::whiteText(16, true));
    Label_HORA = label(this, "Label_HORA", {}, style::yellowTitle(22));
    Label_diasemana = label(this, "Label_diasemana", {}, style::whiteText(16, true));
    top->addWidget(Label6);
    top->addSpacing(18);
    top->addWidget(PanelAVULSO);
    top->addStretch(1);
    top->addWidget(Label_diasemana);
    top->addSpacing(12);
    top->addWidget(Label2);
    top->addSpacing(12);
    top->addWidget(Label_HORA);
    v->addLayout(top);

    grid_ = new GridModel({{"codigo", "F2 - Cod"},
                           {"Nome", "F2 -  Produto  /  Descrição"},
                           {"Valor", "Valor"},
                           {"Quantidade", " Quantidade"},
                           {"Total", "  Total"}},
                          this);
    DBGrid2 = recordGrid(this, "DBGrid2", grid_);
    DBGrid2->verticalHeader()->setDefaultSectionSize(32);
    // All columns fit their contents first, then the product column alone takes the spare width.
    DBGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(DBGrid2, 1);

    // The total in figures and in words, and the buttons.
    // The buttons go under the total where one row does not fit the window (resizeEvent).
    bottom_ = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* bottom = bottom_;
    auto* totals = totals_ = new QVBoxLayout;
    auto* totalRow = new QHBoxLayout;
    Label3 = label(this, "Label3", "TOTAL GERAL", style::whiteText(20, true));
    Panel14 = label(this, "Panel14", "R$: 0,00",
                   style::bigTotal());
    Panel14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel14->setMinimumWidth(320);
    totalRow->addWidget(Label3);
    totalRow->addWidget(Panel14);
    totalRow->addStretch(1);
    Label_VALOR_EXT = label(this, "Label_VALOR_EXT", {}, style::whiteText(15, true));
    Label_VALOR_EXT->setWordWrap(true);
    // Hidden, and holds the total as a plain number with two decimals and a dot, such as "12.50",
    // not the screen form.
    Panel_total = label(this, "Panel_total", "0", {});
    Panel_total->hide();
    totals->addLayout(totalRow);
    totals->addWidget(Label_VALOR_EXT);
    bottom->addLayout(totals, 1);
    dxButton5 = button(this, "dxButton5", "F2 - Produtos");
    dxButton_ESTOQUE20 = button(this, "dxButton_ESTOQUE20", "EXCLUIR TUDO");
    dxButton1 = button(this, "dxButton1", "F5 FECHAR A VENDA");
    dxButton3 = button(this, "dxButton3", "OK");
    auto* buttons = buttons_ = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {dxButton5, dxButton_ESTOQUE20, dxButton1, dxButton3}) buttons->addWidget(b, 0, Qt::AlignBottom);
    bottom->addLayout(buttons);
    v->addLayout(bottom);

    // The payment panel, over the whole window.
    Panel_FECHAMENTO = named(new QWidget(this), "Panel_FECHAMENTO");
    Panel_FECHAMENTO->setAttribute(Qt::WA_StyledBackground);
    Panel_FECHAMENTO->setStyleSheet(style::panel("#Panel_FECHAMENTO", "black"));
    auto* outer = new QVBoxLayout(Panel_FECHAMENTO);
    auto* box = named(new QWidget(Panel_FECHAMENTO), "Panel_FECHAMENTO_caixa");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(style::framedPanel("#Panel_FECHAMENTO_caixa", style::kDeepBlack, 2, style::kGold));
    box->setFixedSize(900, 560);
    outer->addWidget(box, 0, Qt::AlignCenter);
    auto* p = new QVBoxLayout(box);
    p->setContentsMargins(20, 14, 20, 14);
    p->setSpacing(10);
    Label9 = label(box, "Label9", "FECHAMENTO VENDA", style::yellowTitle(26));
    Label9->setAlignment(Qt::AlignCenter);
    p->addWidget(Label9);
    auto* totalLine = new QHBoxLayout;
    Label8 = label(box, "Label8", "TOTAL GERAL", style::whiteText(20, true));
    Label7 = label(box, "Label7", {}, style::yellowTitle(32));
    totalLine->addWidget(Label8);
    totalLine->addStretch(1);
    totalLine->addWidget(Label7);
    p->addLayout(totalLine);

    auto* cols = new QHBoxLayout;
    cols->setSpacing(20);
    auto* left = new QVBoxLayout;
    Panel13 = label(box, "Panel13", "FORMA DE PAGAMENTO", style::whiteText(14, true));
    abfImageListBox1 = named(new QListWidget(box), "abfImageListBox1");
    abfImageListBox1->addItems(salePaymentEntries());
    // Tall enough for five entries of 34 pixels plus 8 for the frame: 178 pixels.
    abfImageListBox1->setFixedHeight(5 * 34 + 8);
    left->addWidget(Panel13);
    left->addWidget(abfImageListBox1);
    auto* money = new QGridLayout;
    Label1 = label(box, "Label1", "Dinheiro:", style::whiteText(18, true));
    // The cash amount cannot go below zero.
    Currency_Edit_troco = moneyEdit(box, "Currency_Edit_troco", Qt::AlignRight, data::bounds::Sign::NonNegative);
    Label5 = label(box, "Label5", "Troco:", style::whiteText(18, true));
    CurrencyEdit_Troco = label(box, "CurrencyEdit_Troco", "R$: 0,00", style::yellowTitle(24));
    CurrencyEdit_Troco->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    money->addWidget(Label1, 0, 0);
    money->addWidget(Currency_Edit_troco, 0, 1);
    money->addWidget(Label5, 1, 0);
    money->addWidget(CurrencyEdit_Troco, 1, 1);
    left->addLayout(money);
    left->addStretch(1);
    cols->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    // Index 0 picks an employee from the list, index 1 ("Diversos") takes a free-text name in
    // Edit_cliente.
    RadioGroup1 = named(new shell::RadioGroup({}, {QString::fromUtf8("Funcionários"), "Diversos"}, box), "RadioGroup1");
    RadioGroup1->setItemIndex(0);
    RadioGroup1->setStyleSheet(style::optionGroupBox());
    Label4 = label(box, "Label4", QString::fromUtf8("FUNCIONÁRIO"), style::whiteText(15, true));
    ListBox_responsavel = named(new QListWidget(box), "ListBox_responsavel");
    Edit_cliente = named(new QLineEdit(box), "Edit_cliente");
    Edit_cliente->setMaxLength(200);
    Edit_cliente->setStyleSheet(style::lineEdit(18));
    Edit_cliente->hide();
    right->addWidget(RadioGroup1);
    right->addWidget(Label4);
    right->addWidget(ListBox_responsavel, 1);
    right->addWidget(Edit_cliente);
    right->addStretch(0);
    cols->addLayout(right, 1);
    p->addLayout(cols, 1);

    auto* panelButtons = new QHBoxLayout;
    dxButton7 = button(box, "dxButton7", "F5 - Confirmar");
    dxButton8 = button(box, "dxButton8", "Esc -Cancelar");
    panelButtons->addStretch(1);
    panelButtons->addWidget(dxButton7);
    panelButtons->addWidget(dxButton8);
    p->addLayout(panelButtons);
    // Hidden; mirrors the sale total while the payment panel is open and is reset to 0 after a
    // sale.
    CurrencyEdit2 = moneyEdit(box, "CurrencyEdit2");
    CurrencyEdit2->hide();

    // "AGUARDE.." with its gauge, over the panel while the sale is finished.
    Panel_AGUARDE = named(new QWidget(box), "Panel_AGUARDE");
    Panel_AGUARDE->setAttribute(Qt::WA_StyledBackground);
    Panel_AGUARDE->setStyleSheet(style::framedPanel("#Panel_AGUARDE", style::kField, 1, style::kGold));
    auto* w = new QVBoxLayout(Panel_AGUARDE);
    auto* aguarde = label(Panel_AGUARDE, "Label_AGUARDE", "AGUARDE..", style::yellowTitle(28));
    aguarde->setAlignment(Qt::AlignCenter);
    Gauge2 = named(new QProgressBar(Panel_AGUARDE), "Gauge2");
    Gauge2->setRange(0, 100);
    w->addWidget(aguarde);
    w->addWidget(Gauge2);
    // Centred in the 900 by 560 box: (900 − 400) / 2 = 250 and (560 − 120) / 2 = 220.
    Panel_AGUARDE->setGeometry(250, 220, 400, 120);
    Panel_AGUARDE->hide();
    Panel_FECHAMENTO->hide();

    Timer1 = named(new QTimer(this), "Timer1");
    // Ticks once a second to refresh the clock labels; hideEvent() stops it and abrir() starts it
    // again.
    Timer1->setInterval(1000);
    on(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    on(dxButton5, &QPushButton::clicked, this, [this] { produtos(); });
    on(dxButton_ESTOQUE20, &QPushButton::clicked, this, [this] { excluirTudo(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { abrirFechamento(); });
    on(dxButton3, &QPushButton::clicked, this, [this] { close(); });
    on(dxButton7, &QPushButton::clicked, this, [this] { finalizar(); });
    on(dxButton8, &QPushButton::clicked, this, [this] { cancelarFechamento(); });
    on(Currency_Edit_troco, &QDoubleSpinBox::valueChanged, this, [this] { Currency_Edit_trocoChange(); });
    for (int i = 0; i < RadioGroup1->count(); ++i)
        on(RadioGroup1->button(i), &QAbstractButton::clicked, this, [this] { RadioGroup1Click(); });
    routeKeys();
}

void TFrm_venda::abrir(const Request&) {
    // A sale left unfinished on this desk is discarded; other desks' sales are their own.
    sale_.clear();
    Panel_FECHAMENTO->hide();
    Panel_AGUARDE->hide();
    recalculate();
    Panel14->setText("R$: 0,00");
    Label_VALOR_EXT->clear();
    // Covers the main window when it is visible, otherwise the primary screen's free area, before
    // maximizing.
    if (QWidget* main = desk_.mainWindow(); main && main->isVisible()) setGeometry(main->geometry());
    else if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
    // Fills the clock at once instead of leaving it blank until the first tick.
    Timer1Timer();
    Timer1->start();
    DBGrid2->setFocus();
}

void TFrm_venda::Timer1Timer() {
    const QDateTime now = desk_.clock.now();
    Label_HORA->setText(data::timeText(now.time()));
    Label2->setText(data::dateText(now.date()));
    Label_diasemana->setText(QString::fromLatin1(kWeekDays[now.date().dayOfWeek() % 7]));
}

void TFrm_venda::recalculate() {
    const data::Money total = sale_.total();
    std::vector<std::vector<QString>> rows;
    for (const Item& i : sale_.items())
        rows.push_back({i.codigo, i.nome, i.valor.screen(), QString::number(i.quantidade), i.total.screen()});
    // Taken before the model is reloaded so the same row stays current, clamped to the rows left.
    // With row 4 current and 3 items left, row 2 becomes current; with no current row (−1), row 0
    // does.
    const int current = DBGrid2->currentIndex().row();
    grid_->loadTexts(rows);
    if (!rows.empty()) DBGrid2->setCurrentIndex(grid_->index(std::clamp(current, 0, int(rows.size()) - 1), 0));
    Panel_total->setText(QString::number(total.toDouble(), 'f', 2));
    Panel14->setText(total.screen());
    // An empty sale has no amount to write out.
    Label_VALOR_EXT->setText(total.isZero() ? QString() : print::EscreveExtenso(total));
    // With the payment panel open, its total and the change follow the sale as items change.
    if (panelShown()) {
        CurrencyEdit2->setValue(total.toDouble());
        Label7->setText(Panel14->text());
        Currency_Edit_trocoChange();
    }
}

void TFrm_venda::addItem(const ProductValues& product, qint64 quantity) {
    const AddOutcome outcome = sale_.add(product, quantity);
    // An out-of-range quantity is reported; this outcome and any other besides Merged or Created
    // leave the sale and the screen unchanged.
    if (outcome == AddOutcome::QuantityOutOfRange) desk_.dialogs.message(data::bounds::quantityRefusal());
    if (outcome != AddOutcome::Merged && outcome != AddOutcome::Created) return;
    recalculate();
}

void TFrm_venda::produtos() {
    // Clears the free-text buyer name before the product lookup is asked for.
    Edit_cliente->clear();
    emit productsRequested();
}

void TFrm_venda::excluirTudo() {
    sale_.clear();
    recalculate();
}

void TFrm_venda::removeUnit() {
    const int row = DBGrid2->currentIndex().row();
    // Nothing happens on an empty sale or with no current row.
    if (sale_.empty() || row < 0) return;
    sale_.removeUnit(row);
    recalculate();
}

bool TFrm_venda::panelShown() const { return !Panel_FECHAMENTO->isHidden(); }

void TFrm_venda::abrirFechamento() {
    // The operator names are reloaded from the OPERADOR table each time the panel opens.
    // employees_ keeps them in the list's order, so saleBuyer can turn the selected row into a
    // name.
    data::Table operadores(desk_.db, "OPERADOR");
    employees_ = operatorNames(operadores);
    ListBox_responsavel->clear();
    ListBox_responsavel->addItems(employees_);
    // The panel covers the whole window; resizeEvent() keeps it that way.
    Panel_FECHAMENTO->setGeometry(rect());
    Panel_FECHAMENTO->show();
    Panel_FECHAMENTO->raise();
    // The first payment entry starts selected, with the focus on the list so Enter moves to the
    // amount.
    abfImageListBox1->setCurrentRow(0);
    abfImageListBox1->setFocus();
    CurrencyEdit2->setValue(sale_.total().toDouble());
    Label7->setText(Panel14->text());
    Edit_cliente->clear();
    // The change shows once an amount is typed.
    if (Currency_Edit_troco->value() != 0) Currency_Edit_trocoChange();
    else CurrencyEdit_Troco->setText("R$: 0,00");
}

void TFrm_venda::cancelarFechamento() {
    Panel_FECHAMENTO->hide();
    DBGrid2->setFocus();
}

void TFrm_venda::Currency_Edit_trocoChange() {
    // Shows the change for the typed cash amount against the sale total, as worked out by
    // cash::changeText.
    CurrencyEdit_Troco->setText(cash::changeText(data::Money::fromDouble(Currency_Edit_troco->value()), sale_.total()));
}

void TFrm_venda::RadioGroup1Click() {
    const bool diversos = RadioGroup1->itemIndex() == 1;
    // "Diversos" swaps the employee list for the free-text name field.
    ListBox_responsavel->setVisible(!diversos);
    Label4->setText(diversos ? "DIVERSOS" : QString::fromUtf8("FUNCIONÁRIO"));
    Edit_cliente->setVisible(diversos);
    if (diversos) Edit_cliente->setFocus();
}

void TFrm_venda::gauge(int value) { Gauge2->setValue(value); }

void TFrm_venda::waiting(bool on) {
    Panel_AGUARDE->setVisible(on);
    if (on) Panel_AGUARDE->raise();
}

void TFrm_venda::finalizar() {
    // With no payment entry selected, the first entry is used.
    const int payment = std::max(0, abfImageListBox1->currentRow());
    // For the "not paid" entry the amount is filled with the total, so the zero check below passes
    // whenever the sale has a total.
    if (payment == kNaoPago) Currency_Edit_troco->setValue(sale_.total().toDouble());
    // A zero amount stops here with a message, and the panel stays open.
    if (data::Money::fromDouble(Currency_Edit_troco->value()).isZero()) {
        desk_.dialogs.message("Digite o valor");
        return;
    }
    const Buyer buyer = saleBuyer(RadioGroup1->itemIndex() == 1, employees_, ListBox_responsavel->currentRow(),
                                  Edit_cliente->text());
    SaleAct act;
    act.items = sale_.items();
    act.payment = payment;
    act.placa = buyer.placa;
    // The shift document is taken now; check compares it with the open register's document, so a
    // shift changed since then refuses the sale.
    act.stamp = {desk_.clock.now(), desk_.operatorName(), desk_.session.shiftDocument()};

    // A register closed meanwhile (or never opened: F5 opens the sale without the register check)
    // refuses the sale before any ticket is printed; the recording checks it again. The ticket goes
    // first: a ticket that could not be printed ends the sale with nothing recorded.
    shell::runAct<SaleResult>(desk_, this, {
        .notRecorded = QString::fromUtf8("A VENDA NÃO FOI GRAVADA"),
        .stays = "a venda continua aberta.",
        .notPrinted = QString::fromUtf8("A VENDA NÃO FOI IMPRESSA"),
        .settle = [&] { waiting(false); },
        .check = [&] {
            SaleResult r;
            if (!cash::isCurrentShift(desk_.h->tbcaixaAbertura, act.stamp.documento)) r.outcome = SaleOutcome::ShiftClosed;
            return r;
        },
        .print = [&] {
            if (print::confirmPrint(desk_.h->tmimpressao, desk_.dialogs, "pergunta2", "Deseja Imprimir? "))
                print::printTicket(desk_, saleTicket(act, buyer.ticketLine, act.stamp.now));
            return true;
        },
        .record = [&] {
            // The pauses and gauge steps only pace the "AGUARDE.." panel, which shows at 5 and 22
            // percent before the sale is recorded.
            desk_.pause(1000);
            waiting(true);
            gauge(5);
            desk_.pause(500);
            gauge(22);
            return recordSale(*desk_.h, act);
        },
        .refusal = [](const SaleResult& r) { return saleRefusal(r.outcome); },
        .beforeRefusal = [&](const SaleResult&) { desk_.refreshRegister(); },
        .done = [&](const SaleResult&) {
            // After a recorded sale, the items, the cash amount, the change and the hidden total
            // are reset to zero, and the gauge runs up to 100 before the waiting panel hides.
            sale_.clear();
            recalculate();
            desk_.pause(500);
            gauge(35);
            Panel_FECHAMENTO->hide();
            Currency_Edit_troco->setValue(0);
            CurrencyEdit_Troco->setText("R$: 0,00");
            CurrencyEdit2->setValue(0);
            gauge(71);
            desk_.pause(200);
            gauge(100);
            desk_.pause(200);
            waiting(false);
            Panel14->setText("R$: 0,00");
            Label_VALOR_EXT->clear();
            DBGrid2->setFocus();
        },
    });
}

bool TFrm_venda::handleKey(int key) {
    // F5 and Escape act on the payment panel when it is open and on the sale otherwise.
    switch (key) {
    case Qt::Key_Escape:
        if (panelShown()) cancelarFechamento();
        else close();
        return true;
    case Qt::Key_F2: produtos(); return true;
    case Qt::Key_F5:
        if (panelShown()) finalizar();
        else abrirFechamento();
        return true;
    case Qt::Key_Delete:
        // Delete removes a unit only while the grid has the focus; elsewhere the key goes on to
        // the focused widget.
        if (focusWidget() != DBGrid2) return false;
        removeUnit();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!panelShown()) return false;
        if (focusWidget() == abfImageListBox1) {
            Currency_Edit_troco->setFocus();
            Currency_Edit_troco->selectAll();
            return true;
        }
        // The focus may sit on the spin box or on the editor widget inside it, so both count as
        // the amount field and Enter finishes the sale.
        if (focusWidget() == Currency_Edit_troco || focusWidget() == Currency_Edit_troco->findChild<QWidget*>()) {
            finalizar();
            return true;
        }
        return false;
    default: return false;
    }
}

void TFrm_venda::hideEvent(QHideEvent* e) {
    // Stops the clock while the window is hidden.
    Timer1->stop();
    DeskWindow::hideEvent(e);
}

void TFrm_venda::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Keeps the payment panel over the whole window.
    Panel_FECHAMENTO->setGeometry(rect());
    const QMargins m = layout()->contentsMargins();
    // The width a single row needs: the totals' and buttons' minimum widths, the spacing between
    // them, and the window's 14-pixel margins on each side. For example, totals 400 and buttons
    // 500 with 6 spacing give 934; a 900-wide window then puts the buttons under the total.
    const int oneRow = totals_->minimumSize().width() + bottom_->spacing() + buttons_->minimumSize().width() +
                       m.left() + m.right();
    const auto direction = oneRow <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction is only set when it changes.
    if (bottom_->direction() != direction) bottom_->setDirection(direction);
}

} // namespace sales

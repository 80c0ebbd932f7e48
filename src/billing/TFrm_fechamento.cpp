/*
 * The account window of one stay: it opens over the main window, loads the room, its items, its
 * prepaid time and its deposit, prices the elapsed time by tariff, shows the totals, and hands a
 * ClosingRequest to the closing window through closingRequested. abrir() sets codigo_ and calls
 * filtro01Click(), which reloads everything. recomputeConsumption() reloads items_ and the tiles,
 * and BitBtn2Click() recomputes the time charge and the tolerance state; both end in
 * recomputeTotals(), which writes the totals and the guest view. Items change from the tile
 * buttons, a double click on the grid, its context menu or Delete, each write going through
 * recordAct and, when it succeeds, recomputeConsumption(). The tiles show items_ from
 * tileScroll_'s value on, and selected_ is the one row that the tiles and the item changes share.
 */
#include "billing/TFrm_fechamento.h"
#include "billing/tariffs.h"
#include "cash/advance.h"
#include "data/dberror.h"
#include "print/extenso.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace billing {

using namespace shell;

namespace {

// A value label of the stay's info lines, in yellow at 15 points.
QLabel* infoValue(QWidget* parent, const char* name) { return label(parent, name, {}, style::yellowText(15)); }

// Starts at "0,00" until recomputeTotals() writes it.
QLabel* totalBox(QWidget* parent, const char* name, const QString& sheet = style::totalBox()) {
    auto* l = amountLabel(parent, name, sheet);
    l->setText("0,00");
    return l;
}

// What a write of the account that failed tells.
const QString kItemNotStored = QString::fromUtf8("O ITEM NÃO FOI GRAVADO");
// The second half of each failure notice that recordAct gets in this window.
const QString kStays = "a conta continua como estava.";

// The caption beside `w` in its row of the totals.
QWidget* captionOf(QGridLayout* totals, QWidget* w) {
    // Finds w's row in the grid and returns the widget in column 0 of that row; w has to be in the
    // grid already.
    int row = 0, column = 0, rows = 0, columns = 0;
    totals->getItemPosition(totals->indexOf(w), &row, &column, &rows, &columns);
    return totals->itemAtPosition(row, 0)->widget();
}

} // namespace

TFrm_fechamento::TFrm_fechamento(shell::Desk& desk)
    : DeskWindow(desk, "Frm_fechamento", "CONTA", false,
                 style::accountSheet()) {
    // It opens over the main window, taking its size; this is the size it was drawn for.
    resize(1366, 768);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(10, 6, 10, 8);
    v->setSpacing(6);

    // Title bar: the toggle, the room's name in red, "X".
    auto* title = new QHBoxLayout;
    dxButton_pernoite = named(new QPushButton("Vira Pernoite", this), "dxButton_pernoite");
    dxButton_pernoite->setToolTip("Mudança de Tarifação");
    Label_NOME_QAURTO = named(new QLabel(this), "Label_NOME_QAURTO");
    Label_NOME_QAURTO->setAlignment(Qt::AlignCenter);
    Label_NOME_QAURTO->setStyleSheet(style::roomNameAlert());
    dxButtonX = named(new QPushButton("X", this), "dxButtonX");
    dxButtonX->setFixedWidth(44);
    dxButtonX->setStyleSheet(style::button(style::kDarkRed, 18, 0, true));
    title->addWidget(dxButton_pernoite);
    title->addWidget(Label_NOME_QAURTO, 1);
    title->addWidget(dxButtonX);
    v->addLayout(title);

    // The stay's values: one line where the window is wide enough, else two (reflowInfo).
    auto caption = [this](const QString& text) { return captionLabel(this, text, 14); };
    Edit_dataentread = infoValue(this, "Edit_dataentread");
    Label_tmp = infoValue(this, "Label_tmp");
    Label_tarifa = infoValue(this, "Label_tarifa");
    Edit_veiculo = infoValue(this, "Edit_veiculo");
    Panel_quarto = infoValue(this, "Panel_quarto");
    Label_total_minutos = infoValue(this, "Label_total_minutos");
    // The two halves of the info line. The nullptr in infoSecond_ marks where placeInfo() puts a
    // stretch, and Panel_quarto gets 16 pixels of spacing before it.
    infoFirst_ = {caption("Entrada  : "), Edit_dataentread, caption(" Tempo :   "), Label_tmp,
                  caption(" Tarifação  :  "), Label_tarifa};
    infoSecond_ = {caption(" Cliente:  "), Edit_veiculo, nullptr, caption("Minutos: "), Label_total_minutos,
                   Panel_quarto};
    infoTop_ = new QHBoxLayout;
    infoBottom_ = new QHBoxLayout;
    for (QHBoxLayout* line : {infoTop_, infoBottom_}) {
        line->setSpacing(kInfoSpacing);
        v->addLayout(line);
    }
    // Starts on one row; reflowInfo(), called on resize and after loading, splits it when it does
    // not fit.
    placeInfo(true);

    // Centre: the item tiles and grid on the left, observation and totals on the right.
    auto* centre = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // The item tiles: a fixed set of tiles showing the items from the scroll bar's row on.
    DBCtrlGrid1 = named(new QWidget(this), "DBCtrlGrid1");
    DBCtrlGrid1->setAttribute(Qt::WA_StyledBackground);
    DBCtrlGrid1->setStyleSheet(style::accountTiles());
    auto* tilesRow = new QHBoxLayout(DBCtrlGrid1);
    tilesRow->setContentsMargins(4, 4, 4, 4);
    tilesLayout_ = new QVBoxLayout;
    tilesLayout_->setSpacing(4);
    // kTiles tiles are built once and reused: showTiles() puts row tileScroll_->value() + slot in
    // each slot. For example, with the scroll at 3, slot 2 shows item row 5.
    for (int slot = 0; slot < kTiles; ++slot) {
        Tile t;
        t.frame = new ClickLabel(QString(), DBCtrlGrid1);
        t.frame->setObjectName(QString("tile%1").arg(slot));
        t.frame->setProperty("tile", true);
        t.frame->setProperty("selected", false);
        t.frame->setFixedHeight(40);
        auto* h = new QHBoxLayout(t.frame);
        h->setContentsMargins(8, 2, 8, 2);
        // The role property lets the account stylesheet style each text differently.
        auto text = [&](int stretch, const char* role) {
            auto* l = new QLabel(t.frame);
            l->setProperty("role", role);
            h->addWidget(l, stretch);
            return l;
        };
        t.name = text(4, "name");
        t.price = text(1, "price");
        t.qty = text(1, "qty");
        auto button = [&](const QString& caption, const char* name, ItemChange change, const QString& tip = {}) {
            auto* b = named(new QPushButton(caption, t.frame), name);
            b->setToolTip(tip);
            // Captions longer than two characters ("Mais", "Menos") get 74 pixels, the "✕" gets
            // 34.
            b->setFixedWidth(caption.size() > 2 ? 74 : 34);
            h->addWidget(b);
            // The row is worked out at click time from the current scroll and selected first, so
            // itemChange() acts on the item this tile shows.
            on(b, &QPushButton::clicked, this, [this, slot, change] {
                selectItem(tileScroll_->value() + slot);
                itemChange(change);
            });
        };
        button("✕", "Excluir", ItemChange::Delete, "Excluir Item");
        button("Mais", "Mais", ItemChange::More);
        button("Menos", "Menos", ItemChange::Less);
        t.total = text(1, "total");
        on(t.frame, &ClickLabel::clicked, this, [this, slot] { selectItem(tileScroll_->value() + slot); });
        tilesLayout_->addWidget(t.frame);
        tiles_.push_back(t);
    }
    // The stretch keeps the tiles at the top when fewer than kTiles are shown.
    tilesLayout_->addStretch(1);
    tileScroll_ = new QScrollBar(Qt::Vertical, DBCtrlGrid1);
    on(tileScroll_, &QScrollBar::valueChanged, this, [this] { showTiles(); });
    tilesRow->addLayout(tilesLayout_, 1);
    tilesRow->addWidget(tileScroll_);
    items_ = new GridModel(itemColumns(), this);
    DBGrid2 = recordGrid(this, "DBGrid2", items_);
    // Each grid row is coloured by the text in its column 4.
    items_->rowBackground = [this](int row) { return itemColour(items_->text(row, 4)); };
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid2->setFixedHeight(150);
    Panel_conta_itens = captionLabel(this, "0 Itens", 14, "Panel_conta_itens");
    left->addWidget(DBCtrlGrid1, 1);
    left->addWidget(DBGrid2);
    left->addWidget(Panel_conta_itens);
    centre->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* obsCaption = titleLabel(this, "DIGITE AQUI UMA OBSEVAÇÃO CASO TENHA", 13);
    Memo_obs = named(new QPlainTextEdit(this), "Memo_obs");
    Memo_obs->setFixedHeight(90);
    right->addWidget(obsCaption);
    right->addWidget(Memo_obs);
    auto* totals = new QGridLayout;
    CurrencyValor_tempo = totalBox(this, "CurrencyValor_tempo");
    Panel_total = totalBox(this, "Panel_total");
    CurrencyEdit_desconto = moneyEdit(this, "CurrencyEdit_desconto", Qt::AlignRight, data::bounds::Sign::NonNegative);
    CurrencyEditTotalgera = totalBox(this, "CurrencyEditTotalgera", style::grandTotalBox());
    CurrencyEdit_entrada = totalBox(this, "CurrencyEdit_entrada");
    CurrencyEdit_apagar = totalBox(this, "CurrencyEdit_apagar", style::grandTotalBox());
    CurrencyEdit_tempopago = totalBox(this, "CurrencyEdit_tempopago");
    Label_tempopago = captionLabel(this, "Tempo pago", 14, "Label_tempopago");
    int row = 0;
    // The order of the pairs sets the rows of the totals, from the prepaid time at row 0 down to A
    // Pagar.
    for (auto [c, w] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {Label_tempopago, CurrencyEdit_tempopago}, {caption("Quarto"), CurrencyValor_tempo},
             {caption("Consumo"), Panel_total}, {caption("Desconto"), CurrencyEdit_desconto},
             {caption("Total Geral"), CurrencyEditTotalgera}, {caption("Adiantamento"), CurrencyEdit_entrada},
             {caption("A Pagar"), CurrencyEdit_apagar}}) {
        totals->addWidget(c, row, 0);
        totals->addWidget(w, row++, 1);
    }
    // The deposit's lines show only for a stay that has one, the prepaid time's for a stay with
    // time bought.
    prepaidLines_ = {Label_tempopago, CurrencyEdit_tempopago};
    // The captions were made inline in the loop above and not kept, so they are found again by
    // row; this has to come after the loop.
    depositLines_ = {captionOf(totals, CurrencyEdit_entrada), CurrencyEdit_entrada,
                     captionOf(totals, CurrencyEdit_apagar), CurrencyEdit_apagar};
    // The tolerance panel covers this strip above the totals while the stay is within it.
    toleranceSlot_ = new QWidget(this);
    toleranceSlot_->setFixedHeight(38);
    right->addWidget(toleranceSlot_);
    right->addLayout(totals);
    auto* reasonCaption = captionLabel(this, "Motivo do desconto");
    Memo_desconto = named(new QPlainTextEdit(this), "Memo_desconto");
    Memo_desconto->setFixedHeight(60);
    right->addWidget(reasonCaption);
    right->addWidget(Memo_desconto);
    right->addStretch(1);
    centre->addLayout(right, 2);
    v->addLayout(centre, 1);

    // Bottom bar.
    auto* bottom = new QHBoxLayout;
    dxButtonProdutos = named(new QPushButton("F2 - Produtos", this), "dxButtonProdutos");
    dxButtonMudar = named(new QPushButton("Mudar de Quarto", this), "dxButtonMudar");
    dxButtonTempo = named(new QPushButton("F6 Mais Tempo", this), "dxButtonTempo");
    dxButtonFinalizar = named(new QPushButton("F5 Finalizar Conta", this), "dxButtonFinalizar");
    dxButtonFinalizar->setStyleSheet(style::button(style::kGreen, 15, 8));
    dxButtonOK = named(new QPushButton("OK", this), "dxButtonOK");
    for (QPushButton* b : {dxButtonProdutos, dxButtonTempo, dxButtonMudar, dxButtonFinalizar, dxButtonOK})
        bottom->addWidget(b);
    v->addLayout(bottom);

    // Overlays: the tolerance panel over the totals, the wait panel over everything.
    Panel_TOLERANCIA = named(new QLabel("VALOR EM TOLERÂNCIA ", this), "Panel_TOLERANCIA");
    Panel_TOLERANCIA->setAlignment(Qt::AlignCenter);
    Panel_TOLERANCIA->setStyleSheet(style::toleranceBanner(false));
    Panel_TOLERANCIA->hide();
    Panel_aguarde = named(new QWidget(this), "Panel_aguarde");
    Panel_aguarde->setAttribute(Qt::WA_StyledBackground);
    Panel_aguarde->setStyleSheet(style::panel("#Panel_aguarde", "black"));
    auto* wait = new QVBoxLayout(Panel_aguarde);
    auto* waitText = titleLabel(Panel_aguarde, "AGUARDEM..", 30);
    waitText->setAlignment(Qt::AlignCenter);
    ProgressBar1 = named(new QProgressBar(Panel_aguarde), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    wait->addStretch(1);
    wait->addWidget(waitText);
    wait->addWidget(ProgressBar1, 0, Qt::AlignHCenter);
    wait->addStretch(1);
    Panel_aguarde->hide();
    Panel_registro = hiddenLabel(this, "Panel_registro");

    // Every 500 ms the timer flips the tolerance banner's colour; BitBtn2Click() starts and stops
    // it.
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(500);

    on(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    on(dxButton_pernoite, &QPushButton::clicked, this, [this] { dxButton_pernoiteClick(); });
    // X and OK both go through leave(), which records the observation before closing.
    for (QPushButton* b : {dxButtonX, dxButtonOK}) on(b, &QPushButton::clicked, this, [this] { leave(); });
    // The button passes no keepObs argument, unlike F5, which passes false.
    on(dxButtonFinalizar, &QPushButton::clicked, this, [this] { handOver("CONTA"); });
    on(dxButtonMudar, &QPushButton::clicked, this, [this] { dxButtonMudarClick(); });
    on(dxButtonTempo, &QPushButton::clicked, this, [this] { emit prepaidTimeRequested(codigo_); });
    on(dxButtonProdutos, &QPushButton::clicked, this, [this] { emit productsRequested(codigo_); });
    on(CurrencyEdit_desconto, &QDoubleSpinBox::valueChanged, this, [this] { recomputeTotals(); });
    // A change of current row in the grid selects that item, so the tiles follow the grid.
    on(DBGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
       [this] { selectItem(DBGrid2->currentIndex().row()); });
    // A double click toggles the item's printed flag. The consumption is reloaded only if
    // recordAct reports the write as recorded.
    connect(DBGrid2, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        runGuarded(DBGrid2, [&] {
            const qint64 rowid = items_->rowid(i.row());
            if (recordAct(desk_, DBGrid2, kItemNotStored, kStays, [&] { togglePrinted(*desk_.h, rowid); }))
                recomputeConsumption();
        });
    });
    // The menu's only action deletes, as ExcluirProduto, the item that selected_ holds.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* excluir = menu.addAction("Excluir Produto");
        if (menu.exec(DBGrid2->viewport()->mapToGlobal(at)) == excluir)
            runGuarded(DBGrid2, [this] { itemChange(ItemChange::ExcluirProduto); });
    });
    routeKeys();
    holdBoardWhileShown();
}

// Only layout items are taken out and deleted, meaning the widget entries, stretches and spacing;
// the widgets keep the window as parent and are added again. On one row, all of both halves go on
// infoTop_ with a stretch at the nullptr. On two rows, the first half goes on top followed by a
// stretch, and the second half goes on infoBottom_.
void TFrm_fechamento::placeInfo(bool oneRow) {
    oneRowInfo_ = oneRow;
    // The layout items go; the labels stay (the window owns them).
    for (QHBoxLayout* line : {infoTop_, infoBottom_})
        while (QLayoutItem* item = line->takeAt(0)) delete item;
    for (QWidget* w : infoFirst_) infoTop_->addWidget(w);
    QHBoxLayout* second = oneRow ? infoTop_ : infoBottom_;
    if (!oneRow) infoTop_->addStretch(1);
    for (QWidget* w : infoSecond_) {
        if (!w) {
            second->addStretch(1);
            continue;
        }
        if (w == Panel_quarto) second->addSpacing(16);
        second->addWidget(w);
    }
}

// need is 16 plus the layout's side margins (10 and 10 from the constructor, so 36), plus each
// widget's size hint, plus kInfoSpacing for each of the 12 entries, the nullptr included. The rows
// are rebuilt only when the one-row answer changes, not on every resize.
void TFrm_fechamento::reflowInfo() {
    int need = 16 + layout()->contentsMargins().left() + layout()->contentsMargins().right();
    int items = 0;
    for (const auto* part : {&infoFirst_, &infoSecond_})
        for (QWidget* w : *part) {
            if (w) need += w->sizeHint().width();
            ++items;
        }
    need += kInfoSpacing * items;
    const bool oneRow = need <= width();
    if (oneRow != oneRowInfo_) placeInfo(oneRow);
}

void TFrm_fechamento::abrir(const Request& r) {
    codigo_ = r.codigoqaurto;
    Panel_registro->setText(r.codigoqaurto);
    Memo_obs->setPlainText(r.obs);
    // Takes the main window's geometry before showing, so the account covers it.
    if (QWidget* main = desk_.mainWindow()) setGeometry(main->geometry());
    showCentred();
    filtro01Click();
}

void TFrm_fechamento::progress(int value) {
    ProgressBar1->setValue(value);
}

void TFrm_fechamento::filtro01Click() {
    // The discount typed for another stay is cleared before loading.
    CurrencyEdit_desconto->setValue(0);
    Panel_aguarde->setGeometry(rect());
    Panel_aguarde->show();
    Panel_aguarde->raise();
    progress(1);
    const AccountRoom r = loadAccountRoom(*desk_.h, codigo_);
    progress(10);
    loaded_ = r.found;
    // Prepaid time and deposit fall back to empty when the stay is not found, so no value from
    // another stay is shown for them.
    prepaid_ = r.found ? loadPrepaidTime(*desk_.h, codigo_, r.emtrada, r.tempotermino) : PrepaidTime{};
    deposit_ = r.found ? cash::stayAdvance(*desk_.h, codigo_).amount : data::Money();
    if (!r.found) {
        // The guest's screen never shows the texts of the stay loaded before.
        emit guestViewChanged({});
        desk_.dialogs.message("error ao carrega quarto");
    } else {
        room_ = r;
        Panel_quarto->setText(r.tipo);
        Edit_dataentread->setText(r.emtrada);
        Edit_veiculo->setText(r.placa);
        Label_NOME_QAURTO->setText(r.nome);
        Memo_obs->setPlainText(r.obs);
        Label_tmp->setText(r.tempocorrido);
        Label_total_minutos->setText(r.diaria);
    }
    progress(30);
    // Consumption is loaded before the time charge; both end in recomputeTotals().
    recomputeConsumption();
    progress(40);
    Label_tarifa->setText(room_.tariffMode());
    reflowInfo();
    // time_ is cleared so that BitBtn2Click() starts from no time charge; it sets time_ again only
    // when the charge has time and closingTime gives a result.
    time_ = {};
    progress(50);
    recomputeTotals();
    BitBtn2Click();
    progress(70);
    Panel_aguarde->hide();
}

void TFrm_fechamento::recomputeConsumption() {
    // loadConsumption fills items_ and returns the total. selected_ is then clamped to the last
    // row: for example, with 5 rows and selected_ at 6 it becomes 4, and with an empty list it
    // becomes -1.
    const Consumption c = loadConsumption(*desk_.h, codigo_, *items_);
    consumption_ = c.total;
    Panel_total->setText(c.total.screen());
    Panel_conta_itens->setText(c.countText());
    if (selected_ >= items_->rowCount()) selected_ = items_->rowCount() - 1;
    rebuildTiles();
    recomputeTotals();
}

void TFrm_fechamento::recomputeTotals() {
    // The discount is read as typed on each call. change_ and grand_ are kept for closingRequest()
    // and F7().
    const AccountFigures f =
        accountFigures(timeCharge(), consumption_, data::Money::fromDouble(CurrencyEdit_desconto->value()), deposit_,
                       prepaid_, room_.tempotermino, desk_.clock.now());
    const Totals& t = f.totals;
    change_ = t.change;
    grand_ = t.grand;
    CurrencyValor_tempo->setText(timeCharge().screen());
    CurrencyEditTotalgera->setText(t.grand.screen());
    Label_tempopago->setText(f.paidUntil);
    CurrencyEdit_tempopago->setText(f.prepaidPaid.screen());
    CurrencyEdit_entrada->setText(f.deposit.screen());
    CurrencyEdit_apagar->setText(t.due.screen());
    for (QWidget* w : prepaidLines_) w->setVisible(f.showsPrepaid());
    for (QWidget* w : depositLines_) w->setVisible(f.showsDeposit());
    // The guest is shown what is left to pay.
    if (loaded_) emit guestViewChanged({true, room_.tipo, room_.emtrada, timeCharge(), consumption_, t.due});
}

void TFrm_fechamento::refreshAccount() {
    // Reloads only the end time, the time, the prepaid time and the deposit. The name, the tariff
    // mode and the typed discount stay as they are, and BitBtn2Click() prices the time again.
    const AccountRoom r = loadAccountRoom(*desk_.h, codigo_);
    if (r.found) {
        room_.tempotermino = r.tempotermino;
        room_.tempo = r.tempo;
        prepaid_ = loadPrepaidTime(*desk_.h, codigo_, room_.emtrada, room_.tempotermino);
        deposit_ = cash::stayAdvance(*desk_.h, codigo_).amount;
    }
    recomputeConsumption();
    BitBtn2Click();
}

void TFrm_fechamento::stayRenamed(const QString& oldCode, const QString& newCode) {
    // Ignores other stays, and this stay while the window is hidden.
    if (codigo_ != oldCode || !isVisible()) return;
    codigo_ = newCode;
    Panel_registro->setText(newCode);
    // filtro01Click() zeroes the discount, so the typed value is saved and put back: for example,
    // 10.00 stays 10.00 after the reload.
    const double discount = CurrencyEdit_desconto->value();
    filtro01Click();
    CurrencyEdit_desconto->setValue(discount);
}

void TFrm_fechamento::hideEvent(QHideEvent* e) {
    // The guest's screen is cleared whenever the account leaves the desk.
    emit guestViewChanged({});
    DeskWindow::hideEvent(e);
}

void TFrm_fechamento::BitBtn2Click() {
    const TariffPrices prices = lookupTariff(*desk_.h, room_.tipo, desk_.session.weekDay(), desk_.session.isHoliday());
    // The elapsed minutes of the stay as loaded (the minutes label shows them).
    std::optional<int> minutes;
    // The minutes text as loaded: blank means no minutes, " 95 " gives 95, and text that is not an
    // integer, such as "9x", throws a DbError.
    const QString text = room_.diaria.trimmed();
    if (!text.isEmpty()) {
        bool ok = false;
        const int m = text.toInt(&ok);
        if (!ok) throw data::DbError(QString("'%1' is not a valid integer value").arg(text));
        minutes = m;
    }
    // Time bought and not used yet counts as spent; what was paid for it comes off.
    const int tolerance = readTolerance(*desk_.h);
    const Charge c = computeCharge(billedMinutes(minutes, prepaid_), room_.overnight(), prices, tolerance);
    if (!c.message.isEmpty()) desk_.dialogs.message(c.message);
    tolerance_ = c.withinTolerance;
    // Within tolerance, the banner shows over the totals strip and the timer blinks it; outside
    // it, both stop.
    if (tolerance_) {
        Timer1->start();
        Panel_TOLERANCIA->show();
        Panel_TOLERANCIA->raise();
    } else {
        Timer1->stop();
        Panel_TOLERANCIA->hide();
    }
    dxButton_pernoite->setText(c.toggleCaption);
    const auto t = closingTime(minutes.value_or(0), prepaid_, room_.overnight(), prices, tolerance);
    // Without a time charge or a closingTime result, time_ keeps its value, which is zero after
    // filtro01Click().
    if (c.time && t) time_ = t->due;
    recomputeTotals();
}

void TFrm_fechamento::Timer1Timer() {
    // Black becomes red, any other colour black.
    const bool black = Panel_TOLERANCIA->property("red").toBool() == false;
    Panel_TOLERANCIA->setProperty("red", black);
    Panel_TOLERANCIA->setStyleSheet(style::toleranceBanner(black));
}

void TFrm_fechamento::dxButton_pernoiteClick() {
    // Any caption other than "Vira Hora" records the stay as overnight; the caption itself comes
    // from the last charge's toggleCaption.
    const bool overnight = dxButton_pernoite->text() != "Vira Hora";
    AccountRoom r;
    if (!recordAct(desk_, this, QString::fromUtf8("O PERNOITE NÃO FOI GRAVADO"), kStays,
                   [&] { r = setOvernight(*desk_.h, codigo_, overnight); }))
        return;
    // If the write fails, nothing below runs and the tariff shown is unchanged.
    if (r.found) room_.pernoite = r.pernoite;
    Label_tarifa->setText(room_.tariffMode());
    reflowInfo();
    BitBtn2Click();
}

void TFrm_fechamento::leave() {
    // A failure keeps the account open with the observation as typed.
    const QString obs = Memo_obs->toPlainText();
    // Stores the people count, the observation and the opening value; the window closes only once
    // that write succeeds.
    if (!recordAct(desk_, this, QString::fromUtf8("A OBSERVAÇÃO DA CONTA NÃO FOI GRAVADA"), kStays,
                   [&] { leaveAccount(*desk_.h, codigo_, room_.numeropessoas, obs, room_.valorinicio); }))
        return;
    close();
}

void TFrm_fechamento::closedByClosing() {
    // Clears the discount reason so that the next account does not inherit it.
    Memo_desconto->clear();
    close();
}

void TFrm_fechamento::dxButtonMudarClick() {
    const stay::RoomChangeHandOver r = stay::roomChangeHandOver(*desk_.h, codigo_);
    if (!r.found) {
        // The stay left this room meanwhile (closed or moved on another desk).
        desk_.dialogs.message("error ao carrega quarto");
        // The window stays open and nothing is emitted.
        return;
    }
    // The room change window takes the board before this window lets it go.
    emit roomChangeRequested(r);
    // Nothing of the account is kept: the room it shows is about to be cleaned.
    Timer1->stop();
    close();
}

void TFrm_fechamento::itemChange(ItemChange change) {
    if (selected_ < 0 || selected_ >= items_->rowCount()) return;   // an empty list does nothing
    // The rowid is read before the write, while selected_ still points at the row.
    const qint64 rowid = items_->rowid(selected_);
    if (recordAct(desk_, this, kItemNotStored, kStays, [&] { changeItem(*desk_.h, rowid, change); }))
        recomputeConsumption();
}

void TFrm_fechamento::F7() {
    // The grand total in words, kept in spoken_ for handleKey() to play.
    spoken_ = print::spokenWords(print::valorPorExtenso(grand_));
}

void TFrm_fechamento::showTiles() {
    const int top = tileScroll_->value();
    // Slots past the last row are hidden. The style is re-applied only when a tile's selected flag
    // changes, since the stylesheet re-reads the dynamic property only after unpolish and polish.
    for (int slot = 0; slot < kTiles; ++slot) {
        const Tile& t = tiles_[size_t(slot)];
        const int row = top + slot;
        if (row >= items_->rowCount()) {
            t.frame->hide();
            continue;
        }
        t.name->setText(items_->text(row, 0));
        t.price->setText(items_->text(row, 1));
        t.qty->setText("x " + items_->text(row, 2));
        t.total->setText(items_->text(row, 3));
        if (t.frame->property("selected").toBool() != (row == selected_)) {
            t.frame->setProperty("selected", row == selected_);
            t.frame->style()->unpolish(t.frame);
            t.frame->style()->polish(t.frame);
        }
        t.frame->show();
    }
}

void TFrm_fechamento::rebuildTiles() {
    // The blocker stops setRange's clamp of the value from calling showTiles() a second time; it
    // is called once below.
    const QSignalBlocker block(tileScroll_);
    // The top row never goes past the point where the last page is full: with 3 more rows than
    // tiles, the range is 0 to 3; with fewer rows than tiles, it is 0.
    tileScroll_->setRange(0, std::max(0, items_->rowCount() - kTiles));
    tileScroll_->setPageStep(kTiles);
    showTiles();
}

void TFrm_fechamento::selectItem(int row) {
    // Any row outside items_ deselects. A row above or below the visible tiles becomes the top
    // slot: for example, with the scroll at 0, selecting row kTiles moves the scroll to kTiles.
    selected_ = row >= 0 && row < items_->rowCount() ? row : -1;
    if (selected_ >= 0 && (selected_ < tileScroll_->value() || selected_ >= tileScroll_->value() + kTiles))
        tileScroll_->setValue(selected_);
    showTiles();
}

ClosingRequest TFrm_fechamento::closingRequest(const QString& modo) const {
    ClosingRequest r;
    r.modo = modo;
    r.obs = Memo_obs->toPlainText();
    // The stay as loaded and shown; the observation, the discount and its reason as typed.
    r.entrada = room_.emtrada;
    r.quarto = room_.nome;
    r.tipo = room_.tipo;
    r.cliente = room_.placa;
    r.tempo = room_.tempocorrido;
    r.codigoqaurto = codigo_;
    r.tarifacao = room_.tariffMode();
    r.motivoDesconto = Memo_desconto->toPlainText();
    r.time = timeCharge();
    r.prepaid = prepaid_.paid;
    // Any mode other than "CONTA" leaves the discount, the change and the deposit at their
    // defaults and sets grand to the consumption alone.
    if (modo != "CONTA") {
        // Only the consumption is collected now; the stay stays open with its time.
        r.consumption = consumption_;
        r.grand = consumption_;
    } else {
        r.consumption = consumption_;
        r.discount = data::Money::fromDouble(CurrencyEdit_desconto->value());
        r.grand = grandTotal();
        r.change = change_;
        // The deposit is in the cash book already: the closing collects the rest.
        r.deposit = deposit_;
    }
    return r;
}

void TFrm_fechamento::handOver(const QString& modo, bool keepObs) {
    ClosingRequest r = closingRequest(modo);
    // The discount is checked only for a full closing; if it is refused, nothing is handed over.
    if (modo == "CONTA" && !discountFits(r.discount, r.time, r.consumption)) {
        desk_.dialogs.message(discountRefusal());
        return;
    }
    // F5 hands over without the observation; the memo, and the room's stored observation that
    // leaving the account keeps, stay as they are.
    if (!keepObs) r.obs.clear();
    // The request is kept in lastHandOver_ and the signal is given that copy.
    lastHandOver_ = r;
    emit closingRequested(lastHandOver_);
}

bool TFrm_fechamento::handleKey(int key) {
    switch (key) {
    case Qt::Key_F1: desk_.playSound("obrigadapelapreferenciavoltesempre.wav"); return true;
    case Qt::Key_F2: emit productsRequested(codigo_); return true;
    case Qt::Key_F3: desk_.playSound("Aguarde.wav"); return true;
    // F4 hands over a consumption-only closing.
    case Qt::Key_F4: handOver("SOMENTE CONSUMO"); return true;
    case Qt::Key_F5: handOver("CONTA", false); return true;
    case Qt::Key_F6: emit prepaidTimeRequested(codigo_); return true;
    case Qt::Key_F9: emit guestScreenRequested(); return true;
    case Qt::Key_F7:
        F7();
        desk_.playWords(spoken_);
        return true;
    case Qt::Key_Escape: leave(); return true;
    case Qt::Key_Delete:
        // Delete acts only while the grid has focus; otherwise false leaves the key to the memos
        // and edits.
        if (DBGrid2->hasFocus()) {
            itemChange(ItemChange::DeleteKey);
            return true;
        }
        return false;
    default: return false;
    }
}

void TFrm_fechamento::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    reflowInfo();
    Panel_aguarde->setGeometry(rect());
    // Keeps the tolerance banner over its strip and the wait overlay over the whole window after a
    // resize.
    Panel_TOLERANCIA->setGeometry(toleranceSlot_->geometry());
}

} // namespace billing

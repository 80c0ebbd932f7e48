#include "stay/TFrm_reserva.h"
#include "access/ui/windows.h"
#include "cash/advance.h"
#include "cash/ui/registergate.h"
#include "data/textformat.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/radiogroup.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include "stay/maintenance.h"
#include "stay/ui/uppercase.h"
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace stay {

using namespace shell;

namespace {

// The list's colours: cancelled red, turned into a stay green, confirmed grey.
const QColor kCancelled(150, 0, 0);
const QColor kHosted(0, 110, 40);
const QColor kConfirmed(70, 70, 70);

// Every button of the list and its row gets the same minimum size of 110 by 32, so captions of
// different lengths still line up.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setMinimumWidth(110);
    b->setMinimumHeight(32);
    return b;
}

// A panel over the list: framed, its title on a gold bar.
QWidget* overPanel(QWidget* parent, const char* name, QSize size) {
    // The panel is a child of the window but not of any layout: it keeps its fixed size and stays
    // hidden until `showPanel`, with `centrePanels` placing it. WA_StyledBackground lets the style
    // sheet paint the background of a plain QWidget, and the "#name" selector limits the frame to
    // the panel itself, not its children.
    auto* p = named(new QWidget(parent), name);
    p->setAttribute(Qt::WA_StyledBackground);
    p->setStyleSheet(style::framedPanel(QString("#") + name, style::kField, 2, style::kYellow));
    p->setFixedSize(size);
    p->hide();
    return p;
}

// The title bar is centred, 30 pixels high and gold; the edit panel keeps its own so that it can
// switch between "NOVO REGISTRO" and "EDITAR REGISTRO".
QLabel* titleBar(QWidget* parent, const char* name, const QString& text) {
    auto* t = named(new QLabel(text, parent), name);
    t->setAlignment(Qt::AlignCenter);
    t->setFixedHeight(30);
    t->setStyleSheet(style::goldTitleBar());
    return t;
}

// A legend label uses the same colour as the rows it explains, with white bold text, so it reads
// as a sample of the list.
QLabel* legend(QWidget* parent, const QString& text, const QColor& colour) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QString("QLabel { color:white; font-weight:bold; padding:3px 8px; background:%1; }")
                         .arg(colour.name()));
    return l;
}

Choice choiceOf(const shell::RadioGroup* g) {
    switch (g->itemIndex()) {
    case 0: return Choice::Sim;
    case 1: return Choice::Nao;
    default: return Choice::Todos;
    }
}

// Turns the stored tariff digit into a radio index. Text that is not a number, or that is outside
// `tariffNames()`, gives 0: with three names, "2" gives 2, while "7" or "x" give 0.
int tariffIndex(const QString& digit) {
    bool ok = false;
    const int i = digit.toInt(&ok);
    return ok && i >= 0 && i < tariffNames().size() ? i : 0;
}

} // namespace

TFrm_reserva::TFrm_reserva(shell::Desk& desk)
    : DeskWindow(desk, "Frm_reserva", "Reserva", true, style::expensesSheet()) {
    setFixedSize(1160, 660);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 10, 14, 12);
    // Everything except the two panels goes into `content_`. Because the panels are children of
    // the window and not of `content_`, disabling `content_` blocks the list without disabling the
    // panel on top of it.
    content_ = new QWidget(this);
    outer->addWidget(content_);
    auto* v = new QVBoxLayout(content_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto* title = titleLabel(content_, "RESERVAS", 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    // The query: the days of the last save, then the three choices.
    const QDate today = desk_.clock.now().date();
    auto* queryRow = new QHBoxLayout;
    // Close together, so that the query fits a window of 1024 pixels.
    queryRow->setSpacing(4);
    auto* days = named(new QGroupBox("Data de Hora", content_), "GroupBox_datas");
    auto* daysRow = new QHBoxLayout(days);
    daysRow->setContentsMargins(10, 6, 10, 6);
    DateEdit_inicio = dateEdit(days, "DateEdit_inicio");
    DateEdit_fim = dateEdit(days, "DateEdit_fim");
    DateEdit_inicio->setDate(today);
    DateEdit_fim->setDate(today);
    daysRow->addWidget(DateEdit_inicio);
    daysRow->addWidget(new QLabel("a", days));
    daysRow->addWidget(DateEdit_fim);
    queryRow->addWidget(days);
    const QStringList choices = {"Sim", QString::fromUtf8("Não"), "Todos"};
    RadioGroup_hospedados = named(new shell::RadioGroup("Hospedados", choices, content_), "RadioGroup_hospedados");
    RadioGroup_cancelados = named(new shell::RadioGroup("Cancelados", choices, content_), "RadioGroup_cancelados");
    RadioGroup_confirmados = named(new shell::RadioGroup("Confirmados", choices, content_), "RadioGroup_confirmados");
    // The reservations still to come, the first time.
    RadioGroup_hospedados->setItemIndex(1);
    RadioGroup_cancelados->setItemIndex(1);
    RadioGroup_confirmados->setItemIndex(2);
    for (shell::RadioGroup* g : {RadioGroup_hospedados, RadioGroup_cancelados, RadioGroup_confirmados})
        queryRow->addWidget(g);
    Button_consultar = button(content_, "Button_consultar", "Consultar");
    queryRow->addWidget(Button_consultar, 0, Qt::AlignBottom);
    queryRow->addStretch(1);
    v->addLayout(queryRow);

    // `rowBackground` reads `marks_` by row. `requery` replaces `marks_` and the grid rows
    // together, and a row outside `marks_` gets the default colour rather than a read past the
    // end.
    grid_ = new GridModel(reservationColumns(), this);
    grid_->rowBackground = [this](int row) -> QColor {
        if (row < 0 || row >= int(marks_.size())) return {};
        switch (marks_[size_t(row)]) {
        case ReservationMark::Cancelled: return kCancelled;
        case ReservationMark::Hosted: return kHosted;
        case ReservationMark::Confirmed: return kConfirmed;
        case ReservationMark::Plain: break;
        }
        return {};
    };
    DBGrid1 = recordGrid(content_, "DBGrid1", grid_);
    // Every column fits its content except column 2, which takes whatever width is left over.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    v->addWidget(DBGrid1, 1);

    auto* legendRow = new QHBoxLayout;
    legendRow->addWidget(legend(content_, "Hospede Confirmado", kConfirmed));
    legendRow->addWidget(legend(content_, QString::fromUtf8("Hospede já Hospedado"), kHosted));
    legendRow->addWidget(legend(content_, "Hospede Cancelado", kCancelled));
    legendRow->addStretch(1);
    v->addLayout(legendRow);

    auto* buttons = new QHBoxLayout;
    Button_nova = button(content_, "Button_nova", "Nova");
    Button_editar = button(content_, "Button_editar", "Editar");
    Button_excluir = button(content_, "Button_excluir", "Excluir");
    Button_abrir = button(content_, "Button_abrir", "ABRIR CONTA");
    Button_abrir->setStyleSheet(style::button(style::kGreen, 14, 6, true));
    Button_OK = button(content_, "Button_OK", "OK");
    for (QPushButton* b : {Button_nova, Button_editar, Button_excluir}) buttons->addWidget(b);
    buttons->addSpacing(20);
    buttons->addWidget(Button_abrir);
    buttons->addStretch(1);
    buttons->addWidget(Button_OK);
    v->addLayout(buttons);

    // ---- The edit panel.
    Panel_registro = overPanel(this, "Panel_registro", QSize(660, 450));
    {
        // The edit form is a four-column grid: captions in column 0, fields in columns 1 and 3,
        // and column 3 stretches.
        auto* p = new QVBoxLayout(Panel_registro);
        p->setContentsMargins(2, 2, 2, 12);
        p->setSpacing(8);
        Panel_registro_titulo = titleBar(Panel_registro, "Panel_registro_titulo", "NOVO REGISTRO");
        p->addWidget(Panel_registro_titulo);
        auto* form = new QGridLayout;
        form->setContentsMargins(14, 4, 14, 0);
        form->setHorizontalSpacing(10);
        form->setVerticalSpacing(7);
        Edit_documento = named(new QLineEdit(Panel_registro), "Edit_documento");
        Edit_documento->setValidator(new ui::UpperCase(Edit_documento));
        Edit_documento->setMaxLength(40);
        Edit_nome = named(new QLineEdit(Panel_registro), "Edit_nome");
        Edit_nome->setValidator(new ui::UpperCase(Edit_nome));
        Edit_nome->setMaxLength(80);
        Spin_pessoas = named(new QSpinBox(Panel_registro), "Spin_pessoas");
        // From 0 to 99 people; `ConfirmarClick` sends the count as text.
        Spin_pessoas->setRange(0, 99);
        Spin_pessoas->setFixedWidth(70);
        Edit_telefone = named(new QLineEdit(Panel_registro), "Edit_telefone");
        Edit_telefone->setMaxLength(40);
        // The advance can be no less than zero; `showAdvance` makes it read-only once the advance
        // is fixed.
        Currency_entrada = moneyEdit(Panel_registro, "Currency_entrada", Qt::AlignRight, data::bounds::Sign::NonNegative);
        Currency_entrada->setFixedWidth(150);
        Combo_pagamento = named(new QComboBox(Panel_registro), "Combo_pagamento");
        Combo_pagamento->addItems(cash::advancePayments());
        Check_devolver = named(new QCheckBox("Devolver adiantamento", Panel_registro), "Check_devolver");
        Combo_quarto = named(new QComboBox(Panel_registro), "Combo_quarto");
        Combo_quarto->setMinimumWidth(200);
        Label_obsQuarto = named(new QLabel(Panel_registro), "Label_obsQuarto");
        Label_obsQuarto->setStyleSheet(style::yellowLine());
        Label_obsQuarto->setWordWrap(true);
        Date_entrada = dateEdit(Panel_registro, "Date_entrada");
        Date_saida = dateEdit(Panel_registro, "Date_saida");
        // Shows the length of the stay; `showDays` refreshes it whenever either date changes.
        Label_dias = named(new QLabel("0", Panel_registro), "Label_dias");
        Label_dias->setStyleSheet(style::yellowText(16));
        RadioGroup_tarifa = named(new shell::RadioGroup(QString::fromUtf8("Tarifação"), tariffNames(), Panel_registro),
                                  "RadioGroup_tarifa");
        RadioGroup_confirmado = named(new shell::RadioGroup(QString::fromUtf8("Esta Confimação?"),
                                                            {"Sim", QString::fromUtf8("Não")}, Panel_registro),
                                      "RadioGroup_confirmado");
        Check_cancelar = named(new QCheckBox("Cancelar", Panel_registro), "Check_cancelar");
        // `row` is advanced only by the last widget placed on each line, so widgets added without
        // `row++` share the line.
        int row = 0;
        form->addWidget(captionLabel(Panel_registro, "Documento"), row, 0);
        form->addWidget(Edit_documento, row++, 1, 1, 3);
        form->addWidget(captionLabel(Panel_registro, "Nome"), row, 0);
        form->addWidget(Edit_nome, row++, 1, 1, 3);
        form->addWidget(captionLabel(Panel_registro, QString::fromUtf8("Nº Pessoas")), row, 0);
        form->addWidget(Spin_pessoas, row, 1, Qt::AlignLeft);
        form->addWidget(captionLabel(Panel_registro, "Telefone"), row, 2, Qt::AlignRight);
        form->addWidget(Edit_telefone, row++, 3);
        form->addWidget(captionLabel(Panel_registro, "Entrada:"), row, 0);
        form->addWidget(Currency_entrada, row, 1, Qt::AlignLeft);
        form->addWidget(Combo_pagamento, row, 2, Qt::AlignRight);
        form->addWidget(Check_devolver, row++, 3, Qt::AlignLeft);
        form->addWidget(captionLabel(Panel_registro, "Quarto"), row, 0);
        form->addWidget(Combo_quarto, row++, 1, 1, 3, Qt::AlignLeft);
        form->addWidget(captionLabel(Panel_registro, QString::fromUtf8("Observações do Quarto")), row, 0, 1, 2);
        form->addWidget(Label_obsQuarto, row++, 2, 1, 2);
        form->addWidget(captionLabel(Panel_registro, "Dia Entrada"), row, 0);
        form->addWidget(Date_entrada, row, 1, Qt::AlignLeft);
        form->addWidget(captionLabel(Panel_registro, "Dia Saida"), row, 2, Qt::AlignRight);
        form->addWidget(Date_saida, row++, 3, Qt::AlignLeft);
        auto* daysLine = new QHBoxLayout;
        daysLine->setSpacing(8);
        daysLine->addWidget(captionLabel(Panel_registro, "TEMPO"));
        daysLine->addWidget(Label_dias);
        daysLine->addWidget(captionLabel(Panel_registro, "DIAS"));
        daysLine->addStretch(1);
        form->addLayout(daysLine, row++, 1, 1, 3);
        form->addWidget(RadioGroup_tarifa, row++, 0, 1, 4);
        // The confirmation choice and the cancel box share one line, two columns each.
        form->addWidget(RadioGroup_confirmado, row, 0, 1, 2);
        form->addWidget(Check_cancelar, row++, 2, 1, 2);
        form->setColumnStretch(3, 1);
        p->addLayout(form);
        p->addStretch(1);
        auto* panelButtons = new QHBoxLayout;
        panelButtons->setContentsMargins(14, 0, 14, 0);
        Button_confirmar = named(new QPushButton("CONFIRMAR", Panel_registro), "Button_confirmar");
        Button_cancelar = named(new QPushButton("CANCELAR", Panel_registro), "Button_cancelar");
        Button_confirmar->setStyleSheet(style::button(style::kGreen));
        Button_cancelar->setStyleSheet(style::button(style::kDarkRed));
        panelButtons->addWidget(Button_confirmar);
        panelButtons->addWidget(Button_cancelar);
        p->addLayout(panelButtons);
    }

    // ---- The opening panel.
    Panel_abertura = overPanel(this, "Panel_abertura", QSize(600, 300));
    {
        // The opening form uses three columns, with column 2 stretching.
        auto* p = new QVBoxLayout(Panel_abertura);
        p->setContentsMargins(2, 2, 2, 12);
        p->setSpacing(8);
        p->addWidget(titleBar(Panel_abertura, "Panel_abertura_titulo", "ABERTURA DE CONTA"));
        auto* form = new QGridLayout;
        form->setContentsMargins(14, 4, 14, 0);
        form->setHorizontalSpacing(10);
        form->setVerticalSpacing(8);
        Combo_abrirQuarto = named(new QComboBox(Panel_abertura), "Combo_abrirQuarto");
        Combo_abrirQuarto->setMinimumWidth(200);
        Label_statusQuarto = named(new QLabel(Panel_abertura), "Label_statusQuarto");
        Label_statusQuarto->setStyleSheet(style::yellowText(14));
        Label_hospede = named(new QLabel(Panel_abertura), "Label_hospede");
        Label_hospede->setStyleSheet(style::yellowText(18));
        Edit_obs = named(new QLineEdit(Panel_abertura), "Edit_obs");
        Edit_obs->setMaxLength(100);
        Currency_abrirEntrada =
            moneyEdit(Panel_abertura, "Currency_abrirEntrada", Qt::AlignRight, data::bounds::Sign::NonNegative);
        Currency_abrirEntrada->setFixedWidth(150);
        // The advance was booked when it was taken: the stay takes it as it is.
        Currency_abrirEntrada->setReadOnly(true);
        Check_pernoite = named(new QCheckBox("PERNOITE", Panel_abertura), "Check_pernoite");
        RadioGroup_abrirTarifa = named(new shell::RadioGroup(QString::fromUtf8("Tarifação"), tariffNames(), Panel_abertura),
                                       "RadioGroup_abrirTarifa");
        int row = 0;
        form->addWidget(captionLabel(Panel_abertura, "Quarto"), row, 0);
        form->addWidget(Combo_abrirQuarto, row, 1, Qt::AlignLeft);
        form->addWidget(Label_statusQuarto, row++, 2);
        form->addWidget(captionLabel(Panel_abertura, "Hospede"), row, 0);
        form->addWidget(Label_hospede, row++, 1, 1, 2);
        form->addWidget(captionLabel(Panel_abertura, QString::fromUtf8("OBSERVAÇÃO")), row, 0);
        form->addWidget(Edit_obs, row++, 1, 1, 2);
        form->addWidget(captionLabel(Panel_abertura, "Entrada:"), row, 0);
        form->addWidget(Currency_abrirEntrada, row, 1, Qt::AlignLeft);
        form->addWidget(Check_pernoite, row++, 2);
        form->addWidget(RadioGroup_abrirTarifa, row++, 0, 1, 3);
        form->setColumnStretch(2, 1);
        p->addLayout(form);
        p->addStretch(1);
        auto* panelButtons = new QHBoxLayout;
        panelButtons->setContentsMargins(14, 0, 14, 0);
        Button_abrirConfirmar = named(new QPushButton("CONFIRMAR", Panel_abertura), "Button_abrirConfirmar");
        Button_abrirCancelar = named(new QPushButton("CANCELAR", Panel_abertura), "Button_abrirCancelar");
        Button_abrirConfirmar->setStyleSheet(style::button(style::kGreen));
        Button_abrirCancelar->setStyleSheet(style::button(style::kDarkRed));
        panelButtons->addWidget(Button_abrirConfirmar);
        panelButtons->addWidget(Button_abrirCancelar);
        p->addLayout(panelButtons);
    }
    // The panels are centred here, on every resize and again each time one is shown.
    centrePanels();

    on(Button_consultar, &QPushButton::clicked, this, [this] { ConsultarClick(); });
    on(Button_nova, &QPushButton::clicked, this, [this] { NovaClick(); });
    on(Button_editar, &QPushButton::clicked, this, [this] { EditarClick(); });
    on(Button_excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    on(Button_abrir, &QPushButton::clicked, this, [this] { AbrirContaClick(); });
    on(Button_OK, &QPushButton::clicked, this, [this] { close(); });
    on(Button_confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    on(Button_cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    on(Button_abrirConfirmar, &QPushButton::clicked, this, [this] { AbrirConfirmarClick(); });
    on(Button_abrirCancelar, &QPushButton::clicked, this, [this] { AbrirCancelarClick(); });
    // Either date changing recomputes the day count.
    on(Date_entrada, &QDateEdit::dateChanged, this, [this] { showDays(); });
    on(Date_saida, &QDateEdit::dateChanged, this, [this] { showDays(); });
    // Choosing a room shows its note in the edit panel or its status in the opening panel;
    // `fillRooms` blocks these signals while it refills and calls the handlers once itself.
    on(Combo_quarto, &QComboBox::currentIndexChanged, this, [this] { roomChosen(); });
    on(Combo_abrirQuarto, &QComboBox::currentIndexChanged, this, [this] { openingRoomChosen(); });
    routeKeys();
}

// Any panel left open is closed first. The list is then queried again with the days and choices as
// they were left, the window is shown centred, and the list takes the focus.
void TFrm_reserva::abrir(const Request&) {
    hidePanels();
    requery();
    showCentred();
    DBGrid1->setFocus();
}

ReservationQuery TFrm_reserva::query() const {
    ReservationQuery q;
    q.from = DateEdit_inicio->date();
    q.to = DateEdit_fim->date();
    q.hospedados = choiceOf(RadioGroup_hospedados);
    q.cancelados = choiceOf(RadioGroup_cancelados);
    q.confirmados = choiceOf(RadioGroup_confirmados);
    return q;
}

// `listReservations` refills the grid and returns the row marks used for the colours. On an empty
// list no row is made current. Otherwise a positive `keepRowid` picks the row holding that
// reservation, and with none, or a negative `rowOf`, the first row becomes current: `requery()`
// lands on row 0, and `requery(42)` with 42 on row 5 lands on row 5.
void TFrm_reserva::requery(qint64 keepRowid) {
    marks_ = listReservations(*desk_.h, query(), *grid_);
    if (grid_->rowCount() == 0) return;
    const int kept = keepRowid > 0 ? grid_->rowOf(keepRowid) : -1;
    DBGrid1->setCurrentIndex(grid_->index(std::max(kept, 0), 0));
}

// Returns 0 on an empty list, and each caller takes 0 as nothing to act on. An invalid or stale
// current index falls back to the first row's rowid.
qint64 TFrm_reserva::currentRowid() const {
    if (grid_->rowCount() == 0) return 0;
    const QModelIndex i = DBGrid1->currentIndex();
    return grid_->rowid(i.isValid() && i.row() < grid_->rowCount() ? i.row() : 0);
}

void TFrm_reserva::ConsultarClick() { requery(); }

// Centres by integer division: the edit panel of 660 by 450 in the 1160 by 660 window goes to
// (250, 105), and the opening panel of 600 by 300 goes to (280, 180).
void TFrm_reserva::centrePanels() {
    for (QWidget* p : {Panel_registro, Panel_abertura})
        p->move((width() - p->width()) / 2, (height() - p->height()) / 2);
}

// `content_` is disabled before the panel appears. The panel is centred again in case the window
// changed size, then raised above `content_` so that it draws on top.
void TFrm_reserva::showPanel(QWidget* panel) {
    content_->setEnabled(false);
    centrePanels();
    panel->show();
    panel->raise();
}

// Both panels are hidden whichever one was open, and the list and buttons become usable again.
void TFrm_reserva::hidePanels() {
    Panel_registro->hide();
    Panel_abertura->hide();
    content_->setEnabled(true);
}

// The blocker stops `clear`, `addItems` and `setCurrentIndex` from firing `currentIndexChanged`
// part-way through the refill. A name missing from the list gives index -1, so no room is chosen.
// The matching handler then runs once on the final choice.
void TFrm_reserva::fillRooms(QComboBox* rooms, const QString& chosen) {
    {
        const QSignalBlocker quiet(rooms);
        rooms->clear();
        rooms->addItems(roomNames(*desk_.h));
        rooms->setCurrentIndex(rooms->findText(chosen));
    }
    if (rooms == Combo_quarto) roomChosen();
    else openingRoomChosen();
}

void TFrm_reserva::showDays() { Label_dias->setText(QString::number(reservationDays(Date_entrada->date(), Date_saida->date()))); }

// With no room chosen the note is blanked, not looked up.
void TFrm_reserva::roomChosen() {
    Label_obsQuarto->setText(Combo_quarto->currentIndex() < 0 ? QString() : roomNote(*desk_.h, Combo_quarto->currentText()));
}

void TFrm_reserva::openingRoomChosen() {
    Label_statusQuarto->setText(Combo_abrirQuarto->currentIndex() < 0 ? QString()
                                                                      : roomStatus(*desk_.h, Combo_abrirQuarto->currentText()));
}

// `editing_` set to 0 makes the next save store a new reservation. Every field is reset, both
// dates are set to today, the first tariff is chosen and no room is chosen.
void TFrm_reserva::NovaClick() {
    editing_ = 0;
    Panel_registro_titulo->setText("NOVO REGISTRO");
    for (QLineEdit* e : {Edit_nome, Edit_documento, Edit_telefone}) e->clear();
    Spin_pessoas->setValue(0);
    const QDate today = desk_.clock.now().date();
    Date_entrada->setDate(today);
    Date_saida->setDate(today);
    showDays();
    RadioGroup_tarifa->setItemIndex(0);
    Currency_entrada->setValue(0);
    showAdvance({});
    RadioGroup_confirmado->setItemIndex(0);
    Check_cancelar->setChecked(false);
    fillRooms(Combo_quarto, QString());
    showPanel(Panel_registro);
    Edit_documento->setFocus();
}

// The reservation is read again by rowid rather than taken from the grid, so the panel starts from
// what is stored now. If it is gone, the refusal is shown and the list refreshed.
void TFrm_reserva::EditarClick() {
    const qint64 rowid = currentRowid();
    if (rowid == 0) return;
    const std::optional<Reservation> r = readReservation(*desk_.h, rowid);
    if (!r) {
        desk_.dialogs.message(openingRefusal(ReservationOpeningOutcome::ReservationGone));
        requery();
        return;
    }
    editing_ = r->rowid;
    Panel_registro_titulo->setText("EDITAR REGISTRO");
    Edit_documento->setText(r->documento);
    Edit_nome->setText(r->cliente);
    Edit_telefone->setText(r->telefone);
    // A stored count that is not a number shows as 0.
    Spin_pessoas->setValue(r->numeropessoas.toInt());
    // A day that does not read as a date shows today.
    const QDate today = desk_.clock.now().date();
    Date_entrada->setDate(data::tryParseDate(r->entrada).value_or(today));
    Date_saida->setDate(data::tryParseDate(r->saida).value_or(today));
    showDays();
    RadioGroup_tarifa->setItemIndex(tariffIndex(r->tipo));
    Currency_entrada->setValue(r->valorentrada.toDouble());
    // The stored advance decides whether the amount and payment stay editable and whether giving
    // it back can be ticked.
    showAdvance(reservationAdvance(*desk_.h, *r));
    RadioGroup_confirmado->setItemIndex(r->confirmado == "1" ? 1 : 0);
    Check_cancelar->setChecked(r->cancelado);
    fillRooms(Combo_quarto, r->quarto);
    showPanel(Panel_registro);
    Edit_documento->setFocus();
}

void TFrm_reserva::showAdvance(const ReservationAdvance& a) {
    // Taken once, the advance is fixed; it is paid as chosen while it can still be taken, and
    // what the house holds can be given back when the reservation is cancelled.
    Currency_entrada->setReadOnly(a.fixed);
    // The payment method goes back to the first entry each time the panel is filled.
    Combo_pagamento->setCurrentIndex(0);
    Combo_pagamento->setEnabled(!a.fixed);
    Check_devolver->setChecked(false);
    Check_devolver->setEnabled(a.returnable);
}

// The panel's fields become one form, stamped with the desk time, the operator and the shift
// document, and `storeReservation` saves it as new when `editing` is 0 and otherwise over that
// rowid.
void TFrm_reserva::ConfirmarClick() {
    ReservationForm f;
    f.cliente = Edit_nome->text();
    f.documento = Edit_documento->text();
    f.telefone = Edit_telefone->text();
    f.numeropessoas = QString::number(Spin_pessoas->value());
    // With no room chosen the form carries an empty room and leaves it to `storeReservation` to
    // accept or refuse.
    f.quarto = Combo_quarto->currentIndex() < 0 ? QString() : Combo_quarto->currentText();
    f.entrada = Date_entrada->date();
    f.saida = Date_saida->date();
    // A tariff group with no choice counts as the first tariff.
    f.tipo = std::max(0, RadioGroup_tarifa->itemIndex());
    f.valorentrada = data::Money::fromDouble(Currency_entrada->value());
    // Only the second choice, "Não", gives an unconfirmed reservation; no choice counts as
    // confirmed.
    f.confirmado = RadioGroup_confirmado->itemIndex() != 1;
    f.cancelado = Check_cancelar->isChecked();
    f.pagamento = Combo_pagamento->currentText();
    f.devolver = Check_devolver->isChecked();
    f.now = desk_.clock.now();
    f.operador = desk_.operatorName();
    f.shift = desk_.session.shiftDocument();
    const qint64 editing = editing_;
    shell::runAct<ReservationStored>(desk_, this, {
        .notRecorded = QString::fromUtf8("A RESERVA NÃO FOI GRAVADA"),
        .record = [&] { return storeReservation(*desk_.h, f, editing); },
        .refusal = [](const ReservationStored& s) { return savingRefusal(s.outcome); },
        .beforeRefusal = [&](const ReservationStored& s) {
            // A shift closed elsewhere refreshes the register indicator before the refusal is
            // shown.
            if (s.outcome == ReservationSaved::ShiftClosed) desk_.refreshRegister();
        },
        .afterRefusal = [&](const ReservationStored& s) {
            // A refusal about the form or the advance leaves the panel as typed, to be put right.
            if (s.outcome != ReservationSaved::Gone) return;
            // Only a reservation that has vanished closes the panel, since there is nothing left
            // to edit.
            hidePanels();
            requery();
        },
        .done = [&](const ReservationStored& s) {
            hidePanels();
            // After a save the stored reservation becomes current, including a new one, through
            // the rowid the engine returned.
            requery(s.rowid);
            DBGrid1->setFocus();
            // A notice appears for each money movement the save made: an advance booked, an
            // advance given back, or both.
            if (!s.booked.isZero()) desk_.MOSTRAAVISO("ADIANTAMENTO LANÇADO NO CAIXA");
            if (!s.returned.isZero()) desk_.MOSTRAAVISO("ADIANTAMENTO DEVOLVIDO: R$ " + s.returned.screen());
        },
    });
}

// Closes the panel and discards what was typed; nothing is stored. `editing_` is left as it is,
// but `NovaClick` and `EditarClick` each set it again.
void TFrm_reserva::CancelarClick() {
    hidePanels();
    DBGrid1->setFocus();
}

// The current row's position is taken before the delete so that the row now in that position can
// be made current. The list is queried again whatever the outcome, so a reservation already
// deleted on another desk also drops out.
void TFrm_reserva::ExcluirClick() {
    const qint64 rowid = currentRowid();
    if (rowid == 0) return;
    const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    shell::runAct<ReservationDeleted>(desk_, this, {
        .notRecorded = QString::fromUtf8("A RESERVA NÃO FOI EXCLUÍDA"),
        .record = [&] { return deleteReservation(*desk_.h, rowid); },
        .refusal = [](ReservationDeleted d) { return deletingRefusal(d); },
    });
    // Deleted here or on another desk: the reservation that followed it becomes current.
    requery();
    shell::keepRowAfterDeletion(DBGrid1, row);
}

// Checks run in order: the reservation still exists, it is not cancelled, it is not already
// hosted, an operator is logged in, and the register is open. Only after all of them is the
// opening panel filled, with `opening_` keeping the rowid for `AbrirConfirmarClick`.
void TFrm_reserva::AbrirContaClick() {
    const qint64 rowid = currentRowid();
    if (rowid == 0) return;
    const std::optional<Reservation> r = readReservation(*desk_.h, rowid);
    if (!r) {
        desk_.dialogs.message(openingRefusal(ReservationOpeningOutcome::ReservationGone));
        requery();
        return;
    }
    if (r->cancelado) {
        desk_.dialogs.message(openingRefusal(ReservationOpeningOutcome::Cancelled));
        return;
    }
    if (r->hospedado == hosted::SIM) {
        desk_.dialogs.message(openingRefusal(ReservationOpeningOutcome::AlreadyHosted));
        return;
    }
    // A stay is opened as at the board: an operator at the desk and the register open.
    if (!desk_.session.loggedIn()) {
        desk_.windows().open(operators::ui::SENHA);
        return;
    }
    if (!cash::requireOpenRegister(desk_)) return;
    opening_ = r->rowid;
    // Shows the guest's name, or the document when the name is empty.
    Label_hospede->setText(r->cliente.isEmpty() ? r->documento : r->cliente);
    Edit_obs->clear();
    Check_pernoite->setChecked(false);
    RadioGroup_abrirTarifa->setItemIndex(tariffIndex(r->tipo));
    // The held part of the advance goes into the stay; the field is read-only.
    Currency_abrirEntrada->setValue(reservationAdvance(*desk_.h, *r).held.toDouble());
    fillRooms(Combo_abrirQuarto, r->quarto);
    showPanel(Panel_abertura);
    Combo_abrirQuarto->setFocus();
}

// Gathers the opening panel into one act for `opening_`, with the chosen room, note, advance,
// overnight box and tariff, stamped with the time, operator and shift.
void TFrm_reserva::AbrirConfirmarClick() {
    ReservationOpeningAct a;
    a.reserva = opening_;
    a.quarto = Combo_abrirQuarto->currentIndex() < 0 ? QString() : Combo_abrirQuarto->currentText();
    a.obs = Edit_obs->text();
    a.valorentrada = data::Money::fromDouble(Currency_abrirEntrada->value());
    a.pernoite = Check_pernoite->isChecked();
    a.tipo = std::max(0, RadioGroup_abrirTarifa->itemIndex());
    const QDateTime now = desk_.clock.now();
    a.stamp = {now, desk_.operatorName(), desk_.session.shiftDocument()};
    using Outcome = ReservationOpeningOutcome;
    shell::runAct<ReservationOpeningResult>(desk_, this, {
        .notRecorded = QString::fromUtf8("A CONTA NÃO FOI ABERTA"),
        .stays = QString::fromUtf8("a reserva e o quarto continuam como estavam."),
        .record = [&] { return openStayFromReservation(desk_.db, *desk_.h, a); },
        .refusal = [](const ReservationOpeningResult& res) {
            // A tariff refusal carries its own text and is shown in place of the outcome's
            // message.
            return res.tariffRefusal.isEmpty() ? openingRefusal(res.outcome) : res.tariffRefusal;
        },
        .beforeRefusal = [&](const ReservationOpeningResult& res) {
            // Another desk closed the shift meanwhile: the indicator shows it.
            if (res.outcome == Outcome::ShiftClosed) desk_.refreshRegister();
        },
        .afterRefusal = [&](const ReservationOpeningResult& res) {
            // Any refusal closes the panel and queries the list again with the reservation still
            // current. A missing operator also opens the password window.
            hidePanels();
            requery(opening_);
            if (res.outcome == Outcome::NoOperator) desk_.windows().open(operators::ui::SENHA);
        },
        .done = [&](const ReservationOpeningResult&) {
            // After the stay is opened the note is cleared, and the list, queried again, shows the
            // reservation's new state.
            Edit_obs->clear();
            hidePanels();
            requery(opening_);
            desk_.MOSTRAAVISO("Conta Aberta");
        },
    });
}

// Closes the opening panel with nothing recorded.
void TFrm_reserva::AbrirCancelarClick() {
    hidePanels();
    DBGrid1->setFocus();
}

// Only Escape is handled, and it is always consumed: it cancels the edit panel if shown, otherwise
// the opening panel, otherwise it closes the window. Any other key returns false.
bool TFrm_reserva::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    if (!Panel_registro->isHidden()) CancelarClick();
    else if (!Panel_abertura->isHidden()) AbrirCancelarClick();
    else close();
    return true;
}

// The panels are outside every layout, so they are recentred here after the base class handles the
// resize.
void TFrm_reserva::resizeEvent(QResizeEvent* e) {
    DeskWindow::resizeEvent(e);
    centrePanels();
}

} // namespace stay

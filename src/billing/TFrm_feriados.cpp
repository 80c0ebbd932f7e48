/*
 * The holidays window lists the holidays in a grid, either all of them or those matching a chosen
 * day and month, and lets the user add or delete one. The constructor builds the query row, the
 * grid, the bottom buttons and a hidden new-holiday panel placed over the grid. abrir hides that
 * panel, loads every record and shows the window centred. Adds and deletes run through recordAct,
 * and both then reload the full unfiltered list. OK calls the desk's refreshHoliday before
 * closing.
 */
#include "billing/TFrm_feriados.h"
#include "billing/holidays.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace billing {

using namespace shell;

namespace {

// Builds a named combo box filled with the given items. When emptyItem is set, an empty entry is
// appended after them, so a blank can be chosen; the month lists use this and the day lists do
// not.
QComboBox* list(QWidget* parent, const char* name, const QStringList& items, bool emptyItem) {
    auto* c = named(new QComboBox(parent), name);
    c->addItems(items);
    if (emptyItem) c->addItem(QString());
    return c;
}

} // namespace

TFrm_feriados::TFrm_feriados(shell::Desk& desk)
    : DeskWindow(desk, "Frm_feriados", "Feriados", true,
                 style::gridSheet()) {
    // The size is fixed, so the fixed geometry given to the new-holiday panel below always falls
    // inside the window.
    setFixedSize(560, 440);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    auto* title = titleLabel(this, "FERIADOS", 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    auto* query = new QHBoxLayout;
    ComboBox_dia = list(this, "ComboBox_dia", dayNumbers(), false);
    ComboBox_mes = list(this, "ComboBox_mes", monthNames(), true);
    Button_consultar = named(new QPushButton("Consultar", this), "Button_consultar");
    Button_todos = named(new QPushButton("todos", this), "Button_todos");
    Button_todosRegistros = named(new QPushButton("Todos Registros", this), "Button_todosRegistros");
    for (QWidget* w : std::initializer_list<QWidget*>{new QLabel("Dia", this), ComboBox_dia, new QLabel("/", this),
                                                       new QLabel("Mês", this), ComboBox_mes, Button_consultar,
                                                       Button_todos, Button_todosRegistros})
        query->addWidget(w);
    v->addLayout(query);

    grid_ = new GridModel(holidayColumns(), this);
    DBGrid1 = recordGrid(this, "DBGrid1", grid_);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    Button_novo = named(new QPushButton("Novo", this), "Button_novo");
    Button_excluir = named(new QPushButton("Excluir", this), "Button_excluir");
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    buttons->addWidget(Button_novo);
    buttons->addWidget(Button_excluir);
    buttons->addStretch(1);
    buttons->addWidget(Button_OK);
    v->addLayout(buttons);

    // The new-holiday panel, over the grid until confirmed or cancelled.
    Panel_novo = named(new QWidget(this), "Panel_novo");
    Panel_novo->setAttribute(Qt::WA_StyledBackground);
    Panel_novo->setStyleSheet(style::framedPanel("#Panel_novo", style::kField, 2, style::kYellow));
    auto* p = new QGridLayout(Panel_novo);
    ComboBox_novoDia = list(Panel_novo, "ComboBox_novoDia", dayNumbers(), false);
    ComboBox_novoMes = list(Panel_novo, "ComboBox_novoMes", monthNames(), true);
    Edit_descricao = named(new QLineEdit(Panel_novo), "Edit_descricao");
    // Descriptions longer than 80 characters cannot be typed in.
    Edit_descricao->setMaxLength(80);
    Button_confirmar = named(new QPushButton("Confirmar", Panel_novo), "Button_confirmar");
    Button_cancelar = named(new QPushButton("Cancelar", Panel_novo), "Button_cancelar");
    p->addWidget(new QLabel("Dia", Panel_novo), 0, 0);
    p->addWidget(ComboBox_novoDia, 0, 1);
    p->addWidget(new QLabel("Mês", Panel_novo), 1, 0);
    p->addWidget(ComboBox_novoMes, 1, 1);
    p->addWidget(new QLabel("Descrição", Panel_novo), 2, 0);
    p->addWidget(Edit_descricao, 2, 1);
    p->addWidget(Button_confirmar, 3, 0);
    p->addWidget(Button_cancelar, 3, 1);
    // The panel is not added to any layout, so it floats at this spot over the grid rather than
    // taking space beside it.
    Panel_novo->setGeometry(90, 120, 380, 180);
    Panel_novo->hide();

    on(Button_consultar, &QPushButton::clicked, this, [this] { ConsultarClick(); });
    on(Button_todos, &QPushButton::clicked, this, [this] { TodosClick(); });
    on(Button_todosRegistros, &QPushButton::clicked, this, [this] { TodosClick(); });
    on(Button_novo, &QPushButton::clicked, this, [this] { NovoClick(); });
    on(Button_confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    on(Button_cancelar, &QPushButton::clicked, this, [this] { Panel_novo->hide(); });
    on(Button_excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    on(Button_OK, &QPushButton::clicked, this, [this] { OKClick(); });
    routeKeys();
}

// The request carries nothing used here; each opening starts with the panel closed and the whole
// list shown.
void TFrm_feriados::abrir(const Request&) {
    Panel_novo->hide();
    TodosClick();
    showCentred();
}

void TFrm_feriados::ConsultarClick() {
    // Filters by the texts currently shown in the day and month lists, which may be the blank
    // month entry.
    listHolidays(*desk_.h, *grid_, ComboBox_dia->currentText(), ComboBox_mes->currentText(), false);
}

void TFrm_feriados::TodosClick() { listHolidays(*desk_.h, *grid_); }

void TFrm_feriados::NovoClick() {
    // An index of -1 leaves both lists with no selection, so their currentText stays empty until
    // the user picks a value.
    ComboBox_novoDia->setCurrentIndex(-1);
    ComboBox_novoMes->setCurrentIndex(-1);
    Edit_descricao->clear();
    Panel_novo->show();
    // raise keeps the panel above the grid, which was added to the window earlier.
    Panel_novo->raise();
}

void TFrm_feriados::ConfirmarClick() {
    const QString dia = ComboBox_novoDia->currentText(), mes = ComboBox_novoMes->currentText();
    // A failure keeps the panel open as typed.
    if (!shell::recordAct(desk_, this, QString::fromUtf8("O FERIADO NÃO FOI GRAVADO"),
                          "os feriados continuam como estavam.",
                          [&] { addHoliday(*desk_.h, dia, mes, Edit_descricao->text()); }))
        return;
    // On success the panel closes and the unfiltered list is reloaded, so the new holiday appears
    // even if a filter was active before.
    Panel_novo->hide();
    TodosClick();
}

void TFrm_feriados::ExcluirClick() {
    const QModelIndex i = DBGrid1->currentIndex();
    // With no current cell or an empty grid, nothing is deleted.
    if (!i.isValid() || grid_->rowCount() == 0) return;
    // The rowid is read from the model before the act, because the reload below replaces the rows.
    const qint64 rowid = grid_->rowid(i.row());
    shell::recordAct(desk_, this, QString::fromUtf8("O FERIADO NÃO FOI EXCLUÍDO"), "os feriados continuam como estavam.",
                     [&] { deleteHoliday(*desk_.h, rowid); });
    // The list is reloaded whether or not the deletion succeeded.
    TodosClick();
}

void TFrm_feriados::OKClick() {
    desk_.refreshHoliday();
    close();
}

// Only Escape is handled here, and it closes the window; every other key returns false so it is
// handled elsewhere.
bool TFrm_feriados::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace billing

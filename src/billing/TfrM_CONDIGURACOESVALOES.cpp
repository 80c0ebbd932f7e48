/*
 * Edits the tariff rows of one room type and the tolerance in minutes. abrir loads the tolerance
 * and the room types and lays Panel3 over the grid; choosing a type runs showRows, which lists
 * that type's rows into grid_, shows "Criar Valores" when rows are missing, and lifts the cover
 * only when at least one row exists. A cell edited in the grid is written at once through
 * storeTariffField. "Limpar" and "Criar Valores" write through recordAct and then call showRows
 * again. OK closes the window only after the tolerance write succeeds.
 */
#include "billing/TfrM_CONDIGURACOESVALOES.h"
#include "billing/tariffs.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace billing {

using namespace shell;

namespace {
// What stays after a write of the tariffs that failed.
const QString kStays = QString::fromUtf8("os valores continuam como estavam.");
} // namespace

TfrM_CONDIGURACOESVALOES::TfrM_CONDIGURACOESVALOES(shell::Desk& desk)
    : DeskWindow(desk, "frM_CONDIGURACOESVALOES", "Configurações de Valores", false,
                 style::tariffSheet(),
                 Qt::Dialog) {
    setFixedSize(720, 460);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 10, 14, 10);
    auto* top = new QHBoxLayout;
    auto* typeBox = new QVBoxLayout;
    auto* typeCaption = captionLabel(this, "TIPO DE QUARTO");
    DBLookupComboBox2 = named(new QComboBox(this), "DBLookupComboBox2");
    DBLookupComboBox2->setMinimumWidth(220);
    typeBox->addWidget(typeCaption);
    typeBox->addWidget(DBLookupComboBox2);
    auto* tolBox = new QVBoxLayout;
    auto* tolCaption = captionLabel(this, "TORELANCIA MINUTOS");
    CurrencyEdit_trolerancia = named(new QSpinBox(this), "CurrencyEdit_trolerancia");
    CurrencyEdit_trolerancia->setRange(0, 100000);
    selectAllOnFocus(CurrencyEdit_trolerancia);
    tolBox->addWidget(tolCaption);
    tolBox->addWidget(CurrencyEdit_trolerancia);
    top->addLayout(typeBox);
    top->addSpacing(20);
    top->addLayout(tolBox);
    top->addStretch(1);
    v->addLayout(top);

    auto* current = new QHBoxLayout;
    Label_tipo = named(new QLabel(this), "Label_tipo");
    Label_dia = named(new QLabel(this), "Label_dia");
    for (QLabel* l : {Label_tipo, Label_dia}) {
        l->setStyleSheet(style::yellowTitle(16));
        current->addWidget(l);
    }
    current->addStretch(1);
    v->addLayout(current);

    // onEdit looks up the edited field by indexing tariffColumns() with the grid's column number,
    // so the grid must be built from this same column list.
    grid_ = new GridModel(tariffColumns(), this);
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(grid_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    v->addWidget(DBGrid1, 1);

    // "Criar Valores" shows while the chosen type lacks any of its eight rows.
    auto* buttons = new QHBoxLayout;
    Button_limpar = named(new QPushButton("Limpar", this), "Button_limpar");
    Speed_novovalor = named(new QPushButton("Criar Valores", this), "Speed_novovalor");
    Speed_novovalor->setToolTip("Cria as linhas de valores que faltam a este tipo: os sete dias e FERIADOS");
    Speed_novovalor->hide();
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    buttons->addWidget(Button_limpar);
    buttons->addWidget(Speed_novovalor);
    buttons->addStretch(1);
    buttons->addWidget(Button_OK);
    v->addLayout(buttons);

    // The cover over the grid while no type with rows is chosen.
    Panel3 = named(new QLabel(this), "Panel3");
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setStyleSheet(style::whiteBar());
    Panel3->setText("Escolha o tipo de quarto");

    // An edit in the grid is stored at once; a price that is not an amount is refused on screen
    // and the stored one stays.
    grid_->onEdit = [this](int row, int column, const QString& text) {
        // The rowid and field are read before the write, so the value goes to the row and column
        // the edit came from.
        const qint64 rowid = grid_->rowid(row);
        const QString field = tariffColumns()[size_t(column)].field;
        bool stored = false;
        runGuarded(DBGrid1, [&] {
            // Any refusal text from storeTariffField is shown unchanged; onEdit returns whether
            // runAct recorded the value.
            stored = shell::runAct<QString>(desk_, DBGrid1, {
                .notRecorded = QString::fromUtf8("O VALOR NÃO FOI GRAVADO"),
                .stays = kStays,
                .record = [&] { return storeTariffField(*desk_.h, rowid, field, text); },
                .refusal = [](const QString& refusal) { return refusal; },
            });
        });
        return stored;
    };
    // activated fires only when the user picks an item, so the clear and setCurrentIndex(-1) in
    // abrir do not trigger DBLookupComboBox2Click.
    on(DBLookupComboBox2, &QComboBox::activated, this, [this] { DBLookupComboBox2Click(); });
    on(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { currentRowChanged(); });
    on(Button_limpar, &QPushButton::clicked, this, [this] { LimparClick(); });
    on(Button_OK, &QPushButton::clicked, this, [this] { OKClick(); });
    on(Speed_novovalor, &QPushButton::clicked, this, [this] { Speed_novovalorClick(); });
    routeKeys();
    holdBoardWhileShown();
}

void TfrM_CONDIGURACOESVALOES::abrir(const Request&) {
    CurrencyEdit_trolerancia->setValue(readTolerance(*desk_.h));
    DBLookupComboBox2->clear();
    DBLookupComboBox2->addItems(roomTypes(*desk_.h));
    // With index -1 no type is chosen, so the cover stays up, and LimparClick and
    // Speed_novovalorClick return early.
    DBLookupComboBox2->setCurrentIndex(-1);
    grid_->clear();
    Label_tipo->clear();
    Label_dia->clear();
    Panel3->setText("Escolha o tipo de quarto");
    Speed_novovalor->hide();
    Panel3->show();
    Panel3->raise();
    showCentred();
}

void TfrM_CONDIGURACOESVALOES::showRows() {
    const QString tipo = DBLookupComboBox2->currentText();
    // The button depends only on missingTariffDays, not on how many rows were listed, so a type
    // with some but not all of its rows shows both the grid and "Criar Valores".
    Speed_novovalor->setVisible(!missingTariffDays(*desk_.h, tipo).isEmpty());
    const int n = listTariffs(*desk_.h, tipo, *grid_);
    // A type with no rows is covered again, and the visible cover then makes LimparClick return
    // early.
    if (n < 1) {
        Panel3->setText("O tipo " + tipo + " ainda não tem valores");
        Panel3->show();
        Panel3->raise();
    } else {
        Panel3->hide();
        // currentRowChanged reads columns 0 and 1 as the type and the day, so the cursor starts at
        // column 2 of the first row.
        DBGrid1->setCurrentIndex(grid_->index(0, 2));
    }
    // Runs in both branches so the two labels follow the grid's current index, and are cleared
    // when that index is invalid.
    currentRowChanged();
}

void TfrM_CONDIGURACOESVALOES::currentRowChanged() {
    const QModelIndex i = DBGrid1->currentIndex();
    Label_tipo->setText(i.isValid() ? grid_->text(i.row(), 0) : QString());
    Label_dia->setText(i.isValid() ? grid_->text(i.row(), 1) : QString());
}

void TfrM_CONDIGURACOESVALOES::DBLookupComboBox2Click() {
    if (DBLookupComboBox2->currentIndex() < 0) {
        // With no type chosen, only TbConfig_valor is closed; the grid and labels stay as they
        // were.
        desk_.h->TbConfig_valor.close();
        return;
    }
    showRows();
}

void TfrM_CONDIGURACOESVALOES::LimparClick() {
    // Only reachable with a type chosen (the cover hides the grid otherwise).
    if (DBLookupComboBox2->currentIndex() < 0 || Panel3->isVisible()) return;
    const QString tipo = DBLookupComboBox2->currentText();
    // The row count in the question is the number of rows listed in grid_. Answering no leaves
    // everything unchanged.
    if (!desk_.dialogs.question(QString::fromUtf8("Apagar todos os valores do tipo %1 (%2 linhas)? Os preços apagados "
                                                  "não podem ser recuperados.")
                                    .arg(tipo)
                                    .arg(grid_->rowCount()),
                                "Limpar"))
        return;
    shell::recordAct(desk_, this, QString::fromUtf8("OS VALORES NÃO FORAM APAGADOS"), kStays,
                     [&] { clearTariffs(*desk_.h, tipo); });
    // The list is rebuilt whether or not the clear succeeded. After a successful clear, no rows
    // remain, so the cover comes back.
    showRows();
}

void TfrM_CONDIGURACOESVALOES::Speed_novovalorClick() {
    if (DBLookupComboBox2->currentIndex() < 0) return;
    const QString tipo = DBLookupComboBox2->currentText();
    shell::recordAct(desk_, this, QString::fromUtf8("OS VALORES NÃO FORAM GRAVADOS"), kStays,
                     [&] { createTariffRows(*desk_.h, tipo); });
    showRows();
}

void TfrM_CONDIGURACOESVALOES::OKClick() {
    // A failure keeps the window open with the tolerance as typed.
    const int tolerance = CurrencyEdit_trolerancia->value();
    if (!shell::recordAct(desk_, this, QString::fromUtf8("A TOLERÂNCIA NÃO FOI GRAVADA"), kStays,
                          [&] { storeTolerance(*desk_.h, tolerance); }))
        return;
    // The tables are closed only after the tolerance has been stored; a failed write has already
    // returned with the window still open.
    desk_.h->TbConfig_valor.close();
    desk_.h->TbTipoquarto.close();
    close();
}

bool TfrM_CONDIGURACOESVALOES::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}


void TfrM_CONDIGURACOESVALOES::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The cover follows the grid's geometry, so Panel3 keeps hiding exactly the grid.
    Panel3->setGeometry(DBGrid1->geometry());
}

} // namespace billing

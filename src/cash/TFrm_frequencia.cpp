/*
 * Summarises product sales over a date range and a time-of-day range. The typed times are parsed,
 * productFrequency computes the quantities, and the result feeds the grid, a chart of the top
 * products, the printed ticket and the preview. last_ and result_ hold the last query run and its
 * result, and printing and preview use them rather than the controls. Until the first query, last_
 * holds the constructor's dates and default times and result_ is empty.
 */
#include "cash/TFrm_frequencia.h"
#include "cash/querycharts.h"
#include "cash/ui/querychart.h"
#include "cash/ui/queryparts.h"
#include "data/dberror.h"
#include "print/ui/ticketprinting.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cash {

using namespace shell;
using ui::queryButton;

namespace {

QLineEdit* timeEdit(QWidget* parent, const char* name, const QString& text) {
    auto* e = named(new QLineEdit(parent), name);
    e->setInputMask("99:99:99");
    e->setText(text);
    e->setMaximumWidth(110);
    return e;
}

// A typed time ("7:05:00" and "07:05:00" alike); raises the date error form for one that is none.
QTime typedTime(const QString& text) {
    // E.g. "12:30" splits into two parts and fails here; "25:00:00" converts but is no valid QTime
    // and fails below.
    const QStringList parts = text.split(':');
    if (parts.size() == 3) {
        bool ok[3];
        const int hms[3] = {parts[0].trimmed().toInt(&ok[0]), parts[1].trimmed().toInt(&ok[1]),
                            parts[2].trimmed().toInt(&ok[2])};
        const QTime t(hms[0], hms[1], hms[2]);
        // All three conversions and the time itself must succeed; one part that is not a number,
        // such as "ab", rejects the whole text.
        if (ok[0] && ok[1] && ok[2] && t.isValid()) return t;
    }
    throw data::DbError("'" + text + "' is not a valid time");
}

} // namespace

TFrm_frequencia::TFrm_frequencia(shell::Desk& desk)
    : DeskWindow(desk, "Frm_frequencia", QString::fromUtf8("Frequência"), true, style::expensesSheet()) {
    setFixedSize(1160, 640);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(8);
    auto* title = titleLabel(this, QString::fromUtf8("Frequência"), 22, "Label_titulo");
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(10);
    ui::dateRange(this, filters, 0, desk_.clock.now().date(), Data1, Data2, "Data Inicial", "Data Final");
    Edithora1 = timeEdit(this, "Edithora1", "00:00:01");
    // The defaults run from one second past midnight to 23:59:01; the constructor's last_ repeats
    // them as QTimes, so the two must be changed together.
    Edithora2 = timeEdit(this, "Edithora2", "23:59:01");
    filters->addWidget(captionLabel(this, "Hora Inicial", 13, "Label3"), 1, 0);
    filters->addWidget(Edithora1, 1, 1);
    filters->addWidget(captionLabel(this, "Hora Final", 13, "Label4"), 1, 2);
    filters->addWidget(Edithora2, 1, 3);
    dxButton4 = queryButton(this, "dxButton4", "Consultar");
    filters->addWidget(dxButton4, 0, 4, 2, 1);
    filters->setColumnStretch(5, 1);
    v->addLayout(filters);
    Gauge1 = named(new QProgressBar(this), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setStyleSheet(style::progressBar());
    v->addWidget(Gauge1);

    auto* gridBox = new QWidget(this);
    auto* stack = new QGridLayout(gridBox);
    stack->setContentsMargins(0, 0, 0, 0);
    // Two text columns; loadTexts fills them in this order, description then quantity.
    grid_ = new GridModel({{"dia", QString::fromUtf8("Descrição")}, {"quantidade", "Quantidade"}}, this);
    DBGrid1 = recordGrid(gridBox, "DBGrid1", grid_);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->setStyleSheet(style::gridSheet());
    stack->addWidget(DBGrid1, 0, 0);
    Panel4 = ui::coverPanel(gridBox, "Panel4", {"RESUMO DE PRODUTOS VENDIDOS"}, stack);
    Chart_produtos = ui::chartBeside(this, v, gridBox, "Chart_produtos", ui::QueryChart::Direction::Across, 520);

    auto* bottom = new QHBoxLayout;
    dxButton_VALORES = queryButton(this, "dxButton_VALORES", "Imprimir");
    dxButton2XSDS = queryButton(this, "dxButton2XSDS", "OK");
    Button_exportar = queryButton(this, "Button_exportar", "Exportar");
    Button_visualizar = queryButton(this, "Button_visualizar", "Visualizar");
    bottom->addWidget(dxButton_VALORES);
    bottom->addWidget(Button_visualizar);
    bottom->addWidget(Button_exportar);
    bottom->addStretch(1);
    bottom->addWidget(dxButton2XSDS);
    v->addLayout(bottom);

    on(dxButton4, &QPushButton::clicked, this, [this] { ConsultarClick(); });
    on(dxButton_VALORES, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    on(dxButton2XSDS, &QPushButton::clicked, this, [this] { close(); });
    on(Button_visualizar, &QPushButton::clicked, this, [this] { VisualizarClick(); });
    on(Button_exportar, &QPushButton::clicked, this, [this] { ui::exportGrid(desk_, *grid_); });
    routeKeys();
    // Set at the end, after dateRange has made Data1 and Data2, so printing or previewing before
    // any query uses their dates with the default times and an empty result.
    last_ = {Data1->date(), Data2->date(), QTime(0, 0, 1), QTime(23, 59, 1)};
}

void TFrm_frequencia::abrir(const Request&) { showCentred(); }

FrequencyQuery TFrm_frequencia::query() const {
    return {Data1->date(), Data2->date(), typedTime(Edithora1->text()), typedTime(Edithora2->text())};
}

void TFrm_frequencia::ConsultarClick() {
    // The gauge shows 1 while the query runs and 100 once everything is filled.
    Gauge1->setValue(1);
    // query() throws on a bad time before anything is assigned, so result, grid and chart stay as
    // they were and the gauge stays at 1.
    const FrequencyQuery q = query();
    result_ = productFrequency(*desk_.h, q);
    // last_ changes only after productFrequency returns, so printing always pairs result_ with the
    // query that produced it.
    last_ = q;
    std::vector<std::vector<QString>> rows;
    for (const ProductFrequency& p : result_) rows.push_back({p.descricao, QString::number(p.quantidade)});
    grid_->loadTexts(rows);
    // topProducts picks the bars from the same result the grid shows.
    Chart_produtos->setBars("Mais vendidos", topProducts(result_));
    Gauge1->setValue(100);
    // Panel4 is hidden only once the whole query has succeeded.
    Panel4->hide();
}

void TFrm_frequencia::ImprimirClick() {
    // Uses the dates of the last query run, not the controls, so edits after "Consultar" do not
    // change the ticket.
    print::printTicket(desk_, frequencyTicket(last_.from, last_.to, result_));
}

void TFrm_frequencia::VisualizarClick() {
    ui::previewGrid(desk_, frequencyReport(last_, result_, desk_.clock.now()), *grid_);
}

bool TFrm_frequencia::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace cash

/*
 * Builds the parts shared by the owner's query windows, and carries out their export and preview.
 * Most functions create widgets under `parent`, add them to a layout passed in, and return the
 * widget the window keeps. exportGrid and previewGrid both take the grid's rows through shell
 * helpers, leaving out the hidden columns.
 */
#include "cash/ui/queryparts.h"
#include "data/dberror.h"
#include "shell/csv.h"
#include "shell/desk.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace cash::ui {

using namespace shell;

QPushButton* queryButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setMinimumSize(110, 34);
    return b;
}

QWidget* coverPanel(QWidget* parent, const char* name, const QStringList& lines, QGridLayout* stack) {
    auto* panel = named(new QWidget(parent), name);
    // A plain QWidget paints a style-sheet background only with this attribute; without it the
    // grid would show through the panel.
    panel->setAttribute(Qt::WA_StyledBackground);
    // The selector is "#" plus the panel's name, so the frame is drawn on the panel itself.
    panel->setStyleSheet(style::framedPanel(QString("#") + name, style::kField, 1, style::kLine));
    auto* cover = new QVBoxLayout(panel);
    // The stretches above and below the titles keep them centred vertically at any height.
    cover->addStretch(1);
    for (const QString& text : lines) {
        auto* l = titleLabel(panel, text, 28);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);   // a narrow grid (a small screen) takes a long title in two lines
        cover->addWidget(l);
    }
    cover->addStretch(1);
    // Cell 0,0 of `stack` is where the grid lies, so the panel covers the grid until it is hidden.
    stack->addWidget(panel, 0, 0);
    return panel;
}

void dateRange(QWidget* parent, QGridLayout* grid, int row, const QDate& today, QDateEdit*& from, QDateEdit*& to,
               const QString& fromCaption, const QString& toCaption) {
    from = dateEdit(parent, "Data1");
    to = dateEdit(parent, "Data2");
    from->setDate(today);
    to->setDate(today);
    // The four columns of `row` are: start caption, start field, end caption, end field.
    grid->addWidget(captionLabel(parent, fromCaption, 13, "Label1"), row, 0);
    grid->addWidget(from, row, 1);
    grid->addWidget(captionLabel(parent, toCaption, 13, "Label2"), row, 2);
    grid->addWidget(to, row, 3);
}

QDoubleSpinBox* totalBar(QWidget* parent, QBoxLayout* into, std::initializer_list<QPushButton*> buttons, QPushButton* ok,
                         const QString& prefix) {
    auto* total = moneyEdit(parent, "CurrencyEdit_Troco");
    total->setPrefix(prefix);
    // The total is only shown: it cannot be typed into, and Tab passes over it.
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setMinimumWidth(240);
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : buttons) bar->addWidget(b);
    // The stretch pushes the caption, the total and `ok` to the right edge of the bar.
    bar->addStretch(1);
    bar->addWidget(captionLabel(parent, "Total", 13, "Label_total"));
    bar->addWidget(total);
    bar->addWidget(ok);
    into->addLayout(bar);
    return total;
}

void exportGrid(shell::Desk& desk, const shell::GridModel& grid, const std::vector<int>& hidden) {
    std::optional<QString> path = desk.dialogs.saveFile("Exportar", "Planilha (CSV)", "*.csv");
    // A cancelled dialog or an empty name writes nothing and raises nothing.
    if (!path || path->isEmpty()) return;
    // "vendas" becomes "vendas.csv"; "VENDAS.CSV" is kept as it is.
    if (!path->endsWith(".csv", Qt::CaseInsensitive)) *path += ".csv";
    // QSaveFile writes beside the target and replaces it only on commit, so a failed export leaves
    // any earlier file whole.
    QSaveFile file(*path);
    const QByteArray bytes = shell::gridCsv(grid, hidden);
    // A short write raises the same error as a failed open or commit; the message names the path
    // with any ".csv" added.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw data::DbError(QString::fromUtf8("Não foi possível gravar o arquivo %1").arg(*path));
}

void previewGrid(shell::Desk& desk, print::ListReport report, const shell::GridModel& grid,
                 const std::vector<int>& hidden) {
    // `report` is taken by value, so its columns and rows are filled in the copy and the caller's
    // report is untouched.
    shell::ShownRows shown = shell::shownRows(grid, hidden);
    report.columns = std::move(shown.header);
    report.rows = std::move(shown.rows);
    desk.previewReport(print::layoutList(report));
}

} // namespace cash::ui

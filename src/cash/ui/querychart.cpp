/*
 * Draws one bar series on a dark chart with no legend, and sets such a chart beside a grid.
 * setBars copies the bars for bars() to return, clears the previous series and axes, and builds a
 * horizontal or vertical series with its two axes. The direction is fixed at construction.
 */
#include "cash/ui/querychart.h"
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QBarSeries>
#include <QValueAxis>
#include <algorithm>

namespace cash::ui {

QueryChart::QueryChart(QWidget* parent, const char* name, Direction direction)
    : QChartView(parent), direction_(direction) {
    setObjectName(name);
    setRenderHint(QPainter::Antialiasing);
    setMinimumWidth(320);
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setBackgroundBrush(QColor(10, 10, 10));
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    setChart(chart);
}

void QueryChart::setBars(const QString& title, const std::vector<ChartBar>& bars) {
    bars_ = bars;
    QChart* c = chart();
    // Each call starts from an empty chart. removeAxis only detaches an axis from the chart, so it
    // is deleted here.
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    c->setTitle(title);
    // With no bars the chart keeps only the new title, with no series or axis left from an earlier
    // call.
    if (bars.empty()) return;

    auto* set = new QBarSet(title);
    set->setColor(QColor(230, 190, 30));
    QStringList labels;
    // low and high start at 0, so the value axis always takes in zero: bars of 3 and 8 give 0 to
    // 8.4 (8 × 1.05) before nice numbers.
    double low = 0, high = 0;
    // Across, the first bar reads at the top.
    std::vector<ChartBar> order = bars;
    if (direction_ == Direction::Across) std::reverse(order.begin(), order.end());
    for (const ChartBar& b : order) {
        *set << b.value;
        labels << b.label;
        low = std::min(low, b.value);
        high = std::max(high, b.value);
    }
    // Across uses a horizontal series, so the values run left to right; Upright uses a plain
    // vertical series.
    QAbstractBarSeries* series = direction_ == Direction::Across ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                                 : static_cast<QAbstractBarSeries*>(new QBarSeries);
    series->append(set);
    series->setBarWidth(0.7);
    c->addSeries(series);

    // The bars' own axis: each label under its bar; with many periods, the label of one bar in
    // every few, so that each label shown stays whole.
    QAbstractAxis* along = nullptr;
    const int n = int(labels.size());
    // Only upright charts with more than 12 bars thin their labels: 30 bars give a step of (30 +
    // 7) / 8 = 4, which labels bars 0, 4, ..., 28, eight labels in all.
    if (direction_ == Direction::Upright && n > 12) {
        auto* some = new QCategoryAxis;
        const int step = (n + 7) / 8;
        for (int i = 0; i < n; i += step) some->append(labels[i], i);
        some->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // The range -0.5 to n - 0.5 centres bar i on the value i, where its label was appended.
        some->setRange(-0.5, n - 0.5);
        along = some;
    } else {
        auto* categories = new QBarCategoryAxis;
        categories->append(labels);
        along = categories;
    }
    auto* values = new QValueAxis;
    // low and high are equal only when every value is zero; the range is then 0 to 1, so the axis
    // is never empty.
    values->setRange(low, high > low ? high * 1.05 : low + 1);
    values->setLabelFormat("%.0f");
    values->applyNiceNumbers();
    // Across puts the labels on the left and the values along the bottom; Upright does the
    // reverse.
    c->addAxis(along, direction_ == Direction::Across ? Qt::AlignLeft : Qt::AlignBottom);
    c->addAxis(values, direction_ == Direction::Across ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(along);
    series->attachAxis(values);
}

QueryChart* chartBeside(QWidget* parent, QBoxLayout* into, QWidget* grid, const char* name,
                        QueryChart::Direction direction, int width) {
    auto* chart = new QueryChart(parent, name, direction);
    chart->setFixedWidth(width);
    auto* beside = new QHBoxLayout;
    // Only the grid gets the stretch, and the chart's width is fixed, so a wider window widens the
    // grid alone.
    beside->addWidget(grid, 1);
    beside->addWidget(chart);
    into->addLayout(beside, 1);
    return chart;
}

} // namespace cash::ui

#include "cash/ui/querychart.h"
#include <QBarCategoryAxis>
#include <QBarSet>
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
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    c->setTitle(title);
    if (bars.empty()) return;

    auto* set = new QBarSet(title);
    set->setColor(QColor(230, 190, 30));
    QStringList labels;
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
    QAbstractBarSeries* series = direction_ == Direction::Across ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                                 : static_cast<QAbstractBarSeries*>(new QBarSeries);
    series->append(set);
    series->setBarWidth(0.7);
    c->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    auto* values = new QValueAxis;
    values->setRange(low, high > low ? high * 1.05 : low + 1);
    values->setLabelFormat("%.0f");
    values->applyNiceNumbers();
    if (direction_ == Direction::Across) {
        c->addAxis(categories, Qt::AlignLeft);
        c->addAxis(values, Qt::AlignBottom);
    } else {
        // Many periods: their labels upright and small, so that each stays whole.
        if (labels.size() > 12) {
            QFont small = categories->labelsFont();
            small.setPointSizeF(7);
            categories->setLabelsFont(small);
            if (labels.size() > 24 || labels.first().size() > 2) categories->setLabelsAngle(-90);
        }
        c->addAxis(categories, Qt::AlignBottom);
        c->addAxis(values, Qt::AlignLeft);
    }
    series->attachAxis(categories);
    series->attachAxis(values);
}

QueryChart* chartBeside(QWidget* parent, QBoxLayout* into, QWidget* grid, const char* name,
                        QueryChart::Direction direction, int width) {
    auto* chart = new QueryChart(parent, name, direction);
    chart->setFixedWidth(width);
    auto* beside = new QHBoxLayout;
    beside->addWidget(grid, 1);
    beside->addWidget(chart);
    into->addLayout(beside, 1);
    return chart;
}

} // namespace cash::ui

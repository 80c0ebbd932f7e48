#pragma once
// The bar chart beside an owner's grid: it only draws the bars the query's rules computed.
#include "cash/querycharts.h"
#include <QChartView>

class QBoxLayout;

namespace cash::ui {

class QueryChart : public QChartView {
public:
    // Bars across (a product's name reads beside its bar) or upright (periods along the bottom).
    enum class Direction { Across, Upright };
    QueryChart(QWidget* parent, const char* name, Direction direction);

    // Replaces the bars; an empty list shows the title alone.
    void setBars(const QString& title, const std::vector<ChartBar>& bars);

    const std::vector<ChartBar>& bars() const { return bars_; }

private:
    Direction direction_;
    std::vector<ChartBar> bars_;
};

// Adds `grid` (stretched) and a chart `width` pixels wide at its right to `into`; returns the chart.
QueryChart* chartBeside(QWidget* parent, QBoxLayout* into, QWidget* grid, const char* name,
                        QueryChart::Direction direction, int width);

} // namespace cash::ui

#pragma once
// What the charts beside the owner's grids show: the products sold most, and the money of the
// cash query per day (per month over a long range, per hour over one day). Plain values; the
// windows draw them as bars.
#include "cash/cashqueries.h"
#include <QString>
#include <vector>

namespace data {
struct Handles;
}

namespace cash {

struct ChartBar {
    QString label;
    double value = 0;
    bool operator==(const ChartBar&) const = default;
};

// The `top` products sold in the largest quantities, largest first (a tie in the order first
// sold); the others, when there are any, summed into one last bar "OUTROS".
std::vector<ChartBar> topProducts(const std::vector<ProductFrequency>& list, int top = 10);

enum class ChartPeriod { Hour, Day, Month };
struct MoneyChart {
    ChartPeriod period = ChartPeriod::Day;
    std::vector<ChartBar> bars;   // every period of the range, in order, those with no money at 0
};
// Ranges longer than this many days are shown per month.
inline constexpr int kDailyChartDays = 62;
// The money of the cash query's rows, each row by its meaning (money out subtracts), summed by
// the engine per day ("05/03"), per hour ("10", the 24 hours) when the range is one day, or per
// month ("03/2026") when it is longer than kDailyChartDays: the bars add up to the query's total.
MoneyChart moneyChart(data::Handles& h, const CashQuery& q);

} // namespace cash

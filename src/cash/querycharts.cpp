/*
 * Turns query results into bar values for the charts. topProducts reorders the product frequencies
 * by quantity and folds everything past `top` into one bar. moneyChart takes the engine's sums of
 * the cash query and spreads them over hours, days or months, filling each period with no money
 * with 0.
 */
#include "cash/querycharts.h"
#include "cash/cashbook.h"
#include "data/handles.h"
#include "data/sums.h"
#include "data/textformat.h"
#include <algorithm>
#include <map>

namespace cash {

std::vector<ChartBar> topProducts(const std::vector<ProductFrequency>& list, int top) {
    std::vector<const ProductFrequency*> order;
    for (const ProductFrequency& p : list) order.push_back(&p);
    // The stable sort keeps ties in their first-sold order. For quantities 5,3,3,1 with top 2, the
    // bars are 5, the first 3, and OUTROS 4.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->quantidade > b->quantidade; });
    std::vector<ChartBar> bars;
    double others = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (int(i) < top) bars.push_back({order[i]->descricao, double(order[i]->quantidade)});
        else others += double(order[i]->quantidade);
    }
    if (int(order.size()) > top) bars.push_back({"OUTROS", others});
    return bars;
}

MoneyChart moneyChart(data::Handles& h, const CashQuery& q) {
    MoneyChart chart;
    // A reversed range gives no bars and keeps the default Day period.
    if (q.from > q.to) return chart;
    const data::Filter f = cashQueryFilter(q);
    const data::MoneyOut out = drawerMoneyOut();
    if (q.from == q.to) {
        chart.period = ChartPeriod::Hour;
        std::map<int, double> byHour;
        for (const data::MoneyGroup& g : data::sumMoney(h.TbCaixa, f, "Total", out, "HORA", 2))
            byHour[g.key.toInt()] += g.total.toDouble();
        for (int hour = 0; hour < 24; ++hour)
            chart.bars.push_back({QString("%1").arg(hour, 2, 10, QChar('0')), byHour[hour]});
        return chart;
    }
    std::map<QDate, double> byDay;
    for (const data::MoneyGroup& g : data::sumMoney(h.TbCaixa, f, "Total", out, "DATA"))
        byDay[QDate::fromString(g.key, "dd/MM/yyyy")] += g.total.toDouble();
    // daysTo counts the span: 1 March to 1 May is 61 days, so it is shown daily as 62 bars.
    if (q.from.daysTo(q.to) < kDailyChartDays) {
        chart.period = ChartPeriod::Day;
        for (QDate d = q.from; d <= q.to; d = d.addDays(1)) chart.bars.push_back({d.toString("dd/MM"), byDay[d]});
        return chart;
    }
    chart.period = ChartPeriod::Month;
    std::map<QDate, double> byMonth;
    for (const auto& [day, money] : byDay) byMonth[QDate(day.year(), day.month(), 1)] += money;
    // The loop starts on the first of from's month, so a range from 15/01 to 20/03 gives the bars
    // 01, 02 and 03.
    for (QDate m(q.from.year(), q.from.month(), 1); m <= q.to; m = m.addMonths(1))
        chart.bars.push_back({m.toString("MM/yyyy"), byMonth[m]});
    return chart;
}

} // namespace cash

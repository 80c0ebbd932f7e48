#include "billing/charge.h"
#include <algorithm>

namespace billing {

const std::vector<HourlyRow>& hourlyTable() {
    static const std::vector<HourlyRow> rows = [] {
        std::vector<HourlyRow> r = {
            // Band 1 after its two tolerance rows: one unit for the whole hour from 120 to 179.
            {1, 120, 179, 1}, {1, 180, 209, 2}, {1, 210, 239, 3}, {1, 240, 269, 4}, {1, 270, 299, 5},
            {1, 300, 329, 6}, {1, 330, 359, 7}, {1, 360, 389, 8}, {1, 390, 419, 9}, {1, 420, 449, 10},
            // Band 2 restarts lower than band 1 ended; 480..509 has no row of its own and charges
            // the k of the row before it.
            {2, 450, 479, 6}, {2, 480, 509, 6}, {2, 510, 539, 7}, {2, 540, 569, 8}, {2, 570, 599, 9},
            {2, 600, 629, 10},
            // Band 3; 770..799 likewise charges the k of the row before it.
            {3, 630, 659, 11}, {3, 660, 689, 12}, {3, 690, 709, 13}, {3, 710, 739, 14}, {3, 740, 769, 15},
            {3, 770, 799, 15}, {3, 800, 829, 16}, {3, 830, 859, 17}, {3, 860, 889, 18}, {3, 890, 909, 19},
            {3, 910, 939, 20}, {3, 940, 969, 21}, {3, 970, 999, 22}, {3, 1000, 1029, 23}, {3, 1030, 1059, 24},
            {3, 1060, 1089, 25}, {3, 1090, 1119, 26}, {3, 1120, 1139, 27}, {3, 1140, 1179, 28},
            {3, 1180, 1209, 29}, {3, 1210, 1239, 30}, {3, 1240, 1269, 31}, {3, 1270, 1299, 32},
            {3, 1300, 1329, 33}, {3, 1330, 1359, 34}, {3, 1360, 1389, 35}, {3, 1390, 1419, 36},
            {3, 1420, 1449, 37}};
        return r;
    }();
    return rows;
}

data::Money hourlyCharge(int m, const TariffPrices& p, int t) {
    // The bands are tried in order; within a band the first matching row counts, and a match in a
    // later band replaces an earlier band's value. No match at all: the daily price.
    std::optional<data::Money> charge;
    int bandMatched = 0;
    auto units = [&](int k) { return p.hora1 + p.hora2 * k; };
    if (0 <= m && m < t) {
        charge = data::Money();
        bandMatched = 1;
    } else if (t <= m && m < 120) {
        charge = units(0);
        bandMatched = 1;
    }
    for (const HourlyRow& r : hourlyTable()) {
        if (r.band == bandMatched) continue;   // the band already has its first match
        if (r.from <= m && m <= r.to) {
            charge = units(r.k);
            bandMatched = r.band;
        }
    }
    return charge ? *charge : p.dia;
}

Charge computeCharge(std::optional<int> minutes, bool overnight, const TariffPrices& p, int tolerance) {
    Charge c;
    if (!minutes) c.message = "ERROR AO VERIFICAR VALOR";
    const int m = minutes.value_or(0);
    c.withinTolerance = !(m > tolerance);
    if (!overnight) {
        c.toggleCaption = "Vira Pernoite";
        c.time = hourlyCharge(m, p, tolerance);
        return c;
    }
    c.toggleCaption = "Vira Hora";
    // Four overnight bands of 720 minutes, each charging the one overnight price.
    if (0 <= m && m < 2880) c.time = p.pernoite;
    else c.message = "Pernoite com tempo acima a 4 pernoite";
    return c;
}

std::optional<data::Money> stayCharge(int minutes, bool overnight, const TariffPrices& prices, int tolerance) {
    const Charge c = computeCharge(minutes, overnight, prices, tolerance);
    if (!c.message.isEmpty() || !c.time) return std::nullopt;
    return c.withinTolerance ? data::Money() : *c.time;
}

std::optional<data::Money> chargeEnvelope(int minutes, bool overnight, const TariffPrices& prices, int tolerance) {
    std::optional<data::Money> top = stayCharge(minutes, overnight, prices, tolerance);
    if (!top || minutes <= 0) return top;
    // The charge of a stay changes only where a row of the hourly table begins or ends, past the
    // tolerance and at the daily price: its highest value below `minutes` is found at one of them.
    std::vector<int> steps = {0, tolerance, tolerance + 1, 120, 1450};
    for (const HourlyRow& r : hourlyTable()) {
        steps.push_back(r.from);
        steps.push_back(r.to + 1);
    }
    for (int m : steps) {
        if (m < 0 || m >= minutes) continue;
        if (const auto c = stayCharge(m, overnight, prices, tolerance)) top = std::max(*top, *c);
    }
    return top;
}

data::Money grandTotal(bool withinTolerance, data::Money time, data::Money consumption, data::Money discount) {
    // Within the tolerance only the time is waived: what the guest consumed is still paid.
    return (withinTolerance ? data::Money() : time) + consumption - discount;
}

} // namespace billing

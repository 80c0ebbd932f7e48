#pragma once
// The time charge of a stay: from its elapsed minutes, its overnight flag, the four prices of its
// tariff row and the tolerance, the time charge, whether the stay is within the tolerance, and the
// message the account window shows. Nothing is read or written here.
#include "data/money.h"
#include <QString>
#include <optional>
#include <vector>

namespace billing {

// The prices of one tariff row ("1hora", "2hora", "DIA", "PERNOITE"); all 0 when no row matched.
struct TariffPrices {
    data::Money hora1;      // the first two hours
    data::Money hora2;      // the half-hour unit
    data::Money dia;        // the daily price
    data::Money pernoite;   // the overnight price
};

// One row of the hourly table: minutes from..to (both included) charge "1hora" + k units.
struct HourlyRow {
    int band;
    int from;
    int to;
    int k;
};
// The rows after the first two of band 1 (which depend on the tolerance), in the order they are
// tried. The gaps 480..509 and 770..799 charge the k of the row before them.
const std::vector<HourlyRow>& hourlyTable();

struct Charge {
    bool withinTolerance = false;        // the tolerance panel blinks and the time is not charged
    std::optional<data::Money> time;     // the time charge; none: it keeps what it was
    QString message;                     // a message box to show first, or ""
    QString toggleCaption;               // "Vira Pernoite" (hourly stay) or "Vira Hora" (overnight)
};

// minutes: the elapsed minutes, none when the account's minutes label is empty (the message
// "ERROR AO VERIFICAR VALOR" and 0 minutes). overnight: only the exact text "sim" of "pernoite".
// tolerance: "config"."trolerancia" in whole minutes.
Charge computeCharge(std::optional<int> minutes, bool overnight, const TariffPrices& prices, int tolerance);

// The hourly charge of a stay of m minutes (the tolerance decides band 1's first two rows).
data::Money hourlyCharge(int minutes, const TariffPrices& prices, int tolerance);

// What a stay of `minutes` pays for its time: the time charge, or 0 within the tolerance. None where
// the tariff gives no price (an overnight stay past its limit).
std::optional<data::Money> stayCharge(int minutes, bool overnight, const TariffPrices& prices, int tolerance);

// The most stayCharge gives any stay of 0 to `minutes` minutes: its running maximum, which never
// falls as a stay grows where the charge itself does (at 450 minutes, where the second band starts
// lower, and at 1450, where the daily price may be less). None where stayCharge gives none.
std::optional<data::Money> chargeEnvelope(int minutes, bool overnight, const TariffPrices& prices, int tolerance);

// Time charge + consumption - discount; within the tolerance the time charge counts 0.
data::Money grandTotal(bool withinTolerance, data::Money time, data::Money consumption, data::Money discount);

} // namespace billing

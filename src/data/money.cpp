#include "data/money.h"
#include "data/textformat.h"
#include <cmath>

namespace data {

Money Money::fromDouble(double amount) { return Money(std::llround(amount * 100.0)); }

Money Money::times(double quantity) const { return Money(std::llround(double(cents_) * quantity)); }

QString Money::screen() const { return money(toDouble()); }
QString Money::ticket() const { return moneyTicket(toDouble()); }
QString Money::report() const { return moneyReport(toDouble()); }

} // namespace data

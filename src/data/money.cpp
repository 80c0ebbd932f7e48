/*
 * Makes Money from doubles within a fixed range, multiplies it by fractional quantities, and
 * formats it. Each formatter works on the cents turned back into a double.
 */
#include "data/money.h"
#include "data/textformat.h"
#include <cmath>

namespace data {

std::optional<Money> Money::tryFromDouble(double amount) {
    // NaN fails every comparison, so it is refused here too.
    if (!(std::fabs(amount) <= kMaxAbsAmount)) return std::nullopt;
    // llround rounds halves away from zero, so 0.125 gives 13 cents.
    return Money(std::llround(amount * 100.0));
}

Money Money::fromDouble(double amount) {
    if (const std::optional<Money> m = tryFromDouble(amount)) return *m;
    // Only NaN and out-of-range amounts reach this point, and the two get different messages.
    if (std::isnan(amount)) throw DbError(QString::fromUtf8("Valor inválido: não é um número"));
    throw DbError(QString::fromUtf8("Valor fora do limite de R$ 1.000.000.000.000,00: %1").arg(amount));
}

Money Money::times(double quantity) const {
    // Works in cents, so 999 cents × 1.5 = 1498.5, which rounds to 1499.
    const double cents = double(cents_) * quantity;
    // 2^63 itself is beyond qint64; NaN fails the comparison.
    if (!(std::fabs(cents) < 9223372036854775808.0)) overflow();
    return Money(std::llround(cents));
}

void Money::overflow() {
    throw DbError(QString::fromUtf8("Valor fora do limite: a conta excede o maior valor que o programa guarda"));
}

QString Money::screen() const { return money(toDouble()); }
QString Money::ticket() const { return moneyTicket(toDouble()); }
QString Money::report() const { return moneyReport(toDouble()); }
QString Money::plain() const { return moneyPlain(toDouble()); }

} // namespace data

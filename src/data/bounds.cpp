/*
 * Checks amounts, whether typed as text or handed over as numbers, against the limits in bounds.h,
 * and builds the refusal texts from those same limits.
 */
#include "data/bounds.h"
#include "data/textformat.h"

namespace data::bounds {

QString quantityRefusal() {
    return QString::fromUtf8("Quantidade inválida: digite um número inteiro de %1 a %2").arg(kMinQuantity).arg(kMaxQuantity);
}

bool amountInRange(Money m, Sign s) {
    const qint64 c = m.cents();
    // The lower bound is -kMaxAmountCents for Either and 0 otherwise, so -0,01 is refused for
    // NonNegative but accepted for Either.
    return c <= kMaxAmountCents && c >= (s == Sign::Either ? -kMaxAmountCents : 0);
}

std::optional<Money> typedAmount(const QString& text, Sign s) {
    const std::optional<double> v = tryParseDecimal(text);
    if (!v) return std::nullopt;
    // The amount is turned into whole cents before the range check, so the bounds are compared in
    // cents.
    const std::optional<Money> m = Money::tryFromDouble(*v);
    if (!m || !amountInRange(*m, s)) return std::nullopt;
    return m;
}

QString amountRangeText(Sign s) {
    const Money top = Money::fromCents(kMaxAmountCents);
    return "de " + (s == Sign::Either ? (-top).screen() : Money().screen()) + " a " + top.screen();
}

std::optional<Money> amountWithin(double amount, Sign s) {
    const std::optional<Money> m = Money::tryFromDouble(amount);
    if (!m || !amountInRange(*m, s)) return std::nullopt;
    return m;
}

QString amountRefusal(const QString& what, Sign s) {
    return what + " fora do limite: digite um valor " + amountRangeText(s);
}

} // namespace data::bounds

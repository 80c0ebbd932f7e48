#pragma once
// The bounds of every quantity and amount a person types at the desk. Windows and rules take them
// from here, so that a field offers what a rule accepts and both refuse with the same words.
#include "data/money.h"
#include <QString>
#include <optional>

namespace data::bounds {

// Units of one product in one movement (a room's consumption, the counter sale, a stock entry):
// a whole number from 1 to 9999. A quantity of 0 is not an error but a question: the windows
// offer 1 instead.
inline constexpr qint64 kMinQuantity = 1;
inline constexpr qint64 kMaxQuantity = 9999;
constexpr bool quantityInRange(qint64 q) { return q >= kMinQuantity && q <= kMaxQuantity; }
// "Quantidade inválida: digite um número inteiro de 1 a 9999"
QString quantityRefusal();

// A stock count typed in the catalogue (the stock and its minimum): a whole number from 0 to
// 999999. A stock lowered by sales may go below 0; a typed one may not.
inline constexpr qint64 kMaxStock = 999999;
constexpr bool stockInRange(qint64 q) { return q >= 0 && q <= kMaxStock; }

// An amount typed in a money field: at most 999.999,99 reais. Fields where a negative amount
// means nothing (prices, payments received, discounts, the opening float) start at 0,00; the one
// field that takes money out with a minus sign (entries and exits of values) is symmetric.
enum class Sign { NonNegative, Either };
inline constexpr qint64 kMaxAmountCents = 99999999;
inline constexpr double kMaxAmount = 999999.99;
constexpr double minAmount(Sign s) { return s == Sign::Either ? -kMaxAmount : 0.0; }
bool amountInRange(Money m, Sign s);
// The amount a typed text gives ("1.234,50", "12,5", "12.5"), within the bounds; nothing when the
// text is not a number or the amount falls outside.
std::optional<Money> typedAmount(const QString& text, Sign s);
// "de 0,00 a 999.999,99" or "de -999.999,99 a 999.999,99"
QString amountRangeText(Sign s);
// An amount handed to a rule as a number: a finite amount within the bounds, to the cent; nothing
// for NaN, infinity or an amount outside them.
std::optional<Money> amountWithin(double amount, Sign s);
// "<what> fora do limite: digite um valor de 0,00 a 999.999,99"
QString amountRefusal(const QString& what, Sign s);

} // namespace data::bounds

#pragma once
// An amount of money, exact to the cent. Amounts are read from and stored into the 8-byte
// floating fields of the file, but every sum and comparison is made in whole cents, so that
// 0,10 + 0,20 is 0,30 and a total that is zero never shows as "-0,00".
//
// Nothing wraps: an amount that is not a number (NaN, infinity) or lies beyond kMaxAbsAmount is
// refused when it is made, and a sum, difference, negation or product that would leave the range
// of the whole cents throws DbError instead of turning into some other amount.
#include "data/dberror.h"
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace data {

class Money {
public:
    // The largest amount a Money is made from, either sign: a thousand billion reais
    // (1e14 cents). Far beyond any figure of the desk, and every cent up to it is exact in a double
    // (1e14 < 2^53), so an amount read back from the file is the amount written. Sums of such
    // amounts stay far inside qint64 (about 9.2e18 cents).
    static constexpr double kMaxAbsAmount = 1e12;

    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    // Rounded to the nearest cent, halves away from zero. Throws DbError for NaN, infinity and
    // amounts beyond kMaxAbsAmount.
    static Money fromDouble(double amount);
    // The same, giving nothing instead of throwing.
    static std::optional<Money> tryFromDouble(double amount);

    constexpr qint64 cents() const { return cents_; }
    double toDouble() const { return double(cents_) / 100.0; }
    constexpr bool isZero() const { return cents_ == 0; }

    constexpr Money operator+(Money o) const {
        qint64 r = 0;
        if (__builtin_add_overflow(cents_, o.cents_, &r)) overflow();
        return Money(r);
    }
    constexpr Money operator-(Money o) const {
        qint64 r = 0;
        if (__builtin_sub_overflow(cents_, o.cents_, &r)) overflow();
        return Money(r);
    }
    constexpr Money operator-() const { return Money() - *this; }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr Money operator*(qint64 units) const {
        qint64 r = 0;
        if (__builtin_mul_overflow(cents_, units, &r)) overflow();
        return Money(r);
    }
    // A price times a quantity that may have decimals, rounded to the cent. Throws DbError for a
    // quantity that is not a number or a product beyond the whole cents.
    Money times(double quantity) const;

    constexpr auto operator<=>(const Money&) const = default;

    QString screen() const;   // "###,##0.00"          screen totals
    QString ticket() const;   // "##,##0.00"           tickets
    QString report() const;   // "R$ ###,###,##0.00"   reports
    QString plain() const;    // "0.00"                a field's plain text in printouts ("1500,00")

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}
    [[noreturn]] static void overflow();
    qint64 cents_ = 0;
};

} // namespace data

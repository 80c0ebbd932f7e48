#pragma once
// An amount of money, exact to the cent. Amounts are read from and stored into the 8-byte
// floating fields of the file, but every sum and comparison is made in whole cents, so that
// 0,10 + 0,20 is 0,30 and a total that is zero never shows as "-0,00".
#include <QString>
#include <QtGlobal>
#include <compare>

namespace data {

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    // Rounded to the nearest cent, halves away from zero.
    static Money fromDouble(double amount);

    constexpr qint64 cents() const { return cents_; }
    double toDouble() const { return double(cents_) / 100.0; }
    constexpr bool isZero() const { return cents_ == 0; }

    constexpr Money operator+(Money o) const { return Money(cents_ + o.cents_); }
    constexpr Money operator-(Money o) const { return Money(cents_ - o.cents_); }
    constexpr Money operator-() const { return Money(-cents_); }
    Money& operator+=(Money o) { cents_ += o.cents_; return *this; }
    Money& operator-=(Money o) { cents_ -= o.cents_; return *this; }
    constexpr Money operator*(qint64 units) const { return Money(cents_ * units); }
    // A price times a quantity that may have decimals, rounded to the cent.
    Money times(double quantity) const;

    constexpr auto operator<=>(const Money&) const = default;

    QString screen() const;   // "###,##0.00"          screen totals
    QString ticket() const;   // "##,##0.00"           tickets
    QString report() const;   // "R$ ###,###,##0.00"   reports

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}
    qint64 cents_ = 0;
};

} // namespace data

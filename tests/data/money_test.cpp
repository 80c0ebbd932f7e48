/*
 * Checks that Money keeps amounts in whole cents, prints them in its screen, ticket and report
 * forms, and refuses non-numbers and overflow by throwing data::DbError. It also checks the
 * data::bounds rules for typed quantities and amounts. Each test runs a table of cases and
 * compares exact cents, or expects a throw or an empty result.
 */
#include "data/bounds.h"
#include "data/money.h"
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <gtest/gtest.h>

using data::Money;

TEST(Money, SumsAndComparesInWholeCents) {
    Money sum;
    // One thousand one-cent values must add up to exactly 1000 cents. That only holds if each
    // fromDouble rounds to a whole cent before it is added.
    for (int i = 0; i < 1000; ++i) sum += Money::fromDouble(0.01);
    EXPECT_EQ(sum, Money::fromCents(1000));
    EXPECT_EQ(sum.screen(), "10,00");

    // As doubles, 0.1 + 0.2 is not equal to 0.3. The equality holds here because each value
    // becomes whole cents first: 10 + 20 = 30.
    const Money a = Money::fromDouble(0.1) + Money::fromDouble(0.2);
    EXPECT_EQ(a, Money::fromDouble(0.3));
    EXPECT_EQ(a.screen(), "0,30");

    // The first two hours plus 37 half-hour units.
    EXPECT_EQ(Money::fromDouble(30.0) + Money::fromDouble(5.0) * 37, Money::fromDouble(215.0));
    // 335 cents times 3 is 1005 cents, with no drift from floating point.
    EXPECT_EQ(Money::fromDouble(3.35).times(3), Money::fromCents(1005));
    EXPECT_LT(Money::fromDouble(9.99), Money::fromDouble(10.0));
}

// In this table, -0.004 rounds to zero and must print without a minus sign, and 0.005 rounds up to
// one cent.
TEST(Money, TextsOfEveryPatternWithSignAndNoNegativeZero) {
    const struct {
        double amount;
        const char *screen, *report;
    } cases[] = {
        {1234567.891, "1.234.567,89", "R$ 1.234.567,89"},
        {-12.5, "-12,50", "R$ -12,50"},
        {-0.004, "0,00", "R$ 0,00"},
        {0.005, "0,01", "R$ 0,01"},
        {0, "0,00", "R$ 0,00"},
    };
    for (const auto& c : cases) {
        const Money m = Money::fromDouble(c.amount);
        EXPECT_EQ(m.screen(), c.screen) << c.amount;
        // The ticket form is expected to match the screen form in every case. The report form is
        // the same text with "R$ " in front.
        EXPECT_EQ(m.ticket(), c.screen) << c.amount;
        EXPECT_EQ(m.report(), c.report) << c.amount;
    }
    // A zero reached by subtraction or by negation still prints as "0,00" with no sign.
    EXPECT_EQ((Money::fromDouble(5.0) - Money::fromDouble(5.0)).screen(), "0,00");
    EXPECT_EQ((-Money::fromDouble(0.0)).screen(), "0,00");
}

// Nothing wraps: every amount or result beyond what a Money holds is refused with the one
// exception type, and the amounts at the edge are kept exactly.
TEST(Money, RefusesNonNumbersHugeAmountsAndOverflowInsteadOfWrapping) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    // The qint64 extremes are used as cent counts to probe overflow in +, -, * and negation.
    const Money top = Money::fromCents(kMax);
    const Money bottom = Money::fromCents(kMin);
    // fromDouble's limit is 1e12 reais either way, which is 1e14 cents, far below qint64. So 1e12
    // + 1 is refused. Cent arithmetic is limited by qint64: max + min gives -1 because min is -max
    // - 1, and negating min is refused. times(2.5) on 335 cents is 837.5, which gives 838.
    const struct {
        const char* what;
        std::function<Money()> make;
        std::optional<qint64> cents;   // nothing: refused
    } cases[] = {
        {"NaN", [] { return Money::fromDouble(std::nan("")); }, std::nullopt},
        {"+inf", [] { return Money::fromDouble(HUGE_VAL); }, std::nullopt},
        {"-inf", [] { return Money::fromDouble(-HUGE_VAL); }, std::nullopt},
        {"1e300", [] { return Money::fromDouble(1e300); }, std::nullopt},
        {"-1e300", [] { return Money::fromDouble(-1e300); }, std::nullopt},
        {"just beyond the bound", [] { return Money::fromDouble(1e12 + 1); }, std::nullopt},
        {"the bound", [] { return Money::fromDouble(1e12); }, qint64(100000000000000)},
        {"minus the bound", [] { return Money::fromDouble(-1e12); }, qint64(-100000000000000)},
        {"cents near the bound", [] { return Money::fromDouble(999999999999.99); }, qint64(99999999999999)},
        {"max + 1 cent", [&] { return top + Money::fromCents(1); }, std::nullopt},
        {"min - 1 cent", [&] { return bottom - Money::fromCents(1); }, std::nullopt},
        {"max - (-1 cent)", [&] { return top - Money::fromCents(-1); }, std::nullopt},
        {"max += 1 cent", [&] { Money m = top; return m += Money::fromCents(1); }, std::nullopt},
        {"min -= 1 cent", [&] { Money m = bottom; return m -= Money::fromCents(1); }, std::nullopt},
        {"-min", [&] { return -bottom; }, std::nullopt},
        {"-max", [&] { return -top; }, -kMax},
        {"max + min", [&] { return top + bottom; }, qint64(-1)},
        {"half of max times 3", [] { return Money::fromCents(kMax / 2) * 3; }, std::nullopt},
        {"5,00 times 2^31", [] { return Money::fromDouble(5) * (qint64(1) << 31); }, qint64(500) << 31},
        {"5,00 times 2^62", [] { return Money::fromDouble(5) * (qint64(1) << 62); }, std::nullopt},
        {"5,00 times -3", [] { return Money::fromDouble(5) * -3; }, qint64(-1500)},
        {"max times -1", [&] { return top * -1; }, -kMax},
        {"min times -1", [&] { return bottom * -1; }, std::nullopt},
        {"times 1e300", [] { return Money::fromDouble(5).times(1e300); }, std::nullopt},
        {"times NaN", [] { return Money::fromDouble(5).times(std::nan("")); }, std::nullopt},
        {"max times 1.5", [&] { return top.times(1.5); }, std::nullopt},
        {"times 2.5", [] { return Money::fromDouble(3.35).times(2.5); }, qint64(838)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases with a cents value must produce exactly that count. Cases without one must throw
        // DbError.
        if (c.cents) {
            EXPECT_EQ(c.make().cents(), *c.cents);
        } else {
            EXPECT_THROW(c.make(), data::DbError);
        }
    }
    // tryFromDouble signals a refusal by returning nothing instead of throwing. For 12.345 it
    // gives 1235 cents.
    EXPECT_FALSE(Money::tryFromDouble(std::nan("")));
    EXPECT_FALSE(Money::tryFromDouble(1e300));
    EXPECT_EQ(Money::tryFromDouble(12.345), Money::fromCents(1235));
}

// The bounds every typed quantity and amount is held to.
TEST(Bounds, QuantitiesAndTypedAmounts) {
    namespace b = data::bounds;
    const struct {
        qint64 quantity;
        bool accepted;
    } quantities[] = {{0, false}, {1, true}, {9999, true}, {10000, false}, {-3, false}, {-1, false},
                      {qint64(1) << 31, false}, {std::numeric_limits<qint64>::min(), false}};
    // Only quantities from 1 to 9999 are accepted. Zero, negatives and values at 2^31 and beyond
    // are refused.
    for (const auto& q : quantities) EXPECT_EQ(b::quantityInRange(q.quantity), q.accepted) << q.quantity;
    EXPECT_EQ(b::quantityRefusal(), QString::fromUtf8("Quantidade inválida: digite um número inteiro de 1 a 9999"));

    // Typed amounts use a comma for decimals and dots for thousands. The limit is 999.999,99 in
    // either direction. NonNegative refuses any minus sign. Empty text, words, exponents, nan and
    // inf are refused.
    const struct {
        const char* typed;
        b::Sign sign;
        std::optional<qint64> cents;   // nothing: refused
    } amounts[] = {
        {"8,50", b::Sign::NonNegative, 850},
        {"1.234,56", b::Sign::NonNegative, 123456},
        {"0", b::Sign::NonNegative, 0},
        {"999.999,99", b::Sign::NonNegative, 99999999},
        {"1.000.000,00", b::Sign::NonNegative, std::nullopt},
        {"-0,01", b::Sign::NonNegative, std::nullopt},
        {"-50", b::Sign::Either, -5000},
        {"-999999,99", b::Sign::Either, -99999999},
        {"-1000000", b::Sign::Either, std::nullopt},
        {"abc", b::Sign::Either, std::nullopt},
        {"", b::Sign::Either, std::nullopt},
        {"1e300", b::Sign::Either, std::nullopt},
        {"nan", b::Sign::Either, std::nullopt},
        {"inf", b::Sign::Either, std::nullopt},
    };
    for (const auto& a : amounts) {
        const std::optional<Money> m = b::typedAmount(a.typed, a.sign);
        // The two sides must agree on whether a value is present. Cents are compared only when
        // both have one.
        EXPECT_EQ(m.has_value(), a.cents.has_value()) << a.typed;
        if (m && a.cents) EXPECT_EQ(m->cents(), *a.cents) << a.typed;
    }
    // The range text shows the same limits that typedAmount applies for each sign rule.
    EXPECT_EQ(b::amountRangeText(b::Sign::NonNegative), "de 0,00 a 999.999,99");
    EXPECT_EQ(b::amountRangeText(b::Sign::Either), "de -999.999,99 a 999.999,99");
}

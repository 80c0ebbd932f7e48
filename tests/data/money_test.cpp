#include "data/money.h"
#include <gtest/gtest.h>

using data::Money;

TEST(Money, SumsAndComparesInWholeCents) {
    Money sum;
    for (int i = 0; i < 1000; ++i) sum += Money::fromDouble(0.01);
    EXPECT_EQ(sum, Money::fromCents(1000));
    EXPECT_EQ(sum.screen(), "10,00");

    const Money a = Money::fromDouble(0.1) + Money::fromDouble(0.2);
    EXPECT_EQ(a, Money::fromDouble(0.3));
    EXPECT_EQ(a.screen(), "0,30");

    // The first two hours plus 37 half-hour units.
    EXPECT_EQ(Money::fromDouble(30.0) + Money::fromDouble(5.0) * 37, Money::fromDouble(215.0));
    EXPECT_EQ(Money::fromDouble(3.35).times(3), Money::fromCents(1005));
    EXPECT_LT(Money::fromDouble(9.99), Money::fromDouble(10.0));
}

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
        EXPECT_EQ(m.ticket(), c.screen) << c.amount;
        EXPECT_EQ(m.report(), c.report) << c.amount;
    }
    EXPECT_EQ((Money::fromDouble(5.0) - Money::fromDouble(5.0)).screen(), "0,00");
    EXPECT_EQ((-Money::fromDouble(0.0)).screen(), "0,00");
}

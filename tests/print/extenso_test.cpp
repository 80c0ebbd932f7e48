/*
 * Checks how money amounts are written out in Portuguese words. valorPorExtenso gives lower-case
 * words with commas between thousands groups, and EscreveExtenso gives upper case with accents and
 * "E" between groups. The tests also cover leaving out the currency, dollar wording, splitting a
 * phrase into spoken words, and the DbError thrown for negative or too-large amounts.
 */
#include "data/dberror.h"
#include "print/extenso.h"
#include <gtest/gtest.h>

using data::Money;

TEST(AmountInWords, BothFormsOfEveryExample) {
    // Each amount carries both expected forms. Zero is the one case where they differ in kind:
    // empty in small letters but "REAIS" in capitals.
    const struct {
        double amount;
        const char* small;
        const char* capital;
    } cases[] = {
        {0, "", "REAIS"},
        {0.01, "um centavo", "UM CENTAVO"},
        {0.50, "cinquenta centavos", "CINQÜENTA CENTAVOS"},
        {1, "um real", "UM REAL"},
        {1.01, "um real e um centavo", "UM REAL E UM CENTAVO"},
        {1.50, "um real e cinquenta centavos", "UM REAL E CINQÜENTA CENTAVOS"},
        {3, "tres reais", "TRÊS REAIS"},
        {10, "dez reais", "DEZ REAIS"},
        {11, "onze reais", "ONZE REAIS"},
        {21, "vinte e um reais", "VINTE E UM REAIS"},
        {100, "cem reais", "CEM REAIS"},
        {115, "cento e quinze reais", "CENTO E QUINZE REAIS"},
        {1000, "um mil reais", "UM MIL REAIS"},
        {1234.56, "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos",
         "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQÜENTA E SEIS CENTAVOS"},
        {1000000, "um milhão de reais", "UM MILHÃO DE REAIS"},
        {1500000, "um milhão e quinhentos mil reais", "UM MILHÃO E QUINHENTOS MIL REAIS"},
        {2000000, "dois milhões de reais", "DOIS MILHÕES DE REAIS"},
    };
    for (const auto& c : cases) {
        const Money m = Money::fromDouble(c.amount);
        EXPECT_EQ(print::valorPorExtenso(m), QString::fromUtf8(c.small)) << c.amount;
        EXPECT_EQ(print::EscreveExtenso(m), QString::fromUtf8(c.capital)) << c.amount;
    }
    // Only the capital form is tried at a billion, which it reads as a thousand millions.
    EXPECT_EQ(print::EscreveExtenso(Money::fromDouble(1e9)), QString::fromUtf8("UM MIL MILHÕES DE REAIS"));
    // EscreveExtenso writes a negative amount as its absolute value, while valorPorExtenso throws
    // for -5 further down.
    EXPECT_EQ(print::EscreveExtenso(Money::fromDouble(-21)), "VINTE E UM REAIS") << "no sign word";
}

TEST(AmountInWords, WithoutCurrencyInDollarsSpokenAndOutOfRange) {
    EXPECT_EQ(print::valorPorExtenso(Money::fromDouble(1234.56), false), "um mil, duzentos e trinta e quatro");
    // Without the currency name, zero reads "zero" instead of the empty text it gives with the
    // currency.
    EXPECT_EQ(print::valorPorExtenso(Money(), false), "zero");
    // The third argument switches to dollars, with "cents" for the fraction.
    EXPECT_EQ(print::valorPorExtenso(Money::fromDouble(1.5), true, true), "um dolar americano e cinquenta cents");
    EXPECT_EQ(print::valorPorExtenso(Money::fromDouble(2000000), true, true), "dois milhões de dolares americanos");
    EXPECT_EQ(print::valorPorExtenso(Money::fromDouble(1001001), true),
              QString::fromUtf8("um milhão e um mil e um reais"));

    EXPECT_EQ(print::spokenWords(print::valorPorExtenso(Money::fromDouble(1.5))),
              (QStringList{"um", "real", "e", "cinquenta", "reais"}));
    // The comma stays attached to its word, as in "mil,".
    EXPECT_EQ(print::spokenWords(print::valorPorExtenso(Money::fromDouble(1234))),
              (QStringList{"um", "mil,", "duzentos", "e", "trinta", "e", "quatro", "reais"}));

    EXPECT_THROW(print::valorPorExtenso(Money::fromDouble(-5)), data::DbError);
    // A trillion is beyond the range the words cover and throws like a negative amount.
    EXPECT_THROW(print::valorPorExtenso(Money::fromDouble(1e12)), data::DbError);
}

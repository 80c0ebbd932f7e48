// What a confirmed cash closing relays, taken from the closing as the operator confirmed it.
#include "cash/relay.h"
#include <gtest/gtest.h>

using data::Money;

namespace {

// Every figure a different amount, so that a figure relayed under another's name shows.
cash::ShiftClosing confirmedClosing(Money counted) {
    cash::ShiftClosing c;
    // Each field of the opening and figures is set, so any figure relayed under another field's
    // name fails one of the checks below.
    c.opening.documento = "caixa050303070809";
    c.opening.abertura = "05/03/2026-07:08:09";
    c.opening.usuario = "JOAO";
    c.opening.valorentrada = Money::fromCents(10000);
    c.figures.abertura = Money::fromCents(10000);
    c.figures.quartos = Money::fromCents(13500);
    c.figures.produtos = Money::fromCents(2450);
    c.figures.entradas = Money::fromCents(5000);
    c.figures.saidas = Money::fromCents(-6000);
    c.figures.descontos = Money::fromCents(750);
    c.figures.total = Money::fromCents(24950);
    // Only the counted amount varies between the tests; the relayed difference is derived from it
    // against the total of 24950.
    c.counted = counted;
    c.obs = "gaveta conferida";
    c.operador = "MARIA";
    return c;
}

} // namespace

TEST(RelayFigures, EachFigureOfTheConfirmedClosingUnderItsOwnName) {
    // The address passed to relayFigures is carried over unchanged, and the relayed cash is the
    // counted amount, not any computed figure.
    const cash::RelayFigures f = cash::relayFigures(confirmedClosing(Money::fromCents(24000)), "dono@motel.com.br");
    EXPECT_EQ(f.email, "dono@motel.com.br");
    EXPECT_EQ(f.entrada, Money::fromCents(10000)) << "the opening float";
    EXPECT_EQ(f.caixa, Money::fromCents(24000)) << "the counted cash";
    EXPECT_EQ(f.total, Money::fromCents(24950));
    EXPECT_EQ(f.quartos, Money::fromCents(13500));
    EXPECT_EQ(f.produtos, Money::fromCents(2450));
    EXPECT_EQ(f.saidas, Money::fromCents(-6000));
    EXPECT_EQ(f.descontos, Money::fromCents(750));
    EXPECT_EQ(f.operador, "MARIA") << "who closes, not who opened";
    EXPECT_EQ(f.documento, "caixa050303070809");
}

TEST(RelayFigures, TheDifferenceIsTotalMinusCounted) {
    struct Case {
        const char* name;
        qint64 counted, diferenca;
    };
    // Worked: total 24950 minus counted 24000 gives 950, a shortage; minus 126000 gives -101050, a
    // surplus; minus 24950 gives zero.
    const Case cases[] = {
        {"a shortage is positive", 24000, 950},
        {"a surplus is negative", 126000, -101050},
        {"the drawer as it should be", 24950, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty address is passed so the test can show it is kept empty rather than replaced by
        // a default.
        const cash::RelayFigures f = cash::relayFigures(confirmedClosing(Money::fromCents(c.counted)), "");
        EXPECT_EQ(f.diferenca, Money::fromCents(c.diferenca));
        EXPECT_EQ(f.email, "") << "no address: the sender sends nothing";
    }
}

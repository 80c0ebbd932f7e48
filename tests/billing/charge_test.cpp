/*
 * Checks the charging rules as pure functions, then the tariff, tolerance and extra-value storage
 * against a temporary database. The charge tests share one price row, kRow, and compare each
 * result with a hand-made table of expected values. The database tests each build a fresh TempDb
 * and fill a table through insert, setText or setNumber, and post. They then read it back through
 * the billing functions, or through select with a filter that is cleared afterwards.
 */
#include "billing/charge.h"
#include "billing/tariffs.h"
#include "data/dberror.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using billing::Charge;
using billing::TariffPrices;
using data::Money;

namespace {

// "1hora" 30,00, "2hora" 5,00, "DIA" 120,00, "PERNOITE" 80,00.
const TariffPrices kRow{Money::fromDouble(30), Money::fromDouble(5), Money::fromDouble(120), Money::fromDouble(80)};

} // namespace

// Each case fixes the minutes and the tolerance, and expects a time charge and a tolerance flag.
// The hourly values rise by 5,00 for each hour past the first two: 119 minutes pays 30, 120 pays
// 35 and 180 pays 40. At some edges the charge falls instead, as 449 paying 80 and 450 paying 60
// show, so each row pins one side of an edge.
TEST(Charge, HourlyStaysAcrossEveryBandEdge) {
    const struct {
        int minutes, tolerance;
        double charge;
        bool withinTolerance;
    } cases[] = {
        // The worked examples (tolerance 15).
        {10, 15, 0, true}, {15, 15, 30, true}, {16, 15, 30, false}, {119, 15, 30, false}, {120, 15, 35, false},
        {179, 15, 35, false}, {180, 15, 40, false}, {449, 15, 80, false}, {450, 15, 60, false},
        {629, 15, 80, false}, {630, 15, 85, false}, {700, 15, 95, false}, {1449, 15, 215, false},
        {1450, 15, 120, false},
        // Edges between rows.
        {14, 15, 0, true}, {150, 15, 35, false}, {209, 15, 40, false}, {210, 15, 45, false}, {479, 15, 60, false},
        {510, 15, 65, false}, {709, 15, 95, false}, {710, 15, 100, false}, {769, 15, 105, false},
        {800, 15, 110, false}, {1139, 15, 165, false}, {1140, 15, 170, false},
        // The two gaps charge the k of the row before them, like their neighbours.
        {480, 15, 60, false}, {509, 15, 60, false}, {770, 15, 105, false}, {799, 15, 105, false},
        // Negative minutes and days: the daily price.
        {-1, 15, 120, true}, {3000, 15, 120, false},
        // Tolerance 0: a fresh stay is within it and charged the first two hours.
        {0, 0, 30, true}, {1, 0, 30, false},
        // A tolerance above 450: band 1 charges 0 below it, bands 2 and 3 still replace that 0.
        {300, 500, 0, true}, {449, 500, 0, true}, {450, 500, 60, true}, {630, 500, 85, false},
    };
    // With the overnight flag false, every case must give a time charge, the toggle caption "Vira
    // Pernoite" and an empty message. The streamed minutes and tolerance name the case that fails.
    for (const auto& c : cases) {
        const Charge r = billing::computeCharge(c.minutes, false, kRow, c.tolerance);
        ASSERT_TRUE(r.time) << c.minutes;
        EXPECT_EQ(*r.time, Money::fromDouble(c.charge)) << c.minutes << " min, tolerance " << c.tolerance;
        EXPECT_EQ(r.withinTolerance, c.withinTolerance) << c.minutes << " min, tolerance " << c.tolerance;
        EXPECT_EQ(r.toggleCaption, "Vira Pernoite");
        EXPECT_EQ(r.message, "");
    }
    // 30,00 + 37 x 5,00 is exactly 215,00.
    EXPECT_EQ(billing::hourlyCharge(1449, kRow, 15), Money::fromCents(21500));
}

// From 0 to 2879 minutes an overnight stay pays the flat 80,00 whatever its length, and the toggle
// offers the switch back to hourly.
TEST(Charge, OvernightStaysTheEmptyLabelAndTheGrandTotal) {
    for (int m : {0, 719, 720, 1000, 2000, 2879}) {
        const Charge r = billing::computeCharge(m, true, kRow, 15);
        ASSERT_TRUE(r.time) << m;
        EXPECT_EQ(*r.time, Money::fromDouble(80)) << m;
        EXPECT_EQ(r.toggleCaption, "Vira Hora");
    }
    // Beyond the overnight range, and for negative minutes, no time charge comes back and only the
    // message is set.
    for (int m : {2880, 3000, -5}) {
        const Charge r = billing::computeCharge(m, true, kRow, 15);
        EXPECT_FALSE(r.time) << "the time charge keeps what it was, " << m;
        EXPECT_EQ(r.message, "Pernoite com tempo acima a 4 pernoite");
    }
    // An absent minute count sets the error message but still gives a zero charge within the
    // tolerance, as if the stay had 0 minutes.
    const Charge empty = billing::computeCharge(std::nullopt, false, kRow, 15);
    EXPECT_EQ(empty.message, "ERROR AO VERIFICAR VALOR");
    EXPECT_EQ(*empty.time, Money()) << "goes on with 0 minutes";
    EXPECT_TRUE(empty.withinTolerance);

    // A holiday without a "FERIADOS" row: every price reads 0.
    EXPECT_EQ(*billing::computeCharge(700, false, TariffPrices{}, 15).time, Money());
    EXPECT_EQ(*billing::computeCharge(3000, false, TariffPrices{}, 15).time, Money());

    // Outside the tolerance the total is time plus items minus discount: 95 + 12,50 - 120 =
    // -12,50, so a negative total is kept as it is. Within the tolerance the time is dropped:
    // 12,50 - 2,50 = 10.
    const Money time = Money::fromDouble(95), items = Money::fromDouble(12.5), discount = Money::fromDouble(120);
    EXPECT_EQ(billing::grandTotal(false, time, items, discount), Money::fromDouble(-12.5));
    EXPECT_EQ(billing::grandTotal(true, time, items, Money::fromDouble(2.5)), Money::fromDouble(10))
        << "within the tolerance only the time is waived";
}

// The envelope is the running maximum of what a stay pays for its time, minute by minute: checked
// against that maximum taken the long way, for tariffs whose daily price is below and above the
// table's top, tolerances that keep band 1 or wipe it out, hourly and overnight stays.
TEST(Charge, TheEnvelopeIsTheHighestChargeSoFar) {
    // cheapDay keeps the daily price at 120. dearDay raises it to 400, above the 215 that the
    // hourly table reaches at 1449 minutes.
    const TariffPrices cheapDay = kRow;
    TariffPrices dearDay = kRow;
    dearDay.dia = Money::fromDouble(400);
    const struct {
        const char* name;
        TariffPrices prices;
        int tolerance;
        bool overnight;
    } cases[] = {
        {"hourly, daily price below the table's top", cheapDay, 15, false},
        {"hourly, daily price above it", dearDay, 15, false},
        {"hourly, tolerance 0", cheapDay, 0, false},
        {"hourly, tolerance over band 1", cheapDay, 500, false},
        {"overnight", cheapDay, 15, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Running maximum of the charge over the minutes seen so far; it stays empty until the
        // first minute that has a charge.
        std::optional<Money> highest;
        for (int m = 0; m <= 3000; ++m) {
            const auto charge = billing::stayCharge(m, c.overnight, c.prices, c.tolerance);
            const auto envelope = billing::chargeEnvelope(m, c.overnight, c.prices, c.tolerance);
            // The envelope must exist exactly where the charge does. Minutes without a charge,
            // such as overnight stays from 2880 minutes, are skipped and leave the maximum alone.
            ASSERT_EQ(envelope.has_value(), charge.has_value()) << m;
            if (!charge) continue;
            // value_or seeds the maximum with the first charge, so an empty optional never reaches
            // std::max.
            highest = std::max(highest.value_or(*charge), *charge);
            ASSERT_EQ(envelope->cents(), highest->cents()) << m;
        }
    }
    // Where the charge itself falls, the envelope stays up.
    EXPECT_EQ(billing::stayCharge(450, false, kRow, 15), Money::fromDouble(60));
    // At 450 minutes the charge drops to 60, but the envelope keeps the 80 reached at 449.
    EXPECT_EQ(billing::chargeEnvelope(450, false, kRow, 15), Money::fromDouble(80));
    // At 1450 minutes the charge becomes the daily 120, while the envelope keeps the 215 of 1449
    // minutes.
    EXPECT_EQ(billing::chargeEnvelope(1450, false, kRow, 15), Money::fromDouble(215));
    EXPECT_EQ(billing::stayCharge(15, false, kRow, 15), Money()) << "within the tolerance nothing is paid";
}

// Rows are told apart by their "1hora" price. The holiday flag makes lookupTariff read the type's
// "FERIADOS" row whatever day is passed (45 for LUXO). A type with no such row gives an all-zero
// price set.
TEST(Tariff, TheRowOfTheTypeAndDayTheFirstWinsAndNoRowIsZero) {
    testsupport::TempDb d;
    data::Table& t = d.h->TbConfig_valor;
    t.open();
    // Inserts one tariff row with fixed later prices and a chosen first-hour price, so each lookup
    // shows by hora1 which row it read.
    auto add = [&](const char* tipo, const char* dia, double hora1) {
        t.insert();
        t.setText("Tipo", tipo);
        t.setText("diasemana", dia);
        t.setNumber("1hora", hora1);
        t.setNumber("2hora", 5);
        t.setNumber("DIA", 120);
        t.setNumber("PERNOITE", 80);
        t.post();
    };
    add("LUXO", "QUINTA", 30);
    add("LUXO", "QUINTA", 99);      // a second row for the same key: the first one wins
    add("LUXO", "FERIADOS", 45);
    add("STANDARD", "QUINTA", 25);
    EXPECT_EQ(billing::lookupTariff(*d.h, "LUXO", "QUINTA", false).hora1, Money::fromDouble(30));
    EXPECT_EQ(billing::lookupTariff(*d.h, "LUXO", "QUINTA", true).hora1, Money::fromDouble(45));
    EXPECT_EQ(billing::lookupTariff(*d.h, "STANDARD", "QUINTA", false).pernoite, Money::fromDouble(80));
    const TariffPrices none = billing::lookupTariff(*d.h, "STANDARD", "QUINTA", true);
    EXPECT_EQ(none.hora1, Money());
    EXPECT_EQ(none.dia, Money());
    // A type containing an apostrophe simply finds no row; the lookup neither fails nor matches
    // another type.
    EXPECT_EQ(billing::lookupTariff(*d.h, "LUX'O", "QUINTA", false).hora1, Money()) << "an apostrophe is data";

    // A fresh database reads a tolerance of 0; storeTolerance then keeps 15 for the next read.
    EXPECT_EQ(billing::readTolerance(*d.h), 0);
    billing::storeTolerance(*d.h, 15);
    EXPECT_EQ(billing::readTolerance(*d.h), 15);
}

// attachExtra copies the extra's description, value and type into TbValorExtraItens under the room
// name. removeExtra reports whether an item was there to remove. An unknown extra id throws
// DbError.
TEST(ExtraValues, AttachedToARoomAndRemoved) {
    testsupport::TempDb d;
    data::Table& e = d.h->TbValorExtra;
    e.open();
    e.insert();
    e.setText("descricao", "Decoração romântica");
    e.setNumber("valor", 45);
    e.setText("tipo", "SERVICO");
    e.post();
    // The rowid read right after post identifies the new extra for attachExtra.
    const qint64 extra = e.rowid();
    billing::attachExtra(*d.h, extra, "SUITE 03");
    data::Table& i = d.h->TbValorExtraItens;
    ASSERT_EQ(i.select(data::Filter().eq("quarto", "SUITE 03")), 1);
    EXPECT_EQ(i.text("descricao"), "Decoração romântica");
    EXPECT_EQ(i.number("valor"), 45);
    EXPECT_EQ(i.text("tipo"), "SERVICO");
    const qint64 item = i.rowid();
    // Clears the items table's filter, as the other tests do after each select, before removeExtra
    // works on that table.
    i.setFiltered(false);
    EXPECT_TRUE(billing::removeExtra(*d.h, item));
    EXPECT_FALSE(billing::removeExtra(*d.h, item)) << "none left: \"Sem Valor extra\" for the caller";
    EXPECT_THROW(billing::attachExtra(*d.h, 999, "SUITE 03"), data::DbError);
}

#include "billing/account.h"
#include "billing/closing.h"
#include "billing/prepaid.h"
#include "billing/tariffs.h"
#include "cash/cashclosing.h"
#include "data/reader.h"
#include "data/staycodes.h"
#include "data/textformat.h"
#include "stay/accountopening.h"
#include "stay/cleaning.h"
#include "stay/roomstatus.h"
#include "sales/consumption.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using billing::PrepaidOutcome;
using billing::TariffPrices;
using data::Filter;
using data::Money;

namespace {

// The demonstration tariff of a STANDARD room on a weekday: 45,00 for the first two hours, 8,00
// per half hour after them, tolerance 15 minutes.
const TariffPrices kStandard{Money::fromCents(4500), Money::fromCents(800), Money::fromCents(18000),
                                      Money::fromCents(11000)};

} // namespace

TEST(PrepaidPrice, IsTheEnvelopeAtTheEndLessTheEnvelopeSoFar) {
    struct Case {
        const char* name;
        int from, hours;
        bool overnight;
        std::optional<qint64> cents;
    };
    const Case cases[] = {
        {"inside the tolerance, the first hour costs the two-hour price", 10, 1, false, 4500},
        {"inside the first two hours, the next hour costs nothing more", 30, 1, false, 0},
        {"crossing the two hours", 90, 2, false, 4500 + 3 * 800 - 4500},
        {"an hour is two half hours", 180, 1, false, 2 * 800},
        {"five hours", 120, 5, false, (10 - 1) * 800},
        // Where the table charges less for a longer stay the price follows the highest charge so
        // far, never the lower one: the hour still costs what the stay's charge yet rises.
        {"400 minutes, the second band ahead", 400, 1, false, 800},
        {"1400 minutes, the daily price ahead", 1400, 1, false, 800},
        {"420 minutes: the charge is already at its top for this hour", 420, 1, false, 0},
        {"across the start of the second band", 300, 5, false, (10 - 6) * 800},
        {"across the daily price", 1200, 5, false, (37 - 29) * 800},
        {"overnight: the flat price covers it", 600, 3, true, 0},
        {"overnight past its limit: no price", 2800, 2, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto price = billing::prepaidPrice(c.from, c.hours, c.overnight, kStandard, 15);
        ASSERT_EQ(price.has_value(), c.cents.has_value());
        if (price) EXPECT_EQ(price->cents(), *c.cents);
    }
}

TEST(PrepaidPrice, HoursTextsAdd) {
    const std::pair<std::pair<const char*, int>, const char*> cases[] = {
        {{"01:00:00", 2}, "03:00:00"}, {{"00:00:00", 5}, "05:00:00"}, {{"", 1}, "01:00:00"},
        {{"23:30:00", 2}, "25:30:00"}, {{"lixo", 1}, "01:00:00"},     {{"00:75:00", 1}, "01:00:00"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(billing::addHours(in.first, in.second), QString(out)) << in.first;
    EXPECT_EQ(billing::hoursText(4), QString("04:00:00"));
}

// Hours bought at every tenth minute of a day and more, one to five at a time, once or twice in a
// row, and the stay closed at minutes before, at and after the end of the time bought: buying never
// makes the stay cheaper than the time spent, never costs less than nothing, the prepaid rows and the
// closing's time row add up to the final time charge to the cent, and hours bought in two steps cost
// what they cost bought at once.
TEST(PrepaidPrice, BuyingTimeNeverLowersTheBillAnyMinuteOfTheDay) {
    TariffPrices dearDay = kStandard;
    dearDay.dia = Money::fromCents(50000);
    const struct {
        const char* name;
        TariffPrices prices;
        int tolerance;
    } tariffs[] = {{"daily price below the table's top", kStandard, 15}, {"daily price above it", dearDay, 15},
                   {"no tolerance", kStandard, 0}};
    for (const auto& t : tariffs) {
        SCOPED_TRACE(t.name);
        const auto C = [&](int m) { return billing::stayCharge(m, false, t.prices, t.tolerance).value(); };
        const auto E = [&](int m) { return billing::chargeEnvelope(m, false, t.prices, t.tolerance).value(); };
        for (int start = 0; start <= 1500; start += 10) {
            for (int hours = 1; hours <= 5; ++hours) {
                for (int times = 1; times <= 2; ++times) {
                    // The second purchase, made ten minutes later, starts where the first ends.
                    billing::PrepaidTime bought;
                    int end = start;
                    for (int i = 0; i < times; ++i) {
                        const Money price = billing::prepaidPrice(end, hours, false, t.prices, t.tolerance).value();
                        ASSERT_GE(price, Money()) << start << " +" << hours << "h";
                        bought.paid += price;
                        end += 60 * hours;
                    }
                    bought.coveredMinutes = end;
                    ASSERT_EQ(bought.paid, E(end) - E(start)) << "in steps as at once, " << start << " +" << hours;
                    for (int exit : {start + 10 * times, (start + end) / 2, end, end + 25, end + 300, 3000}) {
                        SCOPED_TRACE(testing::Message()
                                     << start << " +" << times << "x" << hours << "h, exit " << exit);
                        const billing::ClosingTime f =
                            billing::closingTime(exit, bought, false, t.prices, t.tolerance).value();
                        EXPECT_GE(f.final, C(exit)) << "never below the time actually spent";
                        EXPECT_GE(f.final, bought.paid) << "never below what was prepaid";
                        EXPECT_GE(f.final, E(end)) << "the time bought is charged";
                        EXPECT_GE(f.due, Money());
                        EXPECT_EQ((bought.paid + f.due).cents(), f.final.cents());
                    }
                }
            }
        }
        // A stay with no time bought is charged exactly as ever, the cheaper minute 450 included.
        for (int exit : {10, 16, 449, 450, 1449, 1450}) {
            const auto f = billing::closingTime(exit, {}, false, t.prices, t.tolerance).value();
            EXPECT_EQ(f.final, C(exit)) << exit;
            EXPECT_EQ(f.due, C(exit)) << exit;
        }
    }
    // Paid under a dearer tariff (another week day) than the one of the closing: still no refund.
    billing::PrepaidTime dear{Money::fromCents(30000), 200};
    const auto f = billing::closingTime(150, dear, false, kStandard, 15).value();
    EXPECT_EQ(f.final.cents(), 30000);
    EXPECT_EQ(f.due, Money());
}

namespace {

const QString kShift = "caixa050303080000";
const QDateTime kEntry(QDate(2026, 3, 5), QTime(10, 0, 0));   // a Thursday
const billing::TariffDay kThursday{"QUINTA", false};

// The demonstration house, the shift open and a stay in SUITE 01 (STANDARD) since 10:00.
struct Stay : testsupport::TempDb {
    Stay() : TempDb(true) {
        testsupport::openShift(*h, kShift);
        code = testsupport::openStay(db, *h, "SUITE 01", "NUMERO1", kEntry, "ABC1D23", "MARIA", kShift);
    }
    QString code;

    billing::PrepaidAct paidNow(int hours, const QDateTime& at, std::optional<Money> price = {}) {
        billing::PrepaidAct a;
        a.codigoqaurto = code;
        a.hours = hours;
        a.payment = 0;
        a.day = kThursday;
        a.stamp = {at, "JOAO", kShift};
        a.price = price ? *price : billing::quotePrepaid(*h, code, hours, kThursday, at).price.value_or(Money());
        return a;
    }
    QString room(const char* field) {
        return data::readOne(h->Tbquarto, Filter().eq("Nome", "SUITE 01"), [&](const data::Table& q) {
                   return q.text(field);
               }).value_or(QString());
    }
    // What the account window charges at `at` for the time: the stay's time charge less the prepaid.
    Money timeDue(const QDateTime& at, Money* paid = nullptr) {
        const billing::PrepaidTime p = billing::loadPrepaidTime(*h, code, room("emtrada"), room("tempotermino"));
        if (paid) *paid = p.paid;
        const int elapsed = int(kEntry.secsTo(at) / 60);
        return billing::closingTime(elapsed, p, false, kStandard, 15).value().due;
    }
    // The full closing of the stay at `at` as the account hands it over: the time still due, the
    // prepaid amount it saw and the stay's consumption.
    billing::ClosingAct closing(const QDateTime& at) {
        billing::ClosingAct close;
        auto& r = close.request;
        r.modo = "CONTA";
        r.codigoqaurto = code;
        r.quarto = "SUITE 01";
        r.tarifacao = "HORA";
        r.time = timeDue(at, &r.prepaid);
        r.consumption = billing::consumptionOf(*h, code);
        r.grand = r.time + r.consumption;
        close.stamp = {at, "JOAO", kShift};
        return close;
    }
    QString dump() {
        return testsupport::dumpTables(db, {"CAIXA", "quantos", "itensProdutos", "clienteentrada2"});
    }
};

} // namespace

// Hours paid in two steps, then the closing: every hour is paid once, and the cash closing adds up
// the time rows to the full charge of the time bought.
TEST(PrepaidTime, PaidHoursAreChargedOnceAtTheClosing) {
    Stay s;
    // 10:30, 2 hours: from 30 to 150 minutes, 45,00 -> 53,00.
    const auto first = billing::addPrepaidTime(*s.h, s.paidNow(2, kEntry.addSecs(30 * 60)));
    ASSERT_EQ(first.outcome, PrepaidOutcome::Added);
    EXPECT_EQ(first.price.cents(), 800);
    EXPECT_EQ(s.room("tempo"), QString("02:00:00"));
    EXPECT_EQ(s.room("tempotermino"), QString("05/03/2026 12:30:00"));
    EXPECT_EQ(s.room("tempocorrido"), QString("00:00"));
    // 11:00, one more hour: it starts where the time bought ends (12:30), 150 -> 210 minutes.
    const auto second = billing::addPrepaidTime(*s.h, s.paidNow(1, kEntry.addSecs(60 * 60)));
    ASSERT_EQ(second.outcome, PrepaidOutcome::Added);
    EXPECT_EQ(second.price.cents(), 1600);
    EXPECT_EQ(s.room("tempo"), QString("03:00:00"));
    EXPECT_EQ(s.room("tempotermino"), QString("05/03/2026 13:30:00"));

    auto& c = s.h->TbCaixa;
    ASSERT_EQ(c.select(Filter().eq("tipoentrada", "TEMPO ADCIONADO")), 2);
    EXPECT_EQ(c.text("tipopagamento"), QString("Dinheiro"));
    EXPECT_EQ(c.text("pago"), QString("Sim"));
    EXPECT_EQ(c.text("CODIGO"), s.code);
    EXPECT_EQ(c.text("Quarto"), QString("SUITE 01"));
    EXPECT_EQ(c.text("documento"), kShift);
    c.setFiltered(false);

    // Leaving at 12:00, before the time bought ends: charged up to 13:30 (210 minutes, 69,00), less
    // the 24,00 paid. Leaving at 14:00 (240 minutes, 77,00): the extra half hour is charged.
    Money paid;
    EXPECT_EQ(s.timeDue(kEntry.addSecs(120 * 60), &paid).cents(), 6900 - 2400);
    EXPECT_EQ(paid.cents(), 2400);
    EXPECT_EQ(s.timeDue(kEntry.addSecs(240 * 60)).cents(), 7700 - 2400);

    billing::ClosingAct close = s.closing(kEntry.addSecs(120 * 60));
    auto& r = close.request;
    // A closing that did not see the prepaid rows would charge the hours again: refused.
    r.prepaid = Money();
    const QString before = s.dump();
    EXPECT_EQ(billing::closeAccount(*s.h, close).outcome, billing::ClosingOutcome::PrepaidChanged);
    EXPECT_EQ(s.dump(), before);
    r.prepaid = paid;
    ASSERT_EQ(billing::closeAccount(*s.h, close).outcome, billing::ClosingOutcome::Closed);
    const cash::ShiftFigures f = cash::shiftFigures(*s.h, kShift);
    EXPECT_EQ(f.quartos.cents(), 6900) << "the time rows add up to the charge of the time bought";
}

// Every refusal writes nothing.
TEST(PrepaidTime, ARefusalWritesNothing) {
    Stay s;
    const QDateTime at = kEntry.addSecs(180 * 60);
    struct Case {
        const char* name;
        std::function<billing::PrepaidAct()> act;
        PrepaidOutcome outcome;
    };
    const Case cases[] = {
        {"no hours", [&] { return s.paidNow(0, at, Money()); }, PrepaidOutcome::NoHours},
        {"six hours", [&] { return s.paidNow(6, at, Money()); }, PrepaidOutcome::NoHours},
        {"no payment type",
         [&] {
             auto a = s.paidNow(1, at);
             a.payment = -1;
             return a;
         },
         PrepaidOutcome::NoPayment},
        {"a price other than the one due", [&] { return s.paidNow(1, at, Money::fromCents(100)); },
         PrepaidOutcome::PriceChanged},
        {"a stay the room no longer holds",
         [&] {
             auto a = s.paidNow(1, at);
             a.codigoqaurto = "OUTRA";
             return a;
         },
         PrepaidOutcome::StayGone},
        {"a shift no longer open",
         [&] {
             auto a = s.paidNow(1, at);
             a.stamp.documento = "caixa-antigo";
             return a;
         },
         PrepaidOutcome::ShiftClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = s.dump();
        const auto r = billing::addPrepaidTime(*s.h, c.act());
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_FALSE(billing::prepaidRefusal(r).isEmpty());
        EXPECT_EQ(s.dump(), before);
    }
    const auto changed = billing::addPrepaidTime(*s.h, s.paidNow(1, at, Money::fromCents(100)));
    EXPECT_EQ(changed.price.cents(), 1600) << "the refusal tells the price due now";
}

// "Não": the stay goes on under a new code; its items, guest list, open time row and paid prepaid
// rows go with it, so the closing charges everything once. The "TEMPO PÓS" row records the move
// (from the old code to the new one) and keeps the old code taken: it is never given again.
TEST(PrepaidTime, ToPayAtTheClosingMovesTheWholeStayToItsNewCode) {
    Stay s;
    testsupport::addItems(*s.h, s.code, "CERVEJA LONG NECK", 2);
    testsupport::addRows(s.db, "clienteentrada2", {{{"registro", s.code}, {"nome", "MARIA"}, {"tipo", "Bom"}}});
    // 2 hours paid at 10:30 (8,00), up to 12:30.
    ASSERT_EQ(billing::addPrepaidTime(*s.h, s.paidNow(2, kEntry.addSecs(30 * 60))).outcome, PrepaidOutcome::Added);
    const Money consumption = billing::consumptionOf(*s.h, s.code);
    ASSERT_GT(consumption.cents(), 0);

    billing::PrepaidAct a;
    a.codigoqaurto = s.code;
    a.payNow = false;
    a.hours = 2;
    a.day = kThursday;
    a.shownCode = "050303110000";
    a.stay = {"3", "mais toalhas", "ANA", "RG-1", "RG-2", "GOL", "XYZ9A88"};
    a.stamp = {kEntry.addSecs(60 * 60), "JOAO", kShift};
    const auto r = billing::addPrepaidTime(*s.h, a);
    ASSERT_EQ(r.outcome, PrepaidOutcome::Added);
    EXPECT_EQ(r.codigoqaurto, QString("050303110000"));
    const QString oldCode = s.code;
    s.code = r.codigoqaurto;
    EXPECT_EQ(billing::consumptionOf(*s.h, oldCode), Money()) << "no item was left under the old code";
    EXPECT_EQ(testsupport::dumpTables(s.db, {"clienteentrada2"}).count(oldCode), 0);
    QStringList oldRows;
    data::rowsOf(s.h->TbCaixa, Filter().eq("CODIGO", oldCode),
                 [&](const data::Table& row) { oldRows << row.text("tipoentrada") + " -> " + row.text("docquarto"); });
    EXPECT_EQ(oldRows, QStringList{"TEMPO PÓS -> " + s.code}) << "only the record of the move keeps the old code";
    EXPECT_TRUE(data::stayCodeInUse(s.db, oldCode));
    EXPECT_NE(stay::uniqueStayCode(s.db, "SUITE 01", oldCode, true, kEntry.addSecs(2 * 3600)), oldCode)
        << "a code moved from is never given again";

    EXPECT_EQ(s.room("codigoqaurto"), s.code);
    EXPECT_EQ(s.room("emtrada"), QString("05/03/2026 10:00:00")) << "the time already spent stays charged";
    EXPECT_EQ(s.room("tempo"), QString("04:00:00"));
    EXPECT_EQ(s.room("tempotermino"), QString("05/03/2026 14:30:00"));
    EXPECT_EQ(s.room("placa"), QString("XYZ9A88"));
    EXPECT_EQ(s.room("numeropessoas"), QString("3"));
    EXPECT_EQ(billing::consumptionOf(*s.h, s.code), consumption);
    EXPECT_EQ(testsupport::dumpTables(s.db, {"clienteentrada2"}).count(s.code), 1);
    auto& c = s.h->TbCaixa;
    ASSERT_EQ(c.select(Filter().eq("tipoentrada", "TEMPO PÓS")), 1);
    EXPECT_EQ(c.text("CODIGO"), oldCode);
    EXPECT_EQ(c.text("docquarto"), s.code);
    EXPECT_EQ(c.text("tipopagamento"), QString("NAO PAGO"));
    EXPECT_EQ(c.number("Total"), 0);
    c.setFiltered(false);

    // The same code shown again cannot be given twice.
    a.codigoqaurto = s.code;
    const auto again = billing::addPrepaidTime(*s.h, a);
    ASSERT_EQ(again.outcome, PrepaidOutcome::Added);
    EXPECT_NE(again.codigoqaurto, s.code);
    s.code = again.codigoqaurto;

    // Closing at 12:00: charged up to 16:30 (390 minutes: 45,00 + 9 half hours) less the 8,00 paid
    // under the first code, with every item.
    const billing::ClosingAct close = s.closing(kEntry.addSecs(120 * 60));
    const auto& q = close.request;
    EXPECT_EQ(q.prepaid.cents(), 800);
    EXPECT_EQ(q.time.cents(), 4500 + 9 * 800 - 800);
    EXPECT_EQ(q.consumption, consumption);
    const auto closed = billing::closeAccount(*s.h, close);
    EXPECT_EQ(closed.outcome, billing::ClosingOutcome::Closed) << "the open time row went with the stay";
    EXPECT_EQ(closed.items, 1);
    const cash::ShiftFigures f = cash::shiftFigures(*s.h, kShift);
    EXPECT_EQ((f.total - f.abertura).cents(), (q.grand + q.prepaid).cents()) << "the drawer holds what the guest paid";
}

namespace {

// The rows of one stay as the books hold them.
std::vector<billing::StayBookRow> bookRows(data::Handles& h, const QString& code) {
    std::vector<billing::StayBookRow> rows;
    data::rowsOf(h.TbCaixa, Filter().eq("CODIGO", code), [&](const data::Table& c) {
        rows.push_back({c.text("tipoentrada"), c.text("pago"), Money::fromDouble(c.number("valor")),
                        Money::fromDouble(c.number("Total")), Money::fromDouble(c.number("desconto"))});
    });
    return rows;
}

} // namespace

// An hour bought where the table charges less for a longer stay: at 400 minutes the stay costs
// 117,00 and the hour 8,00, not 0,00; at 1400 minutes it costs 333,00 and the hour 8,00, not a
// fall to the daily price. The closing collects the rest, and the books tell the final charge.
TEST(PrepaidTime, AnHourBoughtWhereTheTableFallsNeverLowersTheBill) {
    const struct {
        int minutes;
        qint64 before, hour, discount, final;
    } cases[] = {{400, 11700, 800, 0, 12500}, {1400, 33300, 800, 1000, 34100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        Stay s;
        const QDateTime at = kEntry.addSecs(c.minutes * 60);
        EXPECT_EQ(s.timeDue(at).cents(), c.before);
        const auto added = billing::addPrepaidTime(*s.h, s.paidNow(1, at));
        ASSERT_EQ(added.outcome, PrepaidOutcome::Added);
        EXPECT_EQ(added.price.cents(), c.hour);
        billing::ClosingAct close = s.closing(at);
        auto& r = close.request;
        EXPECT_EQ(r.time.cents(), c.final - c.hour) << "the account shows the rest of the final charge";
        EXPECT_GE(r.time.cents(), c.before - c.hour);
        r.discount = Money::fromCents(c.discount);
        r.grand = r.time + r.consumption - r.discount;
        ASSERT_EQ(billing::closeAccount(*s.h, close).outcome, billing::ClosingOutcome::Closed);
        const billing::StayTimeBooks books = billing::checkStayTimeRows(bookRows(*s.h, s.code));
        EXPECT_TRUE(books.consistent) << books.problem.toStdString();
        EXPECT_EQ(books.prepaid.cents(), c.hour);
        EXPECT_EQ(books.finalCharge.cents(), c.final);
    }
}

// The books check of a closed stay's time rows: what adds up, and each way it does not.
TEST(PrepaidTime, TheBooksCheckOfAClosedStay) {
    using Row = billing::StayBookRow;
    const auto money = [](qint64 cents) { return Money::fromCents(cents); };
    const Row prepaid{"TEMPO ADCIONADO", "Sim", money(800), money(800), money(0)};
    const Row unpaidHours{"TEMPO PÓS", "Não", money(0), money(0), money(0)};
    const Row consumption{"CONSUMO", "Sim", money(-999), money(-999), money(0)};   // not looked at
    // Time part 11,70, discount 1,00, consumption 24,00.
    const Row time{"HORAS", "Sim", money(11700 - 100 + 2400), money(11700 - 100), money(100)};
    const auto with = [](Row r, auto change) {
        change(r);
        return r;
    };
    const struct {
        const char* name;
        std::vector<Row> rows;
        bool consistent;
        qint64 final;
    } cases[] = {
        {"prepaid and time rows", {prepaid, unpaidHours, consumption, time}, true, 800 + 11700},
        {"no time bought", {time}, true, 11700},
        {"a discount over the time part, paid by the consumption",
         {prepaid, with(time, [](Row& r) { r.total = Money::fromCents(-300); r.desconto = Money::fromCents(500); })},
         true, 800 + 200},
        {"not closed", {prepaid}, false, 0},
        {"the time row not paid", {with(time, [](Row& r) { r.pago = "Nao"; })}, false, 0},
        {"two time rows", {time, time}, false, 0},
        {"a negative prepaid row", {with(prepaid, [](Row& r) { r.valor = r.total = Money::fromCents(-800); }), time},
         false, 0},
        {"a prepaid row not paid", {with(prepaid, [](Row& r) { r.pago = "Não"; }), time}, false, 0},
        {"a prepaid row of two amounts", {with(prepaid, [](Row& r) { r.valor = Money::fromCents(900); }), time}, false,
         0},
        {"unpaid hours with an amount", {with(unpaidHours, [](Row& r) { r.total = Money::fromCents(800); }), time},
         false, 0},
        {"a negative time part", {with(time, [](Row& r) { r.total = Money::fromCents(-300); })}, false, 0},
        {"a negative discount", {with(time, [](Row& r) { r.desconto = Money::fromCents(-100); })}, false, 0},
        {"a grand total below the time row", {with(time, [](Row& r) { r.valor = Money::fromCents(100); })}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const billing::StayTimeBooks b = billing::checkStayTimeRows(c.rows);
        EXPECT_EQ(b.consistent, c.consistent) << b.problem.toStdString();
        EXPECT_EQ(b.problem.isEmpty(), c.consistent);
        if (c.consistent) EXPECT_EQ(b.finalCharge.cents(), c.final);
    }
}

// Another desk leaves the stay's hours to be paid at the closing (the stay goes on under a new
// code, once or twice), or closes it, while this desk adds a product under the code it showed: the
// product follows the stay to the code it is open under now, and an account really closed takes
// nothing.
TEST(PrepaidTime, AProductAddedUnderTheCodeShownFollowsTheStayToItsNewCode) {
    enum Other { Nothing, LaterOnce, LaterTwice, LaterThenClosed, Closed };
    const struct {
        const char* what;
        Other other;
        int landsOn;   // the code the item goes to: 0 the one shown, 1 and 2 those after each move; -1 none
    } cases[] = {
        {"nothing happened", Nothing, 0},
        {"hours left to pay at the closing", LaterOnce, 1},
        {"hours left to pay twice", LaterTwice, 2},
        {"hours left to pay, then closed", LaterThenClosed, -1},
        {"closed on the other desk", Closed, -1},
    };
    const sales::ProductValues beer{"003", "CERVEJA LONG NECK", "BEBIDA", Money::fromDouble(12)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stay s;
        QStringList codes{s.code};
        // This desk has the stay on screen.
        ASSERT_TRUE(billing::quotePrepaid(*s.h, s.code, 1, kThursday, kEntry.addSecs(600)).found);
        {
            data::Database other;
            other.open(s.path, testsupport::kKey);
            data::Handles desk(other);
            const int moves = c.other == LaterTwice ? 2 : c.other == LaterOnce || c.other == LaterThenClosed ? 1 : 0;
            for (int m = 0; m < moves; ++m) {
                billing::PrepaidAct later;
                later.codigoqaurto = codes.last();
                later.payNow = false;
                later.hours = 1;
                later.day = kThursday;
                later.shownCode = QString("05030311%1000").arg(m);
                later.stamp = {kEntry.addSecs((20 + m) * 60), "JOAO", kShift};
                const auto r = billing::addPrepaidTime(desk, later);
                ASSERT_EQ(r.outcome, PrepaidOutcome::Added);
                codes << r.codigoqaurto;
            }
            if (c.other == Closed || c.other == LaterThenClosed) {
                s.code = codes.last();
                ASSERT_EQ(billing::closeAccount(desk, s.closing(kEntry.addSecs(30 * 60))).outcome,
                          billing::ClosingOutcome::Closed);
            }
        }
        const QString before = s.dump();
        QString addedTo;
        const auto outcome = sales::addConsumption(*s.h, codes.first(), beer, 2, true, &addedTo);
        if (c.landsOn < 0) {
            EXPECT_EQ(outcome, sales::AddOutcome::StayClosed);
            EXPECT_EQ(s.dump(), before) << "nothing written";
            EXPECT_TRUE(stay::openStayCode(*s.h, codes.first()).isEmpty());
            continue;
        }
        EXPECT_EQ(outcome, sales::AddOutcome::Created);
        EXPECT_EQ(addedTo, codes[c.landsOn]);
        EXPECT_EQ(stay::openStayCode(*s.h, codes.first()), codes[c.landsOn]);
        for (int i = 0; i < codes.size(); ++i)
            EXPECT_EQ(billing::consumptionOf(*s.h, codes[i]).cents(), i == c.landsOn ? 2400 : 0) << codes[i].toStdString();
    }
}

// What the account shows beside its totals: until when the time was bought and what was paid for
// it (the day only when it ends on another day), the advance, and the totals the closing collects.
TEST(AccountFigures, ExplainThePrepaidTimeAndTheAdvance) {
    const QDateTime now(QDate(2026, 3, 5), QTime(11, 0));
    const struct {
        const char* what;
        qint64 paid;            // cents paid for time bought
        const char* tempotermino;
        qint64 deposit;
        const char* caption;
        qint64 grand, due;      // cents, for a time part of 70,00 and 24,00 of consumption
    } cases[] = {
        {"no time bought, no advance", 0, "", 0, "", 9400, 9400},
        {"paid up to today", 6000, "05/03/2026 14:30:00", 0, "Tempo pago até 14:30", 9400, 9400},
        {"paid past midnight", 6000, "06/03/2026 01:30:00", 0, "Tempo pago até 06/03 01:30", 9400, 9400},
        {"bought to pay at the closing", 0, "05/03/2026 13:00:00", 0, "Tempo comprado até 13:00", 9400, 9400},
        {"paid, the end unknown", 1200, "", 0, "Tempo pago", 9400, 9400},
        {"an advance", 0, "", 4000, "", 9400, 5400},
        {"both", 6000, "05/03/2026 14:30:00", 4000, "Tempo pago até 14:30", 9400, 5400},
        {"an advance above the bill", 0, "", 12000, "", 9400, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        billing::PrepaidTime prepaid;
        prepaid.paid = Money::fromCents(c.paid);
        const auto f = billing::accountFigures(Money::fromCents(7000), Money::fromCents(2400), Money(),
                                               Money::fromCents(c.deposit), prepaid, c.tempotermino, now);
        EXPECT_EQ(f.paidUntil, QString::fromUtf8(c.caption));
        EXPECT_EQ(f.showsPrepaid(), c.paid > 0 || *c.tempotermino);
        EXPECT_EQ(f.prepaidPaid.cents(), c.paid);
        EXPECT_EQ(f.showsDeposit(), c.deposit > 0);
        EXPECT_EQ(f.totals.grand.cents(), c.grand);
        EXPECT_EQ(f.totals.due.cents(), c.due);
    }
}

// The opening float, the cash counted at the closing and the expenses are checked against the bounds of a typed amount or quantity
// by the rules themselves, whoever calls them: a value outside is refused with a message that says
// the bounds, and nothing is written.
#include "cash/cashclosing.h"
#include "cash/expenses.h"
#include "cash/shift.h"
#include "data/dberror.h"
#include "data/reader.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <optional>

using data::Money;

namespace {

// A fixed clock for every case: the shift opens at 08:00 on this date, and the closing test adds
// an hour to it.
const QDateTime kNow(QDate(2026, 3, 5), QTime(8, 0, 0));

// The message of the DbError the act throws, empty when it throws none.
template <class Act>
QString refusalOf(Act&& act) {
    // Only a DbError is caught and turned into its message; any other exception escapes the lambda
    // and fails the test.
    try {
        act();
    } catch (const data::DbError& e) {
        return e.message();
    }
    // An act that finishes without throwing gives an empty QString, which the tests compare
    // against QString().
    return {};
}

} // namespace

TEST(Bounds, TheOpeningFloatIsAnAmountFromZeroTo999999_99) {
    struct Case {
        const char* name;
        double amount;
        bool opens;
    };
    // The cases bracket the bound on both sides, down to a cent below zero, and include NaN and
    // infinity, which no range comparison lets through.
    const Case cases[] = {
        {"negative", -50, false},
        {"less than a cent below 0", -0.01, false},
        {"past the bound", 1000000, false},
        {"far past it", 1e15, false},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
        {"infinite", std::numeric_limits<double>::infinity(), false},
        {"0", 0, true},
        {"the bound", 999999.99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own temporary database, so rows written by one case cannot hide a
        // write made by a refused one.
        testsupport::TempDb house;
        cash::markClosed(house.h->tbcaixaAbertura);
        // This snapshot of both tables is compared again after a refusal to show that nothing was
        // written.
        const QString before = testsupport::dumpTables(house.db, {"CAIXA", "caixaabertura"});
        std::optional<QString> documento;
        // If openShift throws, documento stays empty.
        const QString refusal = refusalOf([&] { documento = cash::openShift(house.db, *house.h, {kNow, "ANA", c.amount}); });
        if (c.opens) {
            EXPECT_EQ(refusal, QString());
            EXPECT_TRUE(documento.has_value());
            // The shift's figures can be added up: the float is there, to the cent.
            EXPECT_EQ(cash::readShiftOpening(house.h->tbcaixaAbertura).valorentrada, Money::fromDouble(c.amount));
            continue;
        }
        // The message must name the upper bound in the Brazilian format, with a dot for thousands
        // and a comma for cents.
        EXPECT_TRUE(refusal.contains("999.999,99")) << refusal.toStdString();
        EXPECT_EQ(testsupport::dumpTables(house.db, {"CAIXA", "caixaabertura"}), before);
    }
}

TEST(Bounds, AnExpenseHasAValueFromZeroTo999999_99AndAQuantityFrom0To9999) {
    struct Case {
        const char* name;
        double valor;
        qint64 quantidade;
        bool stored;
    };
    const Case cases[] = {
        {"a negative value", -12.5, 3, false},
        {"a value past the bound", 1000000, 1, false},
        {"a negative quantity", 12.5, -3, false},
        {"a quantity past the bound", 12.5, 10000, false},
        {"2^31 units", 1, qint64(1) << 31, false},
        {"value and quantity 0, as typed", 0, 0, true},
        {"both at their bounds", 999999.99, 9999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDb house;
        cash::Expense e;
        e.data = kNow.date();
        e.descricao = "LUZ";
        e.valor = Money::fromDouble(c.valor);
        e.quantidade = c.quantidade;
        // expenseRefusal gives an empty message for a valid expense. Its text must match what
        // addExpense and updateExpense throw.
        EXPECT_EQ(cash::expenseRefusal(e).isEmpty(), c.stored);
        // rowid stays 0 when addExpense throws, so it is read only in the stored branch.
        qint64 rowid = 0;
        const QString added = refusalOf([&] { rowid = cash::addExpense(*house.h, e); });
        if (c.stored) {
            EXPECT_EQ(added, QString());
            // The quantity is read back as typed, including the 0 of the lowest case.
            EXPECT_EQ(cash::readExpense(*house.h, rowid)->quantidade, c.quantidade);
            continue;
        }
        EXPECT_EQ(added, cash::expenseRefusal(e));
        // An empty Filter counts every row, so 0 means the refused add left the table untouched.
        EXPECT_EQ(data::countOf(house.h->TbDespesas, data::Filter()), 0);
        // An expense already stored is not rewritten with it either.
        cash::Expense fine = e;
        // A value of 10 and a quantity of 1 are within both bounds, so this row is stored and
        // gives updateExpense a real row to refuse.
        fine.valor = Money::fromDouble(10);
        fine.quantidade = 1;
        rowid = cash::addExpense(*house.h, fine);
        const QString before = testsupport::dumpTables(house.db, {"Despesas"});
        EXPECT_EQ(refusalOf([&] { cash::updateExpense(*house.h, rowid, e); }), cash::expenseRefusal(e));
        EXPECT_EQ(testsupport::dumpTables(house.db, {"Despesas"}), before);
    }
}

TEST(Bounds, TheCashCountedAtTheClosingIsAnAmountFromZeroTo999999_99) {
    struct Case {
        const char* name;
        qint64 cents;
        bool closes;
    };
    const Case cases[] = {
        {"negative", -1, false},
        {"past the bound", 100000000, false},
        {"a thousand billion", 100000000000000, false},
        {"0", 0, true},
        {"the bound", 99999999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDb house;
        cash::markClosed(house.h->tbcaixaAbertura);
        // A float of 100 is inside the bounds, so the shift opens in every case and only the
        // counted amount varies.
        const std::optional<QString> documento = cash::openShift(house.db, *house.h, {kNow, "ANA", 100});
        ASSERT_TRUE(documento.has_value());
        cash::ShiftClosing closing;
        closing.opening = cash::readShiftOpening(house.h->tbcaixaAbertura);
        // The figures come from the shift just opened, so closeShift sees no change made elsewhere
        // and can refuse only on the counted amount.
        closing.figures = cash::shiftFigures(*house.h, *documento);
        // Cents avoid rounding: 99999999 cents is 999.999,99, and 100000000 cents is one cent past
        // it.
        closing.counted = Money::fromCents(c.cents);
        closing.operador = "ANA";
        closing.now = kNow.addSecs(3600);
        const QString before = testsupport::dumpTables(house.db, {"CAIXA", "caixaabertura", "doccaixa"});
        std::optional<cash::ShiftClosingOutcome> outcome;
        const QString refusal = refusalOf([&] { outcome = cash::closeShift(*house.h, closing); });
        if (c.closes) {
            // Only the cases that close are checked for the Closed outcome; the refused ones are
            // checked by their message and unchanged tables.
            EXPECT_EQ(outcome, cash::ShiftClosingOutcome::Closed);
            continue;
        }
        EXPECT_TRUE(refusal.contains("999.999,99")) << refusal.toStdString();
        EXPECT_EQ(testsupport::dumpTables(house.db, {"CAIXA", "caixaabertura", "doccaixa"}), before);
    }
}

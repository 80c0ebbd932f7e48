// Entries, exits and withdrawals: the rows they write, what they refuse, and what a failure keeps.
#include "cash/cashmoves.h"
#include "data/dberror.h"
#include "data/unitofwork.h"
#include "print/printerport.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <map>

// Failure messages show texts as texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using cash::MoveOutcome;
using data::Money;

namespace {

using Row = std::map<QString, QString>;

const QString kShift = "caixa050303080000";
const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 5, 9));

// A new house with the shift kShift open.
struct Register : testsupport::TempDb {
    Register() { testsupport::openShift(*h, kShift); }
    cash::RowStamp stamp() const { return {kNow, "MARIA", kShift}; }
    // Every cash book row, each with every field as text.
    std::vector<Row> rows() {
        std::vector<Row> out;
        data::Table t(db, "CAIXA");
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            Row r;
            for (const auto& f : t.def().fields) r[f.name] = t.text(f.name);
            out.push_back(r);
        }
        return out;
    }
};

// The row every move writes, whatever its kind; the case fills in the rest. Every other field of
// the cash book stays empty.
Row moveRow(const QString& tipoentrada, const QString& descriminacao, const QString& tipopagamento,
            const QString& amount) {
    return {{"tipoentrada", tipoentrada}, {"Descriminacao", descriminacao}, {"Quarto", tipoentrada},
            {"CODIGO", tipoentrada},      {"tipopagamento", tipopagamento}, {"valor", amount},
            {"Total", amount},            {"pago", "SIM"},                  {"pernoite", "NAO"},
            {"quantidade", "1"},          {"DATA", "05/03/2026"},           {"HORA", "14:05:09"},
            {"ENTRADA", "14:05:09"},      {"SAIDA", "14:05:09"},            {"OPERADOR", "MARIA"},
            {"documento", kShift}};
}

} // namespace

// One act per case against the cash book's table of writers: every field of the row written.
TEST(CashMoves, EachMoveWritesItsRowAndNothingElse) {
    struct Case {
        const char* name;
        double amount;
        const char* motivo;   // null: an entry or exit of values
        Row expected;
    };
    const Case cases[] = {
        {"an entry of values", 50, nullptr, moveRow("ENTRADA DE CAIXA", "ENTRADA ", "CREDITO", "50")},
        {"an entry over a thousand, with cents", 1234.5, nullptr,
         moveRow("ENTRADA DE CAIXA", "ENTRADA ", "CREDITO", "1234,5")},
        {"an exit of values, stored negative", -50, nullptr, moveRow("SAIDA DE CAIXA", "SAIDA ", "SAIDA DE CAIXA", "-50")},
        {"a withdrawal, stored positive", 20, "troco do cofre",
         moveRow("SAIDA DE CAIXA", "SAIDA troco do cofre", "SAIDA DE CAIXA", "20")},
        {"a withdrawal whose reason is cut to the field", 0.01, "pagamento do gás da cozinha",
         moveRow("SAIDA DE CAIXA", "SAIDA pagamento do g", "SAIDA DE CAIXA", "0,01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Register r;
        const Money amount = Money::fromDouble(c.amount);
        const MoveOutcome out = c.motivo ? cash::recordWithdrawal(*r.h, {r.stamp(), amount, c.motivo})
                                         : cash::recordEntryOrExit(*r.h, r.stamp(), amount);
        EXPECT_EQ(out, MoveOutcome::Recorded);
        const auto rows = r.rows();
        ASSERT_EQ(rows.size(), 1u);
        for (const auto& [field, value] : rows[0]) {
            const auto it = c.expected.find(field);
            EXPECT_EQ(value, it == c.expected.end() ? QString() : it->second) << field.toStdString();
        }
    }
}

// Nothing to record, an amount past the bounds, no reason, or a shift that is no longer this
// desk's: refused, nothing written, whoever called.
TEST(CashMoves, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        double amount;
        const char* motivo;
        QString documento;
        MoveOutcome expected;
    };
    const Case cases[] = {
        {"an entry of 0", 0, nullptr, kShift, MoveOutcome::NoAmount},
        {"a withdrawal of 0", 0, "cofre", kShift, MoveOutcome::NoAmount},
        {"a negative withdrawal", -20, "cofre", kShift, MoveOutcome::NoAmount},
        {"a withdrawal of less than a cent", 0.004, "cofre", kShift, MoveOutcome::NoAmount},
        {"a withdrawal without a reason", 20, "", kShift, MoveOutcome::NoReason},
        {"a withdrawal whose reason is blanks", 20, "   ", kShift, MoveOutcome::NoReason},
        {"an entry on another shift", 50, nullptr, "caixa040303080000", MoveOutcome::ShiftClosed},
        {"an exit with no shift number", -50, nullptr, "", MoveOutcome::ShiftClosed},
        {"a withdrawal on another shift", 20, "cofre", "caixa040303080000", MoveOutcome::ShiftClosed},
        {"an entry past the bound", 1e6, nullptr, kShift, MoveOutcome::OutOfBounds},
        {"an entry of a thousand billion", 1e12, nullptr, kShift, MoveOutcome::OutOfBounds},
        {"an exit past the bound", -1e6, nullptr, kShift, MoveOutcome::OutOfBounds},
        {"a withdrawal past the bound", 1000000.01, "cofre", kShift, MoveOutcome::OutOfBounds},
        {"a withdrawal of a thousand billion", 1e12, "cofre", kShift, MoveOutcome::OutOfBounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Register r;
        const cash::RowStamp stamp{kNow, "MARIA", c.documento};
        const Money amount = Money::fromDouble(c.amount);
        const MoveOutcome out = c.motivo ? cash::recordWithdrawal(*r.h, {stamp, amount, c.motivo})
                                         : cash::recordEntryOrExit(*r.h, stamp, amount);
        EXPECT_EQ(out, c.expected);
        EXPECT_FALSE(cash::moveRefusal(out).isEmpty());
        EXPECT_TRUE(r.rows().empty());
    }
    // The bounds themselves are amounts to record.
    Register r0;
    EXPECT_EQ(cash::recordEntryOrExit(*r0.h, r0.stamp(), Money::fromDouble(999999.99)), MoveOutcome::Recorded);
    EXPECT_EQ(cash::recordEntryOrExit(*r0.h, r0.stamp(), Money::fromDouble(-999999.99)), MoveOutcome::Recorded);
    EXPECT_EQ(cash::recordWithdrawal(*r0.h, {r0.stamp(), Money::fromDouble(999999.99), "cofre"}), MoveOutcome::Recorded);
    // The same shift, closed: refused too.
    Register r;
    testsupport::setSettings(r.h->tbcaixaAbertura, {{"estatus", "Fechado"}});
    EXPECT_EQ(cash::recordEntryOrExit(*r.h, r.stamp(), Money::fromDouble(10)), MoveOutcome::ShiftClosed);
    EXPECT_EQ(cash::recordWithdrawal(*r.h, {r.stamp(), Money::fromDouble(10), "cofre"}), MoveOutcome::ShiftClosed);
    EXPECT_TRUE(r.rows().empty());
}

// The engine fails while the row is written: nothing is kept, and the next move writes only its
// own row (the failed one is not posted with it).
TEST(CashMoves, AFailureKeepsNothingAndTheNextMoveWritesOnlyItsRow) {
    for (bool withdrawal : {false, true}) {
        SCOPED_TRACE(withdrawal ? "withdrawal" : "entry");
        Register r;
        auto act = [&](double amount) {
            return withdrawal ? cash::recordWithdrawal(*r.h, {r.stamp(), Money::fromDouble(amount), "cofre"})
                              : cash::recordEntryOrExit(*r.h, r.stamp(), Money::fromDouble(amount));
        };
        {
            const auto broken = testsupport::failWrites(r.db, "BEFORE INSERT ON CAIXA");
            EXPECT_THROW(act(70), data::DbError);
        }
        EXPECT_TRUE(r.rows().empty());
        EXPECT_EQ(act(30), MoveOutcome::Recorded);
        const auto rows = r.rows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at("Total"), "30");
    }
}

TEST(CashMoves, TheCaptionFollowsTheSignOfTheAmount) {
    const struct {
        double amount;
        const char* caption;
    } cases[] = {{50, "ENTRADA DE VALORES"}, {0.01, "ENTRADA DE VALORES"}, {0, "SAIDA DE VALORES"},
                 {-0.01, "SAIDA DE VALORES"}, {-50, "SAIDA DE VALORES"}};
    for (const auto& c : cases) EXPECT_EQ(cash::entryExitCaption(Money::fromDouble(c.amount)), c.caption) << c.amount;
}

// The withdrawal ticket in its frame, byte for byte.
TEST(CashMoves, WithdrawalTicketBytes) {
    print::Ticket t = cash::withdrawalTicket({{kNow, "JOÃO", kShift}, Money::fromDouble(1234.5), "depósito no banco"});
    t.company = {"Motel Sertão", "12.345.678/0001-90", "Rua das Flores, 10", "Centro", "(11) 5555-0101"};
    const QByteArray sep(38, '_');
    QByteArray expected;
    expected += "Registro: 05/03/2026 - 14:05:09\r\n";
    expected += sep + "\r\n";
    expected += "   Motel Sert\xe3o\r\n";
    expected += "   12.345.678/0001-90 (11) 5555-0101\r\n";
    expected += sep + "\r\n";
    expected += "        RETIRADA DO CAIXA            \r\n";
    expected += sep + "\r\n";
    expected += "DOCUMENTO: caixa050303080000\r\n";
    expected += " OPERADOR: JO\xc3O\r\n";
    expected += " MOTIVO: dep\xf3sito no banco\r\n";
    expected += sep + "\r\n";
    expected += " VALOR R$: 1.234,50\r\n";
    expected += QByteArray("\r\n").repeated(7);
    EXPECT_EQ(print::ticketBytes(print::ticketLines(t)), expected);
}

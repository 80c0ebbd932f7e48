// The owner's queries over the cash registers: the date range compared as dates, each filter of
// the cash query, the totals by meaning, the shift summary against the cash closing, the list of
// closings, the products sold, and the four printouts byte for byte.
#include "billing/closing.h"
#include "billing/prepaid.h"
#include "cash/cashbook.h"
#include "cash/cashclosing.h"
#include "cash/cashmoves.h"
#include "cash/cashqueries.h"
#include "cash/querycharts.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "print/printerport.h"
#include "sales/sale.h"
#include "stay/cleaning.h"
#include "stay/roomchange.h"
#include "reportpages.h"
#include "testsupport.h"
#include <QFile>
#include <gtest/gtest.h>
#include <map>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using cash::CashQuery;
using data::Money;

namespace {

using Row = std::map<QString, QString>;

// A house whose cash book holds the rows a test writes.
struct Book : testsupport::TempDb {
    void add(const char* table, std::initializer_list<Row> rows) { testsupport::addRows(db, table, rows); }
    // A paid room-time row of this date, told apart by its description.
    void sale(const QString& date, const QString& what, const QString& total = "10") {
        add("CAIXA", {{{"DATA", date}, {"Descriminacao", what}, {"Total", total}, {"pago", "Sim"},
                       {"tipoentrada", "HORAS"}, {"tipopagamento", "DINHEIRO"}}});
    }
    // The descriptions the query lists, in order.
    QStringList listed(const CashQuery& q) {
        QStringList out;
        data::Table t(db, "CAIXA");
        shell::GridModel grid(cash::cashQueryColumns());
        cash::listCashQuery(t, q, grid, 2);   // two rows a page: the later pages are fetched
        while (grid.canFetchMore({})) grid.fetchMore({});
        for (int r = 0; r < grid.rowCount(); ++r) out << grid.text(r, 4);
        return out;
    }
    void setPorta() {
        testsupport::setSettings(h->tmimpressao, {{"porta", "cupom.txt"}});
    }
    QByteArray printed() {
        QFile f(dir.filePath("cupom.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

CashQuery range(const QDate& from, const QDate& to) {
    CashQuery q;
    q.from = from;
    q.to = to;
    return q;
}

QDate d(int day, int month, int year = 2026) { return QDate(year, month, day); }

const QByteArray kSep(38, '_');

QByteArray lines(std::initializer_list<QByteArray> ls) {
    QByteArray out;
    for (const QByteArray& l : ls) out += l + "\r\n";
    return out;
}

} // namespace

// The range is a range of calendar days, both ends included, whatever the day-first text would
// order: a March query lists March only.
TEST(CashQuery, DateRangeComparedAsDates) {
    Book b;
    for (const char* date : {"28/02/2026", "01/03/2026", "15/03/2026", "31/03/2026", "01/04/2026", "15/03/2025",
                             "02/03/2027", "31/12/2025", "01/01/2026"})
        b.sale(date, date);
    struct Case {
        const char* name;
        QDate from, to;
        QStringList expected;
    };
    const Case cases[] = {
        {"a month, both ends", d(1, 3), d(31, 3), {"01/03/2026", "15/03/2026", "31/03/2026"}},
        {"one day, the end included", d(31, 3), d(31, 3), {"31/03/2026"}},
        {"across a month boundary", d(28, 2), d(1, 3), {"28/02/2026", "01/03/2026"}},
        {"across a year boundary", d(31, 12, 2025), d(1, 1), {"31/12/2025", "01/01/2026"}},
        {"a year apart", d(15, 3, 2025), d(15, 3), {"28/02/2026", "01/03/2026", "15/03/2026", "15/03/2025", "31/12/2025", "01/01/2026"}},
        {"a day without rows", d(10, 3), d(10, 3), {}},
        {"an empty range: the end before the start", d(31, 3), d(1, 3), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CashQuery q = range(c.from, c.to);
        EXPECT_EQ(b.listed(q), c.expected);
        EXPECT_EQ(cash::cashQueryTotal(*b.h, q), Money::fromCents(1000 * c.expected.size()));
    }
}

// Each filter of the window on one book; every value is bound, an apostrophe or a "%" is data. The
// paid and payment choices read every stored form of the flag and the type alike.
TEST(CashQuery, EachFilterSelectsItsRows) {
    Book b;
    const QString longName = "MARIA APARECIDA DOS SANTOS";   // kept as "MARIA APARECIDA DOS " (20)
    auto row = [](const char* what, Row extra) {
        Row r{{"DATA", "05/03/2026"}, {"Descriminacao", what}, {"Total", "10"}, {"pago", "Sim"},
              {"pernoite", "NAO"},    {"tipoentrada", "HORAS"}, {"tipopagamento", "DINHEIRO"}, {"OPERADOR", "ANA"},
              {"Quarto", "01"}};
        for (const auto& [k, v] : extra) r[k] = v;
        return r;
    };
    b.add("CAIXA", {row("base", {}),
                    row("quarto 02", {{"Quarto", "02"}}),
                    row("nao pago", {{"pago", "Nao"}}),
                    row("entrada de valores", {{"pago", "SIM"}, {"tipoentrada", "ENTRADA DE CAIXA"}}),
                    row("pos-pago", {{"pago", QString::fromUtf8("Não")}}),
                    row("cartao debito", {{"tipopagamento", QString::fromUtf8("Cartão Debito")}}),
                    row("pernoite", {{"pernoite", "SIM"}}),
                    row("operadora longa", {{"OPERADOR", longName}}),
                    row("consumo", {{"tipoentrada", "CONSUMO"}}),
                    row("pix", {{"tipopagamento", "PIX"}}),
                    row("pix minusculo", {{"tipopagamento", "Pix"}}),
                    row("credito", {{"tipopagamento", "CREDITO"}}),
                    row("debito", {{"tipopagamento", "DEBITO"}}),
                    row("cliente", {{"placa", "ABC-1234 D'Avila"}}),
                    row("cliente 100%", {{"placa", "XYZ 100% OK"}})});
    struct Case {
        const char* name;
        std::function<void(CashQuery&)> set;
        QStringList expected;
    };
    const QStringList paidSim = {"base",    "quarto 02",     "entrada de valores", "cartao debito", "pernoite",
                                 "operadora longa", "consumo", "pix", "pix minusculo", "credito", "debito", "cliente",
                                 "cliente 100%"};
    auto without = [](QStringList l, const QString& gone) {
        l.removeAll(gone);
        return l;
    };
    const Case cases[] = {
        {"paid: \"Sim\" and the \"SIM\" of an entry of values", [](CashQuery&) {}, paidSim},
        {"unpaid: \"Nao\" and \"Não\"", [](CashQuery& q) { q.pago = cash::PaidChoice::Nao; }, {"nao pago", "pos-pago"}},
        {"a room", [](CashQuery& q) { q.quarto = "02"; }, {"quarto 02"}},
        {"overnight", [](CashQuery& q) { q.pernoite = cash::OvernightChoice::Sim; }, {"pernoite"}},
        {"not overnight", [](CashQuery& q) { q.pernoite = cash::OvernightChoice::Nao; }, without(paidSim, "pernoite")},
        {"an operator named longer than is stored", [&](CashQuery& q) { q.operador = longName; }, {"operadora longa"}},
        {"products only", [](CashQuery& q) { q.kind = cash::KindChoice::Consumo; }, {"consumo"}},
        {"room time only", [](CashQuery& q) { q.kind = cash::KindChoice::Horas; },
         without(without(paidSim, "consumo"), "entrada de valores")},
        {"Pix: \"PIX\" only", [](CashQuery& q) { q.payment = cash::PaymentChoice::Pix; }, {"pix"}},
        {"credit card", [](CashQuery& q) { q.payment = cash::PaymentChoice::Credito; }, {"credito"}},
        {"debit card, as the prepaid window stores it too", [](CashQuery& q) { q.payment = cash::PaymentChoice::Debito; },
         {"cartao debito", "debito"}},
        {"the customer, anywhere in placa, any letter case", [](CashQuery& q) { q.cliente = "d'av"; }, {"cliente"}},
        {"a typed % is a percent sign", [](CashQuery& q) { q.cliente = "0%"; }, {"cliente 100%"}},
        {"an empty customer text leaves the filter open", [](CashQuery& q) { q.cliente = ""; }, paidSim},
        {"two filters at once",
         [](CashQuery& q) {
             q.payment = cash::PaymentChoice::Pix;
             q.kind = cash::KindChoice::Consumo;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CashQuery q = range(d(5, 3), d(5, 3));
        c.set(q);
        EXPECT_EQ(b.listed(q), c.expected);
    }
}

// The total counts each row by its meaning, summed by the engine to the cent: money out lowers it
// whatever its stored sign, and a time row below zero (a discount over the consumption) counts as
// stored.
TEST(CashQuery, TotalByMeaningToTheCent) {
    Book b;
    auto row = [](const char* kind, const char* total) {
        return Row{{"DATA", "05/03/2026"}, {"Descriminacao", kind}, {"Total", total}, {"pago", "Sim"}, {"tipoentrada", kind}};
    };
    b.add("CAIXA", {row("HORAS", "0,1"), row("HORAS", "0,2"), row("CONSUMO", "1500"), row("HORAS", "-3,5"),
                    row("SAIDA DE CAIXA", "30"), row("SAIDA DE CAIXA", "-20"), row("TEMPO ADCIONADO", "")});
    const CashQuery q = range(d(5, 3), d(5, 3));
    EXPECT_EQ(cash::cashQueryTotal(*b.h, q), Money::fromCents(10 + 20 + 150000 - 350 - 3000 - 2000));
    EXPECT_EQ(b.listed(q).size(), 7);
}

// Deleting a row takes that row only, by its rowid.
TEST(CashQuery, DeletingTakesTheRowItself) {
    Book b;
    b.sale("05/03/2026", "A");
    b.sale("05/03/2026", "A");
    b.sale("05/03/2026", "B");
    data::Table t(b.db, "CAIXA");
    shell::GridModel grid(cash::cashQueryColumns());
    const CashQuery q = range(d(5, 3), d(5, 3));
    cash::listCashQuery(t, q, grid, 10);
    EXPECT_TRUE(cash::removeCashRow(*b.h, grid.rowid(1)));
    EXPECT_FALSE(cash::removeCashRow(*b.h, grid.rowid(1))) << "gone already";
    EXPECT_EQ(b.listed(q), (QStringList{"A", "B"}));
    EXPECT_EQ(cash::cashQueryTotal(*b.h, q), Money::fromCents(2000));
}

namespace {

const QString kShift = "caixa050303080000";
const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 5, 9));

// A shift written by the program's own writers, plus the rows a case adds.
struct Shift : Book {
    Shift() { testsupport::openShift(*h, kShift); }
    cash::RowStamp stamp() const { return {kNow, "MARIA", kShift}; }
    void opening(double amount) {
        data::UnitOfWork work(db);
        h->TbCaixa.open();
        cash::appendOpeningRow(h->TbCaixa, stamp(), amount);
        work.commit();
    }
    void paid(const char* tipopagamento, const char* total, const char* pago = "Sim", const char* kind = "CONSUMO",
              const QString& documento = kShift) {
        add("CAIXA", {{{"DATA", "05/03/2026"}, {"documento", documento}, {"Descriminacao", "AGUA"}, {"quantidade", "1"},
                       {"valor", total}, {"Total", total}, {"pago", pago}, {"tipoentrada", kind},
                       {"tipopagamento", tipopagamento}}});
    }
};

} // namespace

// The example of the register: an opening float of 100,00, a cash sale of 50,00 and a withdrawal
// of 30,00 show "DINHEIRO" 150,00, "SAQUE" 30,00 and a net total of 120,00.
TEST(ShiftSummary, OpeningSaleAndWithdrawal) {
    Shift s;
    s.opening(100);
    s.paid("DINHEIRO", "50");
    ASSERT_EQ(cash::recordWithdrawal(*s.h, {s.stamp(), Money::fromCents(3000), "TROCO"}), cash::MoveOutcome::Recorded);
    const cash::ShiftSummary sum = cash::shiftSummary(*s.h, kShift);
    EXPECT_EQ(sum.dinheiro, Money::fromCents(15000));
    EXPECT_EQ(sum.saque, Money::fromCents(3000));
    EXPECT_EQ(sum.total, Money::fromCents(12000));
}

// Every kind of row the program writes, exits and withdrawals included: the summary's net total is
// the cash closing's total for the same rows, and its parts add up to it; what is unpaid is owed,
// shown apart and in neither total. Rows of another shift count in neither.
TEST(ShiftSummary, TotalsEqualTheCashClosing) {
    Shift s;
    s.opening(100);
    s.paid("DINHEIRO", "50");
    s.paid("PIX", "12,3");
    s.paid("DEBITO", "8");
    s.paid("CREDITO", "9,9");
    s.paid("CHEQUE", "40");
    s.paid("NAO PAGO", "7", "Nao");
    s.paid(QString::fromUtf8("Cartão Credito").toUtf8().constData(), "5", "Sim", "TEMPO ADCIONADO");
    s.paid("", "2,5", "Sim", "HORAS");                                 // a type of no total of its own
    s.paid("DINHEIRO", "-1,5", "Sim", "HORAS");                        // a discount over the consumption
    s.paid("DINHEIRO", "999", "Sim", "CONSUMO", "caixa-outro-turno");  // another shift
    ASSERT_EQ(cash::recordWithdrawal(*s.h, {s.stamp(), Money::fromCents(1500 * 100), "DEPOSITO"}),
              cash::MoveOutcome::Recorded);
    ASSERT_EQ(cash::recordEntryOrExit(*s.h, s.stamp(), Money::fromCents(-2000)), cash::MoveOutcome::Recorded);
    ASSERT_EQ(cash::recordEntryOrExit(*s.h, s.stamp(), Money::fromCents(1500)), cash::MoveOutcome::Recorded);

    const cash::ShiftSummary sum = cash::shiftSummary(*s.h, kShift);
    const cash::ShiftFigures closing = cash::shiftFigures(*s.h, kShift);
    EXPECT_EQ(sum.total, closing.total);
    EXPECT_EQ(sum.dinheiro + sum.debito + sum.credito + sum.cheque + sum.pix + sum.outros - sum.saque, sum.total);
    EXPECT_EQ(closing.naoPago, sum.naoPago);
    EXPECT_EQ(sum.dinheiro, Money::fromCents(10000 + 5000 - 150));
    EXPECT_EQ(sum.credito, Money::fromCents(990 + 500 + 1500)) << "card, prepaid card and the entry of values";
    EXPECT_EQ(sum.saque, Money::fromCents(150000 + 2000)) << "1.500,00 subtracted as 1500, the exit whatever its sign";
    EXPECT_EQ(sum.pix, Money::fromCents(1230));
    EXPECT_EQ(sum.naoPago, Money::fromCents(700));
    EXPECT_EQ(sum.outros, Money::fromCents(250));
    EXPECT_EQ(sum.total, Money::fromCents(10000 + 5000 + 1230 + 800 + 990 + 4000 + 500 + 250 - 150 - 150000 - 2000 +
                                          1500));
}

// One shift walked with every kind of act, each recorded by its own writer: the opening float,
// a stay paid by PIX with a discount, prepaid time paid by debit card (stored "Cartão Debito") and
// prepaid time left unpaid, the room the guest moved out of cleaned, a cash sale and an unpaid one,
// an entry, an exit and a withdrawal. The cash query over the shift's day, the cash closing and the
// summary give the same total, and the query's choices give the summary's figure of each type.
TEST(CashBooks, OneShiftOfEveryActAddsUpAlikeInTheQueryTheClosingAndTheSummary) {
    testsupport::TempDb house(true);
    data::Handles& h = *house.h;
    const QDateTime start(QDate(2026, 3, 5), QTime(8, 0, 0));
    auto at = [&](int minutes) { return start.addSecs(60 * minutes); };
    const std::optional<QString> opened = cash::openShift(house.db, h, {start, "MARIA", 100});
    ASSERT_TRUE(opened);
    const QString doc = *opened;
    auto stamp = [&](int minutes) { return cash::RowStamp{at(minutes), "MARIA", doc}; };

    // The stay in SUITE 03: 60,00 of time less 5,00, paid by PIX.
    const QString closed = testsupport::openStay(house.db, h, "SUITE 03", "NUMERO3", at(5), "AAA1A11", "MARIA", doc);
    billing::ClosingAct close;
    close.request.codigoqaurto = closed;
    close.request.quarto = "SUITE 03";
    close.request.time = Money::fromCents(6000);
    close.request.discount = Money::fromCents(500);
    close.request.grand = Money::fromCents(5500);
    close.payment = 1;   // "PIX"
    close.stamp = stamp(90);
    ASSERT_EQ(billing::closeAccount(h, close).outcome, billing::ClosingOutcome::Closed);

    // The stay in SUITE 01: an hour paid by debit card, an hour left unpaid (a new code), then a
    // move to SUITE 02 and the cleaning of SUITE 01.
    QString code = testsupport::openStay(house.db, h, "SUITE 01", "NUMERO1", at(20), "BBB2B22", "MARIA", doc);
    const billing::TariffDay thursday{"QUINTA", false};
    billing::PrepaidAct paidNow;
    paidNow.codigoqaurto = code;
    paidNow.hours = 1;
    paidNow.payment = 2;   // "Cartão Debito"
    paidNow.day = thursday;
    paidNow.stamp = stamp(30);
    paidNow.price = billing::quotePrepaid(h, code, 1, thursday, at(30)).price.value_or(Money());
    ASSERT_GT(paidNow.price, Money());
    ASSERT_EQ(billing::addPrepaidTime(h, paidNow).outcome, billing::PrepaidOutcome::Added);
    billing::PrepaidAct unpaid;
    unpaid.codigoqaurto = code;
    unpaid.payNow = false;
    unpaid.hours = 1;
    unpaid.day = thursday;
    unpaid.stamp = stamp(40);
    const billing::PrepaidResult later = billing::addPrepaidTime(h, unpaid);
    ASSERT_EQ(later.outcome, billing::PrepaidOutcome::Added);
    code = later.codigoqaurto;
    ASSERT_EQ(stay::changeRoom(h, {code, "SUITE 01", "NUMERO1", "SUITE 02", "", at(50)}).outcome,
              stay::RoomChangeOutcome::Done);
    ASSERT_EQ(stay::finishCleaning(h, {"SUITE 01", code, "ANA", at(70), "MARIA"}).outcome, stay::CleaningOutcome::Done);

    // The counter: 2 x 3,00 in cash, 7,00 unpaid.
    for (const auto& [payment, price] : {std::pair{0, 300}, std::pair{sales::kNaoPago, 700}}) {
        sales::SaleAct sale;
        const qint64 units = payment == 0 ? 2 : 1;
        sale.items = {{"", "AGUA", "", Money::fromCents(price), units, Money::fromCents(price) * units, false}};
        sale.payment = payment;
        sale.stamp = stamp(100);
        ASSERT_EQ(sales::recordSale(h, sale).outcome, sales::SaleOutcome::Recorded);
    }
    ASSERT_EQ(cash::recordEntryOrExit(h, stamp(110), Money::fromCents(1500)), cash::MoveOutcome::Recorded);
    ASSERT_EQ(cash::recordEntryOrExit(h, stamp(111), Money::fromCents(-2000)), cash::MoveOutcome::Recorded);
    ASSERT_EQ(cash::recordWithdrawal(h, {stamp(112), Money::fromCents(3000), "TROCO"}), cash::MoveOutcome::Recorded);

    const cash::ShiftFigures closing = cash::shiftFigures(h, doc);
    const cash::ShiftSummary sum = cash::shiftSummary(h, doc);
    auto query = [&](cash::PaidChoice pago, cash::PaymentChoice payment) {
        CashQuery q = range(QDate(2026, 3, 5), QDate(2026, 3, 5));
        q.pago = pago;
        q.payment = payment;
        return cash::cashQueryTotal(h, q);
    };
    const Money expected = Money::fromCents(10000 + 5500 + 600 + 1500 - 2000 - 3000) + paidNow.price;
    EXPECT_EQ(closing.total, expected);
    EXPECT_EQ(sum.total, closing.total);
    EXPECT_EQ(query(cash::PaidChoice::Sim, cash::PaymentChoice::Todos), closing.total);
    EXPECT_EQ(closing.naoPago, Money::fromCents(700));
    EXPECT_EQ(sum.naoPago, closing.naoPago);
    EXPECT_EQ(query(cash::PaidChoice::Nao, cash::PaymentChoice::Todos), sum.naoPago);
    EXPECT_EQ(closing.abertura + closing.quartos + closing.produtos + closing.entradas + closing.saidas, closing.total);
    EXPECT_EQ(sum.dinheiro + sum.debito + sum.credito + sum.cheque + sum.pix + sum.outros - sum.saque, sum.total);
    const struct {
        const char* name;
        cash::PaymentChoice choice;
        Money summary, expected;
    } types[] = {
        {"Dinheiro: the float and the cash sale", cash::PaymentChoice::Dinheiro, sum.dinheiro, Money::fromCents(10600)},
        {"C. Debito: the prepaid hour", cash::PaymentChoice::Debito, sum.debito, paidNow.price},
        {"C. Credito: the entry of values", cash::PaymentChoice::Credito, sum.credito, Money::fromCents(1500)},
        {"Pix: the stay", cash::PaymentChoice::Pix, sum.pix, Money::fromCents(5500)},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.summary, t.expected);
        EXPECT_EQ(query(cash::PaidChoice::Sim, t.choice), t.summary);
    }
    EXPECT_EQ(sum.saque, Money::fromCents(5000)) << "the exit and the withdrawal";
    EXPECT_EQ(sum.cheque + sum.outros, Money()) << "the cleaning's own row moves no money";
}

// The closings of a range, compared by the date of the opening they hold, the end date included;
// the closing operator compared as stored.
TEST(Closings, RangeByDateAndOperatorAsStored) {
    Book b;
    const QString longName = "MARIA APARECIDA DOS SANTOS";
    for (const char* data : {"28/02/2026-23:59:59", "01/03/2026-00:00:01", "31/03/2026-23:59:59", "01/04/2026-08:00:00",
                             "15/03/2025-08:00:00"})
        b.add("doccaixa", {{{"data", data}, {"abertura", data}, {"operadorsaida", data[1] == '1' ? longName : "ANA"}}});
    struct Case {
        const char* name;
        QDate from, to;
        std::optional<QString> operador;
        QStringList expected;
    };
    const Case cases[] = {
        {"a month, the end date whole", d(1, 3), d(31, 3), {}, {"01/03/2026-00:00:01", "31/03/2026-23:59:59"}},
        {"one day", d(28, 2), d(28, 2), {}, {"28/02/2026-23:59:59"}},
        {"a year apart", d(15, 3, 2025), d(15, 3), {}, {"28/02/2026-23:59:59", "01/03/2026-00:00:01", "15/03/2025-08:00:00"}},
        {"an empty range", d(2, 3), d(1, 3), {}, {}},
        {"the closing operator, named longer than is stored", d(1, 1), d(31, 12), longName,
         {"01/03/2026-00:00:01", "31/03/2026-23:59:59", "01/04/2026-08:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data::Table t(b.db, "doccaixa");
        shell::GridModel grid(cash::closingsColumns());
        cash::listClosings(t, {c.from, c.to, c.operador}, grid);
        QStringList got;
        for (int r = 0; r < grid.rowCount(); ++r) got << grid.text(r, 0);
        EXPECT_EQ(got, c.expected);
    }
}

// The products sold: one entry per product in the order first sold with the quantities added,
// the date of the last row counted; rows of other kinds, dates and times left out. The default
// times leave out 00:00:00 and 23:59:02 to 23:59:59, as the operator can see them typed.
TEST(Frequency, QuantitiesPerProductInTheRange) {
    Book b;
    auto row = [](const char* date, const char* hora, const char* what, const char* quant, const char* kind = "CONSUMO") {
        return Row{{"DATA", date}, {"HORA", hora}, {"Descriminacao", what}, {"quantidade", quant}, {"tipoentrada", kind}};
    };
    b.add("CAIXA", {row("05/03/2026", "10:00:00", "CERVEJA", "2"), row("05/03/2026", "11:00:00", "AGUA", "1"),
                    row("06/03/2026", "12:00:00", "CERVEJA", "3"), row("05/03/2026", "00:00:00", "MEIA-NOITE", "1"),
                    row("05/03/2026", "00:00:01", "AGUA", "4"), row("05/03/2026", "23:59:01", "GELO", "1"),
                    row("05/03/2026", "23:59:02", "TARDE", "1"), row("05/03/2026", "10:00:00", "HORAS", "1", "HORAS"),
                    row("07/03/2026", "10:00:00", "CERVEJA", "10"), row("05/03/2025", "10:00:00", "CERVEJA", "10")});
    using P = cash::ProductFrequency;
    struct Case {
        const char* name;
        cash::FrequencyQuery q;
        std::vector<P> expected;
    };
    const QTime from(0, 0, 1), to(23, 59, 1);
    const Case cases[] = {
        {"two days, the default times",
         {d(5, 3), d(6, 3), from, to},
         {P{"CERVEJA", 5, "06/03/2026"}, P{"AGUA", 5, "05/03/2026"}, P{"GELO", 1, "05/03/2026"}}},
        {"the whole day", {d(5, 3), d(5, 3), QTime(0, 0), QTime(23, 59, 59)},
         {P{"CERVEJA", 2, "05/03/2026"}, P{"AGUA", 5, "05/03/2026"}, P{"MEIA-NOITE", 1, "05/03/2026"},
          P{"GELO", 1, "05/03/2026"}, P{"TARDE", 1, "05/03/2026"}}},
        {"a time window", {d(5, 3), d(7, 3), QTime(10, 0), QTime(11, 0)},
         {P{"CERVEJA", 12, "07/03/2026"}, P{"AGUA", 1, "05/03/2026"}}},
        {"nothing sold", {d(8, 3), d(31, 3), from, to}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cash::productFrequency(*b.h, c.q), c.expected);
    }
    data::Table freq(b.db, "frequencia");
    EXPECT_EQ(data::countOf(freq, {}), 0) << "the shared work table is not written";
}

// Two desks on one file, each asking for its own range: each sees its own result, in turn and
// interleaved, since nothing is written.
TEST(Frequency, TwoDesksEachSeeTheirOwn) {
    Book b;
    b.add("CAIXA", {{{"DATA", "05/03/2026"}, {"HORA", "10:00:00"}, {"Descriminacao", "MARCO"}, {"quantidade", "2"},
                     {"tipoentrada", "CONSUMO"}},
                    {{"DATA", "05/04/2026"}, {"HORA", "10:00:00"}, {"Descriminacao", "ABRIL"}, {"quantidade", "3"},
                     {"tipoentrada", "CONSUMO"}}});
    data::Database other;
    other.open(b.path, testsupport::kKey);
    data::Handles otherHandles(other);
    const cash::FrequencyQuery march{d(1, 3), d(31, 3), QTime(0, 0), QTime(23, 59, 59)};
    const cash::FrequencyQuery april{d(1, 4), d(30, 4), QTime(0, 0), QTime(23, 59, 59)};
    const auto a1 = cash::productFrequency(*b.h, march);
    const auto b1 = cash::productFrequency(otherHandles, april);
    const auto a2 = cash::productFrequency(*b.h, march);
    ASSERT_EQ(a1.size(), 1u);
    ASSERT_EQ(b1.size(), 1u);
    EXPECT_EQ(a1[0].descricao, "MARCO");
    EXPECT_EQ(b1[0].descricao, "ABRIL");
    EXPECT_EQ(a2, a1);
}

// The four printouts, byte for byte as the receipt printer port receives them: the heading block,
// the title and its separator, the rows with the fields' plain texts ("1500,00"), the totals (the
// summary's lines add up to its total: each type, less the withdrawals) and the paper feed.
TEST(CashPrintouts, FourTicketsByteForByte) {
    Shift s;
    s.setPorta();
    const print::Company company{QString::fromUtf8("Motel Ação"), "12.345.678/0001-90", "Rua A, 1", "Centro",
                                 "(11) 5555-0101"};
    s.add("CAIXA", {{{"DATA", "05/03/2026"}, {"documento", kShift}, {"Descriminacao", "SUITE"}, {"quantidade", "1"},
                     {"valor", "1500"}, {"Total", "1500"}, {"pago", "Sim"}, {"tipoentrada", "HORAS"},
                     {"tipopagamento", "DINHEIRO"}},
                    {{"DATA", "05/03/2026"}, {"documento", kShift}, {"Descriminacao", "CERVEJA"}, {"quantidade", "2"},
                     {"valor", "7,5"}, {"Total", "15"}, {"pago", "Nao"}, {"tipoentrada", "CONSUMO"},
                     {"tipopagamento", "NAO PAGO"}, {"HORA", "10:00:00"}}});
    ASSERT_EQ(cash::recordWithdrawal(*s.h, {s.stamp(), Money::fromCents(3000), "TROCO"}), cash::MoveOutcome::Recorded);
    s.add("doccaixa", {{{"data", "05/03/2026-08:00:00"}, {"abertura", "05/03/2026-08:00:00"},
                        {"saida", "05/03/2026 20:00:00"}, {"valorentrada", "100"}, {"valorsaida", "1585"},
                        {"valorcaixa", "1580,5"}, {"diferenca", "4,5"}}});
    const QByteArray head = lines({kSep, "   Motel A\xe7\xe3o", "   12.345.678/0001-90 (11) 5555-0101", kSep});
    auto print = [&](print::Ticket t) {
        t.company = company;
        print::printTicket(*s.h, s.settings, t);
        return s.printed();
    };
    const QDateTime at(QDate(2026, 3, 5), QTime(7, 8, 9));

    {
        SCOPED_TRACE("DEMONSTRATIVO DO CAIXA");
        const CashQuery q = range(d(5, 3), d(5, 3));
        const QByteArray got = print(cash::cashStatement(at, kShift, cash::printedRows(*s.h, cash::cashQueryFilter(q)),
                                                         cash::cashQueryTotal(*s.h, q).screen()));
        EXPECT_EQ(got, lines({"05/03/2026 - 07:08:09", " Documento " + kShift.toUtf8()}) + head +
                           lines({"       DEMONSTRATIVO DO CAIXA              ", kSep, "   Desc.: SUITE",
                                  "   QuanT.: 1 R$: 1500,00 R$: 1500,00", kSep, "   Desc.: SAIDA TROCO",
                                  "   QuanT.: 1 R$: 30,00 R$: 30,00", kSep, "Total R$: 1.470,00", kSep}) +
                           QByteArray("\r\n").repeated(8));
    }
    {
        SCOPED_TRACE("RESUMO DO CAIXA");
        cash::ShiftSummary sum = cash::shiftSummary(*s.h, kShift);
        const QByteArray got = print(cash::summaryTicket(
            at, kShift, cash::printedRows(*s.h, data::Filter().eq("documento", kShift).eq("tipoentrada", "HORAS")), sum));
        EXPECT_EQ(got, lines({"05/03/2026 - 07:08:09", " Documento " + kShift.toUtf8()}) + head +
                           lines({"        RESUMO DO CAIXA              ", kSep, "   Desc.: SUITE",
                                  "   QuanT.: 1 R$: 1500,00 R$: 1500,00", kSep, "Total R$: 1.470,00", kSep, "1.500,00",
                                  "0,00", "0,00", "0,00", "0,00", "0,00", "30,00", "NAO PAGO R$: 15,00"}) +
                           QByteArray("\r\n").repeated(7));
    }
    {
        SCOPED_TRACE("RESUMO DE FECHAMENTO");
        const QByteArray got = print(cash::closingsTicket(*s.h, {d(1, 3), d(5, 3), std::nullopt}));
        EXPECT_EQ(got, lines({"De: 01/03/2026 a 05/03/2026"}) + head +
                           lines({"        RESUMO DE FECHAMENTO              ", kSep,
                                  "Inicio: 05/03/2026-08:00:00 Fim 05/03/2026 20:00:00",
                                  "   Entrada.: 100,00 V.Saida R$: 1585,00", "   Caixa.: 1580,50 Diferenca R$: 4,50",
                                  kSep, kSep}) +
                           QByteArray("\r\n").repeated(8));
    }
    {
        SCOPED_TRACE("RESUMO DE VENDAS");
        const auto list = cash::productFrequency(*s.h, {d(5, 3), d(5, 3), QTime(0, 0, 1), QTime(23, 59, 1)});
        const QByteArray got = print(cash::frequencyTicket(d(5, 3), d(5, 3), list));
        EXPECT_EQ(got, lines({"De: 05/03/2026 a 05/03/2026"}) + head +
                           lines({"        RESUMO DE VENDAS              ", kSep, "   Desc.: CERVEJA", "   Quantidade.: 2", kSep,
                                  kSep}) +
                           QByteArray("\r\n").repeated(8));
    }
    {
        SCOPED_TRACE("an empty selection: the headings and the closing lines only");
        const QByteArray got = print(cash::frequencyTicket(d(1, 1), d(2, 1), {}));
        EXPECT_EQ(got, lines({"De: 01/01/2026 a 02/01/2026"}) + head +
                           lines({"        RESUMO DE VENDAS              ", kSep, kSep}) + QByteArray("\r\n").repeated(8));
    }
}

// The chart of the products sold: the largest quantities first (a tie in the order first sold),
// at most `top` bars of products and the others summed into "OUTROS".
TEST(QueryCharts, TopProductsLargestFirstTheRestAsOthers) {
    using P = cash::ProductFrequency;
    using B = cash::ChartBar;
    std::vector<P> twelve;
    for (int i = 1; i <= 12; ++i) twelve.push_back({QString("P%1").arg(i), i, "05/03/2026"});
    struct Case {
        const char* name;
        std::vector<P> list;
        int top;
        std::vector<B> expected;
    };
    const Case cases[] = {
        {"nothing sold", {}, 10, {}},
        {"fewer than the top, ties in the order first sold",
         {{"AGUA", 2, ""}, {"CERVEJA", 5, ""}, {"GELO", 2, ""}},
         10,
         {{"CERVEJA", 5}, {"AGUA", 2}, {"GELO", 2}}},
        {"exactly the top", {{"AGUA", 2, ""}, {"GELO", 3, ""}}, 2, {{"GELO", 3}, {"AGUA", 2}}},
        {"more than the top",
         twelve,
         10,
         {{"P12", 12}, {"P11", 11}, {"P10", 10}, {"P9", 9}, {"P8", 8}, {"P7", 7}, {"P6", 6}, {"P5", 5}, {"P4", 4},
          {"P3", 3}, {"OUTROS", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cash::topProducts(c.list, c.top), c.expected);
    }
}

// The chart of the cash query: every hour of a one-day range, every day of a short range, every
// month of a long one, each with the engine's sum of the rows the query selects (a product bought
// and a room paid at the same hour in one bar; unpaid rows and other dates left out), so that
// the bars add up to the query's total.
TEST(QueryCharts, MoneyPerHourDayOrMonthAddsUpToTheQueryTotal) {
    Book b;
    auto row = [](const char* date, const char* hora, const char* total, const char* pago = "Sim") {
        return Row{{"DATA", date}, {"HORA", hora}, {"Total", total}, {"pago", pago}, {"tipoentrada", "HORAS"},
                   {"Descriminacao", "X"}};
    };
    b.add("CAIXA", {row("05/03/2026", "10:15:00", "30"), row("05/03/2026", "10:45:00", "12,5"),
                    row("05/03/2026", "23:59:59", "7,25"), row("05/03/2026", "11:00:00", "99", "Nao"),
                    row("07/03/2026", "00:00:00", "20"), row("28/02/2026", "09:00:00", "40"),
                    row("05/03/2025", "09:00:00", "1000")});
    using B = cash::ChartBar;
    auto zeros = [](std::vector<B> bars, std::initializer_list<std::pair<int, double>> set) {
        for (auto [i, v] : set) bars[size_t(i)].value = v;
        return bars;
    };
    std::vector<B> hours;
    for (int h = 0; h < 24; ++h) hours.push_back({QString("%1").arg(h, 2, 10, QChar('0')), 0});
    std::vector<B> months;
    for (int m = 1; m <= 12; ++m) months.push_back({QString("%1/2026").arg(m, 2, 10, QChar('0')), 0});
    struct Case {
        const char* name;
        QDate from, to;
        cash::ChartPeriod period;
        std::vector<B> expected;
    };
    const Case cases[] = {
        {"one day: per hour", d(5, 3), d(5, 3), cash::ChartPeriod::Hour, zeros(hours, {{10, 42.5}, {23, 7.25}})},
        {"a few days: per day, the empty ones at zero",
         d(4, 3),
         d(8, 3),
         cash::ChartPeriod::Day,
         {{"04/03", 0}, {"05/03", 49.75}, {"06/03", 0}, {"07/03", 20}, {"08/03", 0}}},
        {"across a month's end", d(27, 2), d(1, 3), cash::ChartPeriod::Day, {{"27/02", 0}, {"28/02", 40}, {"01/03", 0}}},
        {"a year: per month", d(1, 1), d(31, 12), cash::ChartPeriod::Month, zeros(months, {{1, 40}, {2, 69.75}})},
        {"an empty range", d(6, 3), d(5, 3), cash::ChartPeriod::Day, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CashQuery q = range(c.from, c.to);
        const cash::MoneyChart chart = cash::moneyChart(*b.h, q);
        EXPECT_EQ(chart.period, c.period);
        EXPECT_EQ(chart.bars, c.expected);
        double sum = 0;
        for (const B& bar : chart.bars) sum += bar.value;
        EXPECT_EQ(Money::fromDouble(sum), c.from <= c.to ? cash::cashQueryTotal(*b.h, q) : Money());
    }
}

// What each list report says it lists: the cash query's range and every filter applied, in the
// window's order; the totals of the four lists, those of the closings summed by the engine.
TEST(QueryReports, HeadingsAndTotalsOfTheFourLists) {
    struct Case {
        const char* name;
        CashQuery q;
        QStringList expected;
    };
    CashQuery every = range(d(1, 3), d(31, 3));
    every.quarto = "07";
    every.pago = cash::PaidChoice::Nao;
    every.pernoite = cash::OvernightChoice::Sim;
    every.operador = "ANA";
    every.kind = cash::KindChoice::Consumo;
    every.payment = cash::PaymentChoice::Pix;
    every.cliente = "ABC1234";
    CashQuery credit = range(d(5, 3), d(5, 3));
    credit.payment = cash::PaymentChoice::Credito;
    credit.pernoite = cash::OvernightChoice::Nao;
    credit.kind = cash::KindChoice::Horas;
    credit.cliente = "";
    const Case cases[] = {
        {"the defaults", range(d(1, 3), d(31, 3)), {"De: 01/03/2026 a 31/03/2026", "Pago: Sim"}},
        {"every filter",
         every,
         {"De: 01/03/2026 a 31/03/2026", QString::fromUtf8("Quarto: 07   Pago: Não   Pernoite: Sim   Operador: ANA   "
                                                           "Tipo de Receita: Somente Consumo   Tipo de Pagamento: Pix   "
                                                           "Cliente: ABC1234")}},
        {"credit card, hours, no overnight, an empty customer",
         credit,
         {"De: 05/03/2026 a 05/03/2026", QString::fromUtf8("Pago: Sim   Pernoite: Não   Tipo de Receita: Somente Horas   "
                                                           "Tipo de Pagamento: C. Credito")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cash::cashQueryHeading(c.q), c.expected);
    }
    const QDateTime at(QDate(2026, 3, 5), QTime(7, 8, 9));
    const print::ListReport caixa = cash::cashQueryReport(range(d(1, 3), d(31, 3)), 3, Money::fromCents(150050), at);
    EXPECT_EQ(caixa.title, "DEMONSTRATIVO DO CAIXA");
    EXPECT_EQ(caixa.heading.last(), "Emitido em 05/03/2026 - 07:08:09");
    EXPECT_EQ(caixa.totals, (std::vector<std::pair<QString, QString>>{{"Registros:", "3"}, {"Total R$:", "1.500,50"}}));

    Book b;
    for (const char* data : {"04/03/2026-08:00:00", "05/03/2026-08:00:00", "05/03/2026-20:00:00"})
        b.add("doccaixa", {{{"data", data}, {"operadorsaida", data[1] == '4' ? "BIA" : "ANA"}, {"valorcaixa", "1000,1"},
                            {"diferenca", data[12] == '8' ? "-8,5" : "2"}}});
    struct Closings {
        const char* name;
        cash::ClosingsQuery q;
        std::vector<std::pair<QString, QString>> totals;
    };
    const Closings closings[] = {
        {"a range", {d(4, 3), d(5, 3), std::nullopt}, {{"Fechamentos:", "3"}, {"Caixa R$:", "3.000,30"}, {"Diferenca R$:", "-15,00"}}},
        {"one operator", {d(4, 3), d(5, 3), "ANA"}, {{"Fechamentos:", "2"}, {"Caixa R$:", "2.000,20"}, {"Diferenca R$:", "-6,50"}}},
        {"none", {d(6, 3), d(6, 3), std::nullopt}, {{"Fechamentos:", "0"}, {"Caixa R$:", "0,00"}, {"Diferenca R$:", "0,00"}}},
    };
    for (const Closings& c : closings) {
        SCOPED_TRACE(c.name);
        const print::ListReport r = cash::closingsReport(*b.h, c.q, at);
        EXPECT_EQ(r.title, "RESUMO DE FECHAMENTO");
        EXPECT_EQ(r.totals, c.totals);
        EXPECT_EQ(r.heading.contains("Operador: ANA"), c.q.operador.has_value());
    }

    const print::ListReport vendas = cash::frequencyReport(
        {d(5, 3), d(6, 3), QTime(0, 0, 1), QTime(23, 59, 1)}, {{"AGUA", 5, ""}, {"GELO", 2, ""}}, at);
    EXPECT_EQ(vendas.heading, (QStringList{"De: 05/03/2026 a 06/03/2026", QString::fromUtf8("Das 00:00:01 às 23:59:01"),
                                           "Emitido em 05/03/2026 - 07:08:09"}));
    EXPECT_EQ(vendas.totals, (std::vector<std::pair<QString, QString>>{{"Produtos:", "2"}, {"Quantidade:", "7"}}));

    cash::ShiftSummary s;
    s.dinheiro = Money::fromCents(15000);
    s.saque = Money::fromCents(3000);
    s.pix = Money::fromCents(1250);
    s.total = Money::fromCents(13250);
    const print::ListReport resumo = cash::summaryReport("caixa050303080000", s, at);
    EXPECT_EQ(resumo.heading.first(), "Documento caixa050303080000");
    ASSERT_EQ(resumo.totals.size(), 9u);
    EXPECT_EQ(resumo.totals[0], (std::pair<QString, QString>{"DINHEIRO", "150,00"}));
    EXPECT_EQ(resumo.totals[4], (std::pair<QString, QString>{"PIX", "12,50"}));
    EXPECT_EQ(resumo.totals[6], (std::pair<QString, QString>{"SAQUE", "30,00"}));
    EXPECT_EQ(resumo.totals.back(), (std::pair<QString, QString>{"Total R$:", "132,50"}));
}

// The printed CAIXA query: its eighteen shown columns with the texts a real shift holds (dates,
// times, amounts in the hundreds and thousands, names) each printed whole in its cell, the
// font no smaller than a readable size.
TEST(CashPrintouts, TheCashQueryReportPrintsEveryCellWhole) {
    QStringList captions;
    for (const shell::GridModel::Column& c : cash::cashQueryColumns())
        if (c.field != QString("tipoentrada")) captions << c.caption;
    ASSERT_EQ(captions.size(), 18);
    const std::vector<QStringList> rows = {
        {"14/12/2026", "SUITE 12", "22:15:00", "23:59:59", "CERVEJA LATA 350ML", "12", "0,00", "100,00", "1.200,00",
         "MARIA APARECIDA", "ABC1D23", "JOSE CARLOS", "Dinheiro", "PERNOITE", "ANA PAULA", "14/12/2026 23:59:59",
         "15/12/2026 00:35:10", "00:35:11"},
        {"31/12/2026", "101", "08:00:00", "10:00:00", "HORAS", "1", "10,00", "1.234,56", "12.345,67", "ADMIN", "",
         "", "C. Credito", "", "", "", "", ""},
    };
    print::ListReport in = cash::cashQueryReport(cash::CashQuery{}, qint64(rows.size()), data::Money::fromCents(1357967),
                                                 QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    in.columns = captions;
    in.rows = rows;
    const print::ReportLayout r = print::layoutList(in);
    int cells = 0;
    for (const print::ReportText& t : r.pages.at(0).texts) {
        if (t.band != "linha") continue;
        ++cells;
        EXPECT_LE(print::textWidth(t.text, t.pointSize, t.bold), t.rect.width())
            << t.name.toStdString() << ": " << t.text.toStdString() << " at " << t.pointSize << " pt";
        EXPECT_GE(t.pointSize, 5.5) << t.name.toStdString();
    }
    EXPECT_EQ(cells, 18 + 11) << "every non-empty cell printed";
    expectTidyPages(r);
}

/*
 * Closes stays from end to end on the demonstration database, through closeAccount (time and
 * consumption) and closeConsumption (items only). Each test builds a Stay fixture that opens the
 * shift and a stay in SUITE 01. It adds items, builds a ClosingAct with act(), then checks the
 * outcome and what was written to the cash book, the stock, the account items and the room.
 * Refused closings and engine failures are checked by comparing dump() of the written tables
 * before and after. The last tests cover the payment list, the change text and the bill ticket's
 * bytes.
 */
#include "billing/closing.h"
#include "cash/shift.h"
#include "data/dberror.h"
#include "data/unitofwork.h"
#include "print/printerport.h"
#include "sales/consumption.h"
#include "stay/accountopening.h"
#include "stay/cleaning.h"
#include <QSet>
#include "testsupport.h"
#include <gtest/gtest.h>

using billing::ClosingOutcome;
using data::Filter;
using data::Money;

// Failure messages show texts as texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Money as the table reads it back in text form ("1099,5").
QString moneyText(Money m) { return QString::number(m.toDouble(), 'g', 15).replace('.', ','); }

// Document code of the open shift; a stamp that carries any other code is refused as ShiftClosed.
const QString kShift = "caixa050303080000";
const QDateTime kOpened(QDate(2026, 3, 5), QTime(10, 0, 0));
// Closing moment; its time of day reappears in the HORA, SAIDA and limpesainicio fields and in the
// room's cleaning start.
const QDateTime kClosed(QDate(2026, 3, 5), QTime(12, 34, 56));

// The demonstration house with the shift open and a stay in SUITE 01 (board slot NUMERO1).
struct Stay : testsupport::TempDb {
    // Each Stay is a fresh database, so no test sees rows written by another one.
    Stay() : TempDb(true) {
        testsupport::openShift(*h, kShift);
        code = testsupport::openStay(db, *h, "SUITE 01", "NUMERO1", kOpened, "ABC1D23", "MARIA", kShift);
    }
    // Stay code returned by openStay; the request sends it as codigoqaurto, and it becomes the
    // CODIGO of the time row.
    QString code;

    // Adds units of a demonstration product (by name) to the stay's account.
    void add(const QString& nome, qint64 units) { testsupport::addItems(*h, code, nome, units); }
    // Reads a product's stock by name, then clears the filter so the next select starts from the
    // whole table.
    qint64 stock(const QString& nome) {
        auto& p = h->TbProdutos;
        p.select(Filter().eq("Nome", nome));
        const qint64 q = p.integer("Quantidade");
        p.setFiltered(false);
        return q;
    }
    // Builds the closing as the operator saw it. The grand total is worked out here as time plus
    // consumption minus discount, e.g. 40 + 24 - 0 = 64. The stamp carries the closing moment, the
    // operator JOAO and the current shift.
    billing::ClosingAct act(Money time, Money discount, Money consumption, bool tolerance = false) {
        billing::ClosingAct a;
        auto& r = a.request;
        r.modo = "CONTA";
        r.codigoqaurto = code;
        r.quarto = "SUITE 01";
        r.cliente = "ABC1D23";
        r.entrada = "05/03/2026 10:00:00";
        r.tempo = "02:34:56";
        r.tarifacao = "HORA";
        r.obs = "toalha extra";
        r.motivoDesconto = discount.isZero() ? "" : "cliente antigo";
        r.time = tolerance ? Money() : time;   // within the tolerance the time is not charged
        r.discount = discount;
        r.consumption = consumption;
        r.grand = r.time + consumption - discount;
        a.stamp = {kClosed, "JOAO", kShift};
        return a;
    }
    // Rows of the cash book with this entry kind, each as a map of the named fields.
    std::vector<std::map<QString, QString>> rows(const QString& kind, const QStringList& fields) {
        // Rows come back in table order, so the tests index them in the order the closing wrote
        // them.
        std::vector<std::map<QString, QString>> out;
        auto& c = h->TbCaixa;
        c.select(Filter().eq("tipoentrada", kind));
        for (c.first(); !c.eof(); c.next()) {
            std::map<QString, QString> m;
            for (const QString& f : fields) m[f] = c.text(f);
            out.push_back(m);
        }
        c.setFiltered(false);
        return out;
    }
    // Reads one field of the SUITE 01 room record and clears the filter again.
    QString room(const char* field) {
        h->Tbquarto.select(Filter().eq("Nome", "SUITE 01"));
        const QString v = h->Tbquarto.text(field);
        h->Tbquarto.setFiltered(false);
        return v;
    }
    // Counts the items still on this stay's account; select returns the number of matching rows.
    int items() {
        auto& t = h->TbIteisProduto;
        const int n = t.select(Filter().eq("quarto", code));
        t.setFiltered(false);
        return n;
    }
    // Every row of the tables a closing writes, as text: equal before and after means untouched.
    QString dump() { return testsupport::dumpTables(db, {"CAIXA", "quantos", "Produtos", "itensProdutos"}); }
};

} // namespace

// One closing per case; the time row, the consumption rows, the stock and the room afterwards.
TEST(Closing, RecordsThePaymentTheConsumptionTheStockAndTheRoom) {
    // payment is an index into paymentEntries(), and tipopagamento is the text expected in the
    // rows; index 4 is the last, empty entry.
    struct Case {
        const char* name;
        int payment;
        QString tipopagamento;
        double time, discount;
        bool tolerance, overnight;
        std::vector<std::pair<QString, qint64>> items;
    };
    const Case cases[] = {
        {"cash, nothing consumed", 0, "DINHEIRO", 40, 0, false, false, {}},
        {"pix, two products, a discount, overnight", 1, "PIX", 120, 10, false, true,
         {{"CERVEJA LONG NECK", 3}, {"AGUA MINERAL 500ML", 2}}},
        {"debit in tolerance", 2, "DEBITO", 40, 0, true, false, {{"CHOCOLATE", 1}}},
        {"credit, a total over a thousand", 3, "CREDITO", 1100, 0.5, false, false, {{"ESPUMANTE", 2}}},
        {"the empty entry", 4, "", 40, 0, false, false, {}},
    };
    // A fresh Stay per case keeps each closing's rows, stock and room apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stay s;
        Money consumption;
        std::map<QString, qint64> stockBefore;
        // The stock is read after the items are added, so the closing alone must lower it by the
        // units sold.
        for (auto& [nome, units] : c.items) {
            s.add(nome, units);
            stockBefore[nome] = s.stock(nome);
        }
        s.h->TbIteisProduto.select(Filter().eq("quarto", s.code));
        // The consumption is summed from the item totals, as the shown account would be. A
        // different sum would be refused as AccountChanged.
        for (auto& t = s.h->TbIteisProduto; !t.eof(); t.next()) consumption += Money::fromDouble(t.number("Total"));
        s.h->TbIteisProduto.setFiltered(false);

        billing::ClosingAct a = s.act(Money::fromDouble(c.time), Money::fromDouble(c.discount), consumption, c.tolerance);
        a.payment = c.payment;
        // Overnight only changes the tariff text, which the rows record as pernoite "SIM".
        if (c.overnight) a.request.tarifacao = "PERNOITE";
        const billing::ClosingResult res = billing::closeAccount(*s.h, a);
        EXPECT_EQ(res.outcome, ClosingOutcome::Closed);
        EXPECT_EQ(res.numero, "NUMERO1");
        EXPECT_EQ(res.items, int(c.items.size()));

        // Within the tolerance only the time is waived: the consumption is paid.
        const Money charged = c.tolerance ? Money() : Money::fromDouble(c.time);
        const Money grand = charged + consumption - Money::fromDouble(c.discount);
        const auto time = s.rows("HORAS", {"tipopagamento", "limpesainicio", "motivo", "desconto", "DATA", "HORA",
                                           "docquarto", "SAIDA", "Descriminacao", "datasaida", "valor", "Total", "Quarto",
                                           "quantidade", "OBS", "OPERADOR", "pago", "CODIGO", "documento", "placa",
                                           "Modelo", "pernoite", "responsavelchecar"});
        ASSERT_EQ(time.size(), 1u);
        // Total holds the time minus the discount, while valor holds the grand total. In the pix
        // case Total is 120 - 10 = 110, and valor adds the two products' consumption on top.
        const std::map<QString, QString> expected = {
            {"tipopagamento", c.tipopagamento}, {"limpesainicio", "12:34:56"},
            {"motivo", c.discount ? "cliente antigo" : ""}, {"desconto", moneyText(Money::fromDouble(c.discount))},
            {"DATA", "05/03/2026"}, {"HORA", "12:34:56"}, {"docquarto", s.code}, {"SAIDA", "12:34:56"},
            {"Descriminacao", "HORAS: "}, {"datasaida", "05/03/2026 - 12:34:5"} /* the field keeps 20 characters */,
            {"valor", moneyText(grand)},
            {"Total", moneyText(charged - Money::fromDouble(c.discount))},
            {"Quarto", "SUITE 01"}, {"quantidade", "1"}, {"OBS", "toalha extra"}, {"OPERADOR", "JOAO"}, {"pago", "Sim"},
            {"CODIGO", s.code}, {"documento", kShift}, {"placa", "ABC1D23"}, {"Modelo", "ABC1D23"},
            {"pernoite", c.overnight ? "SIM" : "NAO"}, {"responsavelchecar", "JOAO"}};
        // at() throws on a missing key, but every expected field is among those rows() was asked
        // to read.
        for (const auto& [field, value] : expected) EXPECT_EQ(time[0].at(field), value) << field.toStdString();

        const auto consumo = s.rows("CONSUMO", {"tipopagamento", "desconto", "DATA", "HORA", "ENTRADA", "SAIDA",
                                                "Descriminacao", "valor", "quantidade", "Total", "Quarto", "OPERADOR",
                                                "CODIGO", "pernoite", "documento", "placa", "pago"});
        // One CONSUMO row per item, in the order the items were added.
        ASSERT_EQ(consumo.size(), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            const auto& row = consumo[i];
            EXPECT_EQ(row.at("Descriminacao"), c.items[i].first);
            EXPECT_EQ(row.at("quantidade"), QString::number(c.items[i].second));
            // Each row's Total must be its unit value times the quantity, compared after turning
            // the comma decimals back into numbers.
            EXPECT_EQ(Money::fromDouble(QString(row.at("Total")).replace(',', '.').toDouble()),
                      Money::fromDouble(QString(row.at("valor")).replace(',', '.').toDouble()) * c.items[i].second);
            EXPECT_EQ(row.at("tipopagamento"), c.tipopagamento);
            EXPECT_EQ(row.at("ENTRADA"), "05/03/2026 10:00:00") << "the stay's start";
            EXPECT_EQ(row.at("SAIDA"), "12:34:56");
            EXPECT_EQ(row.at("Quarto"), "SUITE 01");
            EXPECT_EQ(row.at("CODIGO"), "1") << "the room record's number, not the stay code";
            EXPECT_EQ(row.at("pernoite"), c.overnight ? "SIM" : "NAO");
            EXPECT_EQ(row.at("documento"), kShift);
            EXPECT_EQ(row.at("pago"), "Sim");
            EXPECT_EQ(row.at("desconto"), "0");
            EXPECT_EQ(row.at("placa"), "");
            EXPECT_EQ(s.stock(c.items[i].first), stockBefore[c.items[i].first] - c.items[i].second);
        }
        // After the closing the account is empty and the room is being cleaned, keeping the stay
        // code and losing the plate.
        EXPECT_EQ(s.items(), 0);
        EXPECT_EQ(s.room("estatus"), "LIMPANDO");
        EXPECT_EQ(s.room("emtrada"), "05/03/2026 12:34:56") << "the cleaning's start";
        EXPECT_EQ(s.room("saida"), "05/03/2026 - 12:34:5") << "the field keeps 20 characters";
        EXPECT_EQ(s.room("codigoqaurto"), s.code) << "kept for the cleaning";
        EXPECT_EQ(s.room("placa"), "");
    }
}

// The stock goes down on the item's own product, found by its code: a product whose name begins
// another's is left alone, and an item whose product is gone is recorded without stock change.
TEST(Closing, LowersTheStockOfTheItemsOwnProductOnly) {
    Stay s;
    {
        // A product named AGUA, a prefix of AGUA MINERAL 500ML, is committed before the items are
        // added, so a match on a name prefix would lower the wrong stock.
        data::UnitOfWork work(s.db);
        auto& p = s.h->TbProdutos;
        p.open();
        p.insert();
        p.setText("Nome", "AGUA");
        p.setText("codigo", "900");
        p.setNumber("Valor", 3);
        p.setInteger("Quantidade", 50);
        p.post();
        work.commit();
    }
    s.add("AGUA MINERAL 500ML", 2);
    s.add("CHOCOLATE", 1);
    // The chocolate leaves the catalogue while it is on the account.
    s.h->TbProdutos.select(Filter().eq("Nome", "CHOCOLATE"));
    s.h->TbProdutos.remove();
    s.h->TbProdutos.setFiltered(false);
    // Both stocks are read after the items are added; only the closing may change them.
    const qint64 agua = s.stock("AGUA"), mineral = s.stock("AGUA MINERAL 500ML");

    // The consumption of 18 must equal the item totals on the account, or the closing would be
    // refused as AccountChanged.
    EXPECT_EQ(billing::closeAccount(*s.h, s.act(Money::fromDouble(40), {}, Money::fromDouble(18))).outcome,
              ClosingOutcome::Closed);
    EXPECT_EQ(s.stock("AGUA"), agua);
    EXPECT_EQ(s.stock("AGUA MINERAL 500ML"), mineral - 2);
    EXPECT_EQ(s.rows("CONSUMO", {"Descriminacao"}).size(), 2u) << "the chocolate is recorded all the same";
    EXPECT_EQ(s.items(), 0);
}

// A stay closed already (on another desk, or twice here), a shift closed meanwhile: refused,
// nothing written. A stay without its time row is closed and says so.
TEST(Closing, RefusesAStayNoLongerOpenOrAShiftNoLongerCurrent) {
    {
        Stay s;
        s.add("ENERGETICO", 1);
        const QString before = s.dump();
        billing::ClosingAct a = s.act(Money::fromDouble(40), {}, Money::fromDouble(15));
        // A stamp with another shift's code is refused by both closings, and the dump shows
        // nothing was written.
        a.stamp.documento = "caixa040303080000";
        EXPECT_EQ(billing::closeAccount(*s.h, a).outcome, ClosingOutcome::ShiftClosed);
        EXPECT_EQ(billing::closeConsumption(*s.h, a).outcome, ClosingOutcome::ShiftClosed);
        EXPECT_EQ(s.dump(), before);

        // With the current shift restored the closing goes through. A second try finds the stay no
        // longer open, returns StayGone and writes nothing more.
        a.stamp.documento = kShift;
        EXPECT_EQ(billing::closeAccount(*s.h, a).outcome, ClosingOutcome::Closed);
        const QString closed = s.dump();
        EXPECT_EQ(billing::closeAccount(*s.h, a).outcome, ClosingOutcome::StayGone);
        EXPECT_EQ(billing::closeConsumption(*s.h, a).outcome, ClosingOutcome::StayGone);
        EXPECT_EQ(s.dump(), closed);
        // Every refusal has an operator text from closingRefusal.
        EXPECT_FALSE(billing::closingRefusal(ClosingOutcome::StayGone).isEmpty());
    }
    {
        Stay s;
        // Removes the stay's own cash-book row, found by its code. The closing still frees the
        // room for cleaning and reports that the time row was missing.
        s.h->TbCaixa.select(Filter().eq("CODIGO", s.code));
        s.h->TbCaixa.remove();
        s.h->TbCaixa.setFiltered(false);
        EXPECT_EQ(billing::closeAccount(*s.h, s.act(Money::fromDouble(40), {}, {})).outcome,
                  ClosingOutcome::ClosedWithoutTime);
        EXPECT_EQ(s.room("estatus"), "LIMPANDO");
    }
}

// What the operator collects must be what is recorded: a discount larger than the bill, or items
// added or removed on another desk after the account was shown, refuse the closing whole.
TEST(Closing, RefusesADiscountOverTheBillAndAConsumptionChangedMeanwhile) {
    Stay s;
    s.add("CERVEJA LONG NECK", 2);   // 24,00
    const QString before = s.dump();
    // Time 40 plus consumption 24 makes a bill of 64, so a discount of 64,01 exceeds it. A shown
    // consumption of 12 or 36 differs from the 24 actually on the account.
    const struct {
        const char* name;
        double time, discount, consumption;
        ClosingOutcome outcome;
    } cases[] = {
        {"a discount over time and consumption", 40, 64.01, 24, ClosingOutcome::DiscountTooLarge},
        {"a negative discount", 40, -5, 24, ClosingOutcome::DiscountTooLarge},
        {"an item added after the account was shown", 40, 0, 12, ClosingOutcome::AccountChanged},
        {"an item removed after the account was shown", 40, 0, 36, ClosingOutcome::AccountChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const billing::ClosingAct a =
            s.act(Money::fromDouble(c.time), Money::fromDouble(c.discount), Money::fromDouble(c.consumption));
        EXPECT_EQ(billing::closeAccount(*s.h, a).outcome, c.outcome);
        EXPECT_EQ(billing::closeConsumption(*s.h, a).outcome, c.outcome);
        EXPECT_FALSE(billing::closingRefusal(c.outcome).isEmpty());
        // Each refused case leaves the dump as before, which is why the same Stay can serve every
        // case.
        EXPECT_EQ(s.dump(), before);
    }
    // The whole bill as discount is allowed: the stay is recorded at 0.
    EXPECT_EQ(billing::closeAccount(*s.h, s.act(Money::fromDouble(40), Money::fromDouble(64), Money::fromDouble(24))).outcome,
              ClosingOutcome::Closed);
    EXPECT_EQ(s.rows("HORAS", {"valor"})[0].at("valor"), "0");
}

// Every stay has a code of its own, for ever: a room name that fills the 20 characters, the same
// room twice in one second, the same moment a year later. Each closing pays its own time row.
TEST(Closing, EveryStayHasItsOwnCodeAndEachClosingPaysItsOwnRow) {
    Stay s;   // SUITE 01 at 05/03/2026 10:00:00
    s.h->Tbquarto.select(Filter().eq("Nome", "SUITE 02"));
    s.h->Tbquarto.edit();
    // The renamed room name fills exactly 20 characters, the field's width, so its stay code has
    // to be shortened.
    s.h->Tbquarto.setText("Nome", "SUITE PRESIDENCIAL 1");
    s.h->Tbquarto.post();
    s.h->Tbquarto.setFiltered(false);
    // Opens a stay at the given moment, with a plate that differs by year and codeWhole taken from
    // stayCodeIsWhole.
    auto open = [&](const QString& nome, const QString& numero, const QDateTime& at) {
        stay::OpeningRequest r =
            testsupport::stayRequest(nome, numero, at, "XYZ" + QString::number(at.date().year()), "MARIA", kShift);
        r.codeWhole = stay::stayCodeIsWhole(nome, "");
        return testsupport::openStay(s.db, *s.h, r);
    };
    // Closes the stay and finishes its cleaning, so the same room can be opened again.
    auto closeAndClean = [&](const QString& nome, const QString& code, double time) {
        billing::ClosingAct a = s.act(Money::fromDouble(time), {}, {});
        a.request.codigoqaurto = code;
        a.request.quarto = nome;
        EXPECT_EQ(billing::closeAccount(*s.h, a).outcome, ClosingOutcome::Closed);
        stay::CleaningAct c{nome, code, "ANA", kClosed, "JOAO"};
        EXPECT_EQ(stay::finishCleaning(*s.h, c).outcome, stay::CleaningOutcome::Done);
    };
    EXPECT_EQ(s.code, "SUITE 01050303100000") << "the moment's code, whole and free, is kept";
    closeAndClean("SUITE 01", s.code, 10);
    QStringList codes{s.code};
    codes << open("SUITE 01", "NUMERO1", kOpened);   // the same room in the same second
    closeAndClean("SUITE 01", codes.last(), 20);
    codes << open("SUITE 01", "NUMERO1", kOpened.addYears(1));   // the same date and time a year later
    closeAndClean("SUITE 01", codes.last(), 30);
    for (int i = 0; i < 2; ++i) {
        codes << open("SUITE PRESIDENCIAL 1", "NUMERO2", kOpened);
        closeAndClean("SUITE PRESIDENCIAL 1", codes.last(), 40 + 10 * i);
    }
    EXPECT_EQ(codes.size(), 5);
    // The set proves the five codes are distinct. Each one fits 20 characters, and the long room
    // name's code begins with a cut prefix followed by a dash.
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 5) << codes.join(" ").toStdString();
    for (const QString& code : codes) EXPECT_LE(code.size(), 20) << code.toStdString();
    EXPECT_TRUE(codes[3].startsWith("SUITE PRESID-")) << codes[3].toStdString();
    // Five time rows, each paid once with its own charge.
    const auto time = s.rows("HORAS", {"CODIGO", "pago", "Total"});
    ASSERT_EQ(time.size(), 5u);
    // The time rows follow the opening order and carry totals of 10, 20, 30, 40 and 50. Each
    // closing therefore paid its own row, not one left by an earlier stay in that room.
    for (size_t i = 0; i < time.size(); ++i) {
        EXPECT_EQ(time[i].at("CODIGO"), codes[int(i)]);
        EXPECT_EQ(time[i].at("pago"), "Sim");
        EXPECT_EQ(time[i].at("Total"), QString::number(10 * (i + 1)));
    }
}

// An engine failure at any step of the closing keeps nothing of it, and every handle is usable:
// the same closing confirmed again writes exactly its own rows.
TEST(Closing, AFailureAtAnyStepKeepsNothing) {
    // Each step names a trigger clause that makes writes to one table fail, covering every table
    // the closing touches.
    const struct {
        const char* step;
        const char* trigger;
    } steps[] = {
        {"the time row", "BEFORE UPDATE ON CAIXA"},
        {"a consumption row", "BEFORE INSERT ON CAIXA"},
        {"the stock", "BEFORE UPDATE ON Produtos"},
        {"an item removed", "BEFORE DELETE ON itensProdutos"},
        {"the room", "BEFORE UPDATE ON quantos"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        Stay s;
        s.add("CERVEJA LONG NECK", 2);
        s.add("HAMBURGUER", 1);
        const QString before = s.dump();
        const billing::ClosingAct a = s.act(Money::fromDouble(40), {}, Money::fromDouble(52));
        {
            // The failure lasts only while broken is alive; leaving the block restores normal
            // writes.
            const auto broken = testsupport::failWrites(s.db, step.trigger);
            EXPECT_THROW(billing::closeAccount(*s.h, a), data::DbError);
        }
        // The failed closing left every written table exactly as it was before.
        EXPECT_EQ(s.dump(), before);

        // The same act now closes normally, so the failure left no handle unusable. It writes one
        // time row and two consumption rows, and lowers the beer stock by the two units once.
        EXPECT_EQ(billing::closeAccount(*s.h, a).outcome, ClosingOutcome::Closed);
        EXPECT_EQ(s.rows("HORAS", {"pago"}).size(), 1u);
        EXPECT_EQ(s.rows("CONSUMO", {"pago"}).size(), 2u);
        EXPECT_EQ(s.stock("CERVEJA LONG NECK"), 58);
        EXPECT_EQ(s.room("estatus"), "LIMPANDO");
    }
}

// The consumption-only closing records the items with the payment and empties the account, the
// one whose product is gone included (it would otherwise be recorded twice); the stay stays open.
TEST(Closing, ConsumptionOnlyRecordsAndRemovesEveryItem) {
    Stay s;
    s.add("SUCO NATURAL", 2);
    s.add("KIT HIGIENE", 1);
    s.h->TbProdutos.select(Filter().eq("Nome", "KIT HIGIENE"));
    s.h->TbProdutos.remove();
    s.h->TbProdutos.setFiltered(false);
    billing::ClosingAct a = s.act(Money::fromDouble(40), {}, Money::fromDouble(29));
    // Consumption-only mode; payment index 1 is recorded as PIX.
    a.request.modo = "SOMENTE CONSUMO";
    a.payment = 1;
    // Both items count, the one whose product was removed included.
    const billing::ClosingResult res = billing::closeConsumption(*s.h, a);
    EXPECT_EQ(res.outcome, ClosingOutcome::Closed);
    EXPECT_EQ(res.items, 2);
    const auto consumo = s.rows("CONSUMO", {"Descriminacao", "tipopagamento"});
    ASSERT_EQ(consumo.size(), 2u);
    EXPECT_EQ(consumo[0].at("tipopagamento"), "PIX");
    EXPECT_EQ(s.stock("SUCO NATURAL"), 18);
    EXPECT_EQ(s.items(), 0);
    // The room stays occupied and the time row stays unpaid, so the stay can still be closed
    // later.
    EXPECT_EQ(s.room("estatus"), "OCULPADO");
    EXPECT_EQ(s.rows("HORAS", {"pago"})[0].at("pago"), "Nao") << "the time row is untouched";
}

TEST(Closing, PaymentListAndChange) {
    // Five payment entries, the last one empty, as the closing test's index 4 relies on.
    EXPECT_EQ(billing::paymentEntries().size(), 5);
    EXPECT_EQ(billing::paymentEntries().last(), "");
    // The change is the amount received minus the grand total, with comma decimals and dot
    // thousands. A negative result is shown as it is: 20 - 23 gives -3,00, and 1500 - 0,01 gives
    // 1.499,99.
    const struct { double received, grand; const char* text; } cases[] = {
        {100, 87.5, "12,50"}, {50, 50, "0,00"}, {20, 23, "-3,00"}, {1500, 0.01, "1.499,99"}, {10, 2.7, "7,30"}};
    for (const auto& c : cases)
        EXPECT_EQ(cash::changeText(Money::fromDouble(c.received), Money::fromDouble(c.grand)), c.text) << c.text;
}

// The account bill ticket, byte for byte.
TEST(Closing, BillTicketBytes) {
    Stay s;
    s.add("AGUA MINERAL 500ML", 2);
    s.add("PORCAO DE FRITAS", 1);
    {
        // A client entry linked to the stay code by registro supplies the ticket's B-Nome, Doc.
        // and Obs lines.
        auto& cl = s.h->tbclienteentrada01;
        cl.open();
        cl.insert();
        cl.setText("registro", s.code);
        cl.setText("tipo", "Bom");
        cl.setText("nome", "JOSÉ");
        cl.setText("documento", "123");
        cl.setText("obs", "cortês");
        cl.post();
        cl.close();
    }
    // A time of 1040 shows the thousands dot; the total is 1040 + 42 - 2 = 1.080,00.
    billing::ClosingAct a = s.act(Money::fromDouble(1040), Money::fromDouble(2), Money::fromDouble(42));
    const print::Ticket t = billing::billTicket(*s.h, a.request, "JOAO", kClosed);
    // The company header is set on a copy, so the ticket built by billTicket is left as it came.
    print::Ticket framed = t;
    framed.company = {"MOTEL LUA", "12.345.678/0001-90", "", "", "(11) 5555-0000"};
    const QByteArray bytes = print::ticketBytes(print::ticketLines(framed));
    // Separator of 38 underscores; u37 is 37 underscores and a space, framing the client block.
    const QString sep(38, '_');
    const QString u37 = QString(37, '_') + " ";
    QStringList expected = {"\x1bG   05/03/2026 - 12:34:56", " OPERADOR: JOAO", sep, "   MOTEL LUA",
                            "   12.345.678/0001-90 (11) 5555-0000", sep, "\x1bG   Quarto:SUITE 01", "Verificador: JOAO",
                            u37, "B-Nome: JOSÉ", "Doc.: 123", "Obs: cortês", u37, sep,
                            "           CUPOM NAO FISCAL           ", "         FEHAMENTO DE CONTA           ", sep,
                            "Veiculo Placa: ABC1D23", "Descrição: ABC1D23",
                            "   Item.: AGUA MINERAL 500ML", "   Qt.: 2 - Un.R$: 5,00- T.R$: 10,00", sep,
                            "   Item.: PORCAO DE FRITAS", "   Qt.: 1 - Un.R$: 32,00- T.R$: 32,00", sep,
                            "    HORA QUARTO:   R$: 1.040,00", "    CONSUMO:       R$: 42,00",
                            "    DESCONTO:      R$: 2,00", sep, "    TOTAL:         R$: 1.080,00", sep, "",
                            "   -  OBRIGADO PELA PREFERENCIA -", "              -  PAGO -"};
    // Seven blank lines close the ticket.
    for (int i = 0; i < 7; ++i) expected << "";
    QByteArray want;
    // Each expected line is encoded as Windows-1252 and ends in CR LF, as the printer bytes must.
    for (const QString& l : expected) want += print::toWindows1252(l) + "\r\n";
    EXPECT_EQ(bytes, want);
    EXPECT_TRUE(bytes.contains("JOS\xC9")) << "one byte per accented letter";
}

#include "sales/sale.h"
#include "data/dberror.h"
#include "print/printerport.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>

using data::Filter;
using data::Money;
using sales::AddOutcome;

// Failure messages show texts as texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kShift = "caixa050303080000";
const QDateTime kSold(QDate(2026, 3, 5), QTime(14, 5, 9));

// Money as the table reads it back in text form ("1099,5").
QString moneyText(Money m) { return QString::number(m.toDouble(), 'g', 15).replace('.', ','); }

// The demonstration house (its catalogue) with the shift kShift open.
struct Counter : testsupport::TempDb {
    Counter() : TempDb(true) {
        testsupport::openShift(*h, kShift);
    }
    // The catalogue's product, as the quantity window hands it to the sale.
    sales::ProductValues product(const QString& nome) {
        auto& p = h->TbProdutos;
        p.select(Filter().eq("Nome", nome));
        sales::ProductValues v{p.text("codigo"), p.text("Nome"), p.text("tipo"), Money::fromDouble(p.number("Valor"))};
        p.setFiltered(false);
        return v;
    }
    qint64 stock(const QString& nome) {
        auto& p = h->TbProdutos;
        p.select(Filter().eq("Nome", nome));
        const qint64 q = p.integer("Quantidade");
        p.setFiltered(false);
        return q;
    }
    sales::SaleAct act(const sales::Sale& sale, int payment, const QString& placa) {
        return {sale.items(), payment, placa, {kSold, "JOAO", kShift}};
    }
    // The cash book rows, each as a map of the named fields.
    std::vector<std::map<QString, QString>> rows(const QStringList& fields) {
        std::vector<std::map<QString, QString>> out;
        data::Table c(db, "CAIXA");
        c.open();
        for (c.first(); !c.eof(); c.next()) {
            std::map<QString, QString> m;
            for (const QString& f : fields) m[f] = c.text(f);
            out.push_back(m);
        }
        return out;
    }
    // Every row of the tables a sale writes, as text: equal before and after means untouched.
    QString dump() { return testsupport::dumpTables(db, {"CAIXA", "Produtos", "itensProdutos"}); }
};

// The items of a sale as "Nome Quantidade Valor Total".
QStringList lines(const std::vector<sales::Item>& items) {
    QStringList out;
    for (const auto& i : items)
        out << QString("%1 %2 %3 %4").arg(i.nome).arg(i.quantidade).arg(i.valor.screen(), i.total.screen());
    return out;
}

const sales::ProductValues kBeer{"003", "CERVEJA LONG NECK", "BEBIDA", Money::fromDouble(12)};
const sales::ProductValues kWater{"001", "AGUA MINERAL 500ML", "BEBIDA", Money::fromDouble(5)};

} // namespace

// The one merge rule, as the counter sale and a room's account apply it.
TEST(MergeRule, TheFirstItemOfTheNameTakesTheUnitsAtTheLatestPrice) {
    struct Step {
        sales::ProductValues product;
        qint64 quantity;
        AddOutcome outcome;
        QStringList after;
    };
    sales::ProductValues dearBeer = kBeer;
    dearBeer.valor = Money::fromDouble(13.5);
    const sales::ProductValues kNew{"009", "PICOLE", "", Money::fromDouble(5)};
    const Step steps[] = {
        {kBeer, 0, AddOutcome::NeedsQuantity, {}},
        {kBeer, 2, AddOutcome::Created, {"CERVEJA LONG NECK 2 12,00 24,00"}},
        {kWater, 1, AddOutcome::Created, {"CERVEJA LONG NECK 2 12,00 24,00", "AGUA MINERAL 500ML 1 5,00 5,00"}},
        {dearBeer, 3, AddOutcome::Merged, {"CERVEJA LONG NECK 5 13,50 67,50", "AGUA MINERAL 500ML 1 5,00 5,00"}},
        // Units are taken away with the Delete key, never by a negative quantity; nor is a
        // quantity above the bound taken, for a new item or a merged one.
        {kWater, -1, AddOutcome::QuantityOutOfRange, {"CERVEJA LONG NECK 5 13,50 67,50", "AGUA MINERAL 500ML 1 5,00 5,00"}},
        {kBeer, -6, AddOutcome::QuantityOutOfRange, {"CERVEJA LONG NECK 5 13,50 67,50", "AGUA MINERAL 500ML 1 5,00 5,00"}},
        {kBeer, 10000, AddOutcome::QuantityOutOfRange, {"CERVEJA LONG NECK 5 13,50 67,50", "AGUA MINERAL 500ML 1 5,00 5,00"}},
        {kNew, qint64(1) << 31, AddOutcome::QuantityOutOfRange, {"CERVEJA LONG NECK 5 13,50 67,50", "AGUA MINERAL 500ML 1 5,00 5,00"}},
        {kNew, -3, AddOutcome::QuantityOutOfRange, {"CERVEJA LONG NECK 5 13,50 67,50", "AGUA MINERAL 500ML 1 5,00 5,00"}},
        {kWater, 9999, AddOutcome::Merged, {"CERVEJA LONG NECK 5 13,50 67,50", "AGUA MINERAL 500ML 10000 5,00 50.000,00"}},
    };
    sales::Sale sale;
    for (const Step& s : steps) {
        EXPECT_EQ(sale.add(s.product, s.quantity), s.outcome) << s.after.join(" / ").toStdString();
        EXPECT_EQ(lines(sale.items()), s.after);
    }
    EXPECT_EQ(sale.total(), Money::fromDouble(50067.5));

    // In a room's account a printed first item is left alone: a new one starts; the counter
    // sale merges whatever the mark.
    for (bool roomAccount : {true, false}) {
        std::vector<sales::Item> items{{"003", "CERVEJA LONG NECK", "BEBIDA", Money::fromDouble(12), 1,
                                        Money::fromDouble(12), true}};
        const sales::Added added = sales::addUnits(items, kBeer, 1, roomAccount);
        EXPECT_EQ(added.outcome, roomAccount ? AddOutcome::Created : AddOutcome::Merged);
        EXPECT_EQ(added.index, roomAccount ? 1 : 0);
        const QStringList expected = roomAccount ? QStringList{"CERVEJA LONG NECK 1 12,00 12,00", "CERVEJA LONG NECK 1 12,00 12,00"}
                                                 : QStringList{"CERVEJA LONG NECK 2 12,00 24,00"};
        EXPECT_EQ(lines(items), expected);
    }
}

TEST(SaleList, DeleteTakesOneUnitAndRemovesTheLastOne) {
    sales::Sale sale;
    sale.add({"9", "BALA", "", Money::fromDouble(3)}, 2);
    sale.add(kWater, 1);
    sale.removeUnit(0);
    EXPECT_EQ(lines(sale.items()), (QStringList{"BALA 1 3,00 3,00", "AGUA MINERAL 500ML 1 5,00 5,00"}));
    EXPECT_EQ(sale.total(), Money::fromDouble(8));
    sale.removeUnit(0);
    EXPECT_EQ(lines(sale.items()), QStringList{"AGUA MINERAL 500ML 1 5,00 5,00"});
    sale.removeUnit(5);   // no such row: nothing happens
    sale.removeUnit(0);
    EXPECT_TRUE(sale.empty());
    EXPECT_EQ(sale.total(), Money());
}

// One sale per payment; the "VENDA DIRETA" rows field by field and the stock afterwards.
TEST(DirectSale, RecordsOneRowPerItemWithThePaymentAndLowersTheStock) {
    struct Case {
        int payment;
        QString tipopagamento, pago;
        QString placa;
        std::vector<std::pair<QString, qint64>> items;
    };
    const Case cases[] = {
        {0, "DINHEIRO", "Sim", "", {{"CERVEJA LONG NECK", 2}, {"CHOCOLATE", 1}}},
        {1, "DEBITO", "Sim", "MARIA", {{"ESPUMANTE", 1}}},
        {2, "CREDITO", "Sim", "JOSÉ D'ÁVILA", {{"PORCAO DE FRITAS", 3}, {"SUCO NATURAL", 2}}},
        {3, "CHEQUE", "Sim", "", {{"KIT HIGIENE", 1}}},
        {4, "NAO PAGO", "Nao", "ANA", {{"HAMBURGUER", 1}, {"REFRIGERANTE LATA", 4}}},
        {0, "DINHEIRO", "Sim", "", {}},   // an empty sale writes nothing
    };
    const QStringList fields = {"tipoentrada", "Quarto", "Descriminacao", "valor", "quantidade", "Total", "OBS",
                                "tipopagamento", "pago", "desconto", "DATA", "HORA", "SAIDA", "OPERADOR", "documento",
                                "placa", "CODIGO", "ENTRADA", "pernoite"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipopagamento.toStdString() + " " + std::to_string(c.items.size()) + " items");
        Counter k;
        sales::Sale sale;
        std::map<QString, qint64> before;
        for (const auto& [nome, units] : c.items) {
            sale.add(k.product(nome), units);
            before[nome] = k.stock(nome);
        }
        const sales::SaleResult res = sales::recordSale(*k.h, k.act(sale, c.payment, c.placa));
        EXPECT_EQ(res.outcome, sales::SaleOutcome::Recorded);
        EXPECT_EQ(res.rows, int(c.items.size()));
        EXPECT_EQ(res.withoutProduct, 0);

        const auto rows = k.rows(fields);
        ASSERT_EQ(rows.size(), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            const auto& [nome, units] = c.items[i];
            const Money price = k.product(nome).valor;
            const std::map<QString, QString> expected = {
                {"tipoentrada", "CONSUMO"}, {"Quarto", "VENDA DIRETA"}, {"Descriminacao", nome},
                {"valor", moneyText(price)}, {"quantidade", QString::number(units)}, {"Total", moneyText(price * units)},
                {"OBS", ""}, {"tipopagamento", c.tipopagamento}, {"pago", c.pago}, {"desconto", "0"},
                {"DATA", "05/03/2026"}, {"HORA", "14:05:09"}, {"SAIDA", "14:05:09"}, {"OPERADOR", "JOAO"},
                {"documento", kShift}, {"placa", c.placa}, {"CODIGO", ""}, {"ENTRADA", ""}, {"pernoite", ""}};
            for (const auto& [field, value] : expected)
                EXPECT_EQ(rows[i].at(field), value) << nome.toStdString() << " " << field.toStdString();
            EXPECT_EQ(k.stock(nome), before[nome] - units) << nome.toStdString();
        }
        data::Table itens(k.db, "itensProdutos");
        itens.open();
        EXPECT_EQ(itens.recordCount(), 0) << "the sale being built is not stored";
    }
}

// The stock goes down on the item's own product, found by its code; an item whose product left
// the catalogue is recorded all the same and lowers nothing.
TEST(DirectSale, LowersTheStockByTheItemsCode) {
    Counter k;
    sales::Sale sale;
    sale.add(k.product("CHOCOLATE"), 2);
    sale.add({"999", "BRINDE", "", Money::fromDouble(1)}, 1);
    sales::ProductValues renamed = k.product("CERVEJA LONG NECK");
    renamed.nome = "CERVEJA";   // the name changed in the catalogue after it was added
    sale.add(renamed, 1);
    const qint64 chocolate = k.stock("CHOCOLATE"), beer = k.stock("CERVEJA LONG NECK");
    const sales::SaleResult res = sales::recordSale(*k.h, k.act(sale, 0, ""));
    EXPECT_EQ(res.rows, 3);
    EXPECT_EQ(res.withoutProduct, 1);
    EXPECT_EQ(k.stock("CHOCOLATE"), chocolate - 2);
    EXPECT_EQ(k.stock("CERVEJA LONG NECK"), beer - 1);
}

// A shift closed or replaced since the window read it: refused, nothing written.
TEST(DirectSale, RefusedUnlessTheShiftIsStillTheOpenOne) {
    struct Case {
        const char* name;
        QString estatus, documento, stamped;
    };
    const Case cases[] = {
        {"register closed", "Fechado", kShift, kShift},
        {"another shift", "ABERTO", "caixa050303120000", kShift},
        {"no shift known on this desk", "ABERTO", kShift, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counter k;
        testsupport::setSettings(k.h->tbcaixaAbertura, {{"estatus", c.estatus}, {"documento", c.documento}});
        sales::Sale sale;
        sale.add(k.product("CHOCOLATE"), 1);
        const QString before = k.dump();
        sales::SaleAct a = k.act(sale, 0, "");
        a.stamp.documento = c.stamped;
        EXPECT_EQ(sales::recordSale(*k.h, a).outcome, sales::SaleOutcome::ShiftClosed);
        EXPECT_EQ(k.dump(), before);
    }
    EXPECT_EQ(sales::saleRefusal(sales::SaleOutcome::ShiftClosed), "CAIXA FECHADO ABRA O CAIXA");
}

// A sale handed over with an item out of bounds is refused whole, whoever built it: no row, no
// stock moved. Less than one unit would put the stock back up and record money paid out; more
// than 9999 units, a price past 999.999,99 or a total that is not units x price are no sale typed
// at the desk.
TEST(DirectSale, AnItemOutOfBoundsRefusesTheWholeSale) {
    struct Case {
        const char* name;
        qint64 units;
        std::optional<Money> price;   // the beer's own when none
        std::optional<Money> total;   // units x price when none
        sales::SaleOutcome outcome;
    };
    const Case cases[] = {
        {"negative units", -3, {}, {}, sales::SaleOutcome::BadQuantity},
        {"no unit", 0, {}, {}, sales::SaleOutcome::BadQuantity},
        {"the smallest number of units", std::numeric_limits<qint64>::min(), {}, Money(), sales::SaleOutcome::BadQuantity},
        {"10,000 units", 10000, {}, {}, sales::SaleOutcome::BadQuantity},
        {"a negative price", 1, Money::fromCents(-100), {}, sales::SaleOutcome::BadPrice},
        {"a price past the bound", 1, Money::fromCents(100000000), {}, sales::SaleOutcome::BadPrice},
        {"a total that is not units x price", 2, {}, Money::fromCents(1), sales::SaleOutcome::BadPrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counter k;
        sales::Sale sale;
        sale.add(k.product("CHOCOLATE"), 1);
        sales::SaleAct a = k.act(sale, 0, "");
        const sales::ProductValues beer = k.product("CERVEJA LONG NECK");
        const Money price = c.price.value_or(beer.valor);
        a.items.push_back({beer.codigo, beer.nome, beer.tipo, price, c.units, c.total ? *c.total : price * c.units, false});
        const QString before = k.dump();
        const sales::SaleOutcome outcome = sales::recordSale(*k.h, a).outcome;
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FALSE(sales::saleRefusal(outcome).isEmpty());
        EXPECT_EQ(k.dump(), before);
    }
    EXPECT_EQ(sales::saleRefusal(sales::SaleOutcome::BadQuantity),
              QString::fromUtf8("A venda tem um item com quantidade inválida. Nada foi gravado."));
}

// An engine failure at any step keeps nothing of the sale, and the same sale recorded again
// writes exactly its own rows.
TEST(DirectSale, AFailureAtAnyStepKeepsNothing) {
    const struct {
        const char* step;
        const char* trigger;
    } steps[] = {
        {"the first row", "BEFORE INSERT ON CAIXA"},
        {"the second row", "BEFORE INSERT ON CAIXA WHEN NEW.Descriminacao = 'CHOCOLATE'"},
        {"the stock", "BEFORE UPDATE ON Produtos"},
        {"the last stock", "BEFORE UPDATE ON Produtos WHEN NEW.Nome = 'CHOCOLATE'"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        Counter k;
        sales::Sale sale;
        sale.add(k.product("CERVEJA LONG NECK"), 2);
        sale.add(k.product("CHOCOLATE"), 1);
        const QString before = k.dump();
        const sales::SaleAct a = k.act(sale, 0, "");
        {
            const auto broken = testsupport::failWrites(k.db, step.trigger);
            EXPECT_THROW(sales::recordSale(*k.h, a), data::DbError);
        }
        EXPECT_EQ(k.dump(), before);

        EXPECT_EQ(sales::recordSale(*k.h, a).rows, 2);
        EXPECT_EQ(k.rows({"Descriminacao"}).size(), 2u);
        EXPECT_EQ(k.stock("CERVEJA LONG NECK"), 58);
        EXPECT_EQ(k.stock("CHOCOLATE"), 39);
    }
}

TEST(DirectSale, BuyerAndChange) {
    const QStringList employees = {"JOAO", "MARIA", "ANA"};
    struct Case {
        bool diversos;
        int selected;
        QString cliente, placa, line;
    };
    const Case cases[] = {
        {false, -1, "", "", "FUNCIONARIO: NAO SELECIONADO"},
        {false, 0, "", "", "FUNCIONARIO: NAO SELECIONADO"},   // the first name counts as nobody
        {false, 1, "", "MARIA", "FUNCIONARIO: MARIA"},
        {false, 2, "PEDRO", "ANA", "FUNCIONARIO: ANA"},
        {true, -1, "PEDRO", "PEDRO", "CLIENTE: PEDRO"},
        {true, 2, "PEDRO", "PEDRO", "CLIENTE: PEDRO"},        // the row names whom the ticket names
        {true, -1, "", "", "CLIENTE: "},
    };
    for (const Case& c : cases) {
        const sales::Buyer b = sales::saleBuyer(c.diversos, employees, c.selected, c.cliente);
        EXPECT_EQ(b.placa, c.placa) << c.line.toStdString();
        EXPECT_EQ(b.ticketLine, c.line);
    }
    const struct {
        double received, total;
        const char* shown;
    } changes[] = {{10, 7.5, "2,50"}, {5, 7.5, "-2,50"}, {7.5, 7.5, "0,00"}, {2000, 0.5, "1.999,50"}};
    for (const auto& c : changes)
        EXPECT_EQ(cash::changeText(Money::fromDouble(c.received), Money::fromDouble(c.total)), c.shown);
}

// The sale ticket, byte for byte: paid and unpaid.
TEST(DirectSale, TicketBytes) {
    sales::Sale sale;
    sale.add({"003", "CERVEJA LONG NECK", "BEBIDA", Money::fromDouble(12)}, 2);
    sale.add({"006", "ESPUMANTE ROSÉ", "BEBIDA", Money::fromDouble(985.5)}, 1);
    const QString sep(38, '_');
    for (int payment : {1, sales::kNaoPago}) {
        sales::SaleAct a{sale.items(), payment, "MARIA", {kSold, "JOAO", kShift}};
        print::Ticket t = sales::saleTicket(a, "FUNCIONARIO: MARIA", kSold);
        t.company = {"MOTEL LUA", "12.345.678/0001-90", "", "", "(11) 5555-0000"};
        QStringList expected = {"\x1bG   05/03/2026 - 14:05:09", sep, "   MOTEL LUA", "   12.345.678/0001-90 (11) 5555-0000",
                                sep, "           CUPOM NAO FISCAL         ", "             VENDA DIRETA             ",
                                "FUNCIONARIO: MARIA", sep,
                                "   Item.: CERVEJA LONG NECK", "   Qt.: 2 - Un.R$: 12,00- T.R$: 24,00", sep,
                                QString::fromUtf8("   Item.: ESPUMANTE ROSÉ"), "   Qt.: 1 - Un.R$: 985,50- T.R$: 985,50", sep,
                                payment == 1 ? QString::fromUtf8("PAGAMENTO NO CARTÃO DE DEBITO")
                                             : QString::fromUtf8("PAGAMENTO NÃO PAGO"),
                                sep, "    TOTAL:         R$: 1.009,50", sep, "",
                                payment == 1 ? " NOTA JA PAGA" : " NOTA NAO PAGA", "   -  OBRIGADO PELA PREFERENCIA -"};
        for (int i = 0; i < 7; ++i) expected << "";
        QByteArray want;
        for (const QString& l : expected) want += print::toWindows1252(l) + "\r\n";
        const QByteArray bytes = print::ticketBytes(print::ticketLines(t));
        EXPECT_EQ(bytes, want) << payment;
        EXPECT_TRUE(bytes.contains("ROS\xC9")) << "one byte per accented letter";
    }
}

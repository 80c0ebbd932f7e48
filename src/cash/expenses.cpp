/*
 * Keeps the expense register and its cost centres on their own tables: the window lists with
 * expenseFilter and listExpenses, and stores through addExpense, updateExpense and removeExpense.
 * Every stored expense passes writeExpense, which applies expenseRefusal before setting any field.
 * New rows go through appendRow, which posts and commits in one unit of work and then hands back
 * the handle as it was.
 */
#include "cash/expenses.h"
#include "data/bounds.h"
#include "data/dberror.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"

namespace cash {

namespace {

// A money field as the grid shows it: "###,##0.00"; an empty field stays empty.
QString moneyCell(const QString& stored) {
    // A text that does not parse, an empty field included, is returned exactly as stored.
    const std::optional<double> v = data::tryParseDecimal(stored);
    return v ? data::money(*v) : stored;
}

data::Filter expenseFilter(const ExpenseQuery& q) {
    data::Filter f;
    // Both bounds are inclusive, so from == to lists that single day.
    f.ge("DATA", data::dateText(q.from)).le("DATA", data::dateText(q.to));
    // The cost centre is matched by equal name.
    if (q.cc) f.eq("cc", *q.cc);
    if (q.paid == PaidFilter::Sim) f.eq("pago", "sim");
    if (q.paid == PaidFilter::Nao) f.eq("pago", "nao");
    return f;
}

void writeExpense(data::Table& t, const Expense& e) {
    // The refusal comes before any field is set, so a refused expense writes nothing to the row.
    if (const QString refusal = expenseRefusal(e); !refusal.isEmpty()) throw data::DbError(refusal);
    t.setText("DATA", data::dateText(e.data));
    t.setText("Descriminacao", e.descricao);
    t.setNumber("valor", e.valor.toDouble());
    t.setInteger("quantidade", e.quantidade);
    // The total is stored alongside the unit value, so the listing can sum it without recomputing.
    t.setNumber("Total", expenseTotal(e).toDouble());
    t.setText("OPERADOR", e.operador);
    t.setText("pago", e.pago ? "sim" : "nao");
    t.setText("SAIDA", e.vencimento);
    t.setText("cc", e.cc);
}

// Appends one row written by `write`; its rowid. The handle is put back.
qint64 appendRow(data::Table& t, const std::function<void(data::Table&)>& write) {
    data::UnitOfWork work(t.database());
    data::HandleScope keep(t);
    t.open();
    t.insert();
    write(t);
    // The rowid is read after post and before commit; if `write` throws, the commit is never
    // reached.
    t.post();
    const qint64 rowid = t.rowid();
    work.commit();
    return rowid;
}

} // namespace

std::vector<shell::GridModel::Column> expenseColumns() {
    return {{"DATA", "Data"},          {"Descriminacao", "Discriminação"}, {"quantidade", "Quant."},
            {"valor", "Valor", moneyCell}, {"Total", "Total", moneyCell},      {"SAIDA", "Vencimento"},
            {"pago", "pago"}};
}

data::Money listExpenses(data::Handles& h, const ExpenseQuery& q, shell::GridModel& grid) {
    data::Table& t = h.TbDespesas;
    data::HandleScope keep(t);
    data::openOn(t, expenseFilter(q));
    data::Money total;
    // Sums the stored "Total" of each row, converting each row to Money before adding, rather than
    // recomputing value × quantity.
    for (t.first(); !t.eof(); t.next()) total += data::Money::fromDouble(t.number("Total"));
    grid.load(t);
    return total;
}

// For example, a value of 12,50 with a quantity of 3 gives 37,50.
data::Money expenseTotal(const Expense& e) { return e.valor * e.quantidade; }

QString expenseRefusal(const Expense& e) {
    constexpr auto sign = data::bounds::Sign::NonNegative;
    // The value is checked first, so an expense wrong in both fields gets the value message.
    if (!data::bounds::amountInRange(e.valor, sign)) return data::bounds::amountRefusal("Valor da despesa", sign);
    // Zero passes; -1 and anything above kMaxQuantity are refused.
    if (e.quantidade < 0 || e.quantidade > data::bounds::kMaxQuantity)
        return QString("Quantidade inválida: digite um número inteiro de 0 a %1").arg(data::bounds::kMaxQuantity);
    return {};
}

qint64 addExpense(data::Handles& h, const Expense& e) {
    return appendRow(h.TbDespesas, [&](data::Table& t) { writeExpense(t, e); });
}

bool updateExpense(data::Handles& h, qint64 rowid, const Expense& e) {
    return data::editAnyRow(h.TbDespesas, rowid, [&](data::Table& t) { writeExpense(t, e); });
}

bool removeExpense(data::Handles& h, qint64 rowid) { return data::removeAnyRow(h.TbDespesas, rowid); }

std::optional<Expense> readExpense(data::Handles& h, qint64 rowid) {
    data::Table& t = h.TbDespesas;
    data::HandleScope keep(t);
    data::openOn(t, data::Filter());
    // A non-positive rowid is answered as gone without a search.
    if (rowid <= 0 || !t.locate(rowid)) return std::nullopt;
    Expense e;
    // A date that cannot be parsed comes back as a null QDate.
    e.data = data::tryParseDate(t.text("DATA")).value_or(QDate());
    e.descricao = t.text("Descriminacao");
    e.valor = data::Money::fromDouble(t.number("valor"));
    e.quantidade = t.integer("quantidade");
    e.vencimento = t.text("SAIDA");
    // Only the exact text "sim" reads as paid.
    e.pago = t.text("pago") == "sim";
    e.cc = t.text("cc");
    e.operador = t.text("OPERADOR");
    return e;
}

std::vector<CostCentre> costCentres(data::Handles& h) {
    std::vector<CostCentre> out;
    data::rowsOf(h.TbCC, data::Filter(), [&](const data::Table& t) { out.push_back({t.rowid(), t.text("nome")}); });
    return out;
}

qint64 addCostCentre(data::Handles& h, const QString& nome) {
    return appendRow(h.TbCC, [&](data::Table& t) { t.setText("nome", nome); });
}

bool removeCostCentre(data::Handles& h, qint64 rowid) { return data::removeAnyRow(h.TbCC, rowid); }

} // namespace cash

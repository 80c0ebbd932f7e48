// The expenses register and its cost centres: the rows stored, the listing's filters and total,
// edits, deletions and failures; then the window from the settings menu.
#include "cash/Tfrm_despesas.h"
#include "cash/expenses.h"
#include "data/dberror.h"
#include "settings/Tfrm_configuracoes.h"
#include "appfixture.h"
#include "shell/ui/radiogroup.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <map>

// Lets GoogleTest print a QString in a failure message as its quoted text, so a mismatched
// EXPECT_EQ shows both strings readably.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using cash::Expense;
using cash::PaidFilter;
using data::Money;

namespace {

using Row = std::map<QString, QString>;

// Reads every row of a table in the table's own order, each as a map from field name to stored
// text, so comparing two results compares every field, including fields a test never names.
std::vector<Row> rowsOf(data::Database& db, const char* table) {
    std::vector<Row> out;
    data::Table t(db, table);
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        Row r;
        // Every field of the table's definition gets an entry, with an empty text when nothing was
        // stored, which lets a test require the unnamed fields to be empty.
        for (const auto& f : t.def().fields) r[f.name] = t.text(f.name);
        out.push_back(r);
    }
    return out;
}

// The aggregate order is day, description, unit value, quantity, due date, paid, cost centre,
// operator; the operator is always MARIA here, and the due date is empty unless given.
Expense expense(const QDate& day, const QString& desc, double valor, qint64 quant, bool pago, const QString& cc,
                const QString& vencimento = {}) {
    return {day, desc, Money::fromDouble(valor), quant, vencimento, pago, cc, "MARIA"};
}

// Dates built with this helper fall in March 2026; tests that need another month or year build the
// QDate directly.
QDate march(int day) { return QDate(2026, 3, day); }

// The descriptions of the rows a grid lists, in order.
QStringList listed(const shell::GridModel& g) {
    QStringList out;
    // Column 1 holds the description, as the cell check in ListingFiltersAndTotal shows with
    // "TOALHAS" second.
    for (int r = 0; r < g.rowCount(); ++r) out << g.text(r, 1);
    return out;
}

} // namespace

// An expense with and without a cost centre: every field of the row as stored, the rest empty.
TEST(Expenses, StoredAsTyped) {
    struct Case {
        const char* name;
        Expense e;
        Row expected;
    };
    const Case cases[] = {
        {"three at 12,50, paid, with a cost centre",
         expense(march(5), "GÁS", 12.5, 3, true, "COZINHA", "10/03/2026"),
         {{"DATA", "05/03/2026"}, {"Descriminacao", "GÁS"}, {"valor", "12,5"}, {"quantidade", "3"}, {"Total", "37,5"},
          {"SAIDA", "10/03/2026"}, {"pago", "sim"}, {"cc", "COZINHA"}, {"OPERADOR", "MARIA"}}},
        {"unpaid, no cost centre, no due date, a long description",
         expense(march(6), "MANUTENÇÃO DO AR CONDICIONADO", 250, 1, false, ""),
         {{"DATA", "06/03/2026"}, {"Descriminacao", "MANUTENÇÃO DO AR CON"}, {"valor", "250"}, {"quantidade", "1"},
          {"Total", "250"}, {"SAIDA", ""}, {"pago", "nao"}, {"cc", ""}, {"OPERADOR", "MARIA"}}},
        {"nothing typed", expense(march(7), "", 0, 0, false, ""),
         {{"DATA", "07/03/2026"}, {"valor", "0"}, {"quantidade", "0"}, {"Total", "0"}, {"pago", "nao"},
          {"OPERADOR", "MARIA"}}},
    };
    // Each case gets its own temporary database, so the single row read back is the one this case
    // added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDb t;
        cash::addExpense(*t.h, c.e);
        const auto rows = rowsOf(t.db, "Despesas");
        ASSERT_EQ(rows.size(), 1u);
        // The loop runs over the stored row rather than the expected one, so a field the case
        // leaves out must be stored empty. The second case shows the description cut to its first
        // 20 characters, and the first shows 12,5 × 3 stored as "37,5", with a comma and no
        // trailing zero.
        for (const auto& [field, value] : rows[0]) {
            const auto it = c.expected.find(field);
            EXPECT_EQ(value, it == c.expected.end() ? QString() : it->second) << field.toStdString();
        }
    }
    // 0.1 × 3 in doubles is 0.30000000000000004; the total must still equal exactly 30 cents.
    EXPECT_EQ(cash::expenseTotal(expense(march(5), "", 0.1, 3, false, "")), Money::fromCents(30)) << "exact to the cent";
}

// The listing: a date range compared as calendar dates, a cost centre, a paid state; its total.
TEST(Expenses, ListingFiltersAndTotal) {
    // The rows straddle the end of February and include the same day a year before and a month
    // after. Compared as dd/MM/yyyy text, "05/03/2025" and "02/04/2026" would both fall between
    // "01/03/2026" and "31/03/2026" and wrongly appear in the March case.
    testsupport::TempDb t;
    cash::addExpense(*t.h, expense(QDate(2026, 2, 28), "FEVEREIRO", 10, 1, true, "BAR"));
    cash::addExpense(*t.h, expense(march(1), "LUZ", 100, 1, true, "GERAL"));
    cash::addExpense(*t.h, expense(march(5), "GELO", 2.5, 4, false, "BAR"));
    cash::addExpense(*t.h, expense(march(5), "AGUA", 50, 1, true, "GERAL"));
    cash::addExpense(*t.h, expense(march(10), "TOALHAS", 30, 2, false, "LAVANDERIA"));
    cash::addExpense(*t.h, expense(QDate(2025, 3, 5), "ANO PASSADO", 1, 1, true, "BAR"));
    cash::addExpense(*t.h, expense(QDate(2026, 4, 2), "ABRIL", 1, 1, true, "BAR"));
    struct Case {
        const char* name;
        cash::ExpenseQuery q;
        QStringList expected;
        double total;
    };
    // Rows come back in stored order, not date order: the cost-centre case lists FEVEREIRO, GELO,
    // ANO PASSADO, ABRIL. Totals are value × quantity summed, e.g. one day: 2,5 × 4 + 50 = 60; a
    // month: 100 + 10 + 50 + 60 = 220. A cost centre left as {} lists every centre, while
    // QString("") lists none here, since no row has an empty centre.
    const Case cases[] = {
        {"one day", {march(5), march(5), {}, PaidFilter::Todos}, {"GELO", "AGUA"}, 60},
        {"a month, across the month's end and not the year before",
         {march(1), QDate(2026, 3, 31), {}, PaidFilter::Todos}, {"LUZ", "GELO", "AGUA", "TOALHAS"}, 220},
        {"from the last of February", {QDate(2026, 2, 28), march(1), {}, PaidFilter::Todos}, {"FEVEREIRO", "LUZ"}, 110},
        {"paid", {march(1), march(31), {}, PaidFilter::Sim}, {"LUZ", "AGUA"}, 150},
        {"unpaid", {march(1), march(31), {}, PaidFilter::Nao}, {"GELO", "TOALHAS"}, 70},
        {"one cost centre", {QDate(2025, 1, 1), QDate(2026, 12, 31), QString("BAR"), PaidFilter::Todos},
         {"FEVEREIRO", "GELO", "ANO PASSADO", "ABRIL"}, 22},
        {"a cost centre, unpaid", {march(1), march(31), QString("BAR"), PaidFilter::Nao}, {"GELO"}, 10},
        {"an empty cost centre", {march(1), march(31), QString(""), PaidFilter::Todos}, {}, 0},
        {"a range that ends before it starts", {march(10), march(1), {}, PaidFilter::Todos}, {}, 0},
    };
    // One grid serves every case; each call must replace its rows, or the expected lists would
    // accumulate earlier results.
    shell::GridModel grid(cash::expenseColumns());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Money total = cash::listExpenses(*t.h, c.q, grid);
        EXPECT_EQ(listed(grid), c.expected);
        EXPECT_EQ(total, Money::fromDouble(c.total));
    }
    // The grid shows the stored texts, the money in the screen's pattern.
    cash::listExpenses(*t.h, {march(10), march(10), {}, PaidFilter::Todos}, grid);
    ASSERT_EQ(grid.rowCount(), 1);
    QStringList cells;
    for (int col = 0; col < grid.columnCount(); ++col) cells << grid.text(0, col);
    // Column order is date, description, quantity, unit value, total, due date, paid. The money is
    // shown with two decimals, "30,00", although the stored text is "30".
    EXPECT_EQ(cells, (QStringList{"10/03/2026", "TOALHAS", "2", "30,00", "60,00", "", "nao"}));
}

// Editing rewrites the same row; a row deleted meanwhile is not written back; deleting leaves the
// others alone. Cost centres may repeat and their deletion leaves the expenses naming them.
TEST(Expenses, EditDeleteAndCostCentres) {
    testsupport::TempDb t;
    // The id returned by addExpense is the key that readExpense, updateExpense and removeExpense
    // take.
    const qint64 gas = cash::addExpense(*t.h, expense(march(5), "GAS", 12.5, 3, false, "COZINHA"));
    const qint64 luz = cash::addExpense(*t.h, expense(march(5), "LUZ", 100, 1, true, "GERAL"));
    Expense changed = expense(march(6), "GAS ENCANADO", 20, 2, true, "GERAL", "15/03/2026");
    // The operator is also replaced by the edit, so the stored row must show JOAO rather than the
    // MARIA it was added with.
    changed.operador = "JOAO";
    ASSERT_TRUE(cash::updateExpense(*t.h, gas, changed));
    auto rows = rowsOf(t.db, "Despesas");
    // The gas row stays first in table order, which is why rows[0] is checked against the edited
    // values.
    ASSERT_EQ(rows.size(), 2u) << "no new row";
    const Row expected = {{"DATA", "06/03/2026"}, {"Descriminacao", "GAS ENCANADO"}, {"valor", "20"},
                          {"quantidade", "2"},     {"Total", "40"},                {"SAIDA", "15/03/2026"},
                          {"pago", "sim"},         {"cc", "GERAL"},                {"OPERADOR", "JOAO"}};
    for (const auto& [field, value] : expected) EXPECT_EQ(rows[0].at(field), value) << field.toStdString();
    const std::optional<Expense> read = cash::readExpense(*t.h, gas);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->descricao, "GAS ENCANADO");
    EXPECT_EQ(read->valor, Money::fromDouble(20));
    EXPECT_EQ(read->vencimento, "15/03/2026");
    EXPECT_TRUE(read->pago);
    EXPECT_EQ(read->cc, "GERAL");

    ASSERT_TRUE(cash::removeExpense(*t.h, luz));
    // An update of a removed id returns false; the row count afterwards confirms no row was
    // written back.
    EXPECT_FALSE(cash::updateExpense(*t.h, luz, changed)) << "gone: nothing written";
    EXPECT_FALSE(cash::readExpense(*t.h, luz));
    rows = rowsOf(t.db, "Despesas");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Descriminacao"), "GAS ENCANADO");

    // Adding the same name twice gives two rows with different ids, and an empty name is accepted
    // too.
    const qint64 a = cash::addCostCentre(*t.h, "GERAL");
    const qint64 b = cash::addCostCentre(*t.h, "GERAL");
    cash::addCostCentre(*t.h, "");
    auto names = [&] {
        QStringList out;
        for (const auto& c : cash::costCentres(*t.h)) out << c.nome;
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"GERAL", "GERAL", ""}));
    EXPECT_NE(a, b);
    // Removal works by id, so only the first GERAL goes, and the one added later becomes the first
    // listed.
    ASSERT_TRUE(cash::removeCostCentre(*t.h, a));
    EXPECT_EQ(names(), (QStringList{"GERAL", ""}));
    EXPECT_EQ(cash::costCentres(*t.h)[0].rowid, b) << "the other of the same name stays";
    // The expense still names GERAL as text; deleting a cost centre does not touch the expenses.
    EXPECT_EQ(rowsOf(t.db, "Despesas")[0].at("cc"), "GERAL");
}

// The engine fails while an expense or a cost centre is stored, edited or deleted: nothing of it
// is kept, and the next act writes only its own row.
TEST(Expenses, AFailureKeepsNothing) {
    // Each step names the trigger that failWrites installs to make that one statement fail, and
    // the act that runs into it.
    const struct {
        const char* name;
        const char* trigger;
        std::function<void(data::Handles&, qint64)> act;
    } steps[] = {
        {"a new expense", "BEFORE INSERT ON Despesas",
         [](data::Handles& h, qint64) { cash::addExpense(h, expense(march(5), "GAS", 10, 1, false, "")); }},
        {"an edit", "BEFORE UPDATE ON Despesas",
         [](data::Handles& h, qint64 row) { cash::updateExpense(h, row, expense(march(6), "MUDOU", 1, 1, false, "")); }},
        {"a deletion", "BEFORE DELETE ON Despesas", [](data::Handles& h, qint64 row) { cash::removeExpense(h, row); }},
        {"a new cost centre", "BEFORE INSERT ON ccdespesas",
         [](data::Handles& h, qint64) { cash::addCostCentre(h, "BAR"); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        testsupport::TempDb t;
        // kept is the row that the edit and the deletion target, and the row that must survive
        // unchanged.
        const qint64 kept = cash::addExpense(*t.h, expense(march(5), "LUZ", 100, 1, true, "GERAL"));
        const auto before = rowsOf(t.db, "Despesas");
        {
            const auto broken = testsupport::failWrites(t.db, s.trigger);
            EXPECT_THROW(s.act(*t.h, kept), data::DbError);
        }
        // Equal before and after shows the failed act left no partial change in the expenses,
        // including for the cost-centre step.
        EXPECT_EQ(rowsOf(t.db, "Despesas"), before);
        EXPECT_TRUE(rowsOf(t.db, "ccdespesas").empty());

        // If anything from the failed act were still pending, these writes would carry it along;
        // instead exactly two expense rows and one cost centre must exist afterwards.
        cash::addExpense(*t.h, expense(march(7), "GELO", 5, 2, false, ""));
        cash::addCostCentre(*t.h, "BAR");
        const auto after = rowsOf(t.db, "Despesas");
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(after[1].at("Descriminacao"), "GELO");
        EXPECT_EQ(rowsOf(t.db, "ccdespesas").size(), 1u);
    }
}

namespace {

// The program on 05/03/2026 with an operator who has the expenses right, the cost centres "BAR"
// and "GERAL", and the expenses window opened from the settings menu.
struct Desk : testsupport::AppFixture {
    // The default rights string has its only '1' at the ninth character, the position the menu
    // entry checks.
    explicit Desk(const QString& rights = "0000000010000000") {
        testsupport::loginOperator(*this, "ANA", rights);
        // BAR is added first, so it sits at index 0 of both choosers and GERAL at index 1.
        cash::addCostCentre(h(), "BAR");
        cash::addCostCentre(h(), "GERAL");
    }
    cash::Tfrm_despesas& w() { return app->window<cash::Tfrm_despesas>(); }
    // Opens the settings menu, clicks its expenses entry and reports whether the expenses window
    // became visible.
    bool openFromMenu() {
        app->window<settings::Tfrm_configuracoes>().abrir();
        QTest::mouseClick(app->window<settings::Tfrm_configuracoes>().Button_despesas, Qt::LeftButton);
        return w().isVisible();
    }
    // Fills the editing panel and confirms.
    void type(const QString& desc, double valor, int quant, int pago, const QDate& day = QDate(2026, 3, 5)) {
        w().DateTimePicker1->setDate(day);
        w().Edit_desc->setText(desc);
        w().CurrencyEdit_valor->setValue(valor);
        w().CurrencyEdit_quant->setValue(quant);
        // click() rather than setChecked, so the group's click handling runs as it would for the
        // operator.
        w().RadioGroup3->button(pago)->click();
        QTest::mouseClick(w().dxButton7, Qt::LeftButton);
    }
    // Emits activated by hand because Qt's QComboBox does not emit it for setCurrentIndex, and the
    // window reacts to activated.
    void chooseInFilter(int index) {
        w().DBLookupComboBox4->setCurrentIndex(index);
        emit w().DBLookupComboBox4->activated(index);
    }
};

} // namespace

TEST(ExpensesWindow, TheMenuEntryNeedsPosition9) {
    for (const char* rights : {"0000000010000000", "1111111101111111", ""}) {
        SCOPED_TRACE(rights);
        Desk d(rights);
        // Only the first string opens the window; the second has every position but the ninth, and
        // the empty string has none.
        const bool allowed = QString(rights) == "0000000010000000";
        EXPECT_EQ(d.openFromMenu(), allowed);
        EXPECT_EQ(d.dialogs.messages(), allowed ? QStringList{} : QStringList{"SEM ACESSO"});
        // The menu is hidden in all three cases, whether the expenses window opened or not.
        EXPECT_FALSE(d.app->window<settings::Tfrm_configuracoes>().isVisible()) << "the entry closes the menu";
    }
}

// New expenses through the panel, listed with their total; the paid filter lists at once; an edit
// keeps its row, and the panel shows the expense as stored; deletion at once.
TEST(ExpensesWindow, NewEditListAndDelete) {
    Desk d;
    ASSERT_TRUE(d.openFromMenu());
    auto& w = d.w();
    // Both filter dates start on the program's day, 05/03/2026.
    EXPECT_EQ(w.DateTimePicker2->date(), QDate(2026, 3, 5));
    EXPECT_EQ(w.DateTimePicker3->date(), QDate(2026, 3, 5));
    EXPECT_EQ(w.RadioGroup4->itemIndex(), 2) << "\"Todos\"";
    EXPECT_EQ(w.chosenCc(), "BAR") << "the first cost centre";

    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    ASSERT_TRUE(w.Panel_despesa->isVisible());
    EXPECT_EQ(w.Panel8->text(), "Nova Despesa");
    EXPECT_EQ(w.RadioGroup3->itemIndex(), 1) << "\"Não\"";
    // GELO is stored paid ("Sim", index 0) at 12,50 × 3 = 37,50, which makes the listed total
    // 37,50 + 100,00 = 137,50.
    d.type("GELO", 12.5, 3, 0);
    EXPECT_FALSE(w.Panel_despesa->isVisible());

    // A new expense starts from an empty panel, not from the previous one's values.
    QTest::mouseClick(w.dxButton3, Qt::LeftButton);
    EXPECT_EQ(w.Edit_desc->text(), "");
    EXPECT_EQ(w.CurrencyEdit_quant->value(), 0);
    w.chooseCc(1);
    d.type("LUZ", 100, 1, 1);

    // dxButton11 lists, and the total is written into CurrencyEdit_Troco with an "R$: " prefix.
    QTest::mouseClick(w.dxButton11, Qt::LeftButton);
    EXPECT_EQ(listed(w.grid()), (QStringList{"GELO", "LUZ"}));
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "R$: 137,50");

    w.RadioGroup4->button(0)->click();   // "Sim": lists at once
    EXPECT_EQ(listed(w.grid()), QStringList{"GELO"});
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "R$: 37,50");
    w.RadioGroup4->button(1)->click();   // "Não"
    EXPECT_EQ(listed(w.grid()), QStringList{"LUZ"});
    w.RadioGroup4->button(2)->click();

    // Editing the first row: the panel shows it as stored (its cost centre "BAR", paid), and
    // confirming rewrites that row.
    w.DBGrid2->selectRow(0);
    // dxButton5 opens the selected row for editing and fills the panel from the stored expense.
    QTest::mouseClick(w.dxButton5, Qt::LeftButton);
    EXPECT_EQ(w.Panel8->text(), "Editar Despesa");
    EXPECT_EQ(w.Edit_desc->text(), "GELO");
    EXPECT_EQ(w.CurrencyEdit_valor->value(), 12.5);
    EXPECT_EQ(w.CurrencyEdit_quant->value(), 3);
    EXPECT_EQ(w.RadioGroup3->itemIndex(), 0);
    EXPECT_EQ(w.chosenCc(), "BAR");
    w.Edit_desc->setText("GELO EM CUBOS");
    w.CurrencyEdit_quant->setValue(4);
    // The rewritten total is 12,50 × 4 = 50; the operator becomes ANA, the one logged in.
    QTest::mouseClick(w.dxButton7, Qt::LeftButton);
    const auto rows = rowsOf(d.app->db, "Despesas");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("Descriminacao"), "GELO EM CUBOS");
    EXPECT_EQ(rows[0].at("Total"), "50");
    EXPECT_EQ(rows[0].at("cc"), "BAR");
    EXPECT_EQ(rows[0].at("pago"), "sim");
    EXPECT_EQ(rows[0].at("OPERADOR"), "ANA");
    EXPECT_EQ(rows[1].at("cc"), "GERAL");
    EXPECT_EQ(rows[1].at("pago"), "nao");

    w.DBGrid2->selectRow(1);
    // dxButton6 deletes the selected row with no question asked and lists again at once.
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    EXPECT_EQ(listed(w.grid()), QStringList{"GELO EM CUBOS"});
    EXPECT_EQ(rowsOf(d.app->db, "Despesas").size(), 1u);
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);
    QTest::mouseClick(w.dxButton6, Qt::LeftButton);   // an empty list: nothing happens
    EXPECT_TRUE(rowsOf(d.app->db, "Despesas").empty());
    EXPECT_EQ(w.CurrencyEdit_Troco->text(), "R$: 0,00");
}

// Both choosers share the choice; a choice in the filter lists again but restricts the list only
// with "Filtrar Por CC"; new and deleted cost centres.
TEST(ExpensesWindow, CostCentreChoosersAndFilter) {
    Desk d;
    cash::addExpense(d.h(), expense(QDate(2026, 3, 5), "GELO", 5, 1, false, "BAR"));
    cash::addExpense(d.h(), expense(QDate(2026, 3, 5), "LUZ", 100, 1, false, "GERAL"));
    ASSERT_TRUE(d.openFromMenu());
    auto& w = d.w();
    // Both expenses are dated 05/03/2026, inside the default filter dates, so the list opens
    // filled.
    EXPECT_EQ(listed(w.grid()), (QStringList{"GELO", "LUZ"})) << "listed when opened";

    // DBLookupComboBox3 is the panel's chooser and DBLookupComboBox4 the filter's; a choice in one
    // moves the other.
    w.DBLookupComboBox3->setCurrentIndex(1);
    emit w.DBLookupComboBox3->activated(1);
    EXPECT_EQ(w.DBLookupComboBox4->currentText(), "GERAL") << "the panel's choice is the filter's";

    // GAS is stored after the window opened, so it shows up only if the filter choice really lists
    // again.
    cash::addExpense(d.h(), expense(QDate(2026, 3, 5), "GAS", 10, 1, false, "BAR"));
    d.chooseInFilter(0);
    EXPECT_EQ(w.DBLookupComboBox3->currentText(), "BAR");
    EXPECT_EQ(listed(w.grid()), (QStringList{"GELO", "LUZ", "GAS"})) << "listed again, not restricted";
    // Checking the box does not list by itself; the next filter choice lists, now limited to
    // GERAL: LUZ at 100.
    w.CheckBox2->setChecked(true);
    d.chooseInFilter(1);
    EXPECT_EQ(listed(w.grid()), QStringList{"LUZ"});
    EXPECT_EQ(w.CurrencyEdit_Troco->value(), 100.0);

    // The first question is answered LAVANDERIA and the second is cancelled.
    d.dialogs.answers = {QString("LAVANDERIA"), std::nullopt};
    QTest::mouseClick(w.dxButton9, Qt::LeftButton);
    ASSERT_FALSE(d.dialogs.asked.empty());
    EXPECT_EQ(d.dialogs.asked.back().title, "Digite o Centro de Custo");
    EXPECT_EQ(d.dialogs.asked.back().text, "Nome:");
    EXPECT_EQ(w.chosenCc(), "LAVANDERIA") << "the new one is chosen";
    QTest::mouseClick(w.dxButton9, Qt::LeftButton);   // cancelled: nothing stored
    // Three names: BAR, GERAL and LAVANDERIA; the cancelled question added nothing.
    EXPECT_EQ(w.DBLookupComboBox3->count(), 3);

    d.chooseInFilter(0);
    // dxButton10 deletes the filter's current cost centre, here BAR, with no question asked.
    QTest::mouseClick(w.dxButton10, Qt::LeftButton);   // deletes "BAR" at once
    EXPECT_EQ(w.DBLookupComboBox4->count(), 2);
    EXPECT_EQ(w.chosenCc(), "GERAL") << "the next one is chosen";
    EXPECT_EQ(rowsOf(d.app->db, "Despesas")[0].at("cc"), "BAR") << "the expenses keep the name";

    // Editing an expense whose cost centre is gone keeps its name.
    w.CheckBox2->setChecked(false);
    // With the filter box cleared, listing shows every row again, GELO first with its cost centre
    // BAR.
    QTest::mouseClick(w.dxButton11, Qt::LeftButton);
    w.DBGrid2->selectRow(0);
    QTest::mouseClick(w.dxButton5, Qt::LeftButton);
    // The panel shows BAR although BAR is no longer among the choosers' names, and confirming
    // stores BAR again.
    EXPECT_EQ(w.chosenCc(), "BAR");
    QTest::mouseClick(w.dxButton7, Qt::LeftButton);
    EXPECT_EQ(rowsOf(d.app->db, "Despesas")[0].at("cc"), "BAR");
}

// An edit keeps the stored due date, even one the date field cannot show, unless the operator
// picks another date; the field then shows what it stores.
TEST(ExpensesWindow, AnEditKeepsTheStoredDueDateUnlessChanged) {
    const struct {
        const char* stored;
        QDate picked;        // invalid: the due date left as shown
        const char* expected;
    } cases[] = {
        {"30/02/2026", {}, "30/02/2026"},
        {"dia 10", {}, "dia 10"},
        {"10/03/2026", {}, "10/03/2026"},
        {"", {}, ""},
        {"dia 10", QDate(2026, 3, 20), "20/03/2026"},
        {"10/03/2026", QDate(2026, 3, 20), "20/03/2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.picked.toString().toStdString());
        Desk d;
        cash::addExpense(d.h(), expense(march(5), "LUZ", 100, 1, false, "GERAL", c.stored));
        ASSERT_TRUE(d.openFromMenu());
        auto& w = d.w();
        w.DBGrid2->selectRow(0);
        QTest::mouseClick(w.dxButton5, Qt::LeftButton);
        ASSERT_EQ(w.Panel8->text(), "Editar Despesa");
        w.Edit_desc->setText("LUZ DE MARÇO");
        // Only a picked date replaces the stored due date, and it is stored as dd/MM/yyyy text,
        // e.g. 20/03/2026.
        if (c.picked.isValid()) w.DateEdit1->setDate(c.picked);
        QTest::mouseClick(w.dxButton7, Qt::LeftButton);
        const auto rows = rowsOf(d.app->db, "Despesas");
        ASSERT_EQ(rows.size(), 1u);
        // fromUtf8 builds the expected text explicitly, so the Ç of MARÇO is compared as one
        // character.
        EXPECT_EQ(rows[0].at("Descriminacao"), QString::fromUtf8("LUZ DE MARÇO"));
        EXPECT_EQ(rows[0].at("SAIDA"), c.expected);
    }
}

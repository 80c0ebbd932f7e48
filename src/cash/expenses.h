#pragma once
// The house's expenses ("Despesas") and their cost centres ("ccdespesas"): a register of its own,
// apart from the cash book and the cash closing. Every change is one unit of work.
#include "data/money.h"
#include "shell/gridmodel.h"
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace data {
struct Handles;
}

namespace cash {

// The paid filter of the listing, in the order the window offers it: "Sim", "Não", "Todos".
enum class PaidFilter { Sim, Nao, Todos };

struct ExpenseQuery {
    QDate from, to;                 // calendar dates, both included
    std::optional<QString> cc;      // only this cost centre (by name); none: every one
    PaidFilter paid = PaidFilter::Todos;
};

// The listing's columns: "Data", "Discriminação", "Quant.", "Valor", "Total", "Vencimento", "pago".
std::vector<shell::GridModel::Column> expenseColumns();

// Loads the expenses the query selects, in the order they were stored, into the grid; returns the
// sum of their "Total".
data::Money listExpenses(data::Handles& h, const ExpenseQuery& q, shell::GridModel& grid);

struct Expense {
    QDate data;
    QString descricao;              // "Descriminacao", 20 characters kept
    data::Money valor;              // unit value
    qint64 quantidade = 0;
    QString vencimento;             // the due date as typed ("SAIDA")
    bool pago = false;              // "sim" / "nao"
    QString cc;                     // the cost centre's name
    QString operador;               // who stores it
};

// "quantidade" x "valor".
data::Money expenseTotal(const Expense& e);

// Why the expense cannot be stored, empty when it can: a value outside 0,00..999.999,99 or a
// quantity outside 0..9999 (a value or quantity of 0 is stored as typed).
QString expenseRefusal(const Expense& e);

// Stores a new expense; returns its rowid. An expense expenseRefusal refuses is not stored: DbError
// with that message.
qint64 addExpense(data::Handles& h, const Expense& e);
// Rewrites the expense with this rowid (all its fields above); false when it is no longer there
// (nothing written). Refused as addExpense refuses.
bool updateExpense(data::Handles& h, qint64 rowid, const Expense& e);
bool removeExpense(data::Handles& h, qint64 rowid);
// The stored expense (its operator as stored), none when it is gone.
std::optional<Expense> readExpense(data::Handles& h, qint64 rowid);

struct CostCentre {
    qint64 rowid = 0;
    QString nome;
};
// Every cost centre, in the order they were stored (names may repeat).
std::vector<CostCentre> costCentres(data::Handles& h);
// Stores a cost centre (an empty name too); returns its rowid.
qint64 addCostCentre(data::Handles& h, const QString& nome);
// Deletes one cost centre; the expenses that name it keep the name.
bool removeCostCentre(data::Handles& h, qint64 rowid);

} // namespace cash

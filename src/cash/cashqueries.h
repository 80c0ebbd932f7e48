#pragma once
// The owner's look at the registers: the cash book rows of a date range with their total, the
// current shift by payment type, the closings of a date range and the products sold. They read
// and print; the only writes are the deletions of one row the owner asks for.
//
// Every total counts a row by its meaning (drawerAmount in cashbook.h), summed by the engine, so
// that the queries agree with the cash closing to the cent. Dates are compared as calendar dates,
// both ends included.
#include "data/money.h"
#include "data/table.h"
#include "print/report.h"
#include "print/ticket.h"
#include "shell/gridmodel.h"
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace data {
struct Handles;
}

namespace cash {

// ---- the cash query

// The choices of the query window, in the order it offers them.
enum class PaidChoice { Sim, Nao };                                   // always applied
enum class OvernightChoice { Sim, Nao, Todos };
enum class KindChoice { Todos, Horas, Consumo };
enum class PaymentChoice { Dinheiro, Credito, Debito, Pix, Todos };

struct CashQuery {
    QDate from, to;
    std::optional<QString> quarto;          // a room's "Nome"
    PaidChoice pago = PaidChoice::Sim;      // paid or not, by the one reading of "pago" (cashbook.h)
    OvernightChoice pernoite = OvernightChoice::Todos;
    std::optional<QString> operador;        // an operator's name as listed; compared as stored (20 characters)
    KindChoice kind = KindChoice::Todos;
    PaymentChoice payment = PaymentChoice::Todos;   // every stored form of that type (cashbook.h)
    std::optional<QString> cliente;         // found anywhere in "placa" (the guest or customer)
};

data::Filter cashQueryFilter(const CashQuery& q);
// The total of the query's rows, each by its meaning.
data::Money cashQueryTotal(data::Handles& h, const CashQuery& q);
// "Data", "Quarto", "Entrada", "Saida", "Descriminação", "Quant.", "Desconto", "Valor", "Total",
// "Operador", "Cliente", "RResponsavel Verificar", "Pagamento", "OBS", "Responsavel Limpesa",
// "Limpesa inicio", "Limpesa Fim", "Tempo de Limpesa"; the row's entry kind is read with
// kCashQueryKindColumn (a last column the window hides) for the row colours.
std::vector<shell::GridModel::Column> cashQueryColumns();
inline constexpr int kCashQueryKindColumn = 18;
// A row's colour by its entry kind: "HORAS" green, "TEMPO ADCIONADO" yellow, "ENTRADA DE CAIXA"
// blue, "SAIDA DE CAIXA" red; none for the others.
QColor queryColour(const QString& tipoentrada);
// Opens `t` (a handle of the caller's own on "CAIXA") on the query's rows and loads the grid
// `page` rows at a time as it scrolls.
void listCashQuery(data::Table& t, const CashQuery& q, shell::GridModel& grid, int page);
// Deletes the cash book row with this rowid, as one act; false when it was gone already.
bool removeCashRow(data::Handles& h, qint64 rowid);

// One cash book row as the printouts list it: plain texts ("2", "12,50", "1500,00").
struct PrintedRow {
    QString descricao, quantidade, valor, total;
};
std::vector<PrintedRow> printedRows(data::Handles& h, const data::Filter& f);
// "DEMONSTRATIVO DO CAIXA": `totalShown` as the window shows it.
print::Ticket cashStatement(const QDateTime& now, const QString& documento, const std::vector<PrintedRow>& rows,
                            const QString& totalShown);

// ---- the shift summary

// The shift's rows by payment type, each type read through paymentKind (cashbook.h). Of the paid
// rows, money out of the register ("SAIDA DE CAIXA") is in `saque` as a positive amount and a type
// of no total of its own in `outros`, so that
//     dinheiro + debito + credito + cheque + pix + outros - saque == total
// and `total` is the cash closing's total of the same rows. The unpaid rows are in `naoPago` alone:
// money owed, not in the drawer.
struct ShiftSummary {
    data::Money dinheiro, debito, credito, cheque, pix, naoPago, outros, saque;
    data::Money total;
    bool operator==(const ShiftSummary&) const = default;
};
// When `rows` is given it is loaded with the shift's rows.
ShiftSummary shiftSummary(data::Handles& h, const QString& documento, shell::GridModel* rows = nullptr);
std::vector<shell::GridModel::Column> summaryColumns();
// "RESUMO DO CAIXA".
print::Ticket summaryTicket(const QDateTime& now, const QString& documento, const std::vector<PrintedRow>& rows,
                            const ShiftSummary& s);

// ---- the closings

struct ClosingsQuery {
    QDate from, to;                         // compared with the date of the opening ("data")
    std::optional<QString> operador;        // who closed, compared as stored (20 characters)
};
data::Filter closingsFilter(const ClosingsQuery& q);
std::vector<shell::GridModel::Column> closingsColumns();
// Opens `t` (the caller's own handle on "doccaixa") on the closings of the query and loads them.
void listClosings(data::Table& t, const ClosingsQuery& q, shell::GridModel& grid);
bool removeClosing(data::Handles& h, qint64 rowid);
// "RESUMO DE FECHAMENTO" of the closings the filter selects.
print::Ticket closingsTicket(data::Handles& h, const ClosingsQuery& q);

// ---- the products sold

struct FrequencyQuery {
    QDate from, to;
    QTime fromTime, toTime;                 // the time of day of each row ("HORA"), both included
};
struct ProductFrequency {
    QString descricao;                      // "Descriminacao"
    qint64 quantidade = 0;
    QString data;                           // the date of the last row counted
    bool operator==(const ProductFrequency&) const = default;
};
// The product rows ("CONSUMO") of the range, one entry per description in the order first sold:
// one aggregate of the engine, nothing written, so that desks querying at once never mix.
std::vector<ProductFrequency> productFrequency(data::Handles& h, const FrequencyQuery& q);
// "RESUMO DE VENDAS".
print::Ticket frequencyTicket(const QDate& from, const QDate& to, const std::vector<ProductFrequency>& list);

// ---- the page reports of the four windows
//
// The title, the lines saying what was asked and when it was printed, and the totals of each
// window's list report; the columns and rows are the grid's as the window shows them.

// The range, then each filter applied (the paid choice always is), in the window's order.
QStringList cashQueryHeading(const CashQuery& q);
print::ListReport cashQueryReport(const CashQuery& q, qint64 rows, const data::Money& total, const QDateTime& now);
print::ListReport summaryReport(const QString& documento, const ShiftSummary& s, const QDateTime& now);
// The count of the closings the query selects and the engine's sums of their cash and difference.
print::ListReport closingsReport(data::Handles& h, const ClosingsQuery& q, const QDateTime& now);
print::ListReport frequencyReport(const FrequencyQuery& q, const std::vector<ProductFrequency>& list,
                                  const QDateTime& now);

} // namespace cash

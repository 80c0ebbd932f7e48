/*
 * Reads the cash book and the closing records for the register's query windows and printouts:
 * filtered cash queries, a shift's summary by payment type, the list of closings and the products
 * sold in a period. The cash query and the closings each build their data::Filter through one
 * function and reuse it for the grid, the sums and the printouts. This keeps the screen, the
 * totals and the tickets over the same rows. Shift tickets share rowsTicket and addRows, and page
 * reports share listReport, which appends the moment of issue to the heading. shiftSummary takes
 * its total and owed amount from shiftFigures and splits the paid rows by payment type with a
 * grouped sum.
 */
#include "cash/cashqueries.h"
#include "cash/cashbook.h"
#include "cash/cashclosing.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/sums.h"
#include "data/textformat.h"
#include "data/unitofwork.h"

namespace cash {

namespace {

// Operator names are kept to their first 20 characters wherever the cash registers store them.
constexpr int kStoredOperatorWidth = 20;

// Used to pad ticket titles.
QString blanks(int n) { return QString(n, QChar(' ')); }

// A money field as the screen shows it ("1.500,00"); an empty field stays empty.
QString moneyCell(const QString& stored) {
    const std::optional<double> v = data::tryParseDecimal(stored);
    return v ? data::money(*v) : stored;
}

// A money field's plain text in printouts ("1500,00").
QString plainMoney(const data::Table& t, const char* field) { return data::Money::fromDouble(t.number(field)).plain(); }

// Where the paid rows of each payment type count in the summary.
data::Money& slotOf(ShiftSummary& s, PaymentKind k) {
    switch (k) {
    case PaymentKind::Dinheiro: return s.dinheiro;
    case PaymentKind::Debito: return s.debito;
    case PaymentKind::Credito: return s.credito;
    case PaymentKind::Cheque: return s.cheque;
    case PaymentKind::Pix: return s.pix;
    case PaymentKind::NaoPago:   // a paid row marked "NAO PAGO": no type of its own
    case PaymentKind::Saque:
    case PaymentKind::Outros: break;
    }
    return s.outros;
}

PaymentKind chosenKind(PaymentChoice c) {
    switch (c) {
    case PaymentChoice::Dinheiro: return PaymentKind::Dinheiro;
    case PaymentChoice::Credito: return PaymentKind::Credito;
    case PaymentChoice::Debito: return PaymentKind::Debito;
    case PaymentChoice::Pix: return PaymentKind::Pix;
    case PaymentChoice::Todos: break;
    }
    return PaymentKind::Outros;
}

// The separator after each row and the closing separator of the lists.
void addRows(QStringList& body, const std::vector<PrintedRow>& rows) {
    // Each row prints as three lines: description, then quantity with unit price and total, then
    // the separator.
    for (const PrintedRow& r : rows) {
        body << "   Desc.: " + r.descricao;
        body << "   QuanT.: " + r.quantidade + " R$: " + r.valor + " R$: " + r.total;
        body << print::separator();
    }
}

// The heading of a printout of the shift's rows: the moment, the shift's number, its title, and the
// rows, each followed by the separator.
print::Ticket rowsTicket(const QDateTime& now, const QString& documento, const QString& title,
                         const std::vector<PrintedRow>& rows) {
    print::Ticket t;
    t.head = print::moment(now);
    t.preface = {" Documento " + documento};
    t.title = {title, print::separator()};
    addRows(t.body, rows);
    return t;
}

QString rangeHead(const QDate& from, const QDate& to) {
    return "De: " + data::dateText(from) + " a " + data::dateText(to);
}

} // namespace

// ---- the cash query

data::Filter cashQueryFilter(const CashQuery& q) {
    data::Filter f;
    // Both ends of the date range are inclusive, compared on the dateText form.
    f.ge("DATA", data::dateText(q.from)).le("DATA", data::dateText(q.to));
    if (q.quarto) f.eq("Quarto", *q.quarto);
    // The paid choice always narrows. Any choice other than Sim selects the unpaid rows, and no
    // choice lists both.
    wherePaid(f, q.pago == PaidChoice::Sim ? PaidMeaning::Paid : PaidMeaning::Unpaid);
    if (q.pernoite == OvernightChoice::Sim) f.eq("pernoite", overnight::SIM);
    if (q.pernoite == OvernightChoice::Nao) f.eq("pernoite", overnight::NAO);
    // The typed name is cut to the stored width, so a name longer than 20 characters still matches
    // what the register kept.
    if (q.operador) f.eq("OPERADOR", data::leftChars(*q.operador, kStoredOperatorWidth));
    if (q.kind == KindChoice::Horas) f.eq("tipoentrada", entry::HORAS);
    if (q.kind == KindChoice::Consumo) f.eq("tipoentrada", entry::CONSUMO);
    // Matches any of the stored payment texts of the chosen kind.
    if (q.payment != PaymentChoice::Todos) f.in("tipopagamento", paymentForms(chosenKind(q.payment)));
    // An empty customer text narrows nothing.
    if (q.cliente && !q.cliente->isEmpty()) f.contains("placa", *q.cliente);
    return f;
}

data::Money cashQueryTotal(data::Handles& h, const CashQuery& q) {
    // Same filter as the grid, so the total matches the rows listed. Without a grouping field, the
    // result is read from its first group.
    return data::sumMoney(h.TbCaixa, cashQueryFilter(q), "Total", drawerMoneyOut()).front().total;
}

std::vector<shell::GridModel::Column> cashQueryColumns() {
    return {{"DATA", "Data"},
            {"Quarto", "Quarto"},
            {"ENTRADA", "Entrada"},
            {"SAIDA", "Saida"},
            {"Descriminacao", "Descriminação"},
            {"quantidade", "Quant."},
            {"desconto", "Desconto", moneyCell},
            {"valor", "Valor", moneyCell},
            {"Total", "Total", moneyCell},
            {"OPERADOR", "Operador"},
            {"placa", "Cliente"},
            {"responsavelchecar", "RResponsavel Verificar"},
            {"tipopagamento", "Pagamento"},
            {"OBS", "OBS"},
            {"responsavellimpesa", "Responsavel Limpesa"},
            {"limpesainicio", "Limpesa inicio"},
            {"limpesafim", "Limpesa Fim"},
            {"tempolimpesa", "Tempo de Limpesa"},
            {"tipoentrada", "tipoentrada"}};
}

// Same colours as movementColour, except that entries are shown in blue here.
QColor queryColour(const QString& tipoentrada) {
    if (tipoentrada == entry::HORAS) return QColor(0, 110, 40);
    if (tipoentrada == entry::TEMPO_ADCIONADO) return QColor(150, 130, 0);
    if (tipoentrada == entry::ENTRADA_DE_CAIXA) return QColor(20, 60, 170);
    if (tipoentrada == entry::SAIDA_DE_CAIXA) return QColor(140, 0, 0);
    return {};
}

void listCashQuery(data::Table& t, const CashQuery& q, shell::GridModel& grid, int page) {
    // Uses the same filter as cashQueryTotal and the page report.
    data::openOn(t, cashQueryFilter(q));
    grid.loadPaged(t, page);
}

bool removeCashRow(data::Handles& h, qint64 rowid) { return data::removeAnyRow(h.TbCaixa, rowid); }

std::vector<PrintedRow> printedRows(data::Handles& h, const data::Filter& f) {
    std::vector<PrintedRow> rows;
    // One PrintedRow per matching row, in read order. The quantity is integer text and the money
    // is plain text, as in "1500,00".
    data::rowsOf(h.TbCaixa, f, [&](const data::Table& t) {
        rows.push_back({t.text("Descriminacao"), QString::number(t.integer("quantidade")), plainMoney(t, "valor"),
                        plainMoney(t, "Total")});
    });
    return rows;
}

print::Ticket cashStatement(const QDateTime& now, const QString& documento, const std::vector<PrintedRow>& rows,
                            const QString& totalShown) {
    print::Ticket t = rowsTicket(now, documento, blanks(7) + "DEMONSTRATIVO DO CAIXA" + blanks(14), rows);
    // The total is printed as passed in, not recomputed, so the ticket shows what the window
    // showed.
    t.body << "Total R$: " + totalShown << print::separator();
    t.feed = 8;
    return t;
}

// ---- the shift summary

ShiftSummary shiftSummary(data::Handles& h, const QString& documento, shell::GridModel* rows) {
    ShiftSummary s;
    // Total and owed come from shiftFigures, so they agree with the shift's closing. The split by
    // type below is a separate grouped sum.
    const ShiftFigures closing = shiftFigures(h, documento, rows);
    s.total = closing.total;
    s.naoPago = closing.naoPago;
    data::Filter paidRows = data::Filter().eq("documento", documento);
    for (const data::MoneyGroup& g :
         data::sumMoney(h.TbCaixa, wherePaid(paidRows, PaidMeaning::Paid), "Total", drawerMoneyOut(), "tipopagamento")) {
        const PaymentKind k = paymentKind(g.key);
        // Withdrawal groups are kept with their sign reversed, and several withdrawal keys
        // accumulate.
        if (k == PaymentKind::Saque) s.saque -= g.total;
        else slotOf(s, k) += g.total;
    }
    return s;
}

std::vector<shell::GridModel::Column> summaryColumns() {
    return {{"DATA", "DATA"},         {"HORA", "HORA"},
            {"Quarto", "Quarto"},     {"ENTRADA", "Entrada:"},
            {"SAIDA", "Saida:"},      {"Descriminacao", "Descriminacao"},
            {"valor", "Valor:", moneyCell}, {"Total", "Total", moneyCell},
            {"quantidade", "Quant."}, {"tipopagamento", "tipopagamento"},
            {"pago", "Pago"},         {"tipoentrada", "tipoentrada"}};
}

print::Ticket summaryTicket(const QDateTime& now, const QString& documento, const std::vector<PrintedRow>& rows,
                            const ShiftSummary& s) {
    print::Ticket t = rowsTicket(now, documento, blanks(8) + "RESUMO DO CAIXA" + blanks(14), rows);
    t.body << "Total R$: " + s.total.ticket() << print::separator();
    // The lines the total is made of, as the window shows them: each type, then the withdrawals
    // to subtract; what is owed comes apart.
    for (const data::Money& m : {s.dinheiro, s.credito, s.debito, s.cheque, s.pix, s.outros, s.saque})
        t.body << m.screen();
    t.body << "NAO PAGO R$: " + s.naoPago.screen();
    t.feed = 7;
    return t;
}

// ---- the closings

data::Filter closingsFilter(const ClosingsQuery& q) {
    // "data" holds the opening's day-first date and time text; the filter compares its date.
    data::Filter f;
    f.ge("data", data::dateText(q.from)).le("data", data::dateText(q.to));
    // Matches the operator who closed, not the one who opened.
    if (q.operador) f.eq("operadorsaida", data::leftChars(*q.operador, kStoredOperatorWidth));
    return f;
}

std::vector<shell::GridModel::Column> closingsColumns() {
    return {{"abertura", "abertura"},
            {"saida", "saida"},
            {"operadorentrada", "Op. Entrada"},
            {"operadorsaida", "Op. Saida"},
            {"valorentrada", "Entrada", moneyCell},
            {"valorsaida", "Saida", moneyCell},
            {"valorcaixa", "Caixa", moneyCell},
            {"diferenca", "Diferenca", moneyCell},
            {"obs", "obs"}};
}

void listClosings(data::Table& t, const ClosingsQuery& q, shell::GridModel& grid) {
    data::openOn(t, closingsFilter(q));
    grid.load(t);
}

bool removeClosing(data::Handles& h, qint64 rowid) { return data::removeAnyRow(h.tbdoccaixa, rowid); }

print::Ticket closingsTicket(data::Handles& h, const ClosingsQuery& q) {
    print::Ticket t;
    t.head = rangeHead(q.from, q.to);
    t.title = {blanks(8) + "RESUMO DE FECHAMENTO" + blanks(14), print::separator()};
    // Four lines per closing record, in the order read, followed by a final separator after the
    // list.
    data::rowsOf(h.tbdoccaixa, closingsFilter(q), [&](const data::Table& d) {
        t.body << "Inicio: " + d.text("abertura") + " Fim " + d.text("saida");
        t.body << "   Entrada.: " + plainMoney(d, "valorentrada") + " V.Saida R$: " + plainMoney(d, "valorsaida");
        t.body << "   Caixa.: " + plainMoney(d, "valorcaixa") + " Diferenca R$: " + plainMoney(d, "diferenca");
        t.body << print::separator();
    });
    t.body << print::separator();
    t.feed = 8;
    return t;
}

// ---- the products sold

std::vector<ProductFrequency> productFrequency(data::Handles& h, const FrequencyQuery& q) {
    data::Filter f;
    f.ge("DATA", data::dateText(q.from)).le("DATA", data::dateText(q.to));
    // The hour window applies on every day of the range alike. For example, 01/03 to 05/03 with
    // 08:00 to 12:00 keeps only morning rows on each of those days.
    f.ge("HORA", data::timeText(q.fromTime)).le("HORA", data::timeText(q.toTime));
    f.eq("tipoentrada", entry::CONSUMO);
    std::vector<ProductFrequency> out;
    // Groups product rows by description, summing "quantidade". Each group also carries a `last`
    // value taken over "DATA".
    for (const data::QuantityGroup& g : data::sumQuantities(h.TbCaixa, f, "quantidade", "Descriminacao", "DATA"))
        out.push_back({g.key, g.quantity, g.last});
    return out;
}

print::Ticket frequencyTicket(const QDate& from, const QDate& to, const std::vector<ProductFrequency>& list) {
    print::Ticket t;
    t.head = rangeHead(from, to);
    t.title = {blanks(8) + "RESUMO DE VENDAS" + blanks(14), print::separator()};
    for (const ProductFrequency& p : list) {
        t.body << "   Desc.: " + p.descricao;
        t.body << "   Quantidade.: " + QString::number(p.quantidade);
        t.body << print::separator();
    }
    t.body << print::separator();
    t.feed = 8;
    return t;
}

// ---- the page reports

namespace {

// Always added as the heading's last line.
QString printedAt(const QDateTime& now) { return "Emitido em " + print::moment(now); }

print::ListReport listReport(const QString& title, const QStringList& heading, const QDateTime& now) {
    print::ListReport r;
    r.title = title;
    r.heading = heading;
    r.heading << printedAt(now);
    return r;
}

} // namespace

QStringList cashQueryHeading(const CashQuery& q) {
    QStringList filters;
    if (q.quarto) filters << "Quarto: " + *q.quarto;
    // The paid line is always present, because the query always filters on it.
    filters << QString::fromUtf8(q.pago == PaidChoice::Sim ? "Pago: Sim" : "Pago: Não");
    if (q.pernoite != OvernightChoice::Todos)
        filters << QString::fromUtf8(q.pernoite == OvernightChoice::Sim ? "Pernoite: Sim" : "Pernoite: Não");
    if (q.operador) filters << "Operador: " + *q.operador;
    if (q.kind != KindChoice::Todos)
        filters << QString("Tipo de Receita: ") + (q.kind == KindChoice::Horas ? "Somente Horas" : "Somente Consumo");
    static const char* const payments[] = {"Dinheiro", "C. Credito", "C. Debito", "Pix"};
    if (q.payment != PaymentChoice::Todos) filters << QString("Tipo de Pagamento: ") + payments[int(q.payment)];
    if (q.cliente && !q.cliente->isEmpty()) filters << "Cliente: " + *q.cliente;
    // Two heading lines: the date range, then the filters joined by three blanks.
    return {rangeHead(q.from, q.to), filters.join("   ")};
}

print::ListReport cashQueryReport(const CashQuery& q, qint64 rows, const data::Money& total, const QDateTime& now) {
    print::ListReport r = listReport("DEMONSTRATIVO DO CAIXA", cashQueryHeading(q), now);
    // The row count is given by the caller and not counted here.
    r.totals = {{"Registros:", QString::number(rows)}, {"Total R$:", total.screen()}};
    return r;
}

print::ListReport summaryReport(const QString& documento, const ShiftSummary& s, const QDateTime& now) {
    print::ListReport r = listReport("RESUMO DO CAIXA", {"Documento " + documento}, now);
    r.totals = {{"DINHEIRO", s.dinheiro.screen()}, {"DEBITO", s.debito.screen()}, {"CREDITO", s.credito.screen()},
                {"CHEQUE", s.cheque.screen()},     {"PIX", s.pix.screen()},       {"OUTROS", s.outros.screen()},
                {"SAQUE", s.saque.screen()},       {"NAO PAGO", s.naoPago.screen()}, {"Total R$:", s.total.screen()}};
    return r;
}

print::ListReport closingsReport(data::Handles& h, const ClosingsQuery& q, const QDateTime& now) {
    QStringList heading{rangeHead(q.from, q.to)};
    if (q.operador) heading << "Operador: " + *q.operador;
    print::ListReport r = listReport("RESUMO DE FECHAMENTO", heading, now);
    const data::Filter f = closingsFilter(q);
    // Two sums over the same filter, with no grouping. The count of closings is taken from the
    // first sum.
    const data::MoneyGroup caixa = data::sumMoney(h.tbdoccaixa, f, "valorcaixa", {}).front();
    const data::MoneyGroup diferenca = data::sumMoney(h.tbdoccaixa, f, "diferenca", {}).front();
    r.totals = {{"Fechamentos:", QString::number(caixa.rows)},
                {"Caixa R$:", caixa.total.screen()},
                {"Diferenca R$:", diferenca.total.screen()}};
    return r;
}

print::ListReport frequencyReport(const FrequencyQuery& q, const std::vector<ProductFrequency>& list,
                                  const QDateTime& now) {
    print::ListReport r = listReport(
        "RESUMO DE VENDAS",
        {rangeHead(q.from, q.to), QString::fromUtf8("Das %1 às %2").arg(data::timeText(q.fromTime), data::timeText(q.toTime))},
        now);
    qint64 quantity = 0;
    for (const ProductFrequency& p : list) quantity += p.quantidade;
    // "Produtos" is the number of distinct descriptions, and "Quantidade" is the units summed over
    // all of them.
    r.totals = {{"Produtos:", QString::number(list.size())}, {"Quantidade:", QString::number(quantity)}};
    return r;
}

} // namespace cash

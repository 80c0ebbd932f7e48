#include "cash/books.h"
#include "cash/cashbook.h"
#include "cash/shift.h"
#include "data/books.h"
#include "data/reader.h"
#include "data/sums.h"
#include "data/textformat.h"
#include "sales/consumption.h"
#include "stay/roomstatus.h"
#include <QDateTime>
#include <cmath>
#include <functional>
#include <set>

namespace cash {

namespace {


// At most this many rows are listed under one finding; the rest are counted.
constexpr int kRowsShown = 20;

// Every shift as its rows add up.
struct Shift {
    data::Money drawer;          // every row by the drawer rule
    qint64 rows = 0;
    QString latest;              // "yyyy-MM-dd hh:mm:ss"
    qint64 openings = 0;
    QString openingAt;
    data::Money opening;
};

// What the passes over the whole house read once, shared by the checks.
struct Books {
    data::Database& db;
    const BookCheckOptions& options;
    std::map<QString, Shift> shifts;                        // by "documento"
    std::map<QString, data::StayCodeRows> unusualCodes;     // by stay code
    std::map<QString, qint64> unitsSold;                    // by product name, as the product lines carry it
    std::vector<qint64> advanceRows;
    std::vector<qint64> prepaidRows;
    data::Table caixa;
    std::vector<Finding> findings;
    QStringList notes;

    Books(data::Database& d, const BookCheckOptions& o) : db(d), options(o), caixa(d, "CAIXA") {}
    void find(const QString& check, const QString& text, QStringList rows = {}) {
        findings.push_back({check, text, std::move(rows)});
    }
};

QString money(data::Money m) { return m.screen(); }

QString cashRowText(const data::Table& c) {
    return QString("CAIXA %1: %2 %3 %4 \"%5\" quarto %6 código %7 Total %8 pago %9")
               .arg(c.rowid())
               .arg(c.text("DATA"), c.text("HORA"), c.text("tipoentrada"), c.text("Descriminacao"), c.text("Quarto"),
                    c.text("CODIGO"), money(data::Money::fromDouble(c.number("Total"))), c.text("pago")) +
           " documento " + c.text("documento");
}

// The cash book rows of `f` (those `keep` takes, when given), as a finding lists them.
QStringList cashRows(Books& b, const data::Filter& f, const std::function<bool(const data::Table&)>& keep = {}) {
    QStringList out;
    int more = 0;
    data::rowsOf(b.caixa, f, [&](const data::Table& c) {
        if (keep && !keep(c)) return;
        if (out.size() < kRowsShown) out << cashRowText(c);
        else ++more;
    });
    if (more > 0) out << QString("... e mais %1 linhas").arg(more);
    return out;
}

data::Filter timeRowsOf(const QString& codigo) { return data::Filter().eq("CODIGO", codigo).eq("tipoentrada", entry::HORAS); }

// "2026-03-05 10:00:00" as stored, or "05/03/2026 10:00:00" as the handles read it.
QDateTime stampOf(const QString& text) {
    QDateTime at = QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss");
    if (!at.isValid()) at = QDateTime::fromString(text, "dd/MM/yyyy hh:mm:ss");
    return at;
}

// The one pass over the cash book: every shift's rows by the drawer rule, the stay codes out of the
// ordinary, the units sold and the advances.
void readSums(Books& b) {
    const QStringList& unpaid = unpaidForms();
    data::CashBookSums sums = data::sumCashBook(
        b.db, {entry::ENTRADA_DE_CAIXA, entry::HORAS, std::vector<QString>(unpaid.begin(), unpaid.end()),
               {entry::TEMPO_ADCIONADO}, entry::CONSUMO, entry::ADIANTAMENTO});
    for (const data::ShiftKindSum& g : sums.shifts) {
        Shift& s = b.shifts[g.documento];
        // Money owed (an unpaid row) is not in the drawer, as the cash closing counts it.
        if (!g.unpaid) s.drawer += drawerAmount(g.tipoentrada, g.total);
        s.rows += g.rows;
        s.latest = std::max(s.latest, g.latest);
        s.openings += g.openings;
        if (!g.openingAt.isEmpty() && (s.openingAt.isEmpty() || g.openingAt < s.openingAt)) s.openingAt = g.openingAt;
        s.opening += g.openingTotal;
    }
    for (data::StayCodeRows& c : sums.unusualCodes) b.unusualCodes[c.codigo] = std::move(c);
    b.unitsSold = std::move(sums.unitsSold);
    b.advanceRows = std::move(sums.advanceRows);
    b.prepaidRows = std::move(sums.prepaidRows);
}

data::Filter openingRowsOf(const QString& documento) {
    return data::Filter()
        .eq("documento", documento)
        .eq("tipoentrada", entry::ENTRADA_DE_CAIXA)
        .eq("Descriminacao", entry::ENTRADA_DE_CAIXA);
}

// A shift number is opened once.
void checkShiftNumbers(Books& b) {
    for (const auto& [documento, s] : b.shifts)
        if (s.openings > 1)
            b.find("número do turno",
                   QString("O número de turno %1 foi aberto %2 vezes: as linhas dos turnos se misturam.")
                       .arg(documento).arg(s.openings),
                   cashRows(b, openingRowsOf(documento)));
}

// The closing records the moment its operator confirmed it, which may come before the moment the
// act held the house's write lock by as long as an act waits for another desk's: a row written
// before the closing may carry a moment that much later.
constexpr qint64 kClosingWaitMs = data::kBusyWaitMs;

// "2026-03-05 10:00:00" (as stored) from "05/03/2026 10:00:00" (as the handles read it).
QString storedStamp(const QString& shown) {
    return shown.mid(6, 4) + "-" + shown.mid(3, 2) + "-" + shown.left(2) + shown.mid(10);
}
// "05/03/2026-08:00:00", the form of a closing's "abertura", from a stored stamp.
QString openingText(const QString& stored) {
    return stored.mid(8, 2) + "/" + stored.mid(5, 2) + "/" + stored.left(4) + "-" + stored.mid(11);
}

// Every closing ("doccaixa") with the shift it closed: its recorded total is what the shift's rows
// add up to, and nothing of the shift is stamped after it.
void checkClosedShifts(Books& b) {
    // A closing names its shift by the moment it was opened, as the opening float row records it.
    std::map<QString, QString> openedAt;
    for (const auto& [documento, s] : b.shifts) {
        if (s.openings == 1) openedAt[openingText(s.openingAt)] = documento;
        if (s.openings > 1)
            data::rowsOf(b.caixa, openingRowsOf(documento), [&](const data::Table& c) {
                openedAt[c.text("DATA") + "-" + c.text("HORA")] = documento;
            });
    }
    data::Table turno(b.db, "caixaabertura");
    const ShiftState state = readShiftState(turno);
    struct Closing {
        qint64 rowid;
        QString abertura, saida;
        data::Money valorentrada, valorsaida;
    };
    std::vector<Closing> closings;
    data::Table doccaixa(b.db, "doccaixa");
    data::rowsOf(doccaixa, data::Filter(), [&](const data::Table& d) {
        closings.push_back({d.rowid(), d.text("abertura"), d.text("saida"), data::Money::fromDouble(d.number("valorentrada")),
                            data::Money::fromDouble(d.number("valorsaida"))});
    });
    std::map<QString, QStringList> closingsOf;
    for (const Closing& d : closings) {
        const QString shown = QString("doccaixa %1: aberto %2, fechado %3, entrada %4, total %5")
                                  .arg(d.rowid)
                                  .arg(d.abertura, d.saida, money(d.valorentrada), money(d.valorsaida));
        const auto opened = openedAt.find(d.abertura);
        QString documento = opened == openedAt.end() ? QString() : opened->second;
        // The last closing of a shift opened without its float row: the shift row still names it.
        if (documento.isEmpty() && &d == &closings.back() && !state.open) documento = state.documento;
        if (documento.isEmpty()) {
            b.find("fechamento do caixa",
                   QString("O fechamento de %1 não acha a abertura do seu turno (%2) no caixa: as linhas do turno "
                           "não podem ser somadas.").arg(d.saida, d.abertura),
                   {shown});
            continue;
        }
        closingsOf[documento] << shown;
        const Shift s = b.shifts.count(documento) ? b.shifts.at(documento) : Shift{};
        if (d.valorsaida != s.drawer)
            b.find("fechamento do caixa",
                   QString("O turno %1 foi fechado com o total %2, mas as suas %3 linhas somam %4 pela regra da gaveta.")
                       .arg(documento, money(d.valorsaida)).arg(s.rows).arg(money(s.drawer)),
                   {shown});
        if (s.openings == 1 && d.valorentrada != s.opening)
            b.find("fechamento do caixa",
                   QString("O turno %1 foi fechado com a entrada inicial %2, mas a linha de abertura tem %3.")
                       .arg(documento, money(d.valorentrada), money(s.opening)),
                   QStringList{shown} + cashRows(b, openingRowsOf(documento)));
        // Compared as text first: only a shift with a row stamped after its closing is looked at.
        if (s.latest <= storedStamp(d.saida)) continue;
        const QDateTime closedAt = data::tryParseDateTime(d.saida).value_or(QDateTime());
        if (!closedAt.isValid()) continue;
        const QDateTime lastAllowed = closedAt.addMSecs(kClosingWaitMs);
        if (stampOf(s.latest) > lastAllowed)
            b.find("turno depois do fechamento",
                   QString("Há linhas do turno %1 gravadas depois do seu fechamento (%2).").arg(documento, d.saida),
                   QStringList{shown} + cashRows(b, data::Filter().eq("documento", documento), [&](const data::Table& c) {
                       return stampOf(c.text("DATA") + " " + c.text("HORA")) > lastAllowed;
                   }));
    }
    for (const auto& [documento, rows] : closingsOf)
        if (rows.size() > 1)
            b.find("fechamento do caixa", QString("O turno %1 foi fechado %2 vezes.").arg(documento).arg(rows.size()), rows);
}

// A stay code names one stay: one time row, paid at most once.
void checkStayCodes(Books& b) {
    for (const auto& [codigo, c] : b.unusualCodes) {
        if (c.paidTimeRows > 1)
            b.find("horas pagas",
                   QString("A estadia %1 tem %2 linhas de horas pagas: a estadia foi cobrada mais de uma vez.")
                       .arg(codigo).arg(c.paidTimeRows),
                   cashRows(b, timeRowsOf(codigo)));
        else if (c.timeRows > 1)
            b.find("código de estadia",
                   QString("O código de estadia %1 está em %2 linhas de horas: duas estadias com o mesmo código.")
                       .arg(codigo).arg(c.timeRows),
                   cashRows(b, timeRowsOf(codigo)));
    }
}

// An occupied room holds one stay: its code is no other occupied room's, and it has exactly one
// open time row.
void checkOccupiedRooms(Books& b) {
    data::Table rooms(b.db, "quantos");
    std::map<QString, QStringList> roomsOf;
    data::rowsOf(rooms, data::Filter().eq("estatus", stay::status::OCULPADO), [&](const data::Table& q) {
        const QString codigo = q.text("codigoqaurto");
        const QString room = QString("quantos %1: quarto %2, estadia \"%3\", entrada %4")
                                 .arg(q.rowid())
                                 .arg(q.text("Nome"), codigo, q.text("emtrada"));
        roomsOf[codigo] << room;
        const auto it = b.unusualCodes.find(codigo);
        const qint64 open = it == b.unusualCodes.end() ? 0 : it->second.openTimeRows;
        if (open != 1)
            b.find("quarto ocupado",
                   QString("O quarto ocupado %1 tem %2 linhas de horas abertas da estadia \"%3\" (deve ter uma).")
                       .arg(q.text("Nome")).arg(open).arg(codigo),
                   QStringList{room} + cashRows(b, timeRowsOf(codigo)));
    });
    for (const auto& [codigo, list] : roomsOf)
        if (list.size() > 1)
            b.find("código de estadia",
                   QString("%1 quartos ocupados têm a mesma estadia \"%2\".").arg(list.size()).arg(codigo), list);
}

bool hasPaidTimeRow(Books& b, const QString& codigo) {
    data::Filter paidTime = timeRowsOf(codigo);
    return data::countOf(b.caixa, wherePaid(paidTime, PaidMeaning::Paid)) > 0;
}

// A stay's consumption items go into the cash book when the stay is closed: none is left under a
// closed stay.
void checkItemsOfClosedStays(Books& b) {
    data::Table items(b.db, "itensProdutos");
    std::map<QString, QStringList> byStay;
    data::rowsOf(items, data::Filter(), [&](const data::Table& i) {
        const QString owner = i.text("quarto");
        if (!sales::ownerIsStay(owner)) return;
        byStay[owner] << QString("itensProdutos %1: %2 x %3, Total %4")
                             .arg(i.rowid())
                             .arg(i.integer("Quantidade"))
                             .arg(i.text("Nome"), money(data::Money::fromDouble(i.number("Total"))));
    });
    for (const auto& [codigo, list] : byStay) {
        const auto it = b.unusualCodes.find(codigo);
        // Closed: its time row paid (the ordinary closed stay is not among the unusual codes), and
        // no open one.
        const bool closed = it == b.unusualCodes.end() ? hasPaidTimeRow(b, codigo)
                                                       : it->second.paidTimeRows > 0 && it->second.openTimeRows == 0;
        if (closed)
            b.find("consumo de estadia fechada",
                   QString("A estadia %1 já foi fechada, mas ainda tem %2 itens de consumo.").arg(codigo).arg(list.size()),
                   list + cashRows(b, timeRowsOf(codigo)));
    }
}

// The stock of a product is where it started, less the units sold (the cash book's product lines,
// which carry the product's name as far as the field holds it), plus the units entered (the items
// of the stock entries, by the product's code).
void checkStock(Books& b) {
    const std::map<QString, qint64>& sold = b.unitsSold;
    data::Table items(b.db, "itensProdutos");
    std::map<QString, qint64> entered;
    for (const data::QuantityGroup& g : data::sumQuantities(items, data::Filter().eq("quarto", sales::ENTRADAPRODUTOS),
                                                            "Quantidade", "codigo", "Nome"))
        entered[g.key] += g.quantity;
    struct Product {
        qint64 rowid;
        QString nome, codigo;
        qint64 stock;
    };
    std::vector<Product> products;
    std::map<QString, int> sameName;
    data::Table produtos(b.db, "Produtos");
    data::rowsOf(produtos, data::Filter(), [&](const data::Table& p) {
        products.push_back({p.rowid(), p.text("Nome"), p.text("codigo"), p.integer("Quantidade")});
        ++sameName[data::leftChars(products.back().nome, 20)];
    });
    QStringList unknown;
    for (const Product& p : products) {
        const QString name = data::leftChars(p.nome, 20);
        const qint64 out = sold.count(name) ? sold.at(name) : 0;
        const qint64 in = entered.count(p.codigo) ? entered.at(p.codigo) : 0;
        const auto start = b.options.stockAtStart.find(p.codigo);
        if (start == b.options.stockAtStart.end()) {
            if (out != 0 || in != 0)
                unknown << QString("    %1 (código %2): %3 agora, %4 vendidas, %5 entradas, teria começado com %6%7")
                               .arg(p.nome, p.codigo)
                               .arg(p.stock)
                               .arg(out)
                               .arg(in)
                               .arg(p.stock + out - in)
                               .arg(sameName[name] > 1 ? " (as vendas de produtos de mesmo nome não se separam)" : "");
            continue;
        }
        const qint64 expected = start->second - out + in;
        if (p.stock != expected)
            b.find("estoque",
                   QString("O produto %1 (código %2) tem %3 unidades em estoque; começou com %4, %5 foram vendidas e "
                           "%6 entraram: deveria ter %7.")
                       .arg(p.nome, p.codigo)
                       .arg(p.stock)
                       .arg(start->second)
                       .arg(out)
                       .arg(in)
                       .arg(expected),
                   {QString("Produtos %1: %2, código %3, estoque %4").arg(p.rowid).arg(p.nome, p.codigo).arg(p.stock)});
    }
    if (!unknown.isEmpty())
        b.notes << "Estoque: o estoque inicial dos produtos não está registrado, então o estoque não pôde ser "
                   "conferido. Pelas vendas e entradas registradas:" << unknown;
}

// The stay codes of the rows at `rowids` (each read by its rowid), once each.
// Each cash book row at `rowids` that is still there, read by its rowid.
void forCashRows(Books& b, const std::vector<qint64>& rowids, const std::function<void(const data::Table&)>& each) {
    data::Table& c = b.caixa;
    data::HandleScope keep(c);
    data::openOn(c, data::Filter());
    for (qint64 rowid : rowids)
        if (c.locate(rowid)) each(c);
}

std::set<QString> codesOfRows(Books& b, const std::vector<qint64>& rowids) {
    std::set<QString> codes;
    forCashRows(b, rowids, [&](const data::Table& c) { codes.insert(c.text("CODIGO")); });
    return codes;
}

// Prepaid time belongs to a stay: its rows carry the code of a stay with one time row, and none is
// below zero; once the stay is closed, its prepaid rows and its time row add up as the closing
// writes them (checkStayTimeRows).
void checkPrepaidTime(Books& b) {
    const data::Filter prepaid = data::Filter().eq("tipoentrada", entry::TEMPO_ADCIONADO);
    for (const auto& [codigo, c] : b.unusualCodes) {
        if (c.prepaidRows == 0) continue;
        const QStringList rows = cashRows(b, data::Filter(prepaid).eq("CODIGO", codigo));
        if (c.timeRows != 1)
            b.find("tempo adicionado",
                   QString("A estadia %1 tem %2 linhas de tempo adicionado e %3 linhas de horas (deve ter uma).")
                       .arg(codigo).arg(c.prepaidRows).arg(c.timeRows),
                   rows + cashRows(b, timeRowsOf(codigo)));
        if (c.negativePrepaid > 0)
            b.find("tempo adicionado",
                   QString("A estadia %1 tem %2 linhas de tempo adicionado com valor negativo.")
                       .arg(codigo).arg(c.negativePrepaid),
                   rows);
    }
    for (const QString& codigo : codesOfRows(b, b.prepaidRows)) {
        std::vector<StayBookRow> rows;
        bool closed = false;
        data::rowsOf(b.caixa, data::Filter().eq("CODIGO", codigo), [&](const data::Table& r) {
            rows.push_back({r.text("tipoentrada"), r.text("pago"), data::Money::fromDouble(r.number("valor")),
                            data::Money::fromDouble(r.number("Total")), data::Money::fromDouble(r.number("desconto"))});
            closed = closed || (r.text("tipoentrada") == entry::HORAS && paidMeaning(r.text("pago")) == PaidMeaning::Paid);
        });
        if (!closed) continue;   // still open: the closing will settle it
        const StayTimeBooks books = checkStayTimeRows(rows);
        if (!books.consistent)
            b.find("tempo adicionado",
                   QString("O tempo adicionado e a linha de horas da estadia %1 não fecham: %2.").arg(codigo, books.problem),
                   cashRows(b, data::Filter().eq("CODIGO", codigo)));
    }
}

// A reservation's advance ("ADIANTAMENTO", the reservation named in "docquarto") is booked once, is
// never below zero and goes to one stay at most (whose closing is recorded at most once:
// checkStayCodes); what is given back of it ("SAIDA DE CAIXA" rows with the same "docquarto") never
// exceeds it. Where a stay's closing took its share of the advance off each row is not recorded
// row by row, so the deduction itself is checked through the shift totals (checkClosedShifts).
void checkAdvances(Books& b) {
    struct Advance {
        QStringList rows;
        data::Money taken;
    };
    std::map<QString, Advance> byReservation;
    forCashRows(b, b.advanceRows, [&](const data::Table& c) {
        Advance& a = byReservation[c.text("docquarto")];
        a.rows << cashRowText(c);
        a.taken += data::Money::fromDouble(c.number("Total"));
        if (c.number("Total") < 0)
            b.find("adiantamento", QString("Um adiantamento de reserva tem valor negativo."), {cashRowText(c)});
    });
    if (byReservation.empty()) return;
    // What was given back, by reservation: one pass over the exits (only when there are advances).
    std::map<QString, std::pair<data::Money, QStringList>> given;
    data::rowsOf(b.caixa, data::Filter().eq("tipoentrada", entry::SAIDA_DE_CAIXA), [&](const data::Table& r) {
        const auto it = byReservation.find(r.text("docquarto"));
        if (it == byReservation.end()) return;
        auto& [back, rows] = given[it->first];
        back += data::Money::fromDouble(std::abs(r.number("Total")));
        rows << cashRowText(r);
    });
    for (const auto& [reservation, a] : byReservation) {
        if (a.rows.size() > 1)
            b.find("adiantamento",
                   QString("O adiantamento da reserva \"%1\" foi lançado %2 vezes.").arg(reservation).arg(a.rows.size()),
                   a.rows);
        const auto g = given.find(reservation);
        if (g != given.end() && g->second.first > a.taken)
            b.find("adiantamento",
                   QString("Da reserva \"%1\" foram devolvidos R$ %2, mais que o adiantamento de R$ %3.")
                       .arg(reservation, money(g->second.first), money(a.taken)),
                   a.rows + g->second.second);
    }
}

} // namespace

StayTimeBooks checkStayTimeRows(const std::vector<StayBookRow>& rows) {
    StayTimeBooks b;
    const data::Money zero;
    int timeRows = 0;
    auto fail = [&](const QString& problem) {
        b.problem = problem;
        return b;
    };
    for (const StayBookRow& row : rows) {
        if (row.tipoentrada == cash::entry::TEMPO_ADCIONADO) {
            if (cash::paidMeaning(row.pago) != cash::PaidMeaning::Paid) return fail(QString::fromUtf8("uma linha de tempo adicionado não está paga"));
            if (row.total < zero) return fail(QString::fromUtf8("uma linha de tempo adicionado tem valor negativo"));
            if (row.valor != row.total || row.desconto != zero)
                return fail(QString::fromUtf8("uma linha de tempo adicionado tem desconto ou dois valores"));
            b.prepaid += row.total;
        } else if (row.tipoentrada == cash::entry::TEMPO_POS) {
            if (row.total != zero || row.valor != zero) return fail(QString::fromUtf8("uma linha de tempo não pago (TEMPO PÓS) tem valor"));
        } else if (row.tipoentrada == cash::entry::HORAS) {
            if (++timeRows > 1) return fail(QString::fromUtf8("mais de uma linha de horas"));
            if (cash::paidMeaning(row.pago) != cash::PaidMeaning::Paid) return fail(QString::fromUtf8("a linha de horas não está paga"));
            if (row.desconto < zero) return fail(QString::fromUtf8("desconto negativo"));
            b.timePart = row.total + row.desconto;
            if (b.timePart < zero) return fail(QString::fromUtf8("a parte de tempo da linha de horas é negativa"));
            if (row.valor < zero || row.valor < row.total) return fail(QString::fromUtf8("o total geral é menor que a linha de horas"));
        }
    }
    if (timeRows == 0) return fail(QString::fromUtf8("nenhuma linha de horas"));
    b.finalCharge = b.prepaid + b.timePart;
    b.consistent = true;
    return b;
}

BookCheck checkBooks(data::Database& db, const BookCheckOptions& options) {
    data::ReadTransaction snapshot(db);
    Books b(db, options);
    readSums(b);
    for (auto check : {checkShiftNumbers, checkClosedShifts, checkStayCodes, checkOccupiedRooms,
                       checkItemsOfClosedStays, checkStock, checkPrepaidTime, checkAdvances})
        check(b);
    return {std::move(b.findings), std::move(b.notes)};
}

QString bookCheckText(const BookCheck& check) {
    QString out;
    for (const Finding& f : check.findings) {
        out += "[" + f.check + "] " + f.text + "\n";
        for (const QString& row : f.rows) out += "    " + row + "\n";
    }
    for (const QString& note : check.notes) out += note + "\n";
    out += check.sound() ? QString("Os livros conferem: nenhum problema encontrado.\n")
                         : QString("Os livros NÃO conferem: %1 problema(s) encontrado(s).\n").arg(check.findings.size());
    return out;
}

} // namespace cash

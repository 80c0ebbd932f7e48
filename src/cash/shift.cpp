#include "cash/shift.h"
#include "cash/cashbook.h"
#include "data/bounds.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/handles.h"
#include "data/textformat.h"
#include "data/singlerecord.h"
#include "data/staycodes.h"
#include "data/unitofwork.h"

namespace cash {

QString shiftDocumentNumber(const QDateTime& at) {
    const QDate d = at.date();
    const QTime t = at.time();
    auto two = [](int v) { return QString("%1").arg(v, 2, 10, QChar('0')); };
    return "caixa" + two(d.day()) + two(d.month()) + two(d.month()) + two(t.hour()) + two(t.minute()) +
           two(t.second());
}

QString uniqueShiftNumber(data::Database& db, const QDateTime& at) {
    const QString base = shiftDocumentNumber(at);
    if (!data::shiftNumberInUse(db, base)) return base;
    const QString withYear = base + "-" + QString::number(at.date().year());
    if (!data::shiftNumberInUse(db, withYear)) return withYear;
    // Opened again in the same second of the same year: a few at most, a thousand is no sane file.
    for (int n = 2; n < 1000; ++n) {
        const QString numbered = withYear + "-" + QString::number(n);
        if (!data::shiftNumberInUse(db, numbered)) return numbered;
    }
    throw data::DbError("Nenhum número de caixa livre para " + base);
}

ShiftState readShiftState(data::Table& caixaabertura) {
    const data::Table& row = data::SingleRecord(caixaabertura).read();
    ShiftState s;
    s.estatus = row.text("estatus");
    s.open = s.estatus != FECHADO;
    s.documento = row.text("documento");
    caixaabertura.close();
    return s;
}

ShiftOpening readShiftOpening(data::Table& caixaabertura) {
    const data::Table& row = data::SingleRecord(caixaabertura).read();
    ShiftOpening o;
    o.documento = row.text("documento");
    o.abertura = row.text("data") + "-" + row.text("hora");
    o.usuario = row.text("usuario");
    o.valorentrada = data::Money::fromDouble(row.number("valorentrada"));
    caixaabertura.close();
    return o;
}

void markClosed(data::Table& caixaabertura) {
    data::SingleRecord(caixaabertura).write([](data::Table& t) { t.setText("estatus", FECHADO); });
}

bool isCurrentShift(data::Table& caixaabertura, const QString& documento) {
    const ShiftState s = readShiftState(caixaabertura);
    return s.open && !documento.isEmpty() && s.documento == documento;
}

std::optional<QString> openShift(data::Database& db, data::Handles& h, const Opening& o) {
    // The float is checked here, whatever window or tool hands it over: an amount past the bounds
    // would make the shift's figures impossible to add up.
    constexpr auto sign = data::bounds::Sign::NonNegative;
    if (!data::bounds::amountWithin(o.amount, sign))
        throw data::DbError(data::bounds::amountRefusal("Valor de abertura do caixa", sign));
    data::Table& caixa = h.TbCaixa;
    data::Table& turno = h.tbcaixaAbertura;
    data::UnitOfWork work(db);
    // A shift another desk opened meanwhile is not opened again (an empty or unknown state, which
    // the indicator shows as open, may still be opened).
    if (readShiftState(turno).estatus == ABERTO) return std::nullopt;
    // Decided under the write lock: no other desk can give the same number before the commit.
    const QString documento = uniqueShiftNumber(db, o.now);
    caixa.open();
    appendOpeningRow(caixa, {o.now, o.operador, documento}, o.amount);
    data::SingleRecord(turno).write([&](data::Table& t) {
        t.setText("estatus", ABERTO);
        t.setText("documento", documento);
        t.setText("data", data::dateText(o.now.date()));
        t.setText("hora", data::timeText(o.now.time()));
        t.setText("usuario", o.operador);
        t.setNumber("valorentrada", o.amount);
    });
    const QString stored = readShiftState(turno).documento;
    work.commit();
    return stored;
}

print::Ticket openingTicket(const QDateTime& now, const QString& documento, const QString& operador, double amount) {
    print::Ticket t;
    t.head = print::registroHead(now);
    t.title = {QString(8, QChar(' ')) + "ABERTURA DO CAIXA" + QString(12, QChar(' '))};
    t.body = {print::separator(), "DOCUMENTO: " + documento, " OPERADOR: " + operador, print::separator(),
              " VALOR R$: " + data::moneyTicket(amount)};
    return t;
}

} // namespace cash

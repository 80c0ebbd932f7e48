#include "cash/shift.h"
#include "cash/cashbook.h"
#include "data/database.h"
#include "data/handles.h"
#include "data/textformat.h"

namespace cash {

QString shiftDocumentNumber(const QDateTime& at) {
    const QDate d = at.date();
    const QTime t = at.time();
    auto two = [](int v) { return QString("%1").arg(v, 2, 10, QChar('0')); };
    return "caixa" + two(d.day()) + two(d.month()) + two(d.month()) + two(t.hour()) + two(t.minute()) +
           two(t.second());
}

ShiftState readShiftState(data::Table& caixaabertura) {
    caixaabertura.open();
    caixaabertura.first();
    ShiftState s;
    s.open = caixaabertura.text("estatus") != FECHADO;
    s.documento = caixaabertura.text("documento");
    caixaabertura.close();
    return s;
}

void editShiftRow(data::Table& caixaabertura) {
    caixaabertura.open();
    caixaabertura.first();
    if (caixaabertura.isEmpty()) caixaabertura.insert();
    else caixaabertura.edit();
}

QString openShift(data::Database& db, data::Handles& h, const Opening& o) {
    const QString documento = shiftDocumentNumber(o.now);
    data::Table& caixa = h.TbCaixa;
    data::Table& turno = h.tbcaixaAbertura;
    try {
        data::Transaction tx(db);
        caixa.open();
        appendOpeningRow(caixa, {o.now, o.operador, documento}, o.amount);

        editShiftRow(turno);
        turno.setText("estatus", ABERTO);
        turno.setText("documento", documento);
        turno.setText("data", data::dateText(o.now.date()));
        turno.setText("hora", data::timeText(o.now.time()));
        turno.setText("usuario", o.operador);
        turno.setNumber("valorentrada", o.amount);
        turno.post();
        tx.commit();
    } catch (...) {
        // Rolled back: neither handle may keep a row that is no longer there.
        caixa.cancel();
        caixa.close();
        turno.cancel();
        turno.close();
        throw;
    }
    turno.close();
    return readShiftState(turno).documento;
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

#include "cash/shift.h"
#include "cash/cashbook.h"
#include "data/database.h"
#include "data/handles.h"
#include "data/textformat.h"
#include "data/unitofwork.h"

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
    s.estatus = caixaabertura.text("estatus");
    s.open = s.estatus != FECHADO;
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

bool isCurrentShift(data::Table& caixaabertura, const QString& documento) {
    const ShiftState s = readShiftState(caixaabertura);
    return s.open && !documento.isEmpty() && s.documento == documento;
}

std::optional<QString> openShift(data::Database& db, data::Handles& h, const Opening& o) {
    const QString documento = shiftDocumentNumber(o.now);
    data::Table& caixa = h.TbCaixa;
    data::Table& turno = h.tbcaixaAbertura;
    data::UnitOfWork work(db);
    // A shift another desk opened meanwhile is not opened again (an empty or unknown state, which
    // the indicator shows as open, may still be opened).
    if (readShiftState(turno).estatus == ABERTO) return std::nullopt;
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
    turno.close();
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

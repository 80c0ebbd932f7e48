/*
 * Builds stay codes and carries out the account-opening acts on a room. openAccount takes the
 * write lock and rechecks the shift, the room's status and the tariff. It then hands over to
 * recordOpening, which picks a code through uniqueStayCode, writes the room through the act's
 * apply function and appends the cash book row through appendStayRow. The other functions serve
 * the window: the refusal message, the room's current status, emptying "clienteentrada" and
 * loading a document's history into a grid.
 */
#include "stay/accountopening.h"
#include "data/database.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/staycodes.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "billing/calendar.h"
#include "billing/holidays.h"
#include "billing/tariffs.h"
#include "cash/shift.h"

namespace stay {

QString stayCode(const QString& roomName, const QDateTime& shownAt, const QString& prefill) {
    const QDate d = shownAt.date();
    const QTime t = shownAt.time();
    auto two = [](int v) { return QString::number(v).rightJustified(2, '0'); };
    // Each part is padded to two digits, so the moment always adds twelve characters: room "12" on
    // day 7, month 3 at 09:05:03 gives "12070303090503" and then the prefill.
    QString code = roomName + two(d.day()) + two(d.month()) + two(d.month()) + two(t.hour()) + two(t.minute()) +
                   two(t.second()) + prefill;
    // The cut can drop the prefill and some digits; stayCodeIsWhole tells the caller whether it
    // did.
    return data::leftChars(code, 20);
}

bool stayCodeIsWhole(const QString& roomName, const QString& prefill) {
    // Room "101" with no prefill needs 15 characters and stays whole; a nine-character name needs
    // 21 and is cut.
    return roomName.size() + 12 + prefill.size() <= 20;
}

namespace {

// The code holds the whole moment it was built at: twelve digits right after the room's name, or
// the twelve digits alone (the prepaid window's code names no room), within 20 characters. A room
// name of nine characters or more leaves no room for them: its code, cut, is the name and part of
// the moment, and at 20 characters the bare name.
bool holdsMoment(const QString& shown, const QString& roomName) {
    // A code too short to hold twelve characters from `at` fails before any character is read.
    const auto digitsAt = [&](qsizetype at) {
        if (shown.size() < at + 12) return false;
        for (qsizetype i = at; i < at + 12; ++i)
            if (shown[i] < QChar('0') || shown[i] > QChar('9')) return false;
        return true;
    };
    if (shown.size() > 20) return false;
    // The second case is the code with no room: exactly twelve digits and nothing more.
    return (shown.startsWith(roomName) && digitsAt(roomName.size())) || (shown.size() == 12 && digitsAt(0));
}

} // namespace

QString uniqueStayCode(data::Database& db, const QString& roomName, const QString& shown, bool shownWhole,
                       const QDateTime& now) {
    // All three must hold for the shown code to be reused; the in-use check runs inside the
    // caller's unit of work.
    if (shownWhole && holdsMoment(shown, roomName) && !data::stayCodeInUse(db, shown)) return shown;
    static const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0, 0));
    const qint64 base = std::max<qint64>(0, epoch.secsTo(now));
    // 12 characters, "-", six digits and one counter make at most 20.
    const QString prefix = data::leftChars(roomName, 12) + "-";
    // A day of seconds is far more than any house can take; past it the file is not sane.
    for (qint64 k = 0; k < 36 * 86400; ++k) {
        // k/36 moves to the next second after every 36 counters: base 60 and k 37 give 61, "1P" in
        // base 36, padded to "00001P", with counter "1".
        const QString seconds = QString::number(base + k / 36, 36).toUpper().rightJustified(6, '0');
        const QString code = prefix + seconds + QString::number(k % 36, 36).toUpper();
        if (!data::stayCodeInUse(db, code)) return code;
    }
    // Thrown before openAccount reaches its commit.
    throw data::DbError("Nenhum código de estadia livre para o quarto " + roomName);
}

QString roomChangedMessage(const QString& roomName, const QString& status) {
    // currentStatus gives an empty status for a room that is gone; it is shown as "(excluído)".
    return QString("O quarto %1 mudou para %2 em outro terminal. Nada foi gravado.")
        .arg(roomName, status.isEmpty() ? QString("(excluído)") : status);
}

QString currentStatus(data::Handles& h, const QString& nome, const QString& numero) {
    return data::readOne(h.Tbquarto, data::Filter().eq("nome", nome).eq("numero", numero), [](const data::Table& q) {
               return q.text("estatus");
           }).value_or(QString());
}

namespace {

// The stay's time row is opened unpaid, with value, total and discount 0 and "SAIDA" 00:00:00.
void appendStayRow(data::Table& caixa, const OpeningRequest& r, const QString& entrada) {
    const QDateTime& now = r.values.now;
    data::HandleScope keep(caixa);
    caixa.open();
    caixa.insert();
    cash::stampRow(caixa, r.stamp);
    caixa.setText("tipopagamento", cash::payment::DINHEIRO);
    caixa.setText("motivo", "");
    caixa.setNumber("desconto", 0);
    caixa.setText("ENTRADA", entrada);
    caixa.setText("SAIDA", "00:00:00");
    caixa.setText("tipoentrada", cash::entry::HORAS);
    caixa.setText("datasaida", data::dateText(now.date()) + " - " + data::timeText(now.time()));
    caixa.setNumber("valor", 0);
    caixa.setNumber("Total", 0);
    caixa.setText("Quarto", r.nome);
    caixa.setText("pago", cash::paid::Nao);
    // The code given by uniqueStayCode, not the one shown; the typed document goes into "placa",
    // where customerHistory looks for it.
    caixa.setText("CODIGO", r.values.codigoqaurto);
    caixa.setText("placa", r.values.documento);
    caixa.setText("pernoite", cash::overnight::NAO);
    caixa.post();
}

} // namespace

QString missingTariff(data::Handles& h, const QString& tipo, const QDate& day) {
    // A holiday of the house takes the "FERIADOS" rows whatever the week day.
    const QString dia = billing::holidayOn(h, day).isEmpty() ? billing::weekDayName(day) : billing::FERIADOS;
    if (data::countOf(h.TbConfig_valor, data::Filter().eq("Tipo", tipo).eq("diasemana", dia)) > 0) return {};
    return QString::fromUtf8("O tipo de quarto \"%1\" não tem tarifa para %2: a conta não pode ser aberta sem preço. "
                             "Cadastre a tarifa deste tipo ou corrija o tipo do quarto. Nada foi gravado.")
        .arg(tipo, dia);
}

OpeningOutcome openAccount(data::Database& db, data::Handles& h, const OpeningRequest& r, QString* given,
                           QString* refusal) {
    // The write lock first: what decides the act is read inside it, so no other desk can take
    // the room or close the shift between the check and the write.
    data::UnitOfWork work(db);
    // The shift is checked first: a shift closed on another desk stops the act before the room is
    // read.
    if (!cash::isCurrentShift(h.tbcaixaAbertura, r.stamp.documento)) return OpeningOutcome::ShiftClosed;
    data::Table& q = h.Tbquarto;
    data::HandleScope keep(q);
    data::Filter f;
    f.eq("nome", r.nome);
    // Reserve and maintenance match by name alone, so the first room of that name is the one
    // written.
    if (r.act == OpeningAct::CheckIn) f.eq("numero", r.numero);
    if (!data::openOnFirst(q, f)) return OpeningOutcome::RoomNotFound;
    // A room shown as "LIVRE" and changed on another desk meanwhile no longer matches and gives
    // RoomChanged.
    if (q.text("estatus") != r.statusWhenShown) return OpeningOutcome::RoomChanged;
    // Only the check-in is priced; reserve and maintenance open without a tariff.
    if (r.act == OpeningAct::CheckIn)
        if (const QString missing = missingTariff(h, q.text("tipo"), r.values.now.date()); !missing.isEmpty()) {
            if (refusal) *refusal = missing;
            return OpeningOutcome::NoTariff;
        }
    const QString code = recordOpening(db, h, r);
    // Reached only after the room and the cash book row are both written; every early return above
    // leaves the unit of work uncommitted.
    work.commit();
    if (given) *given = code;
    return OpeningOutcome::Done;
}

QString recordOpening(data::Database& db, data::Handles& h, const OpeningRequest& r,
                      const std::function<void(data::Table&)>& more) {
    data::Table& q = h.Tbquarto;
    // A copy, so the given code replaces the shown one for the apply functions and the cash book
    // row, and the caller's request stays untouched.
    OpeningRequest act = r;
    act.values.codigoqaurto = uniqueStayCode(db, r.nome, r.values.codigoqaurto, r.codeWhole, r.values.now);
    q.edit();
    switch (r.act) {
    case OpeningAct::CheckIn: applyCheckIn(q, act.values); break;
    case OpeningAct::Reserve: applyReserve(q, act.values); break;
    case OpeningAct::Maintenance: applyOpeningMaintenance(q, act.values); break;
    }
    if (more) more(q);
    q.post();
    // Read after post, so the cash book row carries the entry time the apply function stored.
    const QString entrada = q.text("emtrada");
    appendStayRow(h.TbCaixa, act, entrada);
    return act.values.codigoqaurto;
}

void clearCustomerEntries(data::Handles& h) {
    data::Table& ce = h.tbclienteentrada;
    data::UnitOfWork work(ce.database());
    data::openOn(ce, data::Filter());
    // Removes as many rows as the table held when opened, one current row at a time; an empty
    // table removes nothing.
    for (int n = ce.recordCount(); n > 0; --n) ce.remove();
    ce.close();
    work.commit();
}

std::vector<shell::GridModel::Column> historyColumns() {
    return {{"DATA", "DATA"}, {"HORA", "HORA"}, {"Quarto", "Quarto"}, {"OBS", "OBS"}};
}

History customerHistory(data::Handles& h, const QString& documento, shell::GridModel& rows) {
    History out;
    // An empty document clears the grid and gives a hidden label with count 0 without opening the
    // cash book.
    if (documento.isEmpty()) {
        rows.clear();
        return out;
    }
    out.visible = true;
    data::Table& c = h.TbCaixa;
    {
        data::HandleScope keep(c);
        data::openOn(c, data::Filter().eq("placa", documento));
        rows.load(c);
    }
    out.count = rows.rowCount();
    // Three rows give "Cliente com 3 Registros ", trailing blank included.
    out.label = out.count == 0 ? QString("Cliente sem Historico")
                               : "Cliente com " + QString::number(out.count) + " Registros ";
    return out;
}

} // namespace stay

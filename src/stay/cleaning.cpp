/*
 * Frees a room whose cleaning has ended, records the cleaning in the cash book and lists the
 * operators a cleaning can be put down to. finishCleaning reads the room by name and refuses it
 * unless it is still in cleaning of the shown stay. It then frees the room and either completes
 * the stay's open time row or inserts a "LIMPEZA" row, timing the cleaning through
 * cleaningDuration. cleaningRefusal turns a changed-room refusal into the operator's message.
 */
#include "stay/cleaning.h"
#include "cash/cashbook.h"
#include "cash/shift.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"
#include <optional>

namespace stay {

QStringList cleanerNames(data::Handles& h) {
    QStringList names;
    data::rowsOf(h.TbOperador, data::Filter(), [&](const data::Table& o) { names << o.text("NOME"); });
    return names;
}

namespace {

QString durationText(qint64 seconds) {
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, '0'); };
    // Hours are not wrapped at 24: 90000 seconds give "25:00:00", and 3725 give "01:02:05".
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

} // namespace

QString cleaningDuration(const QString& limpesainicio, const QString& roomEmtrada, const QString& cashDate,
                         const QDateTime& end) {
    const QTime startTime = QTime::fromString(limpesainicio.trimmed(), "HH:mm:ss");
    if (!startTime.isValid()) return {};
    std::optional<QDate> date;
    const std::optional<QDateTime> cleaningBegan = data::tryParseDateTime(roomEmtrada.trimmed());
    // The room's "emtrada" lends its date only when its time equals "limpesainicio" exactly.
    if (cleaningBegan && cleaningBegan->time() == startTime) date = cleaningBegan->date();
    if (!date) date = data::tryParseDate(cashDate.trimmed());
    if (date) {
        const qint64 s = QDateTime(*date, startTime).secsTo(end);
        // A start after `end` falls through to the time-of-day count below instead of giving a
        // negative duration.
        if (s >= 0) return durationText(s);
    }
    // No date to go by (or one after the end): the time of day, forward across midnight.
    qint64 s = startTime.secsTo(end.time());
    // A start of 23:50:00 and an end at 00:20:00 give -84600 seconds; adding a day gives 1800,
    // "00:30:00".
    if (s < 0) s += 24 * 3600;
    return durationText(s);
}

namespace {

// The room being cleaned as the act found it.
struct CleanedRoom {
    qint64 rowid = 0;
    QString numero, estatus, codigoqaurto, emtrada;
};

} // namespace

CleaningResult finishCleaning(data::Handles& h, const CleaningAct& a) {
    data::UnitOfWork work(h.Tbquarto.database());
    CleaningResult res;
    const std::optional<CleanedRoom> room =
        data::readOne(h.Tbquarto, data::Filter().eq("nome", a.nome), [](const data::Table& q) {
            return CleanedRoom{q.rowid(), q.text("numero"), q.text("estatus"), q.text("codigoqaurto"), q.text("emtrada")};
        });
    if (!room) {
        res.outcome = CleaningOutcome::RoomNotFound;
        return res;
    }
    res.numero = room->numero;
    res.estatus = room->estatus;
    // Both must still hold: a room freed and put back in cleaning for another stay has a different
    // code and is refused too.
    if (res.estatus != status::LIMPANDO || room->codigoqaurto != a.codigoqaurto) {
        res.outcome = CleaningOutcome::RoomChanged;
        return res;
    }
    const QString& began = room->emtrada;
    // Edited by the rowid just read, so the room written is the one checked.
    data::editAnyRow(h.Tbquarto, room->rowid, [&](data::Table& t) { applyCleaningDone(t, a.now); });

    data::Table& c = h.TbCaixa;
    data::HandleScope keep(c);
    const QString date = data::dateText(a.now.date());
    const QString time = data::timeText(a.now.time());
    // Shared by both branches: the stay row put in edit and the inserted row each get these four
    // fields and are posted here.
    auto recordCleaning = [&](const QString& took) {
        c.setText("horalimpesa", date + " - " + time);
        c.setText("responsavellimpesa", a.responsavel);
        c.setText("limpesafim", time);
        c.setText("tempolimpesa", took);
        c.post();
    };
    // Matches only the stay's time row for this room that has no cleaning yet; a second cleaning
    // of the same stay fails the match and gets a row of its own.
    const data::Filter closedHere = data::Filter()
                                        .eq("docquarto", a.codigoqaurto)
                                        .eq("tipoentrada", cash::entry::HORAS)
                                        .eq("Quarto", a.nome)
                                        .eq("horalimpesa", "");
    // With no stay code nothing is matched, yet the room freed above is still committed.
    if (a.codigoqaurto.isEmpty()) {
        res.outcome = CleaningOutcome::DoneWithoutCashRow;
    } else if (data::openOnFirst(c, closedHere)) {
        // The stay row's own "DATA" is the fallback date for the duration.
        const QString took = cleaningDuration(c.text("limpesainicio"), began, c.text("DATA"), a.now);
        c.edit();
        recordCleaning(took);
    } else {
        // The room the guest moved out of: its cleaning is a row of its own, timed from the
        // moment the room was left.
        const std::optional<QDateTime> left = data::tryParseDateTime(began.trimmed());
        // An "emtrada" that does not parse leaves the start empty, and cleaningDuration then gives
        // an empty duration.
        const QString start = left ? data::timeText(left->time()) : QString();
        // Nothing is written into a closed shift: the row goes to the shift open now (which may
        // not be the one the desk last saw), or to none while the register is closed.
        const cash::ShiftState shift = cash::readShiftState(h.tbcaixaAbertura);
        data::openOn(c, data::Filter());
        c.insert();
        cash::stampRow(c, {a.now, a.operador, shift.open ? shift.documento : QString()});
        c.setText("tipoentrada", cash::entry::LIMPEZA);
        c.setText("Descriminacao", cash::entry::LIMPEZA);
        c.setText("Quarto", a.nome);
        c.setText("CODIGO", cash::entry::LIMPEZA);
        c.setText("docquarto", a.codigoqaurto);
        c.setText("ENTRADA", start);
        c.setText("SAIDA", time);
        c.setText("limpesainicio", start);
        c.setNumber("valor", 0);
        c.setNumber("Total", 0);
        c.setNumber("desconto", 0);
        c.setText("pago", cash::paid::Sim);
        c.setText("pernoite", cash::overnight::NAO);
        // No cash date is passed: the start comes from "emtrada" itself, so its date always
        // matches.
        recordCleaning(cleaningDuration(start, began, QString(), a.now));
    }
    work.commit();
    return res;
}

QString cleaningRefusal(const CleaningResult& r, const CleaningAct& a) {
    // Every outcome but RoomChanged gives an empty message.
    if (r.outcome != CleaningOutcome::RoomChanged) return {};
    // Still "LIMPANDO" means the stay code differed, so the general message, which names the
    // status, would not fit.
    if (r.estatus == status::LIMPANDO)   // in cleaning, but of another stay
        return QString("O quarto %1 mudou em outro terminal. Nada foi gravado.").arg(a.nome);
    return roomChangedMessage(a.nome, r.estatus);
}

} // namespace stay

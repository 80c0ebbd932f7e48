#include "stay/cleaning.h"
#include "cash/cashbook.h"
#include "data/handles.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"
#include <optional>

namespace stay {

QStringList cleanerNames(data::Handles& h) {
    data::Table& o = h.TbOperador;
    QStringList names;
    o.close();
    o.setFiltered(false);
    o.open();
    for (o.first(); !o.eof(); o.next()) names << o.text("NOME");
    o.close();
    return names;
}

namespace {

QString durationText(qint64 seconds) {
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, '0'); };
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

} // namespace

QString cleaningDuration(const QString& limpesainicio, const QString& roomEmtrada, const QString& cashDate,
                         const QDateTime& end) {
    const QTime startTime = QTime::fromString(limpesainicio.trimmed(), "HH:mm:ss");
    if (!startTime.isValid()) return {};
    std::optional<QDate> date;
    const std::optional<QDateTime> cleaningBegan = data::tryParseDateTime(roomEmtrada.trimmed());
    if (cleaningBegan && cleaningBegan->time() == startTime) date = cleaningBegan->date();
    if (!date) date = data::tryParseDate(cashDate.trimmed());
    if (date) {
        const qint64 s = QDateTime(*date, startTime).secsTo(end);
        if (s >= 0) return durationText(s);
    }
    // No date to go by (or one after the end): the time of day, forward across midnight.
    qint64 s = startTime.secsTo(end.time());
    if (s < 0) s += 24 * 3600;
    return durationText(s);
}

CleaningResult finishCleaning(data::Handles& h, const CleaningAct& a) {
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    CleaningResult res;
    if (q.select(data::Filter().eq("nome", a.nome)) == 0) {
        res.outcome = CleaningOutcome::RoomNotFound;
        return res;
    }
    res.numero = q.text("numero");
    res.estatus = q.text("estatus");
    if (res.estatus != status::LIMPANDO || q.text("codigoqaurto") != a.codigoqaurto) {
        res.outcome = CleaningOutcome::RoomChanged;
        return res;
    }
    const qint64 room = q.rowid();
    const QString began = q.text("emtrada");
    q.setFiltered(false);
    data::editRow(q, room, [&](data::Table& t) { applyCleaningDone(t, a.now); });

    data::Table& c = h.TbCaixa;
    const QString date = data::dateText(a.now.date());
    const QString time = data::timeText(a.now.time());
    auto recordCleaning = [&](const QString& took) {
        c.setText("horalimpesa", date + " - " + time);
        c.setText("responsavellimpesa", a.responsavel);
        c.setText("limpesafim", time);
        c.setText("tempolimpesa", took);
        c.post();
    };
    const data::Filter closedHere = data::Filter()
                                        .eq("docquarto", a.codigoqaurto)
                                        .eq("tipoentrada", cash::entry::HORAS)
                                        .eq("Quarto", a.nome)
                                        .eq("horalimpesa", "");
    if (a.codigoqaurto.isEmpty()) {
        res.outcome = CleaningOutcome::DoneWithoutCashRow;
    } else if (c.select(closedHere) > 0) {
        const QString took = cleaningDuration(c.text("limpesainicio"), began, c.text("DATA"), a.now);
        c.edit();
        recordCleaning(took);
    } else {
        // The room the guest moved out of: its cleaning is a row of its own, timed from the
        // moment the room was left.
        const std::optional<QDateTime> left = data::tryParseDateTime(began.trimmed());
        const QString start = left ? data::timeText(left->time()) : QString();
        c.setFiltered(false);
        c.open();
        c.insert();
        cash::stampRow(c, {a.now, a.operador, a.documento});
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
        recordCleaning(cleaningDuration(start, began, QString(), a.now));
    }
    c.setFiltered(false);
    work.commit();
    return res;
}

QString cleaningRefusal(const CleaningResult& r, const CleaningAct& a) {
    if (r.outcome != CleaningOutcome::RoomChanged) return {};
    if (r.estatus == status::LIMPANDO)   // in cleaning, but of another stay
        return QString("O quarto %1 mudou em outro terminal. Nada foi gravado.").arg(a.nome);
    return roomChangedMessage(a.nome, r.estatus);
}

} // namespace stay

#include "stay/elapsed.h"
#include "data/dberror.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "stay/roomstatus.h"
#include <QStringList>
#include <cstdlib>

namespace stay {

namespace {
// Wall-clock reading without zone rules, whole seconds.
QDateTime wallClock(const QDateTime& t) {
    const QTime time = t.time();
    return QDateTime(t.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}
} // namespace

QString ElapsedTime::tempocorrido() const { return QString::number(hours) + "h" + QString::number(minute) + "m"; }

QString ElapsedTime::diaria() const { return QString::number(hours * 60 + minute); }

ElapsedTime elapsedBetween(const QDateTime& start, const QDateTime& now) {
    const qint64 seconds = std::llabs(wallClock(start).secsTo(wallClock(now)));
    const qint64 days = seconds / 86400;
    const qint64 ofDay = seconds % 86400;
    ElapsedTime e;
    e.hours = days * 24 + ofDay / 3600;
    e.minute = int(ofDay % 3600 / 60);
    return e;
}

QString tariffModeLabel(const QString& pernoite) { return pernoite == "sim" ? "Pernoite" : "Hora"; }

void computeElapsed(data::Table& room, const QDateTime& now) {
    const QDateTime start = data::parseDateTime(room.text("emtrada"));
    const ElapsedTime e = elapsedBetween(start, now);
    const QString mode = tariffModeLabel(room.text("pernoite"));
    // A room already showing these values is not written again: rewriting a room rewrites its
    // picture, and most passes find most rooms in the same minute.
    if (room.text("tempocorrido") == e.tempocorrido() && room.text("diaria") == e.diaria() && room.text("quarto") == mode)
        return;
    room.edit();
    room.setText("tempocorrido", e.tempocorrido());
    room.setText("diaria", e.diaria());
    room.setText("quarto", mode);
    room.post();
}

bool atualizar_valor(data::Table& room, const QDateTime& now) {
    const QString estatus = room.text("estatus");
    if (estatus != stay::status::OCULPADO && estatus != stay::status::LIMPANDO) return false;
    if (room.text("emtrada").isEmpty()) return false;
    computeElapsed(room, now);
    return true;
}

QList<BrokenEntry> refreshElapsed(data::Database& db, data::Table& rooms, const QDateTime& now) {
    data::UnitOfWork work(db);
    if (!rooms.isOpen()) rooms.open();
    rooms.first();
    const int count = rooms.recordCount();
    QList<BrokenEntry> broken;
    for (int i = 0; i < count; ++i) {
        // The entry is parsed before anything of the room is written: a broken one leaves the
        // room untouched. An error of a room whose entry is sound is no broken entry.
        try {
            atualizar_valor(rooms, now);
        } catch (const data::DbError& e) {
            if (data::tryParseDateTime(rooms.text("emtrada"))) throw;
            broken.append({rooms.text("Nome"), e.message()});
        }
        rooms.next();
    }
    work.commit();
    return broken;
}

QString brokenEntriesMessage(const QList<BrokenEntry>& broken) {
    QStringList parts;
    for (const BrokenEntry& b : broken) parts << b.nome + ": " + b.message;
    return parts.join("; ");
}

} // namespace stay

#pragma once
// Elapsed time of a stay or a cleaning, as the room tiles show it and the account charges from it.
#include "data/table.h"
#include <QDateTime>
#include <QList>
#include <QString>

namespace stay {

struct ElapsedTime {
    qint64 hours = 0;   // whole hours, days included
    int minute = 0;     // 0 to 59; seconds are dropped
    QString tempocorrido() const;   // "26h5m", "0h7m", "100h0m"
    QString diaria() const;         // whole minutes in decimal digits
};

// The time between two moments, whichever comes first; fractions of a second on either side are
// dropped before the difference is taken.
ElapsedTime elapsedBetween(const QDateTime& start, const QDateTime& now);

// The tariff mode label of "quarto": only the exact text "sim" means an overnight stay.
QString tariffModeLabel(const QString& pernoite);

// Writes "tempocorrido", "diaria" and "quarto" of the handle's current room from its "emtrada" and
// "pernoite", whatever its status, and posts it (unless it already holds these values). An "emtrada" that is not a date-time text (empty
// included) raises DbError ("... is not a valid date ...") before anything is written.
void computeElapsed(data::Table& room, const QDateTime& now);

// The periodic refresh of one room: only a room in "OCULPADO" or "LIMPANDO" with a filled
// "emtrada" is computed; any other record is left as it is. Returns whether the room was written.
bool atualizar_valor(data::Table& room, const QDateTime& now);

// A room the refresh could not compute: its name and the error its entry text raised.
struct BrokenEntry {
    QString nome;
    QString message;
};

// One pass of the periodic refresh over every room of `rooms` (its own handle), written as one
// act: a house of hundreds of rooms costs one sync, not one per room. A room whose entry text is
// not a date-time is left as it is and returned; every other room is still refreshed. Any other
// error ends the pass with nothing of it written.
QList<BrokenEntry> refreshElapsed(data::Database& db, data::Table& rooms, const QDateTime& now);

// What the desk logs of a pass's broken rooms: one date error naming each of them.
QString brokenEntriesMessage(const QList<BrokenEntry>& broken);

} // namespace stay

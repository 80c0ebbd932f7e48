#pragma once
// The end of a room's cleaning: the room freed and the cleaning (when it ended, who did it and
// how long it took) recorded in the cash book, both in one unit of work. Each cleaning is recorded
// once: the cleaning of the room a stay was closed in completes that stay's time row (its
// "docquarto" holds the stay code); any other cleaning of the stay, the room a guest moved out
// of, before or after the closing, is a cash book row of its own of kind "LIMPEZA" (value 0).
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace data {
struct Handles;
}

namespace stay {

// The names of every operator, in table order: the people a cleaning can be put down to.
QStringList cleanerNames(data::Handles& h);

// How long the cleaning took, as "hh:mm:ss" (hours past 24 are written as they are).
//   limpesainicio: the time of day the closing wrote into the stay's cash book row;
//   roomEmtrada:   the room's "emtrada", the date and time its cleaning began;
//   cashDate:      the cash book row's "DATA", written by the closing with "limpesainicio".
// The start is "limpesainicio" on the date of the room's "emtrada" when both name the same time
// of day (the closing wrote them together), else on the row's date, so that a cleaning across
// midnight counts its whole time. Without any usable date, the time of day is counted forward to
// the end, across midnight if need be. An empty (or unreadable) "limpesainicio" gives an empty
// duration: the stay was not closed when the room was left, and there is nothing to time from.
QString cleaningDuration(const QString& limpesainicio, const QString& roomEmtrada, const QString& cashDate,
                         const QDateTime& end);

struct CleaningAct {
    QString nome;            // the room
    QString codigoqaurto;    // the stay code the room held when the window was shown
    QString responsavel;     // who cleaned it
    QDateTime now;
    QString operador;        // the operator at the desk: stamps a cleaning row of its own (whose shift
                             // is the one open when it is written, none while the register is closed)
};

enum class CleaningOutcome {
    Done,                 // room freed and the cleaning recorded in the stay's time row or a row of its own
    DoneWithoutCashRow,   // room freed; it held no stay code, so nothing ties the cleaning to a stay
    RoomNotFound,         // no room of that name: nothing written
    RoomChanged,          // the room is no longer in cleaning of that stay (freed on another desk): nothing written
};

struct CleaningResult {
    CleaningOutcome outcome = CleaningOutcome::Done;
    QString numero;    // the room's board slot (its tile is refreshed)
    QString estatus;   // the room's status when it was refused as changed
};

// One unit of work: refuses unless the room is still "LIMPANDO" with the stay code; frees it
// ("LIVRE", the stay code and the cleaning's start emptied, "tempolimpesa" the time of day) and
// fills "horalimpesa", "responsavellimpesa", "limpesafim" and "tempolimpesa" of the stay's time
// row when the stay was closed in this room and that row holds no cleaning yet; otherwise appends
// the cleaning's own row, stamped with the shift open at that moment, or with no shift while the
// register is closed (never a closed one). An empty stay code records no row. A refusal or a failure leaves the
// file and every handle as they were.
CleaningResult finishCleaning(data::Handles& h, const CleaningAct& a);

// What the operator is told when the cleaning is refused as changed.
QString cleaningRefusal(const CleaningResult& r, const CleaningAct& a);

} // namespace stay

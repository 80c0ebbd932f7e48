#pragma once
// What the monitor panel beside the board shows: how long each cleaning of the current shift took,
// judged against fifteen minutes, and how many rooms are in each status.
//
// The cleaning list is built on each desk, in memory, from the shift's cash book rows: nothing is
// written for it, so desks sharing the file never disturb each other and a refresh takes no write
// lock. Both reads go through handles of the reader's own; the shared handles are left as they are.
#include "data/table.h"
#include <QString>
#include <vector>

namespace app {

// One finished cleaning, as the list shows it.
struct CleaningRow {
    QString quarto;        // the stay's room ("Quarto")
    QString data;          // the cash book row's date text ("DATA")
    QString operador;      // who wrote the row ("OPERADOR")
    QString responsavel;   // who cleaned ("responsavellimpesa")
    QString tempo;         // how long it took, time text ("tempolimpesa")
    QString estatus;       // "Bom" or "Mal"
};

struct CleaningList {
    std::vector<CleaningRow> rows;   // newest date first; rows of one date in cash book order
    int good = 0, bad = 0;
};

// The limit a cleaning may take and still be good.
inline constexpr const char* kCleaningLimit = "00:15:00";

// "Bom" when the time text is at most fifteen minutes, "Mal" otherwise. A text that is not a
// time ("h:mm:ss" or "h:mm", hours of one to six digits, minutes and seconds below 60) is "Mal": the
// cleaning happened, but nothing shows it kept the limit.
QString judgeCleaning(const QString& tempo);

struct RoomCounts {
    int livre = 0, limpando = 0, reservado = 0, oculpado = 0;
    bool operator==(const RoomCounts&) const = default;
};

// The monitor's reads. Keep one for as long as the database: the clock may refresh the monitor
// while another act's unit of work is in progress (during a notice), and that unit remembers
// every handle used meanwhile to put it back if the act fails, so the handles must outlive it.
class MonitorReader {
public:
    explicit MonitorReader(data::Database& db);

    // The cleanings of the shift with this document number: its cash book rows whose
    // "tempolimpesa" is not empty (nor only blanks). An empty number lists nothing.
    CleaningList cleaningList(const QString& documento);
    // How many rooms are in each status; rooms in maintenance (or any other status) count
    // nowhere. Every room is counted, whatever filter the shared rooms handle carries.
    RoomCounts countRooms();

private:
    data::Table cash_;
    data::Table rooms_;
};

} // namespace app

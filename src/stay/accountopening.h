#pragma once
// Opening an account on a room: the stay code, the three acts of the account-opening window
// (check-in, reserve, maintenance) with the room record and its cash book row written together,
// and the customer history of a document or plate.
#include "cash/cashbook.h"
#include "stay/roomstatus.h"
#include <QDateTime>
#include <QString>
#include "shell/gridmodel.h"
#include <functional>
#include <vector>

namespace data {
class Database;
struct Handles;
}

namespace stay {

// Room name, then day, month, month again, hour, minute and second (two digits each), then the
// document prefill; cut to the 20 characters every field holding it keeps.
QString stayCode(const QString& roomName, const QDateTime& shownAt, const QString& prefill);

// Whether the code above keeps every character (room name, twelve digits and prefill fit in 20).
bool stayCodeIsWhole(const QString& roomName, const QString& prefill);

// The stay code an act gives, unique in the house for ever; called inside the act's unit of work.
// `shown` (the code of the window's moment) when the caller says it is whole, it does hold the
// room's name and the whole moment (or, the prepaid window's code, the moment alone), and
// data::stayCodeInUse finds it nowhere. Otherwise the compact form: the room name's first 12
// characters, "-", the seconds from 01/01/2000 00:00:00 to `now` as six base-36 digits (0-9, A-Z),
// and one base-36 counter digit: the first free one, going on to the next seconds when all 36 of
// a second are taken.
QString uniqueStayCode(data::Database& db, const QString& roomName, const QString& shown, bool shownWhole,
                       const QDateTime& now);

enum class OpeningAct { CheckIn, Reserve, Maintenance };

struct OpeningRequest {
    OpeningAct act = OpeningAct::CheckIn;
    QString nome;                 // the room's name
    QString numero;               // the room's board slot key
    QString statusWhenShown;      // the room's status when the window was shown
    OpeningValues values;         // stay code as shown, document, observation, overnight, the moment
    bool codeWhole = true;        // the shown code lost no character to the 20-character cut
    cash::RowStamp stamp;         // operator and shift document of the cash book row
};

enum class OpeningOutcome {
    Done,
    RoomNotFound,      // check-in: "erro ao criar quarto"; reserve and maintenance: nothing written
    RoomChanged,       // another desk changed the room since the window was shown; nothing written
    ShiftClosed,       // the shift of the request is no longer the open one; nothing written
    NoTariff,          // check-in: the room's type has no tariff row for the day; nothing written
};

// A stay is charged by the tariff row of its room's type and day ("FERIADOS" on a holiday of the
// house, else the week day of `day`): a check-in on a room whose type has no such row would be
// charged 0,00. The refusal to show then, naming the type and the day; empty when the row is there.
QString missingTariff(data::Handles& h, const QString& tipo, const QDate& day);

// In one unit of work: refuses the act unless the request's shift is still the open one, selects
// the room (check-in by name and "numero", reserve and maintenance by name), refuses a room whose
// status is no longer the one shown and a check-in the tariff cannot charge (missingTariff, its
// message in `refusal`), then gives the stay its unique code (uniqueStayCode, from the
// request's code as shown) and writes the room record and the stay's cash book row. Done leaves
// the rooms handle with its filter off and the code given in `given`; any other outcome or an
// error leaves every handle and the file as they were.
OpeningOutcome openAccount(data::Database& db, data::Handles& h, const OpeningRequest& r, QString* given = nullptr,
                           QString* refusal = nullptr);

// The writing half of the act above, for every act that opens a stay (the check-in, a
// reservation turned into a stay): called inside the caller's unit of work, after its checks,
// with the rooms handle standing on the room. Gives the stay its unique code (uniqueStayCode,
// from the request's code as shown), writes the room record of the request's act, then what
// `more` sets on the same record, stores it and appends the stay's open time row ("HORAS") to the
// cash book. Returns the code given.
QString recordOpening(data::Database& db, data::Handles& h, const OpeningRequest& r,
                      const std::function<void(data::Table&)>& more = {});

// The message shown when the room changed meanwhile.
QString roomChangedMessage(const QString& roomName, const QString& status);

// The room's status now, read by name and "numero" (empty when the room is gone); filter left off.
QString currentStatus(data::Handles& h, const QString& nome, const QString& numero);

// Empties "clienteentrada", the customer entries of the window being filled, as one act.
void clearCustomerEntries(data::Handles& h);

// Customer history of a document or plate: the cash book rows that carry it in "placa".
struct History {
    bool visible = false;   // an empty document shows no label
    QString label;          // "Cliente sem Historico" / "Cliente com N Registros "
    int count = 0;
};
// The columns the history panel lists.
std::vector<shell::GridModel::Column> historyColumns();
// Loads the rows into `rows` (in cash book order; emptied for an empty document). The cash book
// handle is left with its filter off.
History customerHistory(data::Handles& h, const QString& documento, shell::GridModel& rows);

} // namespace stay

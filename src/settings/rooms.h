#pragma once
// The room register and the room type register: rooms created, saved, renamed and deleted, their
// contents kept, and the list of room types. Every act is one unit of work that reads what decides
// it (the room still there, not occupied, its name still free, the board slot numbers in use)
// after it holds the write lock, so that two desks working on the register at once never give two
// rooms one name or one board slot.
#include "shell/gridmodel.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace data {
struct Handles;
class Table;
}

namespace settings {

// The longest room name the rooms table keeps; a room type name is held to it too, since a room
// stores its type's name in a field of this width.
inline constexpr int kRoomNameLength = 20;

// A room name as the register stores it: without surrounding blanks, in upper case, cut to the
// width of the field.
QString roomName(const QString& typed);

// The board slot key a new room gets: "NUMERO" and one more than the highest number in use, and
// never less than the number of rooms plus one, so that a house numbered by the count goes on as
// before and a number held by a room is never handed out again. Read through `rooms` (put back).
QString nextNumero(data::Table& rooms);

enum class RoomOutcome {
    Done,
    NoName,      // "Digite um nome"
    NoType,      // "Escolha um tipo"
    Occupied,    // "quarto ativo"
    Duplicate,   // another room has the name
    Gone,        // the room is no longer there (deleted on another desk)
};
// The message of an outcome that wrote nothing; empty for Done.
QString refusalText(RoomOutcome o);

struct RoomResult {
    RoomOutcome outcome = RoomOutcome::Gone;
    qint64 rowid = 0;    // the room written
    QString nome;        // the name stored
    QString numero;      // its board slot key
};

// "OK" of the edit panel on "NOVO QUARTO": a new room, "LIVRE", with the next board slot.
RoomResult createRoom(data::Handles& h, const QString& typedName, const QString& tipo);
// "OK" of the edit panel on "EDITAR QUARTO": the room takes the name and the type and keeps its
// board slot, its status (a room being cleaned, reserved or in maintenance stays so) and its stay
// fields. Refused for an occupied room. A new name takes the room's contents, maintenance notes,
// extra charges and reservations along.
RoomResult saveRoom(data::Handles& h, qint64 rowid, const QString& typedName, const QString& tipo);
// A name edited in the rooms grid: only the name changes (with what belongs to the room), under
// the same checks as the edit panel.
RoomResult renameRoom(data::Handles& h, qint64 rowid, const QString& typedName);
// "Deletar": the room is deleted unless it is occupied when the act holds the lock. Its contents
// stay in their table.
RoomResult deleteRoom(data::Handles& h, qint64 rowid);

// The rooms grid: "Nome" (edited in place) and "Tipo".
std::vector<shell::GridModel::Column> roomColumns();
// Every room in the rooms handle's order, whatever its filter; the handle is put back.
void listRooms(data::Handles& h, shell::GridModel& grid);

// ---- Room contents ----

// The contents grid: "Descrição".
std::vector<shell::GridModel::Column> contentColumns();
// The items of this room, in the order they were written.
void listContents(data::Handles& h, shell::GridModel& grid, const QString& quarto);
// The item's note ("obsitem"), empty when the item is gone.
QString contentNote(data::Handles& h, qint64 rowid);

enum class ContentOutcome { Done, Empty, Gone };
// "Confirmar" of the item panel on "NOVO": a new item of the room (the room must still be there).
ContentOutcome addContent(data::Handles& h, const QString& quarto, const QString& item);
// "Confirmar" on "EDTAR REGISTRO": the item's description.
ContentOutcome editContent(data::Handles& h, qint64 rowid, const QString& item);
// The note typed beside the contents grid.
ContentOutcome setContentNote(data::Handles& h, qint64 rowid, const QString& obs);
// "excluir".
ContentOutcome deleteContent(data::Handles& h, qint64 rowid);

// ---- Room types ----

// The type grid: "nome".
std::vector<shell::GridModel::Column> typeColumns();
void listTypes(data::Handles& h, shell::GridModel& grid);
// The name of every type, in the order they were written: the edit panel's choices.
QStringList typeNames(data::Handles& h);

enum class TypeOutcome {
    Done,
    Empty,       // nothing typed: nothing happens
    TooLong,     // longer than a room can store
    Duplicate,   // another type has the name
    Gone,        // the type is no longer there
};
QString refusalText(TypeOutcome o);

// "Novo" of the type register. The name is stored trimmed and in upper case, and refused when
// another type has it in any letter case.
TypeOutcome addType(data::Handles& h, const QString& typed);
// "Editar": the type's name, under the same rules; no room and no tariff row changes with it.
TypeOutcome renameType(data::Handles& h, qint64 rowid, const QString& typed);

// Who still uses a type: rooms of that type and tariff rows of that type.
struct TypeUse {
    int rooms = 0;
    int tariffRows = 0;
    bool any() const { return rooms > 0 || tariffRows > 0; }
};
TypeUse typeUse(data::Handles& h, const QString& nome);
// The question asked before a type still in use is deleted.
QString deleteTypeQuestion(const QString& nome, const TypeUse& use);
// "Deletar": the type goes; no room and no tariff row changes with it.
TypeOutcome deleteType(data::Handles& h, qint64 rowid);
// The name of a type, empty when it is gone.
QString typeName(data::Handles& h, qint64 rowid);

} // namespace settings

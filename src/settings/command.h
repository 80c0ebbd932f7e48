#pragma once
// The quick room lookup: the room number typed on the command window, and the room it reaches.
#include <QString>
#include <QStringList>
#include <optional>

namespace data {
struct Handles;
}

namespace settings {

// The most digits a room number typed on the command window has.
inline constexpr int kCommandDigits = 6;

// The "numero" slots a typed number reaches, in the order they are tried: every room number from
// "1" on, so that every room the register numbers can be reached, with or without a leading zero
// for 1 to 9 ("5" tries "NUMERO5" then "NUMERO05"; "05" the other way round), since the room
// register writes "NUMERO5". "0", other leading zeros and anything but digits reach none.
QStringList commandSlots(const QString& typed);

struct CommandRoom {
    QString nome;
    QString codigoqaurto;
    QString estatus;
};

// The room in the first slot of the typed number that holds one; nothing when none does.
std::optional<CommandRoom> commandRoom(data::Handles& h, const QString& typed);

// Whether the room opens a window from the command window: every status except "MANUTENCAO"
// goes to the board's dispatcher, as a click on its tile does.
bool commandOpens(const CommandRoom& room);

} // namespace settings

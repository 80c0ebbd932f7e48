#pragma once
// The quick room lookup: the room number typed on the command window, and the room it reaches.
#include <QString>
#include <QStringList>
#include <optional>

namespace data {
struct Handles;
}

namespace settings {

// The "numero" slots a typed number reaches, in the order they are tried: "1" to "18", with or
// without a leading zero for 1 to 9 ("5" tries "NUMERO5" then "NUMERO05"; "05" the other way
// round), since the room register writes "NUMERO5". Anything else reaches none.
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

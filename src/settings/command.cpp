/*
 * Turns the typed text into the "numero" slots to try, and reads the room in the first of them
 * that holds one.
 */
#include "settings/command.h"
#include "data/handles.h"
#include "data/reader.h"
#include "stay/roomstatus.h"

namespace settings {

QStringList commandSlots(const QString& typed) {
    if (typed.isEmpty() || typed.size() > kCommandDigits) return {};
    for (QChar c : typed)
        if (!c.isDigit()) return {};
    const int n = typed.toInt();
    if (n < 1) return {};
    const QString plain = "NUMERO" + QString::number(n);
    if (typed.startsWith('0')) {
        // Only "01" to "09": the slots of a house numbered with the leading zero.
        if (typed.size() != 2) return {};
        return {"NUMERO" + typed, plain};
    }
    // E.g. "12" gives only "NUMERO12", and "5" gives "NUMERO5" then "NUMERO05"; "005" was already
    // refused as a leading zero of length three.
    return n < 10 ? QStringList{plain, "NUMERO0" + typed} : QStringList{plain};
}

std::optional<CommandRoom> commandRoom(data::Handles& h, const QString& typed) {
    for (const QString& slot : commandSlots(typed)) {
        auto found = data::readOne(h.Tbquarto, data::Filter().eq("numero", slot), [](const data::Table& q) {
            return CommandRoom{q.text("Nome"), q.text("codigoqaurto"), q.text("estatus")};
        });
        // The first slot holding a room wins, so "5" finds "NUMERO5" before "NUMERO05".
        if (found) return found;
    }
    return std::nullopt;
}

bool commandOpens(const CommandRoom& room) { return room.estatus != stay::status::MANUTENCAO; }

} // namespace settings

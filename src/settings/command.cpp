#include "settings/command.h"
#include "data/handles.h"
#include "data/reader.h"
#include "stay/roomstatus.h"

namespace settings {

QStringList commandSlots(const QString& typed) {
    if (typed.isEmpty() || typed.size() > 2) return {};
    for (QChar c : typed)
        if (!c.isDigit()) return {};
    const int n = typed.toInt();
    if (n < 1 || n > 18) return {};
    const QString plain = "NUMERO" + QString::number(n);
    if (n >= 10) return {plain};
    const QString padded = "NUMERO0" + QString::number(n);
    return typed.size() == 2 ? QStringList{padded, plain} : QStringList{plain, padded};
}

std::optional<CommandRoom> commandRoom(data::Handles& h, const QString& typed) {
    for (const QString& slot : commandSlots(typed)) {
        auto found = data::readOne(h.Tbquarto, data::Filter().eq("numero", slot), [](const data::Table& q) {
            return CommandRoom{q.text("Nome"), q.text("codigoqaurto"), q.text("estatus")};
        });
        if (found) return found;
    }
    return std::nullopt;
}

bool commandOpens(const CommandRoom& room) { return room.estatus != stay::status::MANUTENCAO; }

} // namespace settings

#pragma once
// Which window a click on a room opens, decided from the room record the board selected.
#include "data/table.h"
#include "stay/novaconta.h"
#include <QString>

namespace app {

struct RoomAction {
    enum class Kind {
        NovaConta,   // account opening: free, maintenance and reserved rooms
        Limpesa,     // cleaning window: a room being cleaned
        Conta,       // account window: an occupied room (after its elapsed time is computed)
        Nothing      // any other status: the room is inert on the board
    };
    Kind kind = Kind::Nothing;
    stay::NovaContaRequest novaConta;   // for NovaConta
    QString nome;                       // for Limpesa
    QString codigoqaurto;               // for Limpesa and Conta
    QString obs;                        // for Conta
};

// Reads the handle's current room record.
RoomAction roomActionFor(const data::Table& room);

} // namespace app

#pragma once
// What the board hands to the account-opening window when a room is clicked.
#include <QString>

namespace stay {

struct NovaContaRequest {
    QString numero;        // the room's board slot key ("numero")
    QString nome;          // the room's name ("Nome")
    QString documento;     // the document field: empty, or the reserved room's "placa"
    QString obs;           // the observation: empty, or the reserved room's "OBS"
    bool focusDocument = false;   // free and maintenance rooms put the focus on the document field
};

} // namespace stay

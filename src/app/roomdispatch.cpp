/*
 * Maps the selected room's status to the window a click opens, copying from the room record the
 * fields that window needs.
 */
#include "app/roomdispatch.h"
#include "stay/roomstatus.h"

namespace app {

RoomAction roomActionFor(const data::Table& room) {
    namespace st = stay::status;
    RoomAction a;
    const QString estatus = room.text("estatus");
    // Free, maintenance and reserved rooms all open a new account; only reserved ones carry plate
    // and note over.
    if (estatus == st::LIVRE || estatus == st::MANUTENCAO || estatus == st::RESERVADO) {
        a.kind = RoomAction::Kind::NovaConta;
        a.novaConta.numero = room.text("numero");
        a.novaConta.nome = room.text("Nome");
        if (estatus == st::RESERVADO) {
            // The guest of the reservation arrives: plate and note come back into the window.
            a.novaConta.documento = room.text("placa");
            a.novaConta.obs = room.text("OBS");
        } else {
            // Free and maintenance rooms start with an empty document, so the cursor is put there.
            a.novaConta.focusDocument = true;
        }
    } else if (estatus == st::LIMPANDO) {
        a.kind = RoomAction::Kind::Limpesa;
        a.nome = room.text("Nome");
        a.codigoqaurto = room.text("codigoqaurto");
    } else if (estatus == st::OCULPADO) {
        a.kind = RoomAction::Kind::Conta;
        a.codigoqaurto = room.text("codigoqaurto");
        a.obs = room.text("OBS");
    }
    // A status that matches no branch keeps the default Nothing, and no window opens.
    return a;
}

} // namespace app

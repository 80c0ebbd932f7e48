#pragma once
// The stay's windows: the account opening, the room change, the cleaning, the maintenance, the
// customer register and the reservations.
#include "shell/ui/windowregistry.h"
#include "stay/novaconta.h"
#include "stay/roomchange.h"

namespace stay {

// What the board hands to the cleaning window: the room and the stay code it holds.
struct CleaningRequest {
    QString nome;
    QString codigoqaurto;
};

namespace ui {
inline constexpr shell::WindowId<NovaContaRequest> NOVA_CONTA{"frm_novaCOnta"};
inline constexpr shell::WindowId<RoomChangeHandOver> MUDAR_QUARTO{"frm_mudarMaquina"};
inline constexpr shell::WindowId<CleaningRequest> LIMPEZA{"frm_limpesa"};
inline constexpr shell::WindowId<shell::NoRequest> MANUTENCAO{"Frm_manutencao"};
inline constexpr shell::WindowId<shell::NoRequest> CLIENTES{"Frm_Cliente"};
inline constexpr shell::WindowId<shell::NoRequest> RESERVAS{"Frm_reserva"};

void registerWindows(shell::WindowRegistry& reg);
} // namespace ui

} // namespace stay

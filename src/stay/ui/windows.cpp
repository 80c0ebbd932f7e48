/*
 * Registers each stay window with the shell's window registry under its window id, so the board
 * can open it by that id and pass the request type the id declares.
 */
#include "stay/ui/windows.h"
#include "stay/TFrm_Cliente.h"
#include "stay/TFrm_manutencao.h"
#include "stay/TFrm_reserva.h"
#include "stay/Tfrm_limpesa.h"
#include "stay/Tfrm_mudarMaquina.h"
#include "stay/Tfrm_novaCOnta.h"

namespace stay::ui {

void registerWindows(shell::WindowRegistry& reg) {
    reg.add<Tfrm_mudarMaquina>(MUDAR_QUARTO);
    reg.add<Tfrm_novaCOnta>(NOVA_CONTA);
    reg.add<Tfrm_limpesa>(LIMPEZA);
    reg.add<TFrm_manutencao>(MANUTENCAO);
    reg.add<TFrm_Cliente>(CLIENTES);
    reg.add<TFrm_reserva>(RESERVAS);
}

} // namespace stay::ui

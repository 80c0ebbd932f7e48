#pragma once
// The settings' windows: the menu, the rooms and room types, the company, the screen pictures,
// the about box.
#include "shell/ui/windowregistry.h"

namespace settings::ui {

inline constexpr shell::WindowId<shell::NoRequest> CONFIGURACOES{"frm_configuracoes"};
inline constexpr shell::WindowId<shell::NoRequest> CAD_QUARTOS{"Frm_cadQuartos"};
inline constexpr shell::WindowId<shell::NoRequest> TIPO_QUARTO{"Frm_tipo_quarto"};
inline constexpr shell::WindowId<shell::NoRequest> EMPRESA{"Frm_empresa"};
inline constexpr shell::WindowId<shell::NoRequest> IMAGENS{"frm_imagem_tela"};
inline constexpr shell::WindowId<shell::NoRequest> SOBRE{"Frm_sobre"};

void registerWindows(shell::WindowRegistry& reg);

} // namespace settings::ui

#pragma once
// The settings' windows: the menu, the rooms and room types, the company, the screen pictures,
// the about box, the backup, the event log and the
// command window.
#include "shell/ui/windowregistry.h"

namespace settings::ui {

inline constexpr shell::WindowId<shell::NoRequest> CONFIGURACOES{"frm_configuracoes"};
inline constexpr shell::WindowId<shell::NoRequest> CAD_QUARTOS{"Frm_cadQuartos"};
inline constexpr shell::WindowId<shell::NoRequest> TIPO_QUARTO{"Frm_tipo_quarto"};
inline constexpr shell::WindowId<shell::NoRequest> EMPRESA{"Frm_empresa"};
inline constexpr shell::WindowId<shell::NoRequest> IMAGENS{"frm_imagem_tela"};
inline constexpr shell::WindowId<shell::NoRequest> SOBRE{"Frm_sobre"};
inline constexpr shell::WindowId<shell::NoRequest> BACKUP{"Frm_backup"};
inline constexpr shell::WindowId<shell::NoRequest> ERROS{"Frm_errors"};
inline constexpr shell::WindowId<shell::NoRequest> COMANDO{"frm_comando"};

void registerWindows(shell::WindowRegistry& reg);

} // namespace settings::ui

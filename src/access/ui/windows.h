#pragma once
// The operators' windows: the operator table and the login.
#include "shell/ui/windowregistry.h"
#include <QString>

namespace operators {

// What the settings menu hands to the operator table: the current operator's own flag string,
// which presets the rights boxes before the window shows.
struct OperatorRequest {
    QString acessoAtual;
};

namespace ui {
inline constexpr shell::WindowId<OperatorRequest> OPERADOR{"Frm_Operador"};
inline constexpr shell::WindowId<shell::NoRequest> SENHA{"fRM_SENHA"};

void registerWindows(shell::WindowRegistry& reg);
} // namespace ui

} // namespace operators

/*
 * Registers the operator table and the login window under their window ids.
 */
#include "access/ui/windows.h"
#include "access/TFrm_Operador.h"
#include "access/TfRM_SENHA.h"

namespace operators::ui {

void registerWindows(shell::WindowRegistry& reg) {
    reg.add<TFrm_Operador>(OPERADOR);
    reg.add<TfRM_SENHA>(SENHA);
}

} // namespace operators::ui

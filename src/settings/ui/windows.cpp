/*
 * Binds each settings window id to the window class that opens it, so the desk's registry can open
 * any of them by id.
 */
#include "settings/ui/windows.h"
#include "settings/TFrm_backup.h"
#include "settings/TFrm_cadQuartos.h"
#include "settings/TFrm_errors.h"
#include "settings/Tfrm_comando.h"
#include "settings/TFrm_empresa.h"
#include "settings/TFrm_sobre.h"
#include "settings/Tfrm_configuracoes.h"
#include "settings/Tfrm_imagem_tela.h"
#include "settings/TFrm_tipo_quarto.h"

namespace settings::ui {

// There are nine ids, each paired with its own class. A new settings window needs both an id in
// windows.h and a line here.
void registerWindows(shell::WindowRegistry& reg) {
    reg.add<TFrm_empresa>(EMPRESA);
    reg.add<Tfrm_imagem_tela>(IMAGENS);
    reg.add<Tfrm_configuracoes>(CONFIGURACOES);
    reg.add<TFrm_sobre>(SOBRE);
    reg.add<TFrm_cadQuartos>(CAD_QUARTOS);
    reg.add<TFrm_tipo_quarto>(TIPO_QUARTO);
    reg.add<TFrm_backup>(BACKUP);
    reg.add<TFrm_errors>(ERROS);
    reg.add<Tfrm_comando>(COMANDO);
}

} // namespace settings::ui

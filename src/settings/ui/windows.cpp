#include "settings/ui/windows.h"
#include "settings/TFrm_empresa.h"
#include "settings/TFrm_sobre.h"
#include "settings/Tfrm_configuracoes.h"
#include "settings/Tfrm_imagem_tela.h"

namespace settings::ui {

void registerWindows(shell::WindowRegistry& reg) {
    reg.add<TFrm_empresa>(EMPRESA);
    reg.add<Tfrm_imagem_tela>(IMAGENS);
    reg.add<Tfrm_configuracoes>(CONFIGURACOES);
    reg.add<TFrm_sobre>(SOBRE);
}

} // namespace settings::ui

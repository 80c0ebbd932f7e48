#include "cash/ui/windows.h"
#include "cash/TForm_abri_caixa.h"
#include "cash/TFRM_FECHA_CAIXA.h"
#include "cash/TFrm_EntradaSaida.h"
#include "cash/Tfrm_despesas.h"
#include "cash/Tfrm_saque.h"

namespace cash::ui {

void registerWindows(shell::WindowRegistry& reg) {
    reg.add<TForm_abri_caixa>(ABRIR_CAIXA);
    reg.add<TFRM_FECHA_CAIXA>(FECHAR_CAIXA);
    reg.add<Tfrm_despesas>(DESPESAS);
    reg.add<Tfrm_saque>(SAQUE);
    reg.add<TFrm_EntradaSaida>(ENTRADA_SAIDA);
}

} // namespace cash::ui

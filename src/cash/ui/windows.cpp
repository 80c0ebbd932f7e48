/*
 * Enters each of the nine window ids declared beside this code into the registry, with the class
 * that is built for it. The request type each window receives (OpenShiftRequest, ShiftOpening or
 * none) comes with its id.
 */
#include "cash/ui/windows.h"
#include "cash/TForm_abri_caixa.h"
#include "cash/TFRM_FECHA_CAIXA.h"
#include "cash/TForm_resumo.h"
#include "cash/TFrm_caixa.h"
#include "cash/TFrm_fechamentos.h"
#include "cash/TFrm_frequencia.h"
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
    reg.add<TFrm_caixa>(CAIXA);
    reg.add<TForm_resumo>(RESUMO);
    reg.add<TFrm_fechamentos>(FECHAMENTOS);
    reg.add<TFrm_frequencia>(FREQUENCIA);
}

} // namespace cash::ui

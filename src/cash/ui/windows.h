#pragma once
// The register's windows: opening and closing the shift, entries and exits, the withdrawal,
// the expenses, and the owner's queries (the cash book, the shift summary, the closings, the
// products sold).
#include "cash/shift.h"
#include "shell/ui/windowregistry.h"

namespace cash {

// What the cash button hands to the opening window: the moment shown ("dd/mm/yyyy hh:mm:ss").
struct OpenShiftRequest {
    QString moment;
};

namespace ui {
inline constexpr shell::WindowId<OpenShiftRequest> ABRIR_CAIXA{"Form_abri_caixa"};
inline constexpr shell::WindowId<ShiftOpening> FECHAR_CAIXA{"FRM_FECHA_CAIXA"};
inline constexpr shell::WindowId<shell::NoRequest> ENTRADA_SAIDA{"Frm_EntradaSaida"};
inline constexpr shell::WindowId<shell::NoRequest> SAQUE{"frm_saque"};
inline constexpr shell::WindowId<shell::NoRequest> DESPESAS{"frm_despesas"};
inline constexpr shell::WindowId<shell::NoRequest> CAIXA{"Frm_caixa"};
inline constexpr shell::WindowId<shell::NoRequest> RESUMO{"Form_resumo"};
inline constexpr shell::WindowId<shell::NoRequest> FECHAMENTOS{"Frm_fechamentos"};
inline constexpr shell::WindowId<shell::NoRequest> FREQUENCIA{"Frm_frequencia"};

void registerWindows(shell::WindowRegistry& reg);
} // namespace ui

} // namespace cash

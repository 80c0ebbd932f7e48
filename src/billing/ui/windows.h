#pragma once
// The billing's windows: the account, the closing, the holidays, the tariffs, the guest's screen.
#include "billing/account.h"
#include "billing/TFrm_tela_cliente.h"
#include "billing/Tfrm_adcionar_tempo.h"
#include "shell/ui/windowregistry.h"

namespace billing {

// What the board hands to the account window: the room's stay code and its observation.
struct AccountRequest {
    QString codigoqaurto;
    QString obs;
};

namespace ui {
inline constexpr shell::WindowId<AccountRequest> CONTA{"Frm_fechamento"};
inline constexpr shell::WindowId<ClosingRequest> FECHAMENTO{"Form_gravar_fechamento"};
inline constexpr shell::WindowId<shell::NoRequest> FERIADOS{"Frm_feriados"};
inline constexpr shell::WindowId<shell::NoRequest> VALORES{"frM_CONDIGURACOESVALOES"};
inline constexpr shell::WindowId<GuestScreenRequest> TELA_CLIENTE{"Frm_tela_cliente"};
inline constexpr shell::WindowId<PrepaidRequest> ADCIONAR_TEMPO{"frm_adcionar_tempo"};

void registerWindows(shell::WindowRegistry& reg);
} // namespace ui

} // namespace billing

#include "app/navigation.h"

namespace app {

Gate gateOf(const QString& control) {
    if (control == "Panel_caixa" || control == "Panel_botao4" || control == "F1") return {{Need::Login}};
    // F5 opens the direct sale as "Venda Rápida" does, behind the same register check (a sale
    // with the register closed could never be recorded), but asks for no access position.
    if (control == "F5") return {{Need::Register, Need::Login}};
    if (control == "Panel5") return {{Need::Login, Need::Access}, 2};
    // "Venda Rápida" checks the register before the login.
    if (control == "Panel_botao3") return {{Need::Register, Need::Login, Need::Access}, 3};
    if (control == "Panel_botao5") return {{Need::Login, Need::Access}, 4};
    if (control == "Panel_botao6") return {{Need::Login, Need::Register}};
    // "Resumo": the summary of the open shift.
    if (control == "Panel_resumo") return {{Need::Login, Need::Register, Need::Access}, 1};
    return {};
}

GateResult checkGate(const Gate& g, bool loggedIn, bool registerOpen, const std::function<bool(int)>& acesso) {
    for (Need n : g.needs) {
        switch (n) {
        case Need::Login:
            if (!loggedIn) return GateResult::Login;
            break;
        case Need::Register:
            if (!registerOpen) return GateResult::RegisterClosed;
            break;
        case Need::Access:
            if (!acesso(g.position)) return GateResult::NoAccess;
            break;
        }
    }
    return GateResult::Pass;
}

} // namespace app

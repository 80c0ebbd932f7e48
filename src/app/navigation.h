#pragma once
// What each control and key of the main window's navigation bar requires before it opens its
// window, tested in the order listed; the first requirement that fails decides.
#include <QString>
#include <functional>
#include <vector>

namespace app {

enum class Need {
    Login,      // an operator logged in; else the login window opens
    Register,   // the register open; else the notice "CAIXA FECHADO ABRA O CAIXA"
    Access,     // the control's access position allowed; else the notice "SEM ACESSO"
};

struct Gate {
    std::vector<Need> needs;
    int position = 0;   // the access position Need::Access tests
};

// The gates of the navigation bar, by control name ("Panel5", "Panel_botao3", ...) and of the
// keys "F1" and "F5". Unknown names need nothing.
Gate gateOf(const QString& control);

enum class GateResult { Pass, Login, RegisterClosed, NoAccess };

// `acesso` is the access check of a position (read afresh from the operator's row); it is asked
// only when the login and register requirements before it have passed.
GateResult checkGate(const Gate& g, bool loggedIn, bool registerOpen, const std::function<bool(int)>& acesso);

} // namespace app

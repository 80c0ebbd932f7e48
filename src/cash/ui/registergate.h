#pragma once
// The open-register gate: actions that need an open register (a room of the board, "Venda
// Rápida", "Entrada/Saque", the summary) call this first and stop when it returns false.
// It reads the cash indicator as last refreshed on this workstation, never the table.
namespace app {
class App;
}

namespace cash {

// True when the register is open; otherwise shows the notice "CAIXA FECHADO ABRA O CAIXA".
bool requireOpenRegister(app::App& app);

} // namespace cash

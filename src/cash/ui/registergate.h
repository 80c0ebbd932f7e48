#pragma once
// The open-register gate: actions that need an open register (a room of the board, "Venda
// Rápida", "Entrada/Saque", the summary) call this first and stop when it returns false.
// It reads the register as last read on this desk (the session), never the table.
#include "shell/desk.h"

namespace cash {

// True when the register is open; otherwise shows the notice "CAIXA FECHADO ABRA O CAIXA".
bool requireOpenRegister(shell::Desk& desk);

} // namespace cash

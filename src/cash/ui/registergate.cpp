/*
 * Checks the session's register state and warns when it is closed.
 */
#include "cash/ui/registergate.h"

namespace cash {

bool requireOpenRegister(shell::Desk& desk) {
    if (desk.session.registerOpen()) return true;
    desk.MOSTRAAVISO("CAIXA FECHADO ABRA O CAIXA");
    return false;
}

} // namespace cash

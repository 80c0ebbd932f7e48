#include "cash/ui/registergate.h"
#include "app/TFrm_Principal.h"
#include "app/ui/app.h"

namespace cash {

bool requireOpenRegister(app::App& app) {
    if (app.Frm_Principal->registerOpen()) return true;
    app.MOSTRAAVISO("CAIXA FECHADO ABRA O CAIXA");
    return false;
}

} // namespace cash

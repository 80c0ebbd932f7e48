#include "print/ui/ticketprinting.h"
#include "app/TFrm_Principal.h"
#include "app/ui/app.h"
#include "print/printerport.h"

namespace print {

Company companyOf(const app::TFrm_Principal& p) {
    return {p.LabelnOME->text(), p.Label_CNPJ->text(), p.Label_END->text(), p.Edit_bairro->text(),
            p.Edit_telefone->text()};
}

void printTicket(app::App& app, Ticket t) {
    t.company = companyOf(*app.Frm_Principal);
    printTicket(*app.h, app.databasePath, t);
}

} // namespace print

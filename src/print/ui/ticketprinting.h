#pragma once
// Printing a ticket from a window: the company block comes from the main window's company labels
// (LabelnOME, Label_CNPJ, Label_END, Edit_bairro, Edit_telefone, filled by the company loader),
// the port from the print settings at this moment.
#include "print/ticket.h"

namespace app {
class App;
class TFrm_Principal;
}

namespace print {

Company companyOf(const app::TFrm_Principal& principal);

// Fills t.company from the main window and writes the ticket to the port; raises data::DbError
// when the port fails (connect handlers through app::on so it reaches the error handler).
void printTicket(app::App& app, Ticket t);

} // namespace print

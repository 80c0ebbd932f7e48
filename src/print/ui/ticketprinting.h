#pragma once
// Printing a ticket from a window: the company block comes from the session (filled by the
// company loader), the port from the print settings at this moment.
#include "print/ticket.h"
#include "shell/desk.h"

namespace print {

// Fills t.company from the session and writes the ticket to the port; raises data::DbError
// when the port fails (connect handlers through shell::on so it reaches the error handler).
void printTicket(shell::Desk& desk, Ticket t);

} // namespace print

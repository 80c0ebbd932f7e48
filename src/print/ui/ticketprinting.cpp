/*
 * Fills the ticket's company from the session, then prints the ticket with the desk's settings
 * file.
 */
#include "print/ui/ticketprinting.h"
#include "print/printerport.h"

namespace print {

void printTicket(shell::Desk& desk, Ticket t) {
    t.company = desk.session.company();
    printTicket(*desk.h, desk.settingsFile, t);
}

} // namespace print

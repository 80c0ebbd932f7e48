#pragma once
// The receipt printer port: tickets go out as Windows-1252 bytes, each line ended by CR LF, to the
// port or file named by the print setting "impressao"."porta". Nothing is queued: the port is
// opened, the whole ticket written and the port closed within the call.
//
// Port names (letter case ignored, a trailing ":" allowed):
//   "lpt1", "lpt2", "lpt3"           -> /dev/lp0, /dev/lp1, /dev/lp2 (parallel ports)
//   "usb001", "usb002", ... "usbN"    -> /dev/usb/lp0, /dev/usb/lp1, ... /dev/usb/lp(N-1)
//   "/dev/..."                        -> that device (e.g. /dev/usb/lp0)
//   "cups:Name"                       -> the CUPS queue "Name", the bytes sent raw (print/cupsqueue.h)
//   anything else                     -> a file path; a relative one lies beside the database file.
// A device is never created: a missing /dev/lp0 is an error. A file is created when missing and
// replaced when it exists, so the file always holds the last ticket printed. A queue the CUPS
// server does not know, or a server that does not answer, is an error.
//
// The bytes are those of the printer profile chosen for this house ([impressora] modelo in
// lumivarte.ini beside the database, print/escpos.h); without one, the plain text lines.
//
// Every failure (an empty "porta", a device or file that cannot be opened, written or closed, a
// queue that is not there) raises data::DbError: the operation that was printing ends there and
// the error reaches the error handler. What the operation wrote to the database before the
// ticket stays written.
#include "print/escpos.h"
#include "print/ticket.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace data {
class Table;
struct Handles;
}

namespace print {

// Windows-1252 bytes of a text. Characters the code page does not have become "?"; control
// characters (ESC among them) pass unchanged. The text is composed first, so a "c" followed by a
// combining cedilla is sent as the single byte of "ç".
QByteArray toWindows1252(const QString& text);

// The bytes of a ticket: each line in Windows-1252 followed by CR LF, as given (control
// characters included). What goes to a printer goes through its profile (encodeTicket), which
// blanks the control characters of the text first.
QByteArray ticketBytes(const QStringList& lines);
// The bytes of a whole ticket: its lines as above, with its picture's bytes (if any) sent as they
// are before the body line it is placed at.
QByteArray ticketBytes(const Ticket& t);

struct PortTarget {
    QString path;        // what is opened (empty for a queue)
    bool device = false; // a printer device (never created) rather than a file
    QString queue;       // a CUPS queue's name: the bytes go to it instead
};

// The "porta" naming a CUPS queue: "cups:" and the queue's name.
inline const QString kQueuePrefix = QStringLiteral("cups:");
QString queuePorta(const QString& queue);
// The queue a "porta" names; empty when it names a device or a file.
QString queueOf(const QString& porta);

// Where the ticket went, for a message: the path or "fila CUPS Name".
QString targetText(const PortTarget& target);

// The databasePath these functions take is where the house's settings are: the database file, or
// on a server the desk's lumivarte.ini; a relative "porta" file is written in its folder.
// Maps a "porta" value to the device or file written; raises DbError for an empty name.
PortTarget resolvePort(const QString& porta, const QString& databasePath);

// Opens the target, writes the bytes and closes it (or sends them to the queue as one raw job);
// raises DbError on any failure.
void writePort(const PortTarget& target, const QByteArray& bytes);

// Reads "porta" from the single print settings row (opens and closes the handle).
QString readPorta(data::Table& tmimpressao);

// The house's printer profile ([impressora] modelo beside the database).
const PrinterProfile& houseProfile(const QString& databasePath);

// One ticket: reads "porta" and the profile at this moment, opens the port, writes the ticket's
// bytes, closes the port.
void printLines(data::Handles& h, const QString& databasePath, const QStringList& lines);
void printTicket(data::Handles& h, const QString& databasePath, const Ticket& t);
// One ticket with the profile and "porta" given (the settings window's test page); returns where
// it went.
QString printTicketVia(const PrinterProfile& p, const QString& porta, const QString& databasePath, const Ticket& t);

} // namespace print

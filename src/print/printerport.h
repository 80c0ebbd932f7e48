#pragma once
// The receipt printer port: tickets go out as Windows-1252 bytes, each line ended by CR LF, to the
// port or file named by the print setting "impressao"."porta". Nothing is queued: the port is
// opened, the whole ticket written and the port closed within the call.
//
// Port names (letter case ignored, a trailing ":" allowed):
//   "lpt1", "lpt2", "lpt3"           -> /dev/lp0, /dev/lp1, /dev/lp2 (parallel ports)
//   "usb001", "usb002", ... "usbN"    -> /dev/usb/lp0, /dev/usb/lp1, ... /dev/usb/lp(N-1)
//   anything else                     -> a file path; a relative one lies beside the database file.
// A device is never created: a missing /dev/lp0 is an error. A file is created when missing and
// replaced when it exists, so the file always holds the last ticket printed.
//
// Every failure (an empty "porta", a device or file that cannot be opened, written or closed)
// raises data::DbError: the operation that was printing ends there and the error reaches the
// error handler. What the operation wrote to the database before the ticket stays written.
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

// The bytes of a ticket: each line in Windows-1252 followed by CR LF.
QByteArray ticketBytes(const QStringList& lines);
// The bytes of a whole ticket: its lines as above, with its picture's bytes (if any) sent as they
// are before the body line it is placed at.
QByteArray ticketBytes(const Ticket& t);

struct PortTarget {
    QString path;        // what is opened
    bool device = false; // a printer device (never created) rather than a file
};

// Maps a "porta" value to the device or file written; raises DbError for an empty name.
PortTarget resolvePort(const QString& porta, const QString& databasePath);

// Opens the target, writes the bytes and closes it; raises DbError on any failure.
void writePort(const PortTarget& target, const QByteArray& bytes);

// Reads "porta" from the single print settings row (opens and closes the handle).
QString readPorta(data::Table& tmimpressao);

// One ticket: reads "porta" at this moment, opens the port, writes the lines, closes the port.
void printLines(data::Handles& h, const QString& databasePath, const QStringList& lines);
void printTicket(data::Handles& h, const QString& databasePath, const Ticket& t);

} // namespace print

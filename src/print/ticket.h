#pragma once
#include "shell/session.h"
// Tickets for the receipt printer: plain text lines in one common frame.
//
// Every ticket has, in order:
//   1. a head line (optional): registroHead(), boldHead() or a head of the ticket's own;
//   2. the separator (38 underscores);
//   3. the company block: three blanks and the name; three blanks, the tax number, one blank and
//      the telephone (address and district are not printed);
//   4. the separator;
//   5. the title line(s), centred by the blanks written into them;
//   6. the body lines;
//   7. the paper feed: `feed` empty lines (seven unless the ticket says otherwise).
// A ticket may carry one picture among its body lines (the PIX QR code of the account bill).
//
// The lines are written for 38 columns. A line may start with the double-strike code
// (kDoubleStrike); it covers that line only. How the lines reach
// the paper (whole, or fitted to an ESC/POS printer's width) is the printer profile's matter:
// print/escpos.h.
//
// Printing a ticket from a window (see printerport.h for the port itself):
//
//     print::Ticket t;
//     t.head  = print::registroHead(now);
//     t.title = {"        ABERTURA DO CAIXA            "};
//     t.body  = {print::separator(), "DOCUMENTO: " + doc, ...};
//     print::printTicket(app, t);          // print/ui/ticketprinting.h: company from the main window
//
// or, without windows: t.company = {...}; print::printTicket(handles, databasePath, t);
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace print {

// The company values the main window holds for tickets (its hidden labels LabelnOME, Label_CNPJ,
// Label_END, Edit_bairro and Edit_telefone).
// The company block of every ticket.
using Company = shell::CompanyValues;

// ESC "G": double-strike on. Put it at the very start of a line.
inline const QString kDoubleStrike = QStringLiteral("\x1bG");

// A text with its control characters (ESC among them) as blanks: no text from the database or
// the keyboard gives the printer a command. The printer profiles blank every line this way; a
// ticket whose line starts with such a text (a note's second line) blanks it itself, since a
// leading ESC "G" there would read as the double-strike mark.
QString blankControls(QString text);

// The 38-underscore separator line.
QString separator();

// "05/03/2026 - 07:08:09"
QString moment(const QDateTime& at);
// "Registro: 05/03/2026 - 07:08:09"
QString registroHead(const QDateTime& at);
// ESC "G", three blanks, "05/03/2026 - 07:08:09" (the sale and account bill tickets).
QString boldHead(const QDateTime& at);

struct Ticket {
    std::optional<QString> head;   // none: the ticket starts with the separator
    QStringList preface;           // lines between the head and the first separator (rare)
    Company company;
    QStringList title;             // fixed title lines, as written
    QStringList body;
    int feed = 7;                  // empty lines that carry the end past the tear bar
    // A picture in the printer's own bytes (print::qrRaster), sent unchanged before body line
    // `pictureAt` (body.size(): after the body). Empty: the ticket is its lines alone.
    QByteArray picture;
    int pictureAt = 0;
};

// The lines of the ticket in its frame, in order (its picture aside).
QStringList ticketLines(const Ticket& t);
// The index among ticketLines(t) of the line the picture is sent before.
qsizetype pictureLine(const Ticket& t);
// The index among ticketLines(t) of the company's name (its tax number and telephone follow).
qsizetype companyLine(const Ticket& t);

} // namespace print

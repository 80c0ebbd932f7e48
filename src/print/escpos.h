#pragma once
// Printer profiles: how a ticket's lines become the bytes of one kind of receipt printer.
//
//   "ESC/P texto"                 the lines as they are (Windows-1252, CR LF, the feed lines); a
//                                 line marked with the double-strike code starts with ESC "G" and
//                                 ends with ESC "H", so the mark covers its own line only; the
//                                 default.
//   "ESC/POS 80 mm"               48 columns, with a cutter.
//   "ESC/POS 80 mm (42 colunas)"  42 columns, with a cutter (80 mm printers of 180 dpi).
//   "ESC/POS 58 mm"               32 columns, no cutter.
//
// In every profile control characters inside the text (a name or a note from the database, a
// text typed) are sent as blanks: only the profile itself writes printer commands.
//
// An ESC/POS ticket starts with ESC @ (initialise: nothing of the last job's state is kept), FS .
// (double-byte characters off: printers that start in Chinese mode would print two accented bytes
// as one character), ESC t 16 (the WPC1252 code page, so "ç ã é" print as themselves) and ESC M 0
// (font A). Separator lines are drawn across the whole paper, centred title lines and the company
// block are centred on the paper's width and longer lines are wrapped at a blank where there is
// one: a label stays with its value ("T.R$: 144,00"), a dash with its word, a telephone whole, and
// a wrapped label with its amount is right-aligned. A line marked with the double-strike code is
// printed emphasised (ESC E 1 ... ESC E 0): the mark covers its own line only. A ticket's picture
// (the raster image of a QR code) is sent unchanged at its place. With a cutter the paper feed at
// the end is left to the cut itself: GS V 66 0 feeds the paper to the blade and cuts it.
#include "print/ticket.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace print {

struct PrinterProfile {
    QString name;
    bool escpos = false;   // false: the plain text lines
    int columns = 0;       // characters a line holds (0: lines are sent whole)
    bool cutter = false;   // ends each ticket with the feed-and-cut command
};

// The profiles in the order the settings window offers them; the first is the default.
const std::vector<PrinterProfile>& printerProfiles();
// The profile of that name; the default for an empty or unknown name.
const PrinterProfile& printerProfile(const QString& name);

// The lines fitted to a paper of `columns` characters (separators redrawn, titles centred again,
// long lines wrapped, trailing blanks dropped); `columns` 0 leaves them as they are. The company
// block is centred by encodeTicket, which knows where it is. A line that
// starts with the double-strike code keeps it on each of its pieces.
QStringList fitLines(const QStringList& lines, int columns);

// The bytes of a list of lines for the profile.
QByteArray encodeLines(const PrinterProfile& p, const QStringList& lines);
// The bytes of a whole ticket for the profile (its picture included).
QByteArray encodeTicket(const PrinterProfile& p, const Ticket& t);

// The test page: the profile, the destination, the accented letters, a ruler of the profile's
// columns, an emphasised line and, with a cutter, the cut.
Ticket testPageTicket(const PrinterProfile& p, const QString& destination, const QDateTime& now);

} // namespace print

#pragma once
// A strict reader of ESC/POS receipt printer bytes, written from the printer command list, for
// checking what a ticket would do on the paper. It knows the commands below and fails on any
// other command, on a command cut short, on a parameter outside the command's range, on an
// accented byte sent while the printer is still on its default code page (PC437, where the
// Windows-1252 "ç" prints as another letter), and on an accented byte sent before FS . since the
// last ESC @ (a printer that starts with double-byte characters on prints each pair of accented
// bytes as one Chinese character until FS . turns them off).
//
//   LF                      print the line and feed
//   CR                      (ignored by the printer; accepted)
//   ESC @                   initialise (back to the printer's own start: code page and
//                           double-byte characters as it was made)
//   FS .  / FS &            double-byte characters off / on
//   ESC M n                 font, n 0-1 or 48-49
//   ESC t n                 code page (0 PC437, 2 PC850, 3 PC860, 16 WPC1252, ...)
//   ESC E n / ESC G n       emphasis / double-strike, n 0 (off) or 1 (on)
//   ESC a n                 justification, n 0-2 or 48-50
//   ESC d n / ESC J n       feed n lines / n dots
//   ESC ! n                 print mode
//   ESC - n                 underline, n 0-2 or 48-50
//   ESC 2 / ESC 3 n         line spacing
//   GS V m / GS V m n       cut (m 0, 1, 48, 49) / feed and cut (m 65, 66; then n)
//   GS v 0 m xL xH yL yH d  raster image, m 0-3 or 48-51, (xL + 256 xH) * (yL + 256 yH) bytes
//   GS ! n                  character size
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

struct EscPosPrint {
    QString error;               // empty: every byte was read; else what and at which offset
    QStringList commands;        // every command in order: "ESC @", "ESC t 16", "LF", "GS V 66 0", "GS v 0 (38x300)"
    QStringList lines;           // the text printed, line by line (a line ends at LF)
    std::vector<bool> strong;    // per line: some of its text was printed emphasised or double-struck
    std::vector<QByteArray> images;   // every raster command whole, header included
    bool ok() const { return error.isEmpty(); }
};

EscPosPrint decodeEscPos(const QByteArray& bytes);

} // namespace testsupport

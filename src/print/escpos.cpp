#include "print/escpos.h"
#include "print/printerport.h"
#include <algorithm>
#include <utility>

namespace print {

namespace {

const QByteArray kInitialise("\x1b@", 2);
const QByteArray kCodePage1252("\x1bt\x10", 3);
const QByteArray kEmphasisOn("\x1b" "E\x01", 3);
const QByteArray kEmphasisOff("\x1b" "E\x00", 3);
const QByteArray kFeedAndCut("\x1dV\x42\x00", 4);

qsizetype leadingBlanks(const QString& s) {
    qsizetype n = 0;
    while (n < s.size() && s[n] == ' ') ++n;
    return n;
}

qsizetype trailingBlanks(const QString& s) {
    qsizetype n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == ' ') ++n;
    return n;
}

QString rightTrimmed(const QString& s) { return s.left(s.size() - trailingBlanks(s)); }

// 38 underscores (or 37 and a blank): the separator of the frame and of the bodies.
bool isSeparator(const QString& s) {
    const QString t = rightTrimmed(s);
    return t.size() >= 10 && t.count('_') == t.size();
}

// A title: centred by blanks written on both sides.
bool isCentred(const QString& s) {
    return leadingBlanks(s) >= 2 && trailingBlanks(s) >= 2 && !s.trimmed().isEmpty();
}

// Breaks a line into pieces of at most `columns` characters, at the last blank that fits when
// there is one; the pieces after the first keep the line's indent when it is a small one.
QStringList wrap(const QString& line, int columns) {
    QStringList out;
    QString rest = rightTrimmed(line);
    const qsizetype indent = leadingBlanks(rest) < columns / 2 ? leadingBlanks(rest) : 0;
    while (rest.size() > columns) {
        qsizetype cut = rest.lastIndexOf(' ', columns);
        if (cut <= leadingBlanks(rest)) cut = columns;
        out << rightTrimmed(rest.left(cut));
        rest = QString(indent, ' ') + rest.mid(cut).mid(leadingBlanks(rest.mid(cut)));
    }
    out << rest;
    return out;
}

QStringList fitLine(const QString& line, int columns) {
    if (isSeparator(line)) return {QString(columns, '_')};
    if (!isCentred(line)) return wrap(line, columns);
    QStringList out;
    for (const QString& piece : wrap(line.trimmed(), columns))
        out << QString((columns - piece.size()) / 2, ' ') + piece;
    return out;
}

QByteArray escposLine(QString line) {
    const bool strong = line.startsWith(kDoubleStrike);
    if (strong) line.remove(0, kDoubleStrike.size());
    for (QChar& c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = ' ';
    QByteArray out;
    if (strong) out += kEmphasisOn;
    out += toWindows1252(line);
    if (strong) out += kEmphasisOff;
    out += '\n';
    return out;
}

// The ESC/POS bytes: the picture (if any) before line `at` of the fitted lines.
QByteArray escposBytes(const PrinterProfile& p, const QStringList& lines, const QByteArray& picture, qsizetype at) {
    QStringList before = fitLines(lines.mid(0, at), p.columns);
    QStringList after = fitLines(lines.mid(at), p.columns);
    if (p.cutter) {
        QStringList& last = after.isEmpty() && picture.isEmpty() ? before : after;
        while (!last.isEmpty() && last.last().isEmpty()) last.removeLast();
    }
    QByteArray out = kInitialise + kCodePage1252;
    for (const QString& line : std::as_const(before)) out += escposLine(line);
    out += picture;
    for (const QString& line : std::as_const(after)) out += escposLine(line);
    if (p.cutter) out += kFeedAndCut;
    return out;
}

} // namespace

const std::vector<PrinterProfile>& printerProfiles() {
    static const std::vector<PrinterProfile> profiles = {
        {"ESC/P texto", false, 0, false},
        {"ESC/POS 80 mm", true, 48, true},
        {"ESC/POS 58 mm", true, 32, false},
    };
    return profiles;
}

const PrinterProfile& printerProfile(const QString& name) {
    const auto& all = printerProfiles();
    const auto it = std::find_if(all.begin(), all.end(), [&](const PrinterProfile& p) { return p.name == name.trimmed(); });
    return it == all.end() ? all.front() : *it;
}

QStringList fitLines(const QStringList& lines, int columns) {
    if (columns <= 0) return lines;
    QStringList out;
    for (const QString& raw : lines) {
        QString line = raw.normalized(QString::NormalizationForm_C);
        const bool strong = line.startsWith(kDoubleStrike);
        if (strong) line.remove(0, kDoubleStrike.size());
        for (const QString& piece : fitLine(line, columns)) out << (strong ? kDoubleStrike + piece : piece);
    }
    return out;
}

QByteArray encodeLines(const PrinterProfile& p, const QStringList& lines) {
    return p.escpos ? escposBytes(p, lines, {}, lines.size()) : ticketBytes(lines);
}

QByteArray encodeTicket(const PrinterProfile& p, const Ticket& t) {
    if (!p.escpos) return ticketBytes(t);
    const QStringList lines = ticketLines(t);
    if (t.picture.isEmpty()) return escposBytes(p, lines, {}, lines.size());
    return escposBytes(p, lines, t.picture, pictureLine(t));
}

Ticket testPageTicket(const PrinterProfile& p, const QString& destination, const QDateTime& now) {
    const int columns = p.columns > 0 ? p.columns : int(separator().size());
    QString ruler;
    for (int i = 1; i <= columns; ++i)
        ruler += i % 10 == 0 ? QChar('0' + (i / 10) % 10) : i % 5 == 0 ? QChar('+') : QChar('.');
    Ticket t;
    t.head = registroHead(now);
    t.title = {"           PÁGINA DE TESTE            "};
    t.body = {"Modelo: " + p.name,
              "Colunas: " + QString::number(columns),
              "Destino: " + destination,
              separator(),
              "Acentos: á é í ó ú â ê ô ã õ à ç",
              "         Á É Í Ó Ú Â Ê Ô Ã Õ À Ç",
              "Valor: R$ 1.234,50 Nº 1ª 2º ü Ü",
              separator(),
              ruler,
              kDoubleStrike + "Destaque: TEXTO EM NEGRITO",
              "Texto normal depois do destaque",
              separator(),
              p.cutter ? "O papel é cortado a seguir." : "Destaque o papel na serrilha."};
    return t;
}

} // namespace print

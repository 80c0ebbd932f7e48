#include "print/escpos.h"
#include "print/printerport.h"
#include <algorithm>
#include <utility>

namespace print {

namespace {

// The start of every ESC/POS ticket: initialise, double-byte characters off (printers sold with
// Chinese characters on read two accented bytes as one character otherwise), the WPC1252 code
// page and the normal font A.
const QByteArray kEscPosStart("\x1b@" "\x1c." "\x1bt\x10" "\x1bM\x00", 10);
const QByteArray kEmphasisOn("\x1b" "E\x01", 3);
const QByteArray kEmphasisOff("\x1b" "E\x00", 3);
const QByteArray kFeedAndCut("\x1dV\x42\x00", 4);
// ESC "H": double-strike off on a plain text printer.
const QString kDoubleStrikeOff = QStringLiteral("\x1bH");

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

bool isLabel(QStringView word) { return word.endsWith(':'); }

// An amount or a count: digits with the thousands point and the decimal comma ("1.234,50", "12"),
// a dash glued after it allowed ("12,00-").
bool isAmount(QStringView word) {
    if (word.endsWith('-')) word.chop(1);
    if (word.isEmpty() || !word.front().isDigit() || !word.back().isDigit()) return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit() || c == '.' || c == ','; });
}

// A break between two words is kept out where it would part a label from its value ("T.R$:"
// and "144,00") or leave a lone dash on a line of its own.
bool mayBreakBetween(QStringView before, QStringView after) {
    return !isLabel(before) && before != u"-" && after != u"-";
}

// A wrapped piece that starts with a label and ends with its amount: right-aligned on the paper,
// where amounts stand.
bool isLabelledAmount(const QString& piece) {
    const QStringList words = piece.split(' ', Qt::SkipEmptyParts);
    return words.size() >= 2 && isLabel(words.front()) && isAmount(words.back());
}

// Where to break `rest` (indent included) so that its first piece holds at most `columns`
// characters: the last blank that fits and keeps labels with their values and dashes with their
// words; else the last blank that fits; else `columns` itself (a word longer than the paper).
qsizetype breakAt(const QString& rest, int columns) {
    const qsizetype from = leadingBlanks(rest);
    qsizetype anyBlank = -1;
    for (qsizetype i = std::min<qsizetype>(columns, rest.size() - 1); i > from; --i) {
        if (rest[i] != ' ' || rest[i - 1] == ' ') continue;
        if (anyBlank < 0) anyBlank = i;
        const qsizetype wordStart = rest.lastIndexOf(' ', i - 1) + 1;
        qsizetype next = i;
        while (next < rest.size() && rest[next] == ' ') ++next;
        qsizetype nextEnd = rest.indexOf(' ', next);
        if (nextEnd < 0) nextEnd = rest.size();
        if (mayBreakBetween(QStringView(rest).sliced(wordStart, i - wordStart),
                            QStringView(rest).sliced(next, nextEnd - next)))
            return i;
    }
    return anyBlank > 0 ? anyBlank : columns;
}

// Breaks a line into pieces of at most `columns` characters. A line whose text fits once part of
// its indent is given up is moved left instead. The pieces after the first keep the line's indent
// when it is a small one; a piece holding a label and its amount is right-aligned.
QStringList wrap(const QString& line, int columns) {
    QString rest = rightTrimmed(line);
    const qsizetype indent = leadingBlanks(rest) < columns / 2 ? leadingBlanks(rest) : 0;
    if (rest.size() > columns && rest.size() - leadingBlanks(rest) <= columns) return {rest.right(columns)};
    QStringList out;
    while (rest.size() > columns) {
        const qsizetype cut = breakAt(rest, columns);
        out << rightTrimmed(rest.left(cut));
        const QString next = rest.mid(cut).mid(leadingBlanks(rest.mid(cut)));
        rest = next.size() + indent <= columns && isLabelledAmount(next) ? QString(columns - next.size(), ' ') + next
                                                                          : QString(indent, ' ') + next;
    }
    out << rest;
    return out;
}

// Text centred on the paper, wrapped where it does not fit.
QStringList centred(const QString& text, int columns) {
    QStringList out;
    for (const QString& piece : wrap(text.trimmed(), columns))
        out << (piece.isEmpty() ? piece : QString((columns - piece.size()) / 2, ' ') + piece);
    return out;
}

QStringList fitLine(const QString& line, int columns) {
    if (isSeparator(line)) return {QString(columns, '_')};
    return isCentred(line) ? centred(line, columns) : wrap(line, columns);
}

// The company block centred: the name, then the tax number and the telephone on one line when
// they fit together, else each on its own (a telephone is never broken).
QStringList fitCompany(const Company& c, int columns) {
    const auto composed = [](const QString& s) { return blankControls(s.normalized(QString::NormalizationForm_C)).trimmed(); };
    const QString cnpj = composed(c.cnpj), telefone = composed(c.telefone);
    const QString both = QStringList{cnpj, telefone}.join(' ').trimmed();
    QStringList out = centred(composed(c.nome), columns);
    if (both.size() <= columns || cnpj.isEmpty() || telefone.isEmpty()) return out << centred(both, columns);
    return out << centred(cnpj, columns) << centred(telefone, columns);
}

// A line without its double-strike mark; `marked` says whether it had one.
QString unmarked(const QString& line, bool& marked) {
    marked = line.startsWith(kDoubleStrike);
    return marked ? line.mid(kDoubleStrike.size()) : line;
}

// A plain text line: its text blanked of control characters; a marked line keeps the mark at its
// start and switches double-strike off again at its end.
QString plainLine(const QString& line) {
    bool strong = false;
    const QString text = blankControls(unmarked(line, strong));
    return strong ? kDoubleStrike + text + kDoubleStrikeOff : text;
}

QByteArray plainBytes(const QStringList& lines, const QByteArray& picture, qsizetype at) {
    QStringList out;
    for (const QString& line : lines) out << plainLine(line);
    return ticketBytes(out.mid(0, at)) + picture + ticketBytes(out.mid(at));
}

QByteArray escposLine(const QString& line) {
    bool strong = false;
    const QString text = blankControls(unmarked(line, strong));
    QByteArray out;
    if (strong) out += kEmphasisOn;
    out += toWindows1252(text);
    if (strong) out += kEmphasisOff;
    out += '\n';
    return out;
}

// The ESC/POS bytes of lines already fitted to the paper: the picture (if any) before line `at`.
QByteArray escposBytes(const PrinterProfile& p, QStringList lines, const QByteArray& picture, qsizetype at) {
    if (p.cutter)
        while (lines.size() > (picture.isEmpty() ? 0 : at) && lines.last().isEmpty()) lines.removeLast();
    QByteArray out = kEscPosStart;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == at) out += picture;
        out += escposLine(lines[i]);
    }
    if (at >= lines.size()) out += picture;
    if (p.cutter) out += kFeedAndCut;
    return out;
}

} // namespace

const std::vector<PrinterProfile>& printerProfiles() {
    static const std::vector<PrinterProfile> profiles = {
        {"ESC/P texto", false, 0, false},
        {"ESC/POS 80 mm", true, 48, true},
        {"ESC/POS 80 mm (42 colunas)", true, 42, true},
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
        bool strong = false;
        const QString line = blankControls(unmarked(raw.normalized(QString::NormalizationForm_C), strong));
        for (const QString& piece : fitLine(line, columns)) out << (strong ? kDoubleStrike + piece : piece);
    }
    return out;
}

QByteArray encodeLines(const PrinterProfile& p, const QStringList& lines) {
    if (!p.escpos) return plainBytes(lines, {}, lines.size());
    const QStringList fitted = fitLines(lines, p.columns);
    return escposBytes(p, fitted, {}, fitted.size());
}

QByteArray encodeTicket(const PrinterProfile& p, const Ticket& t) {
    const QStringList lines = ticketLines(t);
    const qsizetype at = t.picture.isEmpty() ? lines.size() : pictureLine(t);
    if (!p.escpos) return plainBytes(lines, t.picture, at);
    // Fitted line by line, to know where the picture goes among the fitted lines.
    const qsizetype company = companyLine(t);
    QStringList fitted;
    qsizetype fittedAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == at) fittedAt = fitted.size();
        if (i == company) fitted << fitCompany(t.company, p.columns);
        else if (i != company + 1) fitted << fitLines({lines[i]}, p.columns);
    }
    return escposBytes(p, fitted, t.picture, fittedAt < 0 ? fitted.size() : fittedAt);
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

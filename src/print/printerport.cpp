/*
 * Turns text and tickets into Windows-1252 bytes and delivers them to the house's printer port.
 * The "porta" setting is read from the print settings row, and resolvePort maps it to a device, a
 * file or a CUPS queue. writePort then opens, writes and closes that target within one call, or
 * hands the bytes to sendToQueue. printLines and printTicket read the porta and the house profile
 * at each call and encode through encodeLines or encodeTicket; printTicketVia takes both as given.
 * toWindows1252 and the two ticketBytes overloads encode without any profile.
 */
#include "print/printerport.h"
#include "print/printsettings.h"
#include "print/cupsqueue.h"
#include "data/settings.h"
#include "data/dberror.h"
#include "data/handles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace print {

namespace {

// Code points of the bytes 0x80-0x9F; 0 where the code page has no character.
constexpr char32_t kHighTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80, and those from 0xA0 to 0xFF, become the byte of the same value. Any
// other code point is searched for in the table: a match at index i gives the byte 0x80 + i, and
// the zero entries never match.
char encode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] != 0 && kHighTable[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

[[noreturn]] void fail(const char* what, const PortTarget& t, int err) {
    throw data::DbError(QString("%1 a porta de impressão %2: %3").arg(what, t.path, systemError(err)));
}

} // namespace

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    out.reserve(composed.size());
    // toUcs4 joins surrogate pairs, so a character outside the BMP becomes a single "?". Reserving
    // the UTF-16 length is enough, since it is never less than the code point count.
    for (char32_t c : composed.toUcs4()) out.append(encode(c));
    return out;
}

QByteArray ticketBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += toWindows1252(line);
        // CR LF follows every line, the last one included; an empty list gives no bytes.
        out += "\r\n";
    }
    return out;
}

QString queuePorta(const QString& queue) { return kQueuePrefix + queue.trimmed(); }

QString queueOf(const QString& porta) {
    const QString name = porta.trimmed();
    // The prefix is matched ignoring case and the rest is trimmed: " CUPS: Name " gives "Name".
    return name.startsWith(kQueuePrefix, Qt::CaseInsensitive) ? name.mid(kQueuePrefix.size()).trimmed() : QString();
}

QString targetText(const PortTarget& target) {
    return target.queue.isEmpty() ? target.path : "fila CUPS " + target.queue;
}

PortTarget resolvePort(const QString& porta, const QString& databasePath) {
    QString name = porta.trimmed();
    if (name.isEmpty()) throw data::DbError("Porta de impressão não configurada (impressao.porta vazia)");
    if (name.startsWith(kQueuePrefix, Qt::CaseInsensitive)) {
        const QString queue = queueOf(name);
        if (queue.isEmpty()) throw data::DbError("Fila de impressão CUPS sem nome (impressao.porta \"" + name + "\")");
        return {QString(), false, queue};
    }
    QString key = name.toLower();
    // "LPT2:" becomes the key "lpt2", which maps to /dev/lp1.
    if (key.endsWith(':')) key.chop(1);
    static const QRegularExpression lpt("^lpt([1-3])$");
    // The number must start with 1-9 after any zeros: "usb001" maps to /dev/usb/lp0, while "usb0"
    // matches neither pattern and becomes a file named "usb0".
    static const QRegularExpression usb("^usb0*([1-9][0-9]*)$");
    if (auto m = lpt.match(key); m.hasMatch()) return {"/dev/lp" + QString::number(m.captured(1).toInt() - 1), true};
    if (auto m = usb.match(key); m.hasMatch())
        return {"/dev/usb/lp" + QString::number(m.captured(1).toInt() - 1), true};
    if (QDir::isAbsolutePath(name)) {
        const QString path = QDir::cleanPath(name);
        // The path is cleaned before the /dev/ test, so "/dev/../tmp/t.txt" becomes "/tmp/t.txt"
        // and is treated as a file.
        return {path, path.startsWith("/dev/")};
    }
    // A relative name lies in the database file's folder, or in the current folder when no
    // database path is given.
    const QString base = databasePath.isEmpty() ? QDir::currentPath() : QFileInfo(databasePath).absolutePath();
    return {QDir(base).filePath(name), false};
}

void writePort(const PortTarget& target, const QByteArray& bytes) {
    if (!target.queue.isEmpty()) return sendToQueue(target.queue, bytes);
    const QByteArray path = QFile::encodeName(target.path);
    // A device is opened without O_CREAT, so a missing device fails here. A file is created or
    // truncated, and the mode applies only when it is created.
    const int flags = target.device ? (O_WRONLY | O_CLOEXEC) : (O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
    int fd;
    do fd = ::open(path.constData(), flags, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) fail("Não foi possível abrir", target, errno);

    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes is reported as EIO so the loop cannot spin. The descriptor is closed
        // before the throw, and errno is saved first.
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            ::close(fd);
            fail("Falha ao escrever na", target, err);
        }
        p += n;
        left -= n;
    }
    // An interrupted close is not reported as a failure.
    if (::close(fd) != 0 && errno != EINTR) fail("Falha ao fechar", target, errno);
}

QString readPorta(data::Table& tmimpressao) {
    QString porta = readPrintSetting(tmimpressao, "porta");
    return porta;
}

QByteArray ticketBytes(const Ticket& t) {
    const QStringList lines = ticketLines(t);
    if (t.picture.isEmpty()) return ticketBytes(lines);
    const qsizetype at = pictureLine(t);
    return ticketBytes(lines.mid(0, at)) + t.picture + ticketBytes(lines.mid(at));
}

const PrinterProfile& houseProfile(const QString& databasePath) {
    // An unknown or empty model name gives the default profile.
    return printerProfile(data::printerModel(databasePath));
}

void printLines(data::Handles& h, const QString& databasePath, const QStringList& lines) {
    const QString porta = readPorta(h.tmimpressao);
    writePort(resolvePort(porta, databasePath), encodeLines(houseProfile(databasePath), lines));
}

void printTicket(data::Handles& h, const QString& databasePath, const Ticket& t) {
    printTicketVia(houseProfile(databasePath), readPorta(h.tmimpressao), databasePath, t);
}

QString printTicketVia(const PrinterProfile& p, const QString& porta, const QString& databasePath, const Ticket& t) {
    // The port is resolved before the ticket is encoded, so an empty "porta" raises before any
    // encoding is done.
    const PortTarget target = resolvePort(porta, databasePath);
    writePort(target, encodeTicket(p, t));
    return targetText(target);
}

} // namespace print

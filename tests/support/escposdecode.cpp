/*
 * Decodes the bytes in one pass: step() reads a byte and either ends a line, hands an ESC, FS or
 * GS prefix to its handler, or passes the byte to text(). The handlers read their parameters
 * through param() and record each command they accept. They all share the tracked printer state,
 * which ESC @ resets. The first failure stops reading, and the result keeps what was read up to
 * it.
 */
#include "escposdecode.h"
#include <initializer_list>
#include <optional>
#include <utility>

namespace testsupport {

namespace {

// The characters of the bytes 0x80-0x9F in the WPC1252 code page; 0 where the page has none.
constexpr char16_t kWpc1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// These are the only values ESC t accepts; any other n fails, and only 16 lets text() take bytes
// from 0x80 up.
constexpr int kCodePages[] = {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 254, 255};

class Reader {
public:
    explicit Reader(const QByteArray& b) : b_(b) {}

    // Stops at the first error; text after the last LF is still kept as a line.
    EscPosPrint run() {
        while (pos_ < b_.size() && out_.error.isEmpty()) step();
        if (!line_.isEmpty()) endLine();
        return out_;
    }

private:
    const QByteArray& b_;
    // Errors quote this offset, which is just past the byte read last: an unknown control byte at
    // offset 5 is reported as byte 6.
    qsizetype pos_ = 0;
    EscPosPrint out_;
    QString line_;
    bool lineStrong_ = false;
    bool emphasis_ = false;
    bool doubleStrike_ = false;
    int codePage_ = 0;
    bool singleByte_ = false;   // FS . sent since the last ESC @

    void fail(const QString& what) {
        if (out_.error.isEmpty()) out_.error = QString("%1 (byte %2)").arg(what).arg(pos_);
    }

    // The next parameter byte, or nothing (and the error) when the bytes end first.
    std::optional<int> param(const char* command) {
        if (pos_ >= b_.size()) {
            fail(QString("%1 cut short").arg(command));
            return std::nullopt;
        }
        return static_cast<unsigned char>(b_[pos_++]);
    }

    // Appends to lines and strong together, so both stay the same length and the same index names
    // the same line.
    void endLine() {
        out_.lines << line_;
        out_.strong.push_back(lineStrong_);
        line_.clear();
        lineStrong_ = false;
    }

    // Bytes from 0x80 pass only under code page 16 after FS .; then 0xA0-0xFF keep their own code
    // point, and 0x80-0x9F are looked up at c - 0x80, where a zero entry fails.
    void text(unsigned char c) {
        QChar ch;
        if (c < 0x80) ch = QChar(c);
        else if (codePage_ != 16) return fail(QString("byte 0x%1 under code page %2").arg(int(c), 2, 16, QChar('0')).arg(codePage_));
        else if (!singleByte_) return fail(QString("byte 0x%1 while double-byte characters may be on").arg(int(c), 2, 16, QChar('0')));
        else if (c >= 0xA0) ch = QChar(c);
        else if (kWpc1252High[c - 0x80] == 0) return fail(QString("byte 0x%1 has no character in WPC1252").arg(int(c), 0, 16));
        else ch = QChar(kWpc1252High[c - 0x80]);
        line_ += ch;
        // Once any character goes out emphasised or double-struck, the whole line counts as strong
        // until endLine() clears it.
        if (emphasis_ || doubleStrike_) lineStrong_ = true;
    }

    // ESC E n / ESC G n: only the values 0 and 1.
    void onOff(const char* name, bool& state) {
        // The state changes and the command is recorded only for a valid value; a bad one leaves
        // both as they were.
        const auto n = param(name);
        if (!n) return;
        if (*n > 1) return fail(QString("%1 %2: neither off (0) nor on (1)").arg(name).arg(*n));
        state = *n == 1;
        out_.commands << QString("%1 %2").arg(name).arg(*n);
    }

    // Passes n inside any inclusive range, e.g. ESC a 49 but not ESC a 3; a 0-255 range only
    // checks that the parameter byte exists.
    void ranged(const char* name, std::initializer_list<std::pair<int, int>> ranges) {
        const auto n = param(name);
        if (!n) return;
        for (const auto& [lo, hi] : ranges)
            if (*n >= lo && *n <= hi) {
                out_.commands << QString("%1 %2").arg(name).arg(*n);
                return;
            }
        fail(QString("%1 %2: out of range").arg(name).arg(*n));
    }

    void esc() {
        const auto c = param("ESC");
        if (!c) return;
        switch (*c) {
        case '@':
            out_.commands << "ESC @";
            // Back to the printer's start: code page 0 and double-byte characters possibly on, so
            // accented text fails again until ESC t 16 and FS . are sent anew.
            emphasis_ = doubleStrike_ = singleByte_ = false;
            codePage_ = 0;
            return;
        case 't': {
            const auto n = param("ESC t");
            if (!n) return;
            for (int page : kCodePages)
                if (*n == page) {
                    codePage_ = *n;
                    out_.commands << QString("ESC t %1").arg(*n);
                    return;
                }
            return fail(QString("ESC t %1: no such code page").arg(*n));
        }
        case 'E': return onOff("ESC E", emphasis_);
        case 'G': return onOff("ESC G", doubleStrike_);
        case 'a': return ranged("ESC a", {{0, 2}, {48, 50}});
        case '-': return ranged("ESC -", {{0, 2}, {48, 50}});
        case 'M': return ranged("ESC M", {{0, 1}, {48, 49}});
        case 'd': return ranged("ESC d", {{0, 255}});
        case 'J': return ranged("ESC J", {{0, 255}});
        case '!': return ranged("ESC !", {{0, 255}});
        case '3': return ranged("ESC 3", {{0, 255}});
        case '2': out_.commands << "ESC 2"; return;
        default: fail(QString("unknown command ESC 0x%1").arg(*c, 2, 16, QChar('0')));
        }
    }

    void raster() {
        // pos_ is already past GS and v, so start points at GS and the stored image keeps its
        // whole 8-byte header.
        const qsizetype start = pos_ - 2;
        const auto zero = param("GS v");
        if (!zero) return;
        if (*zero != '0') return fail(QString("unknown command GS v 0x%1").arg(*zero, 2, 16, QChar('0')));
        int h[5];
        for (int& v : h) {
            const auto p = param("GS v 0");
            if (!p) return;
            v = *p;
        }
        if (!((h[0] >= 0 && h[0] <= 3) || (h[0] >= 48 && h[0] <= 51))) return fail(QString("GS v 0 mode %1").arg(h[0]));
        // E.g. xL 38, xH 0, yL 44, yH 1 give 38 bytes a row by 300 rows, recorded as "GS v 0
        // (38x300)", with 11400 data bytes following.
        const int widthBytes = h[1] + 256 * h[2];
        const int height = h[3] + 256 * h[4];
        if (widthBytes == 0 || height == 0) return fail("GS v 0 of no size");
        // Computed in qsizetype since the product can reach 65535 x 65535, beyond int.
        const qsizetype size = qsizetype(widthBytes) * height;
        if (b_.size() - pos_ < size) {
            pos_ = b_.size();
            return fail("GS v 0 image cut short");
        }
        pos_ += size;
        out_.images.push_back(b_.mid(start, pos_ - start));
        out_.commands << QString("GS v 0 (%1x%2)").arg(widthBytes).arg(height);
    }

    void gs() {
        const auto c = param("GS");
        if (!c) return;
        switch (*c) {
        case 'V': {
            const auto m = param("GS V");
            if (!m) return;
            if (*m == 0 || *m == 1 || *m == 48 || *m == 49) {
                out_.commands << QString("GS V %1").arg(*m);
                return;
            }
            if (*m != 65 && *m != 66) return fail(QString("GS V %1: no such cut").arg(*m));
            const auto n = param("GS V");
            if (!n) return;
            out_.commands << QString("GS V %1 %2").arg(*m).arg(*n);
            return;
        }
        case 'v': return raster();
        case '!': return ranged("GS !", {{0, 255}});
        default: fail(QString("unknown command GS 0x%1").arg(*c, 2, 16, QChar('0')));
        }
    }

    void fs() {
        const auto c = param("FS");
        if (!c) return;
        if (*c != '.' && *c != '&') return fail(QString("unknown command FS 0x%1").arg(*c, 2, 16, QChar('0')));
        // Turning them off (FS .) lets text() take bytes from 0x80 under code page 16.
        singleByte_ = *c == '.';
        out_.commands << QString("FS %1").arg(QChar(*c));
    }

    void step() {
        const auto c = static_cast<unsigned char>(b_[pos_++]);
        switch (c) {
        case 0x0A:
            out_.commands << "LF";
            endLine();
            return;
        case 0x0D: out_.commands << "CR"; return;
        case 0x1B: return esc();
        case 0x1C: return fs();
        case 0x1D: return gs();
        default:
            // Other control bytes and DEL fail; everything else from 0x20 up goes to text().
            if (c < 0x20 || c == 0x7F) return fail(QString("unknown control byte 0x%1").arg(int(c), 2, 16, QChar('0')));
            text(c);
        }
    }
};

} // namespace

EscPosPrint decodeEscPos(const QByteArray& bytes) { return Reader(bytes).run(); }

} // namespace testsupport

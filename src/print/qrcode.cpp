/*
 * Turns a text into QR modules with libqrencode and renders them two ways: a black-on-white QImage
 * at whole pixels a module, and an ESC/POS raster block for the receipt printer. Each renderer
 * calls qrModules first, treats width 0 as nothing to draw and adds the same quiet zone around the
 * modules.
 */
#include "print/qrcode.h"
#include <qrencode.h>
#include <algorithm>

namespace print {

QrModules qrModules(const QString& text) {
    QrModules m;
    if (text.isEmpty()) return m;
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets libqrencode choose the smallest symbol that holds the bytes. A null result
    // means the text could not be encoded.
    QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M);
    if (!code) return m;
    m.width = code->width;
    m.dark.resize(std::size_t(code->width) * code->width);
    // libqrencode keeps one byte per module with bit 0 set for dark; the other bits are masked
    // off.
    for (std::size_t i = 0; i < m.dark.size(); ++i) m.dark[i] = code->data[i] & 1;
    QRcode_free(code);
    return m;
}

QImage qrImage(const QString& text, int modulePixels) {
    const QrModules m = qrModules(text);
    if (m.width == 0 || modulePixels < 1) return {};
    // A 25-module code at 6 pixels a module gives (25 + 8) * 6 = 198 pixels a side.
    const int side = (m.width + 2 * kQrQuietZone) * modulePixels;
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < m.width; ++y)
        for (int x = 0; x < m.width; ++x) {
            if (!m.at(x, y)) continue;
            const int px = (x + kQrQuietZone) * modulePixels, py = (y + kQrQuietZone) * modulePixels;
            for (int dy = 0; dy < modulePixels; ++dy) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(py + dy));
                std::fill(line + px, line + px + modulePixels, black);
            }
        }
    return img;
}

QImage qrImageWithin(const QString& text, int side) {
    const QrModules m = qrModules(text);
    const int modules = m.width + 2 * kQrQuietZone;
    // With 25 modules and side 200, 200 / 33 gives 6 pixels a module and a 198-pixel image. A side
    // under 33 still yields 1 pixel a module, so the image can be larger than side.
    return m.width == 0 ? QImage() : qrImage(text, std::max(1, side / modules));
}

QByteArray qrRaster(const QString& text) {
    const QrModules m = qrModules(text);
    if (m.width == 0) return {};
    const int modules = m.width + 2 * kQrQuietZone;
    // A 33-module span gives 300 / 33 = 9, which is clamped to 8 for 264 dots. A 45-module span
    // gives 6 for 270 dots.
    const int scale = std::clamp(kQrTicketDots / modules, 1, 8);
    const int dots = modules * scale;
    const int rowBytes = (dots + 7) / 8;
    QByteArray out;
    out += "\x1b" "a" "\x01";
    out += "\x1d" "v" "0";
    out += char(0);
    // Width in bytes, then height in dots, each low byte first (xL xH yL yH).
    out += char(rowBytes & 0xFF);
    out += char(rowBytes >> 8);
    out += char(dots & 0xFF);
    out += char(dots >> 8);
    const int start = out.size();
    // Zero-filled, so quiet-zone dots stay blank and only dark modules set bits.
    out.append(rowBytes * dots, char(0));
    for (int y = 0; y < dots; ++y) {
        const int my = y / scale - kQrQuietZone;
        if (my < 0 || my >= m.width) continue;
        char* row = out.data() + start + y * rowBytes;
        for (int x = 0; x < dots; ++x) {
            const int mx = x / scale - kQrQuietZone;
            if (mx >= 0 && mx < m.width && m.at(mx, my)) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
    }
    // The length is given explicitly because a plain "\x00" literal would stop at the NUL.
    out += QByteArray("\x1b" "a" "\x00", 3);
    return out;
}

} // namespace print

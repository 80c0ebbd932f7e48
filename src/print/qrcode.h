#pragma once
// QR codes of a text (a PIX payload): the modules, a picture for the screens and the receipt
// printer's raster image. Drawn with libqrencode, error correction level M, 8-bit mode.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace print {

// The dark and light modules of a code, row by row, without the quiet zone.
struct QrModules {
    int width = 0;              // modules per side; 0 when the text could not be encoded
    std::vector<bool> dark;     // width * width, row by row
    bool at(int x, int y) const { return dark[std::size_t(y) * width + x]; }
};

QrModules qrModules(const QString& text);

// The quiet zone, in modules, around every drawn code.
inline constexpr int kQrQuietZone = 4;

// The code as a black-on-white picture, `modulePixels` pixels a module, with the quiet zone;
// a null image for an empty text or one too long to encode.
QImage qrImage(const QString& text, int modulePixels = 6);
// The same with the most whole pixels a module that keep it within a square of `side` pixels (at
// least one pixel a module).
QImage qrImageWithin(const QString& text, int side);

// Dots per side of the printed code (quiet zone included) not to exceed on 80 mm paper (576 dots
// at 203 dpi): whole dots per module, so a PIX code prints 30 to 38 mm wide.
inline constexpr int kQrTicketDots = 300;

// The ESC/POS bytes printing the code centred on the receipt: ESC a 1, the raster image
// "GS v 0" (mode 0, one bit a dot, most significant bit leftmost, 1 = printed) with the most
// whole dots per module that fit kQrTicketDots (at least 1, at most 8), then ESC a 0. Empty for a
// text that cannot be encoded.
QByteArray qrRaster(const QString& text);

} // namespace print

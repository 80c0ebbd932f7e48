#pragma once
// Reading QR codes back in tests: zbarimg (Debian's zbar-tools) decodes a picture, and the
// receipt printer's raster image ("GS v 0") is turned back into a picture for it.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace testsupport {

// The text zbarimg reads from the picture (saved as PNG in a temporary folder), its last line
// end removed; empty when it reads none. A missing zbarimg fails the calling test with a message
// saying so (the test machines install zbar-tools): it never passes or skips quietly.
QString zbarRead(const QImage& picture);

// The first raster image ("GS v 0", mode 0) found in printer bytes, one pixel a dot, printed dots
// black, with a white margin of `margin` pixels; a null image when the bytes hold none or end
// inside it. `end` (if given) receives the offset just past its data.
QImage rasterImage(const QByteArray& bytes, int margin = 16, qsizetype* end = nullptr);

} // namespace testsupport

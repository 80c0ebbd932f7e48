/*
 * zbarRead() passes a picture to zbarimg through a temporary PNG and returns what it prints;
 * rasterImage() rebuilds a printer's raster image as such a picture, one pixel per dot.
 */
#include "qrread.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

QString zbarRead(const QImage& picture) {
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    if (zbarimg.isEmpty()) {
        ADD_FAILURE() << "zbarimg is not installed (Debian package zbar-tools): the QR code cannot be read back";
        return {};
    }
    // The folder and its PNG are removed when dir leaves scope, after zbarimg has finished with
    // them.
    QTemporaryDir dir;
    const QString png = QDir(dir.path()).filePath("qr.png");
    if (!picture.save(png, "PNG")) {
        ADD_FAILURE() << "the picture could not be saved as PNG";
        return {};
    }
    QProcess p;
    p.start(zbarimg, {"--raw", "-q", png});
    if (!p.waitForFinished(30000)) {
        ADD_FAILURE() << "zbarimg did not finish";
        return {};
    }
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith('\n')) out.chop(1);
    return out;
}

QImage rasterImage(const QByteArray& bytes, int margin, qsizetype* end) {
    const qsizetype at = bytes.indexOf(QByteArray("\x1d" "v0", 3));
    // Needs the whole 8-byte header (GS, v, 0, m, xL, xH, yL, yH) and accepts only mode 0.
    if (at < 0 || at + 8 > bytes.size() || bytes[at + 3] != 0) return {};
    auto byteAt = [&](qsizetype i) { return int(quint8(bytes[i])); };
    const int rowBytes = byteAt(at + 4) | byteAt(at + 5) << 8;
    const int rows = byteAt(at + 6) | byteAt(at + 7) << 8;
    const qsizetype data = at + 8;
    if (rowBytes == 0 || rows == 0 || data + qsizetype(rowBytes) * rows > bytes.size()) return {};
    QImage img(rowBytes * 8 + 2 * margin, rows + 2 * margin, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Rows are rowBytes wide with the leftmost dot in the top bit: dot x sits in byte x / 8 under
    // mask 0x80 >> (x % 8), e.g. x 10 in byte 1, mask 0x20.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < rowBytes * 8; ++x)
            if (byteAt(data + qsizetype(y) * rowBytes + x / 8) & (0x80 >> (x % 8)))
                img.setPixel(x + margin, y + margin, qRgb(0, 0, 0));
    if (end) *end = data + qsizetype(rowBytes) * rows;
    return img;
}

} // namespace testsupport

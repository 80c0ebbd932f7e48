// QR codes drawn for the screen and rastered for the receipt printer, read back with zbarimg.
#include "print/qrcode.h"
#include "qrread.h"
#include <gtest/gtest.h>

namespace {

// The third payload is built from repeated letters so that each field is filled to its length. The
// tests compare only the decoded text with the payload, so nothing beyond that text is checked.
const QStringList kPayloads = {
    // A static code without an amount, one with an amount, and one with the longest key and
    // fields the house can set.
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
    "Tal6008BRASILIA62070503***63041D3D",
    "00020126330014BR.GOV.BCB.PIX01115794666323452040000530398654041.005802BR5925CLENILTON CRUZ DE "
    "ALENCAR6006MANAUS62070503***6304FA88",
    "00020126990014br.gov.bcb.pix0177" + QString(77, 'k') + "5204000053039865409123456.785802BR5925" + QString(25, 'N') +
        "6015" + QString(15, 'C') + "62290525" + QString(25, 'T') + "63040000",
};

// The raster's declared size: bytes a row and rows.
std::pair<int, int> rasterSize(const QByteArray& r) {
    // The header starts with a three-byte marker, then one mode byte, then two little-endian
    // 16-bit sizes: bytes per row, then rows.
    const qsizetype at = r.indexOf(QByteArray("\x1d" "v0", 3));
    // If fewer than eight bytes follow the marker, the header is incomplete. Returning {0, 0}
    // makes the size checks below fail instead of reading past the end.
    if (at < 0 || at + 8 > r.size()) return {0, 0};
    // Each byte goes through quint8 so values of 0x80 and above don't sign-extend. For example, a
    // low byte 0x48 and a high byte 0x00 give 72 bytes, which is 576 dots.
    return {int(quint8(r[at + 4])) | int(quint8(r[at + 5])) << 8, int(quint8(r[at + 6])) | int(quint8(r[at + 7])) << 8};
}

} // namespace

TEST(QrCode, TheDrawnPictureReadsBackAsThePayload) {
    for (const QString& payload : kPayloads) {
        SCOPED_TRACE(payload.toStdString());
        for (int pixels : {2, 6}) {
            const QImage img = print::qrImage(payload, pixels);
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(img.width(), img.height());
            // A width divisible by the scale shows that every module is drawn as whole pixels.
            EXPECT_EQ(img.width() % pixels, 0);
            EXPECT_EQ(testsupport::zbarRead(img), payload);
        }
    }
}

TEST(QrCode, ThePrinterRasterReadsBackAsThePayloadAndFitsTheReceipt) {
    for (const QString& payload : kPayloads) {
        SCOPED_TRACE(payload.toStdString());
        const QByteArray raster = print::qrRaster(payload);
        // The literals are split so the 'a' after \x1b isn't read as another hex digit, and the
        // lengths are given because the bytes contain zeros.
        ASSERT_TRUE(raster.startsWith(QByteArray("\x1b" "a\x01\x1d" "v0\x00", 7))) << "centred, mode 0";
        ASSERT_TRUE(raster.endsWith(QByteArray("\x1b" "a\x00", 3))) << "back to the left";
        const auto [rowBytes, rows] = rasterSize(raster);
        // This is the number of modules across, with the quiet zone on both sides.
        const int modules = print::qrModules(payload).width + 2 * print::kQrQuietZone;
        EXPECT_EQ(rows % modules, 0) << "whole dots a module";
        EXPECT_GE(rows, 200) << "large enough for a phone camera";
        EXPECT_LE(rowBytes * 8, 576) << "within the 72 mm printed on 80 mm paper";
        // (rows + 7) / 8 rounds up to whole bytes: 290 rows need 37 bytes, which is 296 dots
        // across.
        EXPECT_EQ(rowBytes, (rows + 7) / 8) << "square";
        // The raster is three bytes of alignment, the eight-byte header, the dots, then three
        // bytes that return to the left.
        EXPECT_EQ(raster.size(), 3 + 8 + rowBytes * rows + 3);
        qsizetype end = 0;
        const QImage printed = testsupport::rasterImage(raster, 16, &end);
        ASSERT_FALSE(printed.isNull());
        // end comes back at the first byte after the dots, so it must land just before the closing
        // three bytes.
        EXPECT_EQ(end, raster.size() - 3);
        EXPECT_EQ(testsupport::zbarRead(printed), payload);
    }
}

TEST(QrCode, NothingToDrawGivesNothing) {
    EXPECT_TRUE(print::qrImage("").isNull());
    EXPECT_TRUE(print::qrRaster("").isEmpty());
    EXPECT_EQ(print::qrModules("").width, 0);
    // Beyond what a code can hold.
    EXPECT_TRUE(print::qrRaster(QString(8000, 'x')).isEmpty());
}

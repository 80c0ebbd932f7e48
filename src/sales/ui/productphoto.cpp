/*
 * Turns stored photo bytes into a picture for the product windows. Bytes that load as a JPEG are
 * scaled into the box keeping their proportions; anything else gets a drawn placeholder that fills
 * the same box.
 */
#include "sales/ui/productphoto.h"
#include "shell/ui/style.h"
#include <QImage>
#include <QPainter>

namespace sales {

namespace {

QPixmap noImage(const QSize& box) {
    QPixmap pm(box);
    pm.fill(shell::style::kPhotoBackground);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(shell::style::kPhotoFrame, 2));
    p.drawRect(QRectF(1, 1, box.width() - 2, box.height() - 2));
    p.setPen(shell::style::kPhotoText);
    QFont f("DejaVu Sans", 1, QFont::Bold);
    // The text height follows the box: a 160x120 box gives min(160/9, 120/6) = min(17, 20) = 17
    // pixels, and a small box never goes below 10.
    f.setPixelSize(qMax(10, qMin(box.width() / 9, box.height() / 6)));
    p.setFont(f);
    p.drawText(QRect(QPoint(0, 0), box), Qt::AlignCenter, "SEM IMAGEM");
    return pm;
}

} // namespace

bool isJpeg(const QByteArray& bytes) {
    QImage img;
    return !bytes.isEmpty() && img.loadFromData(bytes, "JPEG");
}

QPixmap productPhoto(const QByteArray& foto, const QSize& box) {
    // An invalid or empty box falls back to 160x120, so the placeholder always has a size to fill.
    const QSize size = box.isValid() && !box.isEmpty() ? box : QSize(160, 120);
    QImage img;
    if (foto.isEmpty() || !img.loadFromData(foto, "JPEG")) return noImage(size);
    return QPixmap::fromImage(img.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace sales

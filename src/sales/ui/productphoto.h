#pragma once
// The product photo as the product windows show it.
#include <QByteArray>
#include <QPixmap>
#include <QSize>

namespace sales {

// The stored JPEG bytes as a picture fitted into `box`; a product without a photo (or with bytes
// that are not a JPEG picture) shows the neutral "SEM IMAGEM" picture.
QPixmap productPhoto(const QByteArray& foto, const QSize& box);
// Whether the bytes are a JPEG picture this program can show.
bool isJpeg(const QByteArray& bytes);

} // namespace sales

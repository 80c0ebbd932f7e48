#include "billing/pix.h"
#include <QByteArray>

namespace billing {

namespace {

// One field: id, length in two digits, value. Values are ASCII here, so characters are bytes.
QByteArray field(const char* id, const QByteArray& value) {
    return QByteArray(id) + QByteArray::number(value.size()).rightJustified(2, '0') + value;
}

// The amount with a dot and two decimals: 1234.5 -> "1234.50".
QByteArray amountText(data::Money m) {
    const qint64 c = m.cents();
    return QByteArray::number(c / 100) + '.' + QByteArray::number(c % 100).rightJustified(2, '0');
}

} // namespace

std::uint16_t crc16CcittFalse(const QByteArray& bytes) {
    std::uint16_t crc = 0xFFFF;
    for (char ch : bytes) {
        crc ^= std::uint16_t(std::uint8_t(ch)) << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
    }
    return crc;
}

QString pixPayload(const PixFields& f) {
    const QString key = f.key.trimmed();
    if (key.isEmpty()) return {};
    QByteArray p = field("00", "01");
    p += field("26", field("00", f.gui.toUtf8()) + field("01", key.toUtf8()));
    p += field("52", "0000");
    p += field("53", "986");
    if (f.amount.cents() > 0) p += field("54", amountText(f.amount));
    p += field("58", "BR");
    p += field("59", f.name.left(kPixNameMax).toUtf8());
    p += field("60", f.city.left(kPixCityMax).toUtf8());
    p += field("62", field("05", f.txid.left(kPixTxidMax).toUtf8()));
    p += "6304";
    p += QByteArray::number(crc16CcittFalse(p), 16).toUpper().rightJustified(4, '0');
    return QString::fromUtf8(p);
}

QString plainUpper(const QString& text, int max) {
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) out += c.toUpper();
        else if (c.isSpace()) out += QChar(' ');
    }
    return out.simplified().left(max).trimmed();
}

QString pixTxid(const QString& stayCode) {
    QString id;
    for (QChar c : stayCode.normalized(QString::NormalizationForm_D))
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) id += c;
    id = id.left(kPixTxidMax);
    return id.isEmpty() ? QStringLiteral("***") : id;
}

PixFields pixCharge(const PixAccount& house, data::Money amount, const QString& stayCode) {
    PixFields f;
    f.key = house.key.trimmed();
    f.name = plainUpper(house.name, kPixNameMax);
    f.city = plainUpper(house.city, kPixCityMax);
    f.amount = amount;
    f.txid = pixTxid(stayCode);
    return f;
}

} // namespace billing

#pragma once
// PIX payment by QR code: the static BR Code a payer's bank app reads, and the house's PIX
// record it is made from. Plain text rules; drawing the code is print/qrcode.h.
//
// The payload is a chain of fields, each an id of two digits, its length in two digits and its
// value:
//   "00" "01"                                  payload format
//   "26" ( "00" "br.gov.bcb.pix", "01" key )   the merchant account: the house's PIX key
//   "52" "0000"                                category
//   "53" "986"                                 currency (real)
//   "54" "123.45"                              amount (left out when there is none)
//   "58" "BR"                                  country
//   "59" name  (at most 25 characters)         merchant name
//   "60" city  (at most 15 characters)         merchant city
//   "62" ( "05" transaction id )               at most 25 letters and digits, or "***"
//   "63" "04" CRC                              CRC-16/CCITT-FALSE of everything before it, in
//                                              four upper-case hexadecimal digits
#include "data/money.h"
#include <QString>
#include <cstdint>

namespace billing {

inline const QString kPixGui = QStringLiteral("br.gov.bcb.pix");
inline constexpr int kPixKeyMax = 77;      // what fits field "26" beside the GUI
inline constexpr int kPixNameMax = 25;
inline constexpr int kPixCityMax = 15;
inline constexpr int kPixTxidMax = 25;

// The fields of one payload, as they are written (see pixCharge for the house's normalised ones).
struct PixFields {
    QString key;
    QString name;
    QString city;
    data::Money amount;                   // zero: no amount, the payer types it
    QString txid = QStringLiteral("***");
    QString gui = kPixGui;
};

// The payload of the fields; empty when the key is empty. Name, city and transaction id are cut
// to their limits.
QString pixPayload(const PixFields& f);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF, no reflection, no final xor).
std::uint16_t crc16CcittFalse(const QByteArray& bytes);

// Plain upper-case ASCII: accents dropped ("São João" -> "SAO JOAO"), other characters outside
// printable ASCII removed, blanks collapsed, cut to `max` characters.
QString plainUpper(const QString& text, int max);

// The transaction id of a stay: its code's letters and digits, accents dropped (at most 25),
// or "***" when it has none.
QString pixTxid(const QString& stayCode);

// The house's PIX record (company fields "pixchave", "pixnome", "pixcidade").
struct PixAccount {
    QString key;
    QString name;
    QString city;
    bool enabled() const { return !key.trimmed().isEmpty(); }
};

// The fields of a charge of `amount` for a stay: the key trimmed, name and city in plain
// upper-case ASCII within their limits, the stay's transaction id.
PixFields pixCharge(const PixAccount& house, data::Money amount, const QString& stayCode);

} // namespace billing

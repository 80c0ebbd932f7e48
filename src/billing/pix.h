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

// The payload of the fields; empty when the key, the name or the city is empty (a payer's app
// refuses such a code). Name, city and transaction id are cut to their limits.
QString pixPayload(const PixFields& f);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF, no reflection, no final xor).
std::uint16_t crc16CcittFalse(const QByteArray& bytes);

// Plain upper-case ASCII: accents dropped ("São João" -> "SAO JOAO"), other characters outside
// printable ASCII removed, blanks collapsed, cut to `max` characters.
QString plainUpper(const QString& text, int max);

// The transaction id of a stay: its code's letters and digits, accents dropped (at most 25),
// or "***" when it has none.
QString pixTxid(const QString& stayCode);

// A PIX key as the desk typed it, read as one of the kinds a bank registers, in the form it is
// stored and sent:
//   CPF    11 digits, check digits verified          "123.456.789-09" -> "12345678909"
//   CNPJ   14 digits, check digits verified          "11.222.333/0001-81" -> "11222333000181"
//   phone  "+55", area code and number               "(41) 99876-5432" -> "+5541998765432"
//   e-mail lower case                                "Lua@Exemplo.com.br" -> "lua@exemplo.com.br"
//   random a UUID in lower case
// Eleven digits may be a CPF or a mobile phone (area code, then 9 and eight digits). How they are
// typed decides: points ("123.456.789-09") or a single dash before the last two digits mean a CPF;
// parentheses, blanks, a leading "+" or a dash before the last four digits mean a phone. Bare
// digits are a CPF when their check digits hold and they cannot be a mobile number, a phone when
// they can be one and are not a valid CPF, and refused as ambiguous when they are both. A phone
// typed without a country code is Brazilian; another country's is refused (PIX keys are
// Brazilian numbers).
struct PixKeyReading {
    QString key;       // the canonical key; empty when nothing was typed or it was refused
    QString problem;   // what was wrong, for the desk; empty when the key was read
    bool ok() const { return problem.isEmpty(); }
};
PixKeyReading readPixKey(const QString& typed);

// A key as stored: eleven bare digits with valid CPF check digits are that CPF (a stored phone
// carries "+55"), so every canonical key reads as itself; a key an older version stored as it was
// typed reads as readPixKey reads it.
PixKeyReading readStoredPixKey(const QString& stored);

// The house's PIX record (company fields "pixchave", "pixnome", "pixcidade").
struct PixAccount {
    QString key;
    QString name;
    QString city;
    bool enabled() const { return !key.trimmed().isEmpty(); }
};

// What keeps a house with a key from charging by PIX, for the desk: a key that does not read
// (readStoredPixKey), or a name or a city with no letter or digit left once in plain upper-case ASCII.
// Empty when it can charge, and for a house without a key.
QString pixAccountProblem(const PixAccount& house);

// Whether the house charges by PIX: it has a key and nothing keeps it from charging.
inline bool pixReady(const PixAccount& house) { return house.enabled() && pixAccountProblem(house).isEmpty(); }

// The fields of a charge of `amount` for a stay: the key in its canonical form, name and city in plain
// upper-case ASCII within their limits, the stay's transaction id.
PixFields pixCharge(const PixAccount& house, data::Money amount, const QString& stayCode);

} // namespace billing

/*
 * Reads PIX keys typed at the desk or stored, checks the house's PIX record and builds the static
 * payload a bank app reads. readPixKey trims the text and sorts it by shape: an at sign goes to
 * the e-mail check, a UUID is kept, a leading plus goes to the phone reading, and anything else
 * goes to digitsKey. digitsKey tells CPF, CNPJ and phone apart by their marks and digit count.
 * pixCharge normalises the house's key, name and city and the stay's transaction id, and
 * pixPayload chains the fields and closes them with the CRC.
 */
#include "billing/pix.h"
#include <QByteArray>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace billing {

namespace {

// One field: id, length in two digits, value. Values are ASCII here, so characters are bytes.
QByteArray field(const char* id, const QByteArray& value) {
    // Two digits hold lengths up to 99: field 26 with a 77-character key takes 4+14 for the GUI
    // and 4+77 for the key, exactly 99.
    return QByteArray(id) + QByteArray::number(value.size()).rightJustified(2, '0') + value;
}

// The amount with a dot and two decimals: 1234.5 -> "1234.50".
QByteArray amountText(data::Money m) {
    const qint64 c = m.cents();
    // The cents are split into whole units and a two-digit remainder: 123405 cents gives "1234"
    // and "05", so "1234.05".
    return QByteArray::number(c / 100) + '.' + QByteArray::number(c % 100).rightJustified(2, '0');
}

// Check digits of a CPF or CNPJ: each is the weighted sum of the digits before it, mod 11, and 0
// when the remainder is below 2, else 11 minus it; the second digit's weights are the first's with
// one more in front. A row of one repeated digit is never issued.
bool checkDigitsHold(const QString& digits, std::vector<int> weights) {
    // A row of one repeated digit is refused before the sums because such rows pass them:
    // "11111111111" gives 54 % 11 = 10, so a check digit of 1, twice.
    if (digits.count(digits.front()) == digits.size()) return false;
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        // The digit checked sits right after the weighted ones: index 9 in a CPF's first round, 10
        // in its second.
        for (size_t i = 0; i < weights.size(); ++i) sum += digits[qsizetype(i)].digitValue() * weights[i];
        const int r = sum % 11;
        if (digits[qsizetype(weights.size())].digitValue() != (r < 2 ? 0 : 11 - r)) return false;
        // Prepending the first weight plus one gives the second round's weights: 10..2 becomes
        // 11..2, and 5,4,3,2,9..2 becomes 6,5,4,3,2,9..2.
        weights.insert(weights.begin(), weights.front() + 1);
    }
    return true;
}

bool validCpf(const QString& d) { return checkDigitsHold(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}); }
bool validCnpj(const QString& d) { return checkDigitsHold(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}); }

// A Brazilian number without country code: an area code of two digits 1-9, then a mobile
// number (9 and eight digits) or a fixed line (eight digits, the first 2 or more).
bool brazilianNumber(const QString& d) {
    if (d.size() != 10 && d.size() != 11) return false;
    if (d[0] == '0' || d[1] == '0') return false;
    // Eleven digits need a 9 after the area code; ten need a third digit of 2 or more, so
    // "4132345678" passes.
    return d.size() == 11 ? d[2] == '9' : d[2] >= '2';
}

const QString kUnread = QStringLiteral(
    "Chave PIX não reconhecida: digite um CPF, um CNPJ, um telefone com DDD, um e-mail ou uma chave aleatória");

PixKeyReading refused(const QString& problem) { return {QString(), problem}; }

PixKeyReading cpfKey(const QString& d) {
    if (!validCpf(d)) return refused(QStringLiteral("Chave PIX: o CPF %1 tem os dígitos verificadores errados").arg(d));
    return {d, {}};
}

PixKeyReading cnpjKey(const QString& d) {
    if (!validCnpj(d)) return refused(QStringLiteral("Chave PIX: o CNPJ %1 tem os dígitos verificadores errados").arg(d));
    return {d, {}};
}

// `d`: the digits of a number typed as a phone, with or without the country code 55.
PixKeyReading phoneKey(QString d, bool typedCountry) {
    if (typedCountry && !d.startsWith(QStringLiteral("55")))
        return refused(QStringLiteral("Chave PIX: o telefone precisa ser do Brasil (+55)"));
    // The 55 is stripped when it was typed after a plus, or when there are too many digits for a
    // bare number: "5541998765432" becomes "41998765432".
    if ((typedCountry || d.size() > 11) && d.startsWith(QStringLiteral("55"))) d = d.mid(2);
    if (!brazilianNumber(d))
        return refused(QStringLiteral("Chave PIX: o telefone precisa do DDD e do número (celular com 9 na frente), "
                                      "como (41) 99876-5432"));
    return {QStringLiteral("+55") + d, {}};
}

PixKeyReading digitsKey(const QString& typed) {
    static const QRegularExpression allowed(QStringLiteral("^[0-9.\\-/() ]+$"));
    if (!allowed.match(typed).hasMatch()) return refused(kUnread);
    QString d;
    for (QChar c : typed)
        if (c.isDigit()) d += c;
    // Parentheses or blanks mark a phone, and points or slashes mark a document; when both appear,
    // the text cannot be read.
    const bool phoneMarks = typed.contains('(') || typed.contains(')') || typed.contains(' ');
    const bool documentMarks = typed.contains('.') || typed.contains('/');
    if (phoneMarks && documentMarks) return refused(kUnread);
    if (phoneMarks) return phoneKey(d, false);
    // Fourteen digits are read as a CNPJ even without marks, since no phone form here has that
    // many.
    if (documentMarks || d.size() == 14) {
        if (d.size() == 11) return cpfKey(d);
        if (d.size() == 14) return cnpjKey(d);
        return refused(QStringLiteral("Chave PIX: um CPF tem 11 dígitos e um CNPJ 14; foram digitados %1").arg(d.size()));
    }
    // A lone dash decides by its place: "123456789-09" goes to cpfKey, and six to nine digits with
    // a dash before the last four go to phoneKey.
    if (typed.contains('-')) {
        static const QRegularExpression cpfDash(QStringLiteral("^[0-9]{9}-[0-9]{2}$"));
        static const QRegularExpression phoneDash(QStringLiteral("^[0-9]{6,9}-[0-9]{4}$"));
        if (cpfDash.match(typed).hasMatch()) return cpfKey(d);
        if (phoneDash.match(typed).hasMatch()) return phoneKey(d, false);
        return refused(kUnread);
    }
    // Bare digits.
    if (d.size() == 11) {
        // Bare eleven digits are tried both ways, and a number that passes both is refused rather
        // than guessed.
        const bool cpf = validCpf(d), phone = brazilianNumber(d);
        if (cpf && phone)
            return refused(QStringLiteral("Chave PIX: %1 pode ser um CPF ou um celular; digite o CPF com pontos e "
                                          "traço (123.456.789-09) ou o telefone com o DDD entre parênteses "
                                          "((41) 99876-5432)").arg(d));
        if (phone) return phoneKey(d, false);
        // Digits that are neither reach cpfKey, which reports the wrong check digits.
        return cpfKey(d);
    }
    // Ten digits are a fixed line with its area code; twelve or thirteen starting with 55 carry
    // the country code, which phoneKey strips.
    if (d.size() == 10 || ((d.size() == 12 || d.size() == 13) && d.startsWith(QStringLiteral("55"))))
        return phoneKey(d, false);
    return refused(kUnread);
}

} // namespace

PixKeyReading readPixKey(const QString& typed) {
    const QString t = typed.trimmed();
    // A blank entry reads as no key and no problem, so ok() holds.
    if (t.isEmpty()) return {};
    if (t.size() > kPixKeyMax) return refused(QStringLiteral("Chave PIX: mais de %1 caracteres").arg(kPixKeyMax));
    if (t.contains('@')) {
        static const QRegularExpression mail(
            QStringLiteral("^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9-]+(\\.[a-z0-9-]+)+$"));
        // The text is lower-cased before matching, so the pattern needs only lower-case letters,
        // and the lower-case form is what gets stored.
        const QString lower = t.toLower();
        if (!mail.match(lower).hasMatch())
            return refused(QStringLiteral("Chave PIX: o e-mail %1 não é um endereço válido").arg(t));
        return {lower, {}};
    }
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (uuid.match(t).hasMatch()) return {t.toLower(), {}};
    if (t.startsWith('+')) {
        static const QRegularExpression phone(QStringLiteral("^\\+[0-9.\\-() ]+$"));
        if (!phone.match(t).hasMatch()) return refused(kUnread);
        QString d;
        for (QChar c : t)
            if (c.isDigit()) d += c;
        // After a plus, the country code must be 55; phoneKey checks it.
        return phoneKey(d, true);
    }
    return digitsKey(t);
}

PixKeyReading readStoredPixKey(const QString& stored) {
    const QString t = stored.trimmed();
    static const QRegularExpression elevenDigits(QStringLiteral("^[0-9]{11}$"));
    // Eleven digits with valid CPF check digits are taken as a CPF first, because readPixKey would
    // refuse the ones that could also be a mobile number.
    if (elevenDigits.match(t).hasMatch() && validCpf(t)) return {t, {}};
    return readPixKey(t);
}

QString pixAccountProblem(const PixAccount& house) {
    if (!house.enabled()) return {};
    const PixKeyReading key = readStoredPixKey(house.key);
    if (!key.ok()) return key.problem;
    auto hasLetterOrDigit = [](const QString& s) {
        return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetterOrNumber(); });
    };
    // Name and city are judged as they will be written, after plainUpper, so a name made only of
    // punctuation is refused.
    if (!hasLetterOrDigit(plainUpper(house.name, kPixNameMax)))
        return QStringLiteral("Nome do recebedor no PIX: digite um nome com letras");
    if (!hasLetterOrDigit(plainUpper(house.city, kPixCityMax)))
        return QStringLiteral("Cidade no PIX: digite a cidade da empresa");
    return {};
}

std::uint16_t crc16CcittFalse(const QByteArray& bytes) {
    std::uint16_t crc = 0xFFFF;
    for (char ch : bytes) {
        crc ^= std::uint16_t(std::uint8_t(ch)) << 8;
        // Each byte enters the top of the register, and each of the eight shifts xors in 0x1021
        // when the bit shifted out was set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
    }
    return crc;
}

QString pixPayload(const PixFields& f) {
    const QString key = f.key.trimmed();
    if (key.isEmpty() || f.name.trimmed().isEmpty() || f.city.trimmed().isEmpty()) return {};
    QByteArray p = field("00", "01");
    p += field("26", field("00", f.gui.toUtf8()) + field("01", key.toUtf8()));
    p += field("52", "0000");
    p += field("53", "986");
    // An amount of zero or less leaves field 54 out.
    if (f.amount.cents() > 0) p += field("54", amountText(f.amount));
    p += field("58", "BR");
    p += field("59", f.name.left(kPixNameMax).toUtf8());
    p += field("60", f.city.left(kPixCityMax).toUtf8());
    p += field("62", field("05", f.txid.left(kPixTxidMax).toUtf8()));
    // The CRC field's id and length are appended before the CRC is computed, because the checksum
    // covers them.
    p += "6304";
    // The CRC is written as four upper-case hexadecimal digits, zero-padded: 0xA3F becomes "0A3F".
    p += QByteArray::number(crc16CcittFalse(p), 16).toUpper().rightJustified(4, '0');
    return QString::fromUtf8(p);
}

QString plainUpper(const QString& text, int max) {
    QString out;
    // Decomposition splits an accented letter into its base and a combining mark, and the mark is
    // then skipped, so "ã" leaves "A".
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) out += c.toUpper();
        else if (c.isSpace()) out += QChar(' ');
    }
    // Blanks are collapsed before the cut and trimmed after it, so a cut that lands after a space
    // leaves none at the end.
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
    const PixKeyReading key = readStoredPixKey(house.key);
    // A stored key that does not read is still sent, trimmed, as it is.
    f.key = key.ok() ? key.key : house.key.trimmed();
    f.name = plainUpper(house.name, kPixNameMax);
    f.city = plainUpper(house.city, kPixCityMax);
    f.amount = amount;
    f.txid = pixTxid(stayCode);
    return f;
}

} // namespace billing

// The PIX BR Code payload, the house's PIX record at the closing and the bill ticket's QR code.
#include "billing/closing.h"
#include "billing/pix.h"
#include "print/printerport.h"
#include "print/qrcode.h"
#include "settings/empresa.h"
#include "closinghouse.h"
#include "qrread.h"
#include "testsupport.h"
#include "data/singlerecord.h"
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using billing::PixFields;
using data::Money;

// Failure messages show texts as texts (defined with the closing tests of this program).
void PrintTo(const QString& s, std::ostream* os);

namespace {

// The top-level fields of a payload by id, read as a payer's app would (id, two-digit length,
// value); a malformed chain gives an entry "error".
QMap<QString, QString> fieldsOf(const QString& payload) {
    QMap<QString, QString> out;
    int at = 0;
    while (at < payload.size()) {
        bool ok = false;
        // The length is the two digits after the id. For "5903LUA" at 0 this gives id "59", length
        // 3 and value "LUA", and `at` moves on to 7.
        const int len = payload.mid(at + 2, 2).toInt(&ok);
        // A length that is not a number, or one that runs past the end, stops the walk. The
        // remainder is kept under "error" so a test can see where the chain broke.
        if (!ok || at + 4 + len > payload.size()) {
            out["error"] = payload.mid(at);
            break;
        }
        // When an id repeats, only its last value is kept.
        out[payload.mid(at, 2)] = payload.mid(at + 4, len);
        at += 4 + len;
    }
    return out;
}

// The check digits a payload should end with: the CRC of everything before them.
QString expectedCrc(const QString& payload) {
    // chopped(4) drops the four check digits. The CRC is printed in upper-case hex and padded to
    // four digits, so 0xA1 gives "00A1".
    return QString::number(billing::crc16CcittFalse(payload.chopped(4).toLatin1()), 16).toUpper().rightJustified(4, '0');
}

// CRC-16/CCITT-FALSE fed one message bit at a time (the program shifts whole bytes in).
quint16 crcBitByBit(const QByteArray& bytes) {
    // The register starts at 0xFFFF and the final value is returned as it is, with no closing XOR.
    quint16 crc = 0xFFFF;
    for (char ch : bytes)
        for (int i = 7; i >= 0; --i) {
            // Each bit of the message, most significant first, is compared with the register's top
            // bit. When they differ, 0x1021 is XORed in after the shift. This gives an independent
            // check of the program's byte-wise CRC.
            const bool feedback = ((std::uint8_t(ch) >> i) & 1) != ((crc >> 15) & 1);
            crc = quint16(crc << 1);
            if (feedback) crc ^= 0x1021;
        }
    return crc;
}

// A chain of id, two-digit length and value, in order; false when it does not split cleanly.
bool splitFields(const QString& chain, std::vector<std::pair<QString, QString>>& out) {
    static const QRegularExpression head(QStringLiteral("^[0-9]{4}$"));
    // An empty chain splits into nothing and returns true. Callers must therefore check the count
    // of fields themselves.
    for (int at = 0; at < chain.size();) {
        if (!head.match(chain.mid(at, 4)).hasMatch()) return false;
        // toInt needs no ok flag here, because the head was just matched as four digits.
        const int len = chain.mid(at + 2, 2).toInt();
        if (at + 4 + len > chain.size()) return false;
        out.emplace_back(chain.mid(at, 2), chain.mid(at + 4, len));
        at += 4 + len;
    }
    return true;
}

// What a payer's bank app would object to in a static BR Code, read on its own from the EMV
// fields; empty when the code is sound.
QStringList brCodeProblems(const QString& payload) {
    QStringList bad;
    // Any character outside 0x20–0x7E ends the check at once with this single problem. No field is
    // read in that case.
    for (QChar c : payload)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return {"a character outside printable ASCII"};
    std::vector<std::pair<QString, QString>> top;
    if (!splitFields(payload, top)) return {"the fields do not split"};
    QMap<QString, QString> f;
    for (const auto& [id, value] : top) {
        // A repeated id is reported, and the later value is the one the remaining checks see.
        if (f.contains(id)) bad << "field " + id + " twice";
        f[id] = value;
    }
    // The top.empty() test keeps front() and back() from being called on an empty list.
    if (top.empty() || top.front() != std::pair<QString, QString>("00", "01")) bad << "not opened by 000201";
    if (top.empty() || top.back().first != "63") bad << "not closed by the CRC";
    // Only these top-level ids are allowed. Any other id, for example 61, is reported.
    static const QStringList kAllowed = {"00", "26", "52", "53", "54", "58", "59", "60", "62", "63"};
    for (const auto& [id, value] : top)
        if (!kAllowed.contains(id)) bad << "unexpected field " + id;
    std::vector<std::pair<QString, QString>> account;
    // Field 26 must split into exactly two sub-fields, 00 and then 01. A missing 26 splits as
    // empty and fails on the count.
    if (!splitFields(f.value("26"), account) || account.size() != 2 || account[0].first != "00" ||
        account[1].first != "01")
        bad << "account field 26 is not GUI and key";
    else {
        // The GUI is compared ignoring case, which is why a payload with "BR.GOV.BCB.PIX" passes.
        if (account[0].second.toLower() != "br.gov.bcb.pix") bad << "GUI " + account[0].second;
        // A key in one of the forms a bank registers it.
        static const QRegularExpression canonicalKey(QStringLiteral(
            "^([0-9]{11}|[0-9]{14}|\\+55[1-9]{2}[0-9]{8,9}|[^@A-Z\\s]+@[^@A-Z\\s]+\\.[^@A-Z\\s]+|"
            "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})$"));
        // Accepted keys are 11 or 14 digits, +55 with two non-zero area digits and 8–9 more
        // digits, an e-mail with one @ and no upper case or spaces, or a lower-case UUID.
        if (!canonicalKey.match(account[1].second).hasMatch()) bad << "key " + account[1].second;
    }
    // Category 0000 and currency 986 are required; 986 is the ISO 4217 code of the Brazilian real.
    if (f.value("52") != "0000") bad << "category " + f.value("52");
    if (f.value("53") != "986") bad << "currency " + f.value("53");
    static const QRegularExpression amount(QStringLiteral("^[0-9]{1,10}\\.[0-9]{2}$"));
    // Field 54 is optional. When present it needs 1–10 integer digits, a point and two decimals,
    // and must be above zero, so "1.00" passes while "1" and "0.00" fail.
    if (f.contains("54") && (!amount.match(f.value("54")).hasMatch() || f.value("54").toDouble() <= 0))
        bad << "amount " + f.value("54");
    if (f.value("58") != "BR") bad << "country " + f.value("58");
    if (f.value("59").trimmed().isEmpty() || f.value("59").size() > 25) bad << "name '" + f.value("59") + "'";
    if (f.value("60").trimmed().isEmpty() || f.value("60").size() > 15) bad << "city '" + f.value("60") + "'";
    std::vector<std::pair<QString, QString>> extra;
    // Field 62 must hold only sub-field 05, with 1–25 letters and digits or exactly "***".
    static const QRegularExpression txid(QStringLiteral("^([A-Za-z0-9]{1,25}|\\*\\*\\*)$"));
    if (!splitFields(f.value("62"), extra) || extra.size() != 1 || extra[0].first != "05" ||
        !txid.match(extra[0].second).hasMatch())
        bad << "transaction id field 62 " + f.value("62");
    const QString crc = QString::number(crcBitByBit(payload.chopped(4).toLatin1()), 16).toUpper().rightJustified(4, '0');
    // The CRC is recomputed bit by bit over everything but the last four characters. The text must
    // also end with "6304" just before them, so field 63 is last and has length 04.
    if (!payload.chopped(4).endsWith("6304") || f.value("63") != crc) bad << "CRC " + f.value("63") + ", not " + crc;
    return bad;
}

} // namespace

TEST(BrCodeChecker, KnowsTheCrcVectorAndCatchesBrokenCodes) {
    // 0x29B1 is the catalogue check value of CRC-16/CCITT-FALSE for "123456789". This proves the
    // checker's own CRC before it is trusted on payloads.
    EXPECT_EQ(crcBitByBit("123456789"), 0x29B1);
    PixFields f;
    f.key = "lua@exemplo.com.br";
    f.name = "LUA";
    f.city = "RIO";
    const QString good = billing::pixPayload(f);
    ASSERT_TRUE(brCodeProblems(good).isEmpty()) << brCodeProblems(good).join("; ").toStdString();
    // Each fault a payer's app refuses is seen; the altered codes carry a right CRC.
    const QString body = good.chopped(4);
    // A fresh CRC is appended to each altered body. Each broken payload then fails for its named
    // fault, not for a stale CRC.
    auto resealed = [](const QString& from) {
        return from + QString::number(crcBitByBit(from.toLatin1()), 16).toUpper().rightJustified(4, '0');
    };
    QString wrongCrc = good;
    // The last digit is flipped between '0' and '1', so the CRC is wrong whatever it was.
    wrongCrc[wrongCrc.size() - 1] = wrongCrc.back() == '0' ? '1' : '0';
    // "5904LUA" makes field 59 swallow the next character and shifts every later field. An
    // upper-case "L" breaks the e-mail key pattern. "6000" leaves the city empty, and "Í" is
    // outside printable ASCII.
    const struct {
        const char* what;
        QString payload;
    } broken[] = {
        {"wrong CRC", wrongCrc},
        {"wrong length", resealed(QString(body).replace("5903LUA", "5904LUA"))},
        {"dollars", resealed(QString(body).replace("5303986", "5303840"))},
        {"key not in lower case", resealed(QString(body).replace("0118lua@", "0118Lua@"))},
        {"no city", resealed(QString(body).replace("6003RIO", "6000"))},
        {"letter outside ASCII", resealed(QString(body).replace("RIO", "R\u00cdO"))},
        {"another GUI", resealed(QString(body).replace("br.gov.bcb.pix", "br.gov.bcb.pox"))},
    };
    for (const auto& b : broken) EXPECT_FALSE(brCodeProblems(b.payload).isEmpty()) << b.what;
}

// The expected strings are compared byte for byte. The first payload has no amount and so no field
// 54. The second keeps its upper-case GUI as given.
TEST(PixPayload, TheReferenceExamplesByteForByte) {
    PixFields first;
    first.key = "123e4567-e12b-12d1-a456-426655440000";
    first.name = "Fulano de Tal";
    first.city = "BRASILIA";
    EXPECT_EQ(billing::pixPayload(first),
              "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
              "Tal6008BRASILIA62070503***63041D3D");

    PixFields second;
    second.gui = "BR.GOV.BCB.PIX";
    second.key = "57946663234";
    second.name = "CLENILTON CRUZ DE ALENCAR";
    second.city = "MANAUS";
    // 100 cents becomes field 54 as "5404" followed by "1.00", visible in the expected text.
    second.amount = Money::fromCents(100);
    EXPECT_EQ(billing::pixPayload(second),
              "00020126330014BR.GOV.BCB.PIX01115794666323452040000530398654041.005802BR5925CLENILTON CRUZ DE "
              "ALENCAR6006MANAUS62070503***6304FA88");
    EXPECT_TRUE(brCodeProblems(billing::pixPayload(first)).isEmpty());
    EXPECT_TRUE(brCodeProblems(billing::pixPayload(second)).isEmpty());
}

TEST(PixPayload, CrcIsCcittFalse) {
    // The catalogue check value of CRC-16/CCITT-FALSE.
    EXPECT_EQ(billing::crc16CcittFalse("123456789"), 0x29B1);
    // With no input, the register keeps its initial 0xFFFF.
    EXPECT_EQ(billing::crc16CcittFalse(""), 0xFFFF);
}

// An amount alone never makes a payload. A blank key, a blank name or an empty city each gives an
// empty one.
TEST(PixPayload, NoKeyNoPayload) {
    PixFields f;
    f.name = "MOTEL";
    f.city = "SAO PAULO";
    f.amount = Money::fromCents(5000);
    EXPECT_TRUE(billing::pixPayload(f).isEmpty());
    f.key = "   ";
    EXPECT_TRUE(billing::pixPayload(f).isEmpty());
    // A key of only spaces leaves the account not enabled.
    EXPECT_FALSE((billing::PixAccount{" ", "MOTEL", "SP"}.enabled()));
    // Nor without a name or a city: "5900" or "6000" is refused by every payer's app.
    f.key = "lua@exemplo.com.br";
    f.name = " ";
    EXPECT_TRUE(billing::pixPayload(f).isEmpty());
    f.name = "MOTEL";
    f.city = "";
    EXPECT_TRUE(billing::pixPayload(f).isEmpty());
}

// The key as the desk types it: read into the form a bank registers, or refused saying what was
// wrong.
TEST(PixKey, TypedKeysAreStoredCanonicalOrRefused) {
    struct Case {
        QString typed;
        QString key;       // the key stored; empty with a refusal
        QString problem;   // a part of the refusal; empty when the key reads
    };
    const std::vector<Case> cases = {
        {"", "", ""},
        {"   ", "", ""},
        // CPF
        {"123.456.789-09", "12345678909", ""},
        {"123456789-09", "12345678909", ""},
        {" 12345678909 ", "12345678909", ""},
        {"11444333208", "11444333208", ""},
        {"123.456.789-00", "", "CPF 12345678900 tem os dígitos verificadores errados"},
        {"123.456.789-90", "", "CPF"},
        {"111.111.111-11", "", "CPF"},
        {"123.456.789", "", "um CPF tem 11 dígitos e um CNPJ 14"},
        // CNPJ
        {"11.222.333/0001-81", "11222333000181", ""},
        {"11222333000181", "11222333000181", ""},
        {"11.222.333/0001-82", "", "CNPJ 11222333000182 tem os dígitos verificadores errados"},
        {"00000000000000", "", "CNPJ"},
        // phone: Brazilian unless told otherwise
        {"(41) 99876-5432", "+5541998765432", ""},
        {"41 99876-5432", "+5541998765432", ""},
        {"4199876-5432", "+5541998765432", ""},
        {"41998765432", "+5541998765432", ""},
        {"+55 (41) 99876-5432", "+5541998765432", ""},
        {"+5541998765432", "+5541998765432", ""},
        {"5541998765432", "+5541998765432", ""},
        {"(41) 3333-4444", "+554133334444", ""},
        {"4133334444", "+554133334444", ""},
        {"+1 202 555 0100", "", "telefone precisa ser do Brasil (+55)"},
        {"(41) 8765-432", "", "telefone precisa do DDD"},
        {"(01) 99876-5432", "", "telefone precisa do DDD"},
        {"(41) 89876-5432", "", "telefone precisa do DDD"},
        // eleven bare digits that are both a valid CPF and a mobile number
        {"41998765458", "", "41998765458 pode ser um CPF ou um celular"},
        {"419.987.654-58", "41998765458", ""},
        {"(41) 99876-5458", "+5541998765458", ""},
        // e-mail
        {"Lua@Exemplo.COM.br", "lua@exemplo.com.br", ""},
        {"lua@exemplo", "", "e-mail lua@exemplo não é um endereço válido"},
        {"lua azul@exemplo.com", "", "e-mail"},
        {"lua@@exemplo.com", "", "e-mail"},
        // random key
        {"123E4567-E12B-12D1-A456-426655440000", "123e4567-e12b-12d1-a456-426655440000", ""},
        {"123e4567-e12b-12d1-a456-42665544000", "", "não reconhecida"},
        // anything else
        {"motel lua", "", "não reconhecida"},
        {"123.456 789-09", "", "não reconhecida"},
        {"12-34", "", "não reconhecida"},
        {QString(78, QChar('1')), "", "mais de 77 caracteres"},
    };
    // Refused readings must carry an empty key and a message containing the expected fragment.
    // Accepted keys must read back unchanged when stored, and must yield a payload the independent
    // checker accepts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const billing::PixKeyReading r = billing::readPixKey(c.typed);
        EXPECT_EQ(r.key, c.key);
        EXPECT_EQ(r.ok(), c.problem.isEmpty()) << r.problem.toStdString();
        if (!c.problem.isEmpty()) {
            EXPECT_TRUE(r.problem.contains(c.problem)) << r.problem.toStdString();
            continue;
        }
        EXPECT_EQ(billing::readStoredPixKey(r.key).key, r.key) << "the stored key reads as itself";
        // Empty or blank typing is accepted with no key and no problem, so there is no account to
        // build.
        if (r.key.isEmpty()) continue;
        // Every key the program accepts makes a code a payer's app reads.
        const billing::PixAccount house{c.typed, "Motel Lua Azul", "São José dos Campos"};
        EXPECT_TRUE(billing::pixReady(house));
        // 12345 cents goes into field 54 as "123.45".
        const PixFields f = billing::pixCharge(house, Money::fromCents(12345), "SUITE 01");
        EXPECT_EQ(f.key, c.key);
        const QString payload = billing::pixPayload(f);
        EXPECT_TRUE(brCodeProblems(payload).isEmpty())
            << payload.toStdString() << ": " << brCodeProblems(payload).join("; ").toStdString();
    }
}

TEST(PixKey, AHouseChargesOnlyWithAKeyANameAndACity) {
    struct Case {
        billing::PixAccount house;
        QString problem;   // a part of what is told; empty when it charges
    };
    // Here a name of only symbols, or a city of only dashes and spaces, is refused like a blank
    // one.
    const std::vector<Case> cases = {
        {{"lua@exemplo.com.br", "Lua", "Rio"}, ""},
        {{"", "", ""}, ""},   // no key: no PIX, nothing to mend
        {{"123.456.789-00", "Lua", "Rio"}, "CPF"},
        {{"lua@exemplo.com.br", "", "Rio"}, "Nome do recebedor no PIX"},
        {{"lua@exemplo.com.br", "★★★ ☾", "Rio"}, "Nome do recebedor no PIX"},
        {{"lua@exemplo.com.br", "&* -", "Rio"}, "Nome do recebedor no PIX"},
        {{"lua@exemplo.com.br", "Lua", ""}, "Cidade no PIX"},
        {{"lua@exemplo.com.br", "Lua", "  --  "}, "Cidade no PIX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house.key.toStdString() + " / " + c.house.name.toStdString() + " / " + c.house.city.toStdString());
        const QString problem = billing::pixAccountProblem(c.house);
        EXPECT_EQ(problem.isEmpty(), c.problem.isEmpty()) << problem.toStdString();
        EXPECT_TRUE(problem.contains(c.problem)) << problem.toStdString();
        // pixReady needs an enabled account as well as no problem. The all-empty house has no
        // problem and still cannot charge.
        EXPECT_EQ(billing::pixReady(c.house), c.house.enabled() && c.problem.isEmpty());
    }
}

TEST(PixPayload, TheHouseChargeInPlainFields) {
    struct Case {
        const char* what;
        QString name, city;
        Money amount;
        QString stayCode;
        QString wantName, wantCity, wantAmount, wantTxid;   // wantAmount empty: no field "54"
    };
    // The name is upper-cased, stripped of accents and cut to 25 characters, so "…Recanto das
    // Águas Claras" becomes "POUSADA E MOTEL RECANTO D". The transaction id keeps only letters and
    // digits, cut to 25, and is "***" when nothing is left.
    const std::vector<Case> cases = {
        {"accents dropped, upper case", "Motel São João Ação", "São Paulo", Money::fromCents(8000),
         "SUITE 01050303123456", "MOTEL SAO JOAO ACAO", "SAO PAULO", "80.00", "SUITE01050303123456"},
        {"long name and city cut", "Pousada e Motel Recanto das Águas Claras", "Governador Valadares",
         Money::fromCents(123450), "LUXO 7", "POUSADA E MOTEL RECANTO D", "GOVERNADOR VALA", "1234.50", "LUXO7"},
        {"cents below one real", "Café & Cia.", "Itu", Money::fromCents(5), "A-1", "CAFE & CIA.", "ITU", "0.05", "A1"},
        {"no amount, no field", "Lua", "Rio", Money(), "X", "LUA", "RIO", "", "X"},
        {"a code without letters or digits", "Lua", "Rio", Money::fromCents(100), " -/: ", "LUA", "RIO", "1.00", "***"},
        {"an empty code", "Lua", "Rio", Money::fromCents(100), "", "LUA", "RIO", "1.00", "***"},
        {"a long code cut to 25", "Lua", "Rio", Money::fromCents(100), "ABCDEFGHIJ0123456789KLMNOPQRST",
         "LUA", "RIO", "1.00", "ABCDEFGHIJ0123456789KLMNO"},
        {"letters outside ASCII left out", "Motel Ω Ñandu", "Brasília", Money::fromCents(99900), "SUÍTE 9",
         "MOTEL NANDU", "BRASILIA", "999.00", "SUITE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key's surrounding spaces are trimmed. Field 26 shows "0114" for the 14 characters of
        // "+5511999990000".
        const billing::PixAccount house{"  +5511999990000 ", c.name, c.city};
        const QString payload = billing::pixPayload(billing::pixCharge(house, c.amount, c.stayCode));
        const auto f = fieldsOf(payload);
        EXPECT_FALSE(f.contains("error")) << payload.toStdString();
        EXPECT_EQ(f.value("00"), "01");
        EXPECT_EQ(f.value("26"), "0014br.gov.bcb.pix0114+5511999990000");
        EXPECT_EQ(f.value("52"), "0000");
        EXPECT_EQ(f.value("53"), "986");
        EXPECT_EQ(f.contains("54"), !c.wantAmount.isEmpty());
        EXPECT_EQ(f.value("54"), c.wantAmount);
        EXPECT_EQ(f.value("58"), "BR");
        EXPECT_EQ(f.value("59"), c.wantName);
        EXPECT_EQ(f.value("60"), c.wantCity);
        // "SUITE 01050303123456" loses its space and becomes 19 characters, giving
        // "0519SUITE01050303123456".
        EXPECT_EQ(f.value("62"), "05" + QString::number(c.wantTxid.size()).rightJustified(2, '0') + c.wantTxid);
        // Field 63 must match the program's byte-wise CRC. The next line also checks it against
        // the checker's bit-by-bit one.
        EXPECT_EQ(f.value("63"), expectedCrc(payload));
        EXPECT_TRUE(brCodeProblems(payload).isEmpty()) << brCodeProblems(payload).join("; ").toStdString();
        EXPECT_TRUE(payload.endsWith("6304" + f.value("63")));
        // Every character a plain one: a payer's app reads bytes.
        for (QChar ch : payload) EXPECT_LT(ch.unicode(), 0x7F) << payload.toStdString();
    }
}

namespace {

using House = testsupport::ClosingHouse;

// The first closing test checks this index against the payment list, so a reordered list fails
// there and not in later tests.
constexpr int kPixEntry = 1;   // "PAGAMENTO NO PIX" in the payment list

} // namespace

TEST(PixAtClosing, OnlyThePixPaymentWithAHouseKeyGivesACode) {
    House s;
    ASSERT_EQ(billing::paymentEntries().at(kPixEntry), "PAGAMENTO NO PIX");
    // No code is made until the house has a key.
    EXPECT_TRUE(billing::closingPixPayload(*s.h, s.request, kPixEntry).isEmpty()) << "no key yet";

    s.setPix("lua@exemplo.com.br", "", "Campinas");
    const QString payload = billing::closingPixPayload(*s.h, s.request, kPixEntry);
    const auto f = fieldsOf(payload);
    EXPECT_EQ(f.value("26"), "0014br.gov.bcb.pix0118lua@exemplo.com.br");
    // The amount is the request's grand total, 90,50, written with a decimal point.
    EXPECT_EQ(f.value("54"), "90.50") << "the amount due";
    // An empty merchant name falls back to the company name, upper-cased.
    EXPECT_EQ(f.value("59"), "MOTEL LUA AZUL") << "the company name when no merchant name is set";
    EXPECT_EQ(f.value("60"), "CAMPINAS");
    EXPECT_EQ(f.value("62"), "0519SUITE01050303123456");
    // Every other entry, and the out-of-range -1, gives no code. So does a grand total of zero.
    for (int other : {0, 2, 3, 4, -1})
        EXPECT_TRUE(billing::closingPixPayload(*s.h, s.request, other).isEmpty()) << other;
    billing::ClosingRequest free = s.request;
    free.grand = Money();
    EXPECT_TRUE(billing::closingPixPayload(*s.h, free, kPixEntry).isEmpty()) << "nothing to pay, no code";

    EXPECT_TRUE(brCodeProblems(payload).isEmpty()) << brCodeProblems(payload).join("; ").toStdString();

    // A merchant name, once set, takes the place of the company name.
    s.setPix("lua@exemplo.com.br", "Lua Azul Hotelaria", "Campinas");
    EXPECT_EQ(fieldsOf(billing::closingPixPayload(*s.h, s.request, kPixEntry)).value("59"), "LUA AZUL HOTELARIA");
}

// A key an older version stored as it was typed is read the same way: it charges in its
// canonical form when it reads, and not at all when it does not, nor without a city.
TEST(PixAtClosing, AStoredKeyChargesOnlyWhenItReads) {
    House s;
    s.setPix("lua@exemplo.com.br", "", "Campinas");
    auto storeRaw = [&](const char* column, const QString& value) {
        // Each value is written straight into its column, so the closing must read a key kept
        // exactly as typed.
        data::SingleRecord(s.h->TbEmpresa).write([&](data::Table& t) { t.setText(column, value); }, true);
    };
    // "41998765458" is refused when typed because it is ambiguous, but a stored copy is read as a
    // CPF. A key too short to read, or an empty city, gives no code.
    const struct {
        const char* column;
        QString stored;
        QString key;   // the key the code carries; empty: no code
    } cases[] = {
        {"pixchave", "(19) 98888-7777", "+5519988887777"},
        {"pixchave", "123.456.789-09", "12345678909"},
        {"pixchave", "41998765458", "41998765458"},   // a valid CPF, though it could be a mobile
        {"pixchave", "41998765432", "+5541998765432"},
        {"pixchave", "Lua@Exemplo.com.br", "lua@exemplo.com.br"},
        {"pixchave", "123.456.789-00", ""},
        {"pixchave", "19 9888", ""},
        {"pixcidade", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // The house is reset on every pass, because the previous case overwrote one of its
        // columns.
        s.setPix("lua@exemplo.com.br", "", "Campinas");
        storeRaw(c.column, c.stored);
        const QString payload = billing::closingPixPayload(*s.h, s.request, kPixEntry);
        if (c.key.isEmpty()) {
            EXPECT_TRUE(payload.isEmpty()) << payload.toStdString();
            continue;
        }
        // Field 26 carries the canonical key with its two-digit length, for example "0114" for
        // "+5519988887777".
        EXPECT_EQ(fieldsOf(payload).value("26"), "0014br.gov.bcb.pix01" +
                                                     QString::number(c.key.size()).rightJustified(2, '0') + c.key);
        EXPECT_TRUE(brCodeProblems(payload).isEmpty()) << brCodeProblems(payload).join("; ").toStdString();
    }
}

TEST(PixAtClosing, TheBillTicketCarriesTheCodeAfterTheTotal) {
    House s;
    const QDateTime now(QDate(2026, 3, 5), QTime(12, 34, 56));
    // Without a key, PIX changes nothing.
    const print::Ticket plain = billing::billTicket(*s.h, s.request, "JOAO", now);
    const print::Ticket noKey = billing::billTicket(*s.h, s.request, "JOAO", now, kPixEntry);
    EXPECT_EQ(print::ticketBytes(noKey), print::ticketBytes(plain));
    // The plain ticket holds no picture, so its bytes equal those of its lines alone.
    EXPECT_EQ(print::ticketBytes(plain), print::ticketBytes(print::ticketLines(plain)));

    s.setPix("+5519988887777", "Lua Azul", "Campinas");
    // Entry 0 is a cash payment, so the ticket is unchanged even with a key set.
    EXPECT_EQ(print::ticketBytes(billing::billTicket(*s.h, s.request, "JOAO", now, 0)), print::ticketBytes(plain))
        << "paid in cash: the ticket as ever";

    const print::Ticket pix = billing::billTicket(*s.h, s.request, "JOAO", now, kPixEntry);
    const QByteArray bytes = print::ticketBytes(pix);
    // The text before the picture is the plain ticket up to the total and its separator; after
    // it come the key and the rest of the plain ticket.
    const QByteArray total = "    TOTAL:         R$: 90,50\r\n" + QByteArray(38, '_') + "\r\n";
    const QByteArray plainBytes = print::ticketBytes(plain);
    // `cut` is where the total and its 38-underscore separator end in the plain ticket. If the
    // block were not found, indexOf's -1 would leave `cut` below the assertion's bound.
    const qsizetype cut = plainBytes.indexOf(total) + total.size();
    ASSERT_GT(cut, total.size());
    ASSERT_TRUE(bytes.startsWith(plainBytes.left(cut)));
    qsizetype end = 0;
    // The raster image is parsed from the bytes after the cut. `end` receives where it stops, so
    // the remainder can be compared.
    const QImage printed = testsupport::rasterImage(bytes.mid(cut), 16, &end);
    ASSERT_FALSE(printed.isNull()) << "a raster image right after the total";
    EXPECT_TRUE(bytes.mid(cut).startsWith("\x1b" "a\x01\x1d" "v0")) << "centred";
    const QByteArray rest = bytes.mid(cut + end);
    // After the picture, a three-byte command, the key line and the rest of the plain ticket
    // follow.
    EXPECT_EQ(rest, QByteArray("\x1b" "a\x00", 3) + "PIX: +5519988887777\r\n" + plainBytes.mid(cut));
    // Decoding the printed picture must give back the exact payload the closing makes.
    EXPECT_EQ(testsupport::zbarRead(printed), billing::closingPixPayload(*s.h, s.request, kPixEntry));
}

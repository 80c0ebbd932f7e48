// The PIX BR Code payload, the house's PIX record at the closing and the bill ticket's QR code.
#include "billing/closing.h"
#include "billing/pix.h"
#include "print/printerport.h"
#include "print/qrcode.h"
#include "settings/empresa.h"
#include "closinghouse.h"
#include "qrread.h"
#include "testsupport.h"
#include <QMap>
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
        const int len = payload.mid(at + 2, 2).toInt(&ok);
        if (!ok || at + 4 + len > payload.size()) {
            out["error"] = payload.mid(at);
            break;
        }
        out[payload.mid(at, 2)] = payload.mid(at + 4, len);
        at += 4 + len;
    }
    return out;
}

// The check digits a payload should end with: the CRC of everything before them.
QString expectedCrc(const QString& payload) {
    return QString::number(billing::crc16CcittFalse(payload.chopped(4).toLatin1()), 16).toUpper().rightJustified(4, '0');
}

} // namespace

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
    second.amount = Money::fromCents(100);
    EXPECT_EQ(billing::pixPayload(second),
              "00020126330014BR.GOV.BCB.PIX01115794666323452040000530398654041.005802BR5925CLENILTON CRUZ DE "
              "ALENCAR6006MANAUS62070503***6304FA88");
}

TEST(PixPayload, CrcIsCcittFalse) {
    // The catalogue check value of CRC-16/CCITT-FALSE.
    EXPECT_EQ(billing::crc16CcittFalse("123456789"), 0x29B1);
    EXPECT_EQ(billing::crc16CcittFalse(""), 0xFFFF);
}

TEST(PixPayload, NoKeyNoPayload) {
    PixFields f;
    f.name = "MOTEL";
    f.city = "SAO PAULO";
    f.amount = Money::fromCents(5000);
    EXPECT_TRUE(billing::pixPayload(f).isEmpty());
    f.key = "   ";
    EXPECT_TRUE(billing::pixPayload(f).isEmpty());
    EXPECT_FALSE((billing::PixAccount{" ", "MOTEL", "SP"}.enabled()));
}

TEST(PixPayload, TheHouseChargeInPlainFields) {
    struct Case {
        const char* what;
        QString name, city;
        Money amount;
        QString stayCode;
        QString wantName, wantCity, wantAmount, wantTxid;   // wantAmount empty: no field "54"
    };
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
        EXPECT_EQ(f.value("62"), "05" + QString::number(c.wantTxid.size()).rightJustified(2, '0') + c.wantTxid);
        EXPECT_EQ(f.value("63"), expectedCrc(payload));
        EXPECT_TRUE(payload.endsWith("6304" + f.value("63")));
        // Every character a plain one: a payer's app reads bytes.
        for (QChar ch : payload) EXPECT_LT(ch.unicode(), 0x7F) << payload.toStdString();
    }
}

namespace {

using House = testsupport::ClosingHouse;

constexpr int kPixEntry = 1;   // "PAGAMENTO NO PIX" in the payment list

} // namespace

TEST(PixAtClosing, OnlyThePixPaymentWithAHouseKeyGivesACode) {
    House s;
    ASSERT_EQ(billing::paymentEntries().at(kPixEntry), "PAGAMENTO NO PIX");
    EXPECT_TRUE(billing::closingPixPayload(*s.h, s.request, kPixEntry).isEmpty()) << "no key yet";

    s.setPix("lua@exemplo.com.br", "", "Campinas");
    const QString payload = billing::closingPixPayload(*s.h, s.request, kPixEntry);
    const auto f = fieldsOf(payload);
    EXPECT_EQ(f.value("26"), "0014br.gov.bcb.pix0118lua@exemplo.com.br");
    EXPECT_EQ(f.value("54"), "90.50") << "the amount due";
    EXPECT_EQ(f.value("59"), "MOTEL LUA AZUL") << "the company name when no merchant name is set";
    EXPECT_EQ(f.value("60"), "CAMPINAS");
    EXPECT_EQ(f.value("62"), "0519SUITE01050303123456");
    for (int other : {0, 2, 3, 4, -1})
        EXPECT_TRUE(billing::closingPixPayload(*s.h, s.request, other).isEmpty()) << other;
    billing::ClosingRequest free = s.request;
    free.grand = Money();
    EXPECT_TRUE(billing::closingPixPayload(*s.h, free, kPixEntry).isEmpty()) << "nothing to pay, no code";

    s.setPix("lua@exemplo.com.br", "Lua Azul Hotelaria", "Campinas");
    EXPECT_EQ(fieldsOf(billing::closingPixPayload(*s.h, s.request, kPixEntry)).value("59"), "LUA AZUL HOTELARIA");
}

TEST(PixAtClosing, TheBillTicketCarriesTheCodeAfterTheTotal) {
    House s;
    const QDateTime now(QDate(2026, 3, 5), QTime(12, 34, 56));
    // Without a key, PIX changes nothing.
    const print::Ticket plain = billing::billTicket(*s.h, s.request, "JOAO", now);
    const print::Ticket noKey = billing::billTicket(*s.h, s.request, "JOAO", now, kPixEntry);
    EXPECT_EQ(print::ticketBytes(noKey), print::ticketBytes(plain));
    EXPECT_EQ(print::ticketBytes(plain), print::ticketBytes(print::ticketLines(plain)));

    s.setPix("+5519988887777", "Lua Azul", "Campinas");
    EXPECT_EQ(print::ticketBytes(billing::billTicket(*s.h, s.request, "JOAO", now, 0)), print::ticketBytes(plain))
        << "paid in cash: the ticket as ever";

    const print::Ticket pix = billing::billTicket(*s.h, s.request, "JOAO", now, kPixEntry);
    const QByteArray bytes = print::ticketBytes(pix);
    // The text before the picture is the plain ticket up to the total and its separator; after
    // it come the key and the rest of the plain ticket.
    const QByteArray total = "    TOTAL:         R$: 90,50\r\n" + QByteArray(38, '_') + "\r\n";
    const QByteArray plainBytes = print::ticketBytes(plain);
    const qsizetype cut = plainBytes.indexOf(total) + total.size();
    ASSERT_GT(cut, total.size());
    ASSERT_TRUE(bytes.startsWith(plainBytes.left(cut)));
    qsizetype end = 0;
    const QImage printed = testsupport::rasterImage(bytes.mid(cut), 16, &end);
    ASSERT_FALSE(printed.isNull()) << "a raster image right after the total";
    EXPECT_TRUE(bytes.mid(cut).startsWith("\x1b" "a\x01\x1d" "v0")) << "centred";
    const QByteArray rest = bytes.mid(cut + end);
    EXPECT_EQ(rest, QByteArray("\x1b" "a\x00", 3) + "PIX: +5519988887777\r\n" + plainBytes.mid(cut));
    EXPECT_EQ(testsupport::zbarRead(printed), billing::closingPixPayload(*s.h, s.request, kPixEntry));
}

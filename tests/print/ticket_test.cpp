/*
 * Tests how a ticket turns into lines, how those lines become one-byte Windows-1252 text ending in
 * CR LF with blank lines as feed, and how the "porta" setting picks the target that receives them.
 * setPorta writes the port into the first row of tmimpressao before printing, so each test chooses
 * its own target and reads the printed bytes back from the file. Port names resolve either to
 * parallel or USB printer devices or to files beside the database, and empty, blank or unwritable
 * ports raise data::DbError.
 */
#include "data/dberror.h"
#include "print/printerport.h"
#include "print/ticket.h"
#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempDb;

namespace {

void setPorta(data::Handles& h, const QString& porta) {
    h.tmimpressao.open();
    h.tmimpressao.first();
    h.tmimpressao.edit();
    h.tmimpressao.setText("porta", porta);
    h.tmimpressao.post();
    h.tmimpressao.close();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A missing file reads as "<missing>", which no expected text equals, so the comparison fails
    // and shows why.
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

print::Ticket saleLikeTicket() {
    print::Ticket t;
    t.head = print::boldHead(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)));
    t.company = {"Motel São João Ação", "12.345.678/0001-90", "Rua A, 1", "Centro", "(11) 5555-0101"};
    // The title is padded to the separator's 38 characters.
    t.title = {"           CUPOM NAO FISCAL           "};
    t.body = {"Descrição: Água 500ml", print::separator(), "TOTAL: 1.234,50"};
    return t;
}

} // namespace

TEST(TicketPrint, FileReceivesWindows1252LinesWithCrLfAndTheFeed) {
    TempDb db;
    setPorta(*db.h, "cupom.txt");
    print::printTicket(*db.h, db.settings, saleLikeTicket());

    const QByteArray sep(38, '_');
    QByteArray expected;
    expected += "\x1bG   05/03/2026 - 07:08:09\x1bH\r\n";   // double-strike on for its line only
    expected += sep + "\r\n";
    // The company name is indented by three spaces. The address and district set above never
    // print, and the CNPJ and phone share one line.
    expected += "   Motel S\xe3o Jo\xe3o A\xe7\xe3o\r\n";
    expected += "   12.345.678/0001-90 (11) 5555-0101\r\n";
    expected += sep + "\r\n";
    expected += "           CUPOM NAO FISCAL           \r\n";
    expected += "Descri\xe7\xe3o: \xc1gua 500ml\r\n";
    expected += sep + "\r\n";
    expected += "TOTAL: 1.234,50\r\n";
    // With feed left at its default, the ticket ends in seven blank lines.
    expected += QByteArray("\r\n").repeated(7);
    // The relative "porta" lies beside the database file.
    EXPECT_EQ(readAll(QDir(db.dir.path()).filePath("cupom.txt")), expected);
}

TEST(TicketPrint, AFilePortHoldsOnlyTheLastTicket) {
    TempDb db;
    setPorta(*db.h, db.dir.filePath("fila.txt"));
    print::Ticket first = saleLikeTicket();
    first.body = {"PRIMEIRO"};
    print::Ticket second = saleLikeTicket();
    // Without a head the file starts at the separator, and the second write replaces the first
    // rather than adding to it.
    second.head.reset();
    second.body = {"SEGUNDO"};
    second.feed = 6;
    print::printTicket(*db.h, db.settings, first);
    print::printTicket(*db.h, db.settings, second);

    const QByteArray got = readAll(db.dir.filePath("fila.txt"));
    EXPECT_FALSE(got.contains("PRIMEIRO"));
    EXPECT_TRUE(got.startsWith(QByteArray(38, '_') + "\r\n"));   // no head line
    EXPECT_TRUE(got.endsWith("SEGUNDO\r\n" + QByteArray("\r\n").repeated(6)));
}

TEST(TicketPrint, FrameLinesInOrderWithALongCompanyNameSentWhole) {
    print::Ticket t;
    t.head = print::registroHead(QDateTime(QDate(2026, 12, 11), QTime(18, 30, 45)));
    t.company.nome = "Motel Estrela do Vale Encantado da Serra Azul";
    t.company.cnpj = "1";
    t.company.telefone = "2";
    t.title = {"T1", "T2"};
    t.body = {"B"};
    // A feed of 0 adds nothing, and ticketLines gives the lines before any encoding.
    t.feed = 0;
    const QStringList lines = print::ticketLines(t);
    // A name longer than the 38-character separator is sent whole, not cut or wrapped.
    EXPECT_EQ(lines, (QStringList{"Registro: 11/12/2026 - 18:30:45", print::separator(),
                                  "   Motel Estrela do Vale Encantado da Serra Azul", "   1 2", print::separator(),
                                  "T1", "T2", "B"}));
    EXPECT_EQ(print::separator().size(), 38);
}

TEST(Windows1252, EncodesEveryCharacterAsOneByte) {
    struct Case {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"ação", "a\xe7\xe3o"},
        {QString::fromUtf8("\xc3\x89\xc3\xa9\xc3\xbc\xc3\xbf"), "\xc9\xe9\xfc\xff"},    // Ééüÿ
        {QString::fromUtf8("\xe2\x82\xac"), "\x80"},                                   // euro sign
        {QString::fromUtf8("\xc5\xa0\xc5\xb8\xe2\x80\x9c\xe2\x80\x94"), "\x8a\x9f\x93\x97"},  // Š Ÿ “ —
        {QString("c") + QChar(0x0327), "\xe7"},                                        // decomposed ç
        {QString::fromUtf8("\xe4\xb8\xad"), "?"},                                      // CJK
        {QString::fromUtf8("\xf0\x9f\x98\x80"), "?"},                                  // one emoji, one "?"
        {QString(QChar(0x0081)), "?"},                                                 // C1 control
        {QString(QChar(0x1b)) + "G\t", "\x1bG\t"},
    };
    // Unmappable characters become one "?" each, including an emoji made of two UTF-16 units, and
    // a decomposed ç is composed to one byte.
    for (const auto& c : cases) EXPECT_EQ(print::toWindows1252(c.text), c.bytes) << c.text.toStdString();
    // Every line ends in CR LF, an empty one too.
    EXPECT_EQ(print::ticketBytes({"a", "", "b"}), QByteArray("a\r\n\r\nb\r\n"));
}

TEST(PrinterPort, NamesMapToDevicesOrFilesBesideTheDatabase) {
    const QString dbPath = "/srv/motel/dados.ABS";
    // lptN maps to /dev/lp(N-1) for 1 to 3, and usbNNN maps to /dev/usb/lp(NNN-1), so usb12 gives
    // /dev/usb/lp11. Case and a trailing colon don't matter, outer spaces are trimmed, and lpt4 or
    // usb000 fall back to files. A relative name joins the database's folder, while an absolute
    // path is kept as is.
    struct Case {
        QString porta;
        QString path;
        bool device;
    } cases[] = {
        {"lpt1", "/dev/lp0", true},
        {"LPT3:", "/dev/lp2", true},
        {"Lpt2", "/dev/lp1", true},
        {"usb001", "/dev/usb/lp0", true},
        {"USB002", "/dev/usb/lp1", true},
        {"usb12", "/dev/usb/lp11", true},
        {"lpt4", "/srv/motel/lpt4", false},
        {"usb000", "/srv/motel/usb000", false},
        {"impressora.txt", "/srv/motel/impressora.txt", false},
        {" cupons/caixa.txt ", "/srv/motel/cupons/caixa.txt", false},
        {"/var/spool/recibo.prn", "/var/spool/recibo.prn", false},
    };
    for (const auto& c : cases) {
        const print::PortTarget t = print::resolvePort(c.porta, dbPath);
        EXPECT_EQ(t.path, c.path) << c.porta.toStdString();
        EXPECT_EQ(t.device, c.device) << c.porta.toStdString();
    }
    // An empty or blank port has no target and raises.
    EXPECT_THROW(print::resolvePort("", dbPath), data::DbError);
    EXPECT_THROW(print::resolvePort("   ", dbPath), data::DbError);
}

TEST(PrinterPort, EmptyOrUnwritablePortsRaiseAndWriteNothing) {
    TempDb db;
    const QStringList lines{"X"};
    // An empty port, a file in a folder that doesn't exist, and the database folder itself must
    // each raise. The message names the port whenever there is one.
    for (const QString& porta : {QString(), db.dir.filePath("sem-pasta/cupom.txt"), db.dir.path()}) {
        setPorta(*db.h, porta);
        try {
            print::printLines(*db.h, db.settings, lines);
            ADD_FAILURE() << "no error for porta '" << porta.toStdString() << "'";
        } catch (const data::DbError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            if (!porta.isEmpty()) EXPECT_TRUE(e.message().contains(porta)) << e.message().toStdString();
        }
    }
    // The missing folder is never created.
    EXPECT_FALSE(QFile::exists(db.dir.filePath("sem-pasta")));
}

TEST(PrinterPort, AMissingDeviceIsAnErrorAndIsNeverCreated) {
    // usb008 resolves to /dev/usb/lp7, so the test is skipped on a machine that has that device.
    if (QFile::exists("/dev/usb/lp7")) GTEST_SKIP() << "this machine has /dev/usb/lp7";
    const print::PortTarget t = print::resolvePort("usb008", "/tmp/dados.ABS");
    EXPECT_THROW(print::writePort(t, "X\r\n"), data::DbError);
    EXPECT_FALSE(QFile::exists("/dev/usb/lp7"));
}

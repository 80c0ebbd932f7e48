// Printer profiles: every kind of ticket as each profile's bytes, read back by a strict ESC/POS
// reader; the house's profile and the CUPS queues as destinations.
#include "billing/closing.h"
#include "cash/cashmoves.h"
#include "cash/cashqueries.h"
#include "cash/shift.h"
#include "data/dberror.h"
#include "data/settings.h"
#include "print/escpos.h"
#include "print/printerport.h"
#include "sales/sale.h"
#include "settings/empresa.h"
#include "stay/maintenance.h"
#include "stay/roomchange.h"
#include "closinghouse.h"
#include "cupsserver.h"
#include "escposdecode.h"
#include "testsupport.h"
#include <QFile>
#include <gtest/gtest.h>

using data::Money;
using testsupport::decodeEscPos;
using testsupport::TempDb;

namespace {

const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 8, 9));
const print::Company kCompany{"Motel São João Ação e Lazer da Serra Azul Ltda", "12.345.678/0001-90", "Rua A, 1",
                              "Centro", "(11) 5555-0101"};

const print::PrinterProfile& profileNamed(const char* name) {
    for (const auto& p : print::printerProfiles())
        if (p.name == name) return p;
    throw std::runtime_error(std::string("no profile ") + name);
}

void setPorta(data::Handles& h, const QString& porta) { testsupport::setSettings(h.tmimpressao, {{"porta", porta}}); }

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// The bytes of a literal, its zero bytes included.
template <std::size_t N>
QByteArray raw(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}

bool isSeparator(const QString& line) {
    const QString t = line.trimmed();
    return t.size() >= 10 && t.count('_') == t.size();
}

// The printed characters of the lines, blanks and separators left out, marked lines only or all.
QString inkOf(const QStringList& lines, const std::vector<bool>* strong = nullptr) {
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSeparator(lines[i]) || (strong && !(*strong)[i])) continue;
        for (QChar c : lines[i])
            if (!c.isSpace()) out += c;
    }
    return out;
}

// The ticket's own lines with the double-strike marks taken off, and which lines carried one.
QStringList unmarked(const print::Ticket& t, std::vector<bool>& marked) {
    QStringList out;
    for (QString line : print::ticketLines(t)) {
        marked.push_back(line.startsWith(print::kDoubleStrike));
        if (marked.back()) line.remove(0, print::kDoubleStrike.size());
        out << line;
    }
    return out;
}

// A house with a PIX key and an account to close (for the bill ticket).
struct House : testsupport::ClosingHouse {
    House() { setPix("+5519988887777", "Lua Azul", "Campinas"); }
};

struct Kind {
    const char* name;
    print::Ticket ticket;
};

std::vector<Kind> everyKind(House& house, const print::PrinterProfile& p) {
    sales::SaleAct sale;
    sale.items = {{"12", "Água mineral com gás sem açúcar garrafa de vidro 500ml", "BEBIDA", Money::fromCents(450), 2,
                   Money::fromCents(900)},
                  {"7", "Gelo", "BAR", Money::fromCents(300), 1, Money::fromCents(300)}};
    sale.stamp = {kNow, "MARIA", "DOC123"};
    cash::Withdrawal w{{kNow, "MARIA", "DOC123"}, Money::fromCents(5000),
                       "Compra de gelo para o bar e troco para o turno da noite, conforme combinado"};
    stay::RoomChangeAct change{"SUITE 01050303123456", "SUITE 01", "1", "SUITE 02", "Ar-condicionado não gela", kNow};
    std::vector<Kind> kinds = {
        {"sale", sales::saleTicket(sale, "Placa: ABC1D23", kNow)},
        {"bill with PIX", billing::billTicket(*house.h, house.request, "JOAO", kNow, 1)},
        {"cash opening", cash::openingTicket(kNow, "DOC123", "MARIA", 150.0)},
        {"withdrawal", cash::withdrawalTicket(w)},
        {"room change", stay::roomChangeTicket(change, "DOC123", "MARIA")},
        {"maintenance", stay::roomTicket(stay::heading::MANUTENCAO, "SUITE 01",
                                         "Chuveiro sem água quente; técnico chamado para amanhã às 9h", "MARIA", kNow)},
        {"product frequency", cash::frequencyTicket(QDate(2026, 3, 1), QDate(2026, 3, 5),
                                                    {{"Refrigerante lata 350ml", 12, "05/03/2026"},
                                                     {"Preservativo", 3, "04/03/2026"}})},
        {"test page", print::testPageTicket(p, "cups:Cupom", kNow)},
    };
    for (Kind& k : kinds) k.ticket.company = kCompany;
    return kinds;
}

} // namespace

TEST(PrinterProfiles, EveryTicketKindPrintsWhole) {
    House house;
    for (const char* name : {"ESC/POS 80 mm", "ESC/POS 58 mm"}) {
        const print::PrinterProfile& p = profileNamed(name);
        for (const Kind& k : everyKind(house, p)) {
            SCOPED_TRACE(std::string(name) + ", " + k.name);
            const QByteArray bytes = print::encodeTicket(p, k.ticket);
            const auto d = decodeEscPos(bytes);
            ASSERT_TRUE(d.ok()) << d.error.toStdString();
            ASSERT_GE(d.commands.size(), 2);
            EXPECT_EQ(d.commands.mid(0, 2), (QStringList{"ESC @", "ESC t 16"}));
            EXPECT_FALSE(d.commands.contains("CR"));

            std::vector<bool> marked;
            const QStringList source = unmarked(k.ticket, marked);
            // Nothing lost or added, in order; only the marked lines emphasised.
            EXPECT_EQ(inkOf(d.lines), inkOf(source));
            EXPECT_EQ(inkOf(d.lines, &d.strong), inkOf(source, &marked));
            // Every line fits the paper; separators span it.
            int separators = 0;
            for (const QString& line : d.lines) {
                EXPECT_LE(line.size(), p.columns) << line.toStdString();
                if (isSeparator(line)) {
                    ++separators;
                    EXPECT_EQ(line, QString(p.columns, '_'));
                }
            }
            EXPECT_EQ(separators, std::count_if(source.begin(), source.end(), isSeparator));
            // Emphasis never outlives its line.
            bool on = false;
            for (const QString& c : d.commands) {
                if (c == "ESC E 1") on = true;
                if (c == "ESC E 0") on = false;
                if (c == "LF") EXPECT_FALSE(on) << "emphasis still on at a line end";
            }
            // The QR picture passes through unchanged, centred.
            if (k.ticket.picture.isEmpty()) {
                EXPECT_TRUE(d.images.empty());
            } else {
                ASSERT_EQ(d.images.size(), 1u);
                EXPECT_EQ("\x1b" "a\x01" + d.images[0] + QByteArray("\x1b" "a\x00", 3), k.ticket.picture);
            }
            // The end: feed and cut, or the feed lines for the tear bar.
            if (p.cutter) {
                EXPECT_EQ(d.commands.last(), "GS V 66 0");
                EXPECT_EQ(d.commands.count("GS V 66 0"), 1);
                EXPECT_FALSE(d.lines.last().isEmpty()) << "the feed is the cut's own";
            } else {
                EXPECT_FALSE(d.commands.join(' ').contains("GS V"));
                ASSERT_GE(d.lines.size(), k.ticket.feed);
                for (int i = 1; i <= k.ticket.feed; ++i) EXPECT_TRUE(d.lines[d.lines.size() - i].isEmpty());
                EXPECT_TRUE(bytes.endsWith(QByteArray(k.ticket.feed, '\n')));
            }
        }
    }
}

TEST(PrinterProfiles, ThePlainTextProfileSendsTheLinesAsEverAndIsNoEscPos) {
    House house;
    const print::PrinterProfile& text = profileNamed("ESC/P texto");
    EXPECT_EQ(&print::printerProfile(""), &text) << "the default";
    EXPECT_EQ(&print::printerProfile("Impressora X"), &text);
    EXPECT_EQ(&print::printerProfile(" ESC/POS 58 mm "), &profileNamed("ESC/POS 58 mm"));
    for (const Kind& k : everyKind(house, text)) {
        SCOPED_TRACE(k.name);
        const QByteArray bytes = print::encodeTicket(text, k.ticket);
        EXPECT_EQ(bytes, print::ticketBytes(k.ticket));
        // Read as ESC/POS, the accents come before any code page is chosen.
        const auto d = decodeEscPos(bytes);
        EXPECT_FALSE(d.ok());
        EXPECT_TRUE(d.error.contains("code page 0") || d.error.contains("ESC G 32")) << d.error.toStdString();
    }
    // The sale's head: ESC G followed by a blank, which an ESC/POS printer reads as "off".
    print::Ticket head;
    head.head = print::boldHead(kNow);
    EXPECT_EQ(decodeEscPos(print::encodeTicket(text, head)).error.left(26), "ESC G 32: neither off (0) ");
    EXPECT_EQ(print::encodeLines(text, {"a", "ç"}), print::ticketBytes(QStringList{"a", "ç"}));
}

TEST(PrinterProfiles, LinesAreFittedToThePaper) {
    const QString mark = print::kDoubleStrike;
    struct Case {
        const char* what;
        int columns;
        QStringList in, out;
    } cases[] = {
        {"separator", 32, {QString(38, '_')}, {QString(32, '_')}},
        {"separator of 37 and a blank", 32, {QString(37, '_') + " "}, {QString(32, '_')}},
        {"separator widened", 48, {QString(38, '_')}, {QString(48, '_')}},
        {"title centred again", 32, {"           CUPOM NAO FISCAL           "}, {QString(8, ' ') + "CUPOM NAO FISCAL"}},
        {"title on 80 mm", 48, {"        ADCIONAR MAIS TEMPO            "}, {QString(14, ' ') + "ADCIONAR MAIS TEMPO"}},
        {"wrapped at a blank, indent kept",
         32,
         {"   Item.: Água mineral com gás sem açúcar 500ml"},
         {"   Item.: Água mineral com gás", "   sem açúcar 500ml"}},
        {"a word longer than the paper", 10, {"ABCDEFGHIJKLMNOPQRSTUV"}, {"ABCDEFGHIJ", "KLMNOPQRST", "UV"}},
        {"trailing blanks dropped", 32, {"TOTAL: 1.234,50   "}, {"TOTAL: 1.234,50"}},
        {"the mark on every piece",
         20,
         {mark + "   Quarto: SUITE PRESIDENCIAL 01"},
         {mark + "   Quarto: SUITE", mark + "   PRESIDENCIAL 01"}},
        {"a line that fits", 48, {"   Motel São João", ""}, {"   Motel São João", ""}},
        {"a composed letter counts once", 5, {QString("Ac") + QChar(0x0327) + "aoX"}, {"AçaoX"}},
        {"no columns: as they are", 0, {"abc   ", QString(38, '_')}, {"abc   ", QString(38, '_')}},
    };
    for (const Case& c : cases) EXPECT_EQ(print::fitLines(c.in, c.columns), c.out) << c.what;
}

TEST(PrinterProfiles, ControlCharactersInATextGiveThePrinterNoCommand) {
    const auto& p = profileNamed("ESC/POS 80 mm");
    const auto d = decodeEscPos(print::encodeLines(p, {QString("Item: Gelo") + QChar(0x1b) + "d" + QChar(5) + "X" + QChar(0x1d) + "V"}));
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.commands, (QStringList{"ESC @", "ESC t 16", "LF", "GS V 66 0"}));
    EXPECT_EQ(d.lines, QStringList{"Item: Gelo d X V"});
}

TEST(EscPosReader, RefusesWhatAPrinterWouldMisread) {
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* error;   // the start of the error; empty: read whole
    } cases[] = {
        {"the commands it knows", raw("\x1b@\x1bt\x10\x1b" "E\x01" "a\xe7\x1b" "E\x00\n\x1d" "V\x42\x00"), ""},
        {"unknown ESC", raw("\x1b" "Z"), "unknown command ESC 0x5a"},
        {"unknown GS", raw("\x1d" "k"), "unknown command GS 0x6b"},
        {"cut short", raw("\x1b" "t"), "ESC t cut short"},
        {"no such code page", raw("\x1bt\x63"), "ESC t 99: no such code page"},
        {"emphasis neither on nor off", raw("\x1b" "E\x02"), "ESC E 2: neither off (0) nor on (1)"},
        {"an accent under PC437", raw("\x1b@\xe7"), "byte 0xe7 under code page 0"},
        {"a hole of WPC1252", raw("\x1bt\x10\x81"), "byte 0x81 has no character in WPC1252"},
        {"a raster image cut short", raw("\x1dv0\x00\x02\x00\x02\x00\xff\xff\xff"), "GS v 0 image cut short"},
        {"a stray control byte", raw("abc\x07"), "unknown control byte 0x07"},
        {"a cut with no amount", raw("\x1dV\x42"), "GS V cut short"},
    };
    for (const Case& c : cases) {
        const auto d = decodeEscPos(c.bytes);
        EXPECT_EQ(d.ok(), QByteArray(c.error).isEmpty()) << c.what;
        EXPECT_EQ(d.error.left(qstrlen(c.error)), c.error) << c.what;
    }
    const auto whole = decodeEscPos(cases[0].bytes);
    EXPECT_EQ(whole.lines, QStringList{"aç"});
    EXPECT_EQ(whole.strong, std::vector<bool>{true});
}

TEST(PrinterProfiles, TheHousesProfileComesFromTheSettingsFileBesideTheDatabase) {
    TempDb db;
    setPorta(*db.h, "cupom.prn");
    print::Ticket t;
    t.head = print::boldHead(kNow);
    t.company = kCompany;
    t.title = {"           CUPOM NAO FISCAL           "};
    t.body = {"Descrição: Água 500ml"};
    const QString file = db.dir.filePath("cupom.prn");

    EXPECT_EQ(data::printerModel(db.settings), "");
    data::storePrinterModel(db.settings, "ESC/POS 58 mm");
    EXPECT_EQ(data::printerModel(db.settings), "ESC/POS 58 mm");
    print::printTicket(*db.h, db.settings, t);
    EXPECT_EQ(readAll(file), print::encodeTicket(profileNamed("ESC/POS 58 mm"), t));
    print::printLines(*db.h, db.settings, {"X"});
    EXPECT_EQ(readAll(file), QByteArray("\x1b@\x1bt\x10X\n"));

    data::storePrinterModel(db.settings, "ESC/P texto");
    print::printTicket(*db.h, db.settings, t);
    EXPECT_EQ(readAll(file), print::ticketBytes(t));
}

TEST(PrinterPort, QueuesAndDevicesByName) {
    struct Case {
        QString porta, path, queue;
        bool device;
    } cases[] = {
        {"cups:Cupom", "", "Cupom", false},
        {" CUPS:  Recepcao 2 ", "", "Recepcao 2", false},
        {"/dev/usb/lp0", "/dev/usb/lp0", "", true},
        {"/dev/lp0", "/dev/lp0", "", true},
        {"/dev/../tmp/x.prn", "/tmp/x.prn", "", false},
        {"cupsfila.txt", "/srv/motel/cupsfila.txt", "", false},
    };
    for (const auto& c : cases) {
        const print::PortTarget t = print::resolvePort(c.porta, "/srv/motel/dados.ABS");
        EXPECT_EQ(t.path, c.path) << c.porta.toStdString();
        EXPECT_EQ(t.queue, c.queue) << c.porta.toStdString();
        EXPECT_EQ(t.device, c.device) << c.porta.toStdString();
    }
    EXPECT_THROW(print::resolvePort("cups: ", "/srv/motel/dados.ABS"), data::DbError);
    EXPECT_EQ(print::queueOf(print::queuePorta(" Cupom ")), "Cupom");
    EXPECT_EQ(print::queueOf("usb001"), "");
}

TEST(CupsQueue, ATicketGoesRawToTheQueue) {
    testsupport::CupsServer cups;
    if (!cups.running()) GTEST_SKIP() << "no throwaway CUPS scheduler: " << cups.whyNot().toStdString();
    const QString out = cups.addRawQueue("Cupom");
    ASSERT_FALSE(out.isEmpty()) << cups.whyNot().toStdString();

    TempDb db;
    setPorta(*db.h, "cups:Cupom");
    data::storePrinterModel(db.settings, "ESC/POS 80 mm");
    House house;
    print::Ticket t = everyKind(house, profileNamed("ESC/POS 80 mm"))[1].ticket;   // the bill, with its QR code
    print::printTicket(*db.h, db.settings, t);
    const QByteArray expected = print::encodeTicket(profileNamed("ESC/POS 80 mm"), t);
    EXPECT_EQ(testsupport::CupsServer::waitForFile(out, expected.size()), expected);

    setPorta(*db.h, "cups:Nenhuma");
    try {
        print::printTicket(*db.h, db.settings, t);
        ADD_FAILURE() << "no error for a queue that is not there";
    } catch (const data::DbError& e) {
        EXPECT_EQ(e.message(), "A fila de impressão \"Nenhuma\" não existe neste computador");
    }

    // A queue that refuses jobs is told why in the desk's language, without libcups's English.
    ASSERT_FALSE(cups.addRawQueue("Recusa").isEmpty()) << cups.whyNot().toStdString();
    ASSERT_TRUE(cups.rejectJobs("Recusa")) << cups.whyNot().toStdString();
    setPorta(*db.h, "cups:Recusa");
    try {
        print::printTicket(*db.h, db.settings, t);
        ADD_FAILURE() << "no error for a queue that refuses jobs";
    } catch (const data::DbError& e) {
        EXPECT_EQ(e.message(), "O servidor de impressão CUPS recusou o cupom (fila de impressão \"Recusa\"): a fila "
                               "não está aceitando trabalhos");
    }
}

TEST(CupsQueue, NoSchedulerIsAnErrorNamingTheQueue) {
    testsupport::pointCupsNowhere();
    try {
        print::writePort(print::resolvePort("cups:Cupom", "/tmp/dados.ABS"), "X\n");
        ADD_FAILURE() << "no error without a scheduler";
    } catch (const data::DbError& e) {
        EXPECT_EQ(e.message(), "O servidor de impressão CUPS (/nonexistent/lumivarte-test/cups.sock) não respondeu "
                               "(fila de impressão \"Cupom\")");
    }
}

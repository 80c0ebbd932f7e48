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

// A fixed moment, so two encodings of one ticket come out byte for byte alike, whenever the test
// runs.
const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 8, 9));
// The name has 46 characters, so the heading wraps on the 32- and 42-column profiles and fits on
// the 48-column one; its accented letters must pass every profile's character set.
const print::Company kCompany{"Motel São João Ação e Lazer da Serra Azul Ltda", "12.345.678/0001-90", "Rua A, 1",
                              "Centro", "(11) 5555-0101"};

// An exact-name lookup, unlike print::printerProfile, which trims the name and falls back to plain
// text; a name not found throws, so the test stops and names it.
const print::PrinterProfile& profileNamed(const char* name) {
    for (const auto& p : print::printerProfiles())
        if (p.name == name) return p;
    throw std::runtime_error(std::string("no profile ") + name);
}

// The profiles that speak ESC/POS, in the settings window's order.
std::vector<print::PrinterProfile> escposProfiles() {
    std::vector<print::PrinterProfile> out;
    for (const auto& p : print::printerProfiles())
        if (p.escpos) out.push_back(p);
    return out;
}

// What every ESC/POS ticket starts with, as the reader names it.
const QStringList kEscPosStart{"ESC @", "FS .", "ESC t 16", "ESC M 0"};

// A bare file name as porta, such as cupom.prn, is written in the database's folder, where the
// tests read it back.
void setPorta(data::Handles& h, const QString& porta) { testsupport::setSettings(h.tmimpressao, {{"porta", porta}}); }

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A marker instead of an empty array, so an unwritten file never equals an empty expected
    // output.
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// The bytes of a literal, its zero bytes included.
template <std::size_t N>
QByteArray raw(const char (&s)[N]) {
    // N counts the literal's closing zero, so that zero is dropped; passing the length keeps inner
    // zeros, which the pointer-only constructor would stop at, so ESC M 0 stays three bytes.
    return QByteArray(s, N - 1);
}

bool isSeparator(const QString& line) {
    const QString t = line.trimmed();
    // The line is trimmed first, so a rule followed by a blank still counts; it takes ten or more
    // underscores and nothing else, so a short run inside text is not a separator.
    return t.size() >= 10 && t.count('_') == t.size();
}

// The printed characters of the lines, blanks and separators left out, marked lines only or all.
QString inkOf(const QStringList& lines, const std::vector<bool>* strong = nullptr) {
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Separators are skipped because fitting redraws them at the paper's width, and blanks are
        // skipped because wrapping and centring move them. With strong given, there must be one
        // flag per line, read by index.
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
        // Flags are appended, not reset, so callers pass an empty vector to keep flag i matched
        // with line i.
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

// Every kind of ticket; `typed` goes into each text that comes from the database or the keyboard
// (names, notes, the operator, the company, the destination).
std::vector<Kind> everyKind(House& house, const print::PrinterProfile& p, const QString& typed = {}) {
    // With typed left empty, only the plain texts are printed; the hostile-text test builds this
    // list twice and pairs the kinds by position, so the order must stay fixed.
    const QString maria = "MARIA" + typed, suite = "SUITE" + typed + " 01";
    sales::SaleAct sale;
    sale.items = {{"12", "Água mineral com gás" + typed + " sem açúcar garrafa de vidro 500ml", "BEBIDA",
                   Money::fromCents(450), 2, Money::fromCents(900)},
                  {"7", "Gelo" + typed, "BAR", Money::fromCents(300), 1, Money::fromCents(300)}};
    sale.stamp = {kNow, maria, "DOC123"};
    cash::Withdrawal w{{kNow, maria, "DOC123"}, Money::fromCents(5000),
                       "Compra de gelo para o bar e troco" + typed + " para o turno da noite, conforme combinado"};
    stay::RoomChangeAct change{"SUITE 01050303123456", suite, "1", "SUITE 02" + typed, "Ar-condicionado" + typed + " não gela", kNow};
    // Index 1, the bill, is what the CUPS test prints, since it carries the QR picture.
    std::vector<Kind> kinds = {
        {"sale", sales::saleTicket(sale, "Placa: ABC1D23" + typed, kNow)},
        {"bill with PIX", billing::billTicket(*house.h, house.request, "JOAO" + typed, kNow, 1)},
        {"cash opening", cash::openingTicket(kNow, "DOC123", maria, 150.0)},
        {"withdrawal", cash::withdrawalTicket(w)},
        {"room change", stay::roomChangeTicket(change, "DOC123", maria)},
        {"maintenance", stay::roomTicket(stay::heading::MANUTENCAO, suite,
                                         "Chuveiro sem água" + typed + " quente; técnico chamado para amanhã às 9h", maria, kNow)},
        {"product frequency", cash::frequencyTicket(QDate(2026, 3, 1), QDate(2026, 3, 5),
                                                    {{"Refrigerante" + typed + " lata 350ml", 12, "05/03/2026"},
                                                     {"Preservativo", 3, "04/03/2026"}})},
        {"test page", print::testPageTicket(p, "cups:Cupom" + typed, kNow)},
    };
    print::Company company = kCompany;
    // The typed text goes inside the texts, after "Motel" in the name and after "(11)" in the
    // phone, and every kind gets this same company.
    company.nome.insert(5, typed);
    company.telefone.insert(4, typed);
    for (Kind& k : kinds) k.ticket.company = company;
    return kinds;
}

} // namespace

TEST(PrinterProfiles, EveryTicketKindPrintsWhole) {
    House house;
    // Exactly three profiles speak ESC/POS, so a profile losing its flag fails here instead of
    // just shrinking the loop.
    ASSERT_EQ(escposProfiles().size(), 3u);
    for (const print::PrinterProfile& p : escposProfiles()) {
        for (const Kind& k : everyKind(house, p)) {
            SCOPED_TRACE(p.name.toStdString() + ", " + k.name);
            const QByteArray bytes = print::encodeTicket(p, k.ticket);
            const auto d = decodeEscPos(bytes);
            ASSERT_TRUE(d.ok()) << d.error.toStdString();
            // The start resets the printer, turns double-byte characters off and picks code page
            // 16, which the reader takes as WPC1252. A second ESC @ would bring the double-byte
            // characters back, as the reader's own cases show, hence the count of one.
            EXPECT_EQ(d.commands.mid(0, kEscPosStart.size()), kEscPosStart);
            EXPECT_EQ(d.commands.count("ESC @"), 1);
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
                    // Each separator is redrawn at exactly the paper's width; the count below
                    // shows none is lost or split by wrapping.
                    EXPECT_EQ(line, QString(p.columns, '_'));
                }
            }
            EXPECT_EQ(separators, std::count_if(source.begin(), source.end(), isSeparator));
            // Emphasis never outlives its line.
            bool on = false;
            // ESC E 1 and ESC E 0 are replayed in order; an LF met while emphasis is on means a
            // mark spilled past its line.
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
                // The ticket stores its picture between ESC a 1 and ESC a 0, while the reader
                // returns only the image bytes, so both are put back; the closing literal is given
                // its length because of its zero byte.
                EXPECT_EQ("\x1b" "a\x01" + d.images[0] + QByteArray("\x1b" "a\x00", 3), k.ticket.picture);
            }
            // The end: feed and cut, or the feed lines for the tear bar.
            if (p.cutter) {
                // GS V 66 0 is the only cut and the last command; a last line that is not empty
                // shows no blank lines are sent before it.
                EXPECT_EQ(d.commands.last(), "GS V 66 0");
                EXPECT_EQ(d.commands.count("GS V 66 0"), 1);
                EXPECT_FALSE(d.lines.last().isEmpty()) << "the feed is the cut's own";
            } else {
                EXPECT_FALSE(d.commands.join(' ').contains("GS V"));
                ASSERT_GE(d.lines.size(), k.ticket.feed);
                // Without a cutter the ticket ends in feed empty lines: a feed of 4 gives four
                // empty last lines and bytes ending in four LF.
                for (int i = 1; i <= k.ticket.feed; ++i) EXPECT_TRUE(d.lines[d.lines.size() - i].isEmpty());
                EXPECT_TRUE(bytes.endsWith(QByteArray(k.ticket.feed, '\n')));
            }
        }
    }
}

TEST(PrinterProfiles, ThePlainTextProfileSendsTheLinesWithTheDoubleStrikeOffAgainAndIsNoEscPos) {
    House house;
    const print::PrinterProfile& text = profileNamed("ESC/P texto");
    // Addresses are compared, so the stored profile itself must come back: empty and unknown names
    // get the plain-text one, and names are matched after trimming.
    EXPECT_EQ(&print::printerProfile(""), &text) << "the default";
    EXPECT_EQ(&print::printerProfile("Impressora X"), &text);
    EXPECT_EQ(&print::printerProfile(" ESC/POS 58 mm "), &profileNamed("ESC/POS 58 mm"));
    EXPECT_EQ(&print::printerProfile("ESC/POS 80 mm (42 colunas)"), &profileNamed("ESC/POS 80 mm (42 colunas)"));
    const QByteArray on("\x1bG"), off("\x1bH");
    for (const Kind& k : everyKind(house, text)) {
        SCOPED_TRACE(k.name);
        const QByteArray bytes = print::encodeTicket(text, k.ticket);
        // The lines as ever, each marked line closed by ESC "H" before its line end; the picture
        // in its place.
        std::vector<bool> marked;
        unmarked(k.ticket, marked);
        const auto strongLines = std::count(marked.begin(), marked.end(), true);
        // The picture is removed before counting, because it begins with ESC a, which would add
        // escapes of its own.
        const QByteArray lines = k.ticket.picture.isEmpty() ? bytes : QByteArray(bytes).replace(k.ticket.picture, "");
        EXPECT_EQ(lines.count(on), strongLines);
        EXPECT_EQ(lines.count(off + "\r\n"), strongLines);
        // Two escapes per marked line, the ESC G and the ESC H before its CRLF, and no others
        // anywhere.
        EXPECT_EQ(lines.count('\x1b'), 2 * strongLines) << "no other command";
        // Removing every ESC H gives ticketBytes exactly, so closing marked lines is the only
        // change this profile makes to those bytes.
        EXPECT_EQ(QByteArray(bytes).replace(off, ""), print::ticketBytes(k.ticket));
        // Read as ESC/POS, the accents come before any code page is chosen.
        const auto d = decodeEscPos(bytes);
        EXPECT_FALSE(d.ok());
        // No FS . or ESC t is sent, so a strict ESC/POS reader stops at the first accented byte
        // under code page 0, or at the head's ESC G followed by a blank.
        EXPECT_TRUE(d.error.contains("code page 0") || d.error.contains("ESC G 32")) << d.error.toStdString();
    }
    // The sale's head: ESC G followed by a blank, which an ESC/POS printer reads as "off".
    print::Ticket head;
    head.head = print::boldHead(kNow);
    // The blank after ESC G is byte 32, neither 0 nor 1, so the reader refuses it as an argument.
    EXPECT_EQ(decodeEscPos(print::encodeTicket(text, head)).error.left(26), "ESC G 32: neither off (0) ");
    // A worked case: ç becomes the single Latin-1 byte 0xe7, each line ends in CRLF, and the
    // marked "b" sits between ESC G and ESC H.
    EXPECT_EQ(print::encodeLines(text, {"a", "ç", print::kDoubleStrike + "b"}), QByteArray("a\r\n\xe7\r\n\x1bGb\x1bH\r\n"));
}

TEST(PrinterProfiles, LinesAreFittedToThePaper) {
    const QString mark = print::kDoubleStrike;
    // Each case gives fitLines its lines and columns, with the lines it must return. Centring
    // rounds down: CUPOM NAO FISCAL's 16 letters on 32 columns get (32 - 16) / 2 = 8 blanks, and
    // ADCIONAR MAIS TEMPO's 19 on 48 get 14.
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
        {"a label stays with its amount, right-aligned",
         32,
         {"   Qt.: 12 - Un.R$: 12,00- T.R$: 144,00"},
         {"   Qt.: 12 - Un.R$: 12,00-", QString(20, ' ') + "T.R$: 144,00"}},
        {"the same line on 42 columns", 42, {"   Qt.: 12 - Un.R$: 12,00- T.R$: 144,00"}, {"   Qt.: 12 - Un.R$: 12,00- T.R$: 144,00"}},
        {"no room for a label with its amount: the amount right-aligned",
         20,
         {"    TOTAL:         R$: 1.009,50"},
         {"    TOTAL:", QString(8, ' ') + "R$: 1.009,50"}},
        {"a text that fits without its indent moves left, no lone dash",
         32,
         {"   -  OBRIGADO PELA PREFERENCIA -"},
         {"  -  OBRIGADO PELA PREFERENCIA -"}},
        {"a dash kept with its word", 10, {"ABC DE - FGH"}, {"ABC", "DE - FGH"}},
    };
    // Right-aligned amounts end at the paper's edge: 20 blanks plus the 12 characters of T.R$:
    // 144,00 make 32, and 8 blanks plus R$: 1.009,50 make 20.
    for (const Case& c : cases) EXPECT_EQ(print::fitLines(c.in, c.columns), c.out) << c.what;
}

// Every profile, the plain-text one included, must print each hostile text byte for byte as the
// same text with its control bytes turned into blanks.
TEST(PrinterProfiles, NoTextGivesThePrinterACommandInAnyProfile) {
    House house;
    // Stored or typed texts holding printer commands, and what each must print as: blanks in the
    // place of its control bytes.
    const struct {
        const char* what;
        // Both are read as Latin-1, one character per byte, so each control byte lines up with its
        // blank: ESC p NUL 0x19 0xfa becomes a blank, p, two blanks and 0xfa.
        QByteArray bytes, printed;   // Latin-1
    } hostile[] = {
        {"open the drawer", raw("\x1bp\x00\x19\xfa"), " p  \xfa"},
        {"feed and cut", raw("\x1dVA\x03"), " VA "},
        {"real-time request", raw("\x10\x04\x01"), "   "},
        {"Chinese characters on", raw("\x1c&"), " &"},
        {"double-strike and emphasis", raw("\x1bG\x1b" "E\x01"), " G E "},
        // (CR and LF left out: a note's line breaks are its lines)
        {"other C0 bytes", raw("\x01\x07\x08\x09\x0b\x0c\x0e\x18\x1f"), QByteArray(9, ' ')},
        {"DEL", raw("\x7f"), " "},
        {"double-strike at the start of a note's line", raw("\r\n\x1bG"), "\r\n G"},
    };
    for (const auto& h : hostile) {
        const QString typed = QString::fromLatin1(h.bytes), blanks = QString::fromLatin1(h.printed);
        for (const print::PrinterProfile& p : print::printerProfiles()) {
            const auto withText = everyKind(house, p, typed);
            const auto withBlanks = everyKind(house, p, blanks);
            for (std::size_t i = 0; i < withText.size(); ++i) {
                SCOPED_TRACE(p.name.toStdString() + ", " + withText[i].name + ", " + h.what);
                const QByteArray bytes = print::encodeTicket(p, withText[i].ticket);
                EXPECT_EQ(bytes, print::encodeTicket(p, withBlanks[i].ticket));
                if (p.escpos) {
                    const auto d = decodeEscPos(bytes);
                    EXPECT_TRUE(d.ok()) << d.error.toStdString();
                }
            }
        }
    }
}

TEST(PrinterProfiles, NarrowPaperKeepsAmountsWithTheirLabelsAndCentresTheCompany) {
    sales::SaleAct sale;
    sale.items = {{"3", "CERVEJA LONG NECK", "BEBIDA", Money::fromCents(1200), 12, Money::fromCents(14400)}};
    sale.stamp = {kNow, "MARIA", "DOC123"};
    print::Ticket t = sales::saleTicket(sale, "FUNCIONARIO: MARIA", kNow);
    t.company = {"Motel Lua", "12.345.678/0001-90", "Rua A, 1", "Centro", "(11) 5555-0101"};
    const QString qty = "   Qt.: 12 - Un.R$: 12,00- T.R$: 144,00", thanks = "   -  OBRIGADO PELA PREFERENCIA -";
    // On 32 columns the 9 letters of Motel Lua get 11 blanks, the 18-character CNPJ 7 and the
    // 14-character phone 9; on 42 and 48 columns CNPJ and phone share one 33-character line, with
    // 4 and 7 blanks.
    const struct {
        const char* profile;
        QStringList lines;   // printed in this order, among the others
    } cases[] = {
        {"ESC/POS 58 mm",
         {QString(11, ' ') + "Motel Lua", QString(7, ' ') + "12.345.678/0001-90", QString(9, ' ') + "(11) 5555-0101",
          "   Qt.: 12 - Un.R$: 12,00-", QString(20, ' ') + "T.R$: 144,00", "    TOTAL:         R$: 144,00",
          thanks.mid(1)}},
        {"ESC/POS 80 mm (42 colunas)",
         {QString(16, ' ') + "Motel Lua", QString(4, ' ') + "12.345.678/0001-90 (11) 5555-0101", qty, thanks}},
        {"ESC/POS 80 mm",
         {QString(19, ' ') + "Motel Lua", QString(7, ' ') + "12.345.678/0001-90 (11) 5555-0101", qty, thanks}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        const auto d = decodeEscPos(print::encodeTicket(profileNamed(c.profile), t));
        ASSERT_TRUE(d.ok()) << d.error.toStdString();
        qsizetype at = 0;
        for (const QString& line : c.lines) {
            // Each search starts after the last match, so the lines must appear in this order,
            // with any others allowed between them.
            const qsizetype found = d.lines.indexOf(line, at);
            EXPECT_GE(found, 0) << "missing or out of order: '" << line.toStdString() << "' in\n"
                                << d.lines.join('\n').toStdString();
            if (found >= 0) at = found + 1;
        }
    }
}

TEST(PrinterProfiles, TheTestPageSaysWhichProfileAndWidthItPrintedWith) {
    TempDb db;
    for (const print::PrinterProfile& p : print::printerProfiles()) {
        SCOPED_TRACE(p.name.toStdString());
        // A bare file name as the port, so the page is written in the database's folder and read
        // from there.
        const QString file = db.dir.filePath("pagina.prn");
        print::printTicketVia(p, "pagina.prn", db.settings, print::testPageTicket(p, "pagina.prn", kNow));
        const QByteArray bytes = readAll(file);
        QStringList lines;
        if (p.escpos) {
            const auto d = decodeEscPos(bytes);
            ASSERT_TRUE(d.ok()) << d.error.toStdString();
            lines = d.lines;
        } else {
            lines = QString::fromLatin1(bytes).split("\r\n");
        }
        // The plain-text page states 38 columns; each ESC/POS page states its profile's width.
        const int columns = p.escpos ? p.columns : 38;
        EXPECT_TRUE(lines.contains("Modelo: " + p.name)) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains("Colunas: " + QString::number(columns)));
        // The ruler is found by its opening, and its length must equal the stated column count.
        const auto ruler = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("....+....1"); });
        ASSERT_NE(ruler, lines.end());
        EXPECT_EQ(ruler->size(), columns) << "the ruler spans the paper";
        if (p.escpos)
            for (const QString& line : std::as_const(lines)) EXPECT_LE(line.size(), columns) << line.toStdString();
    }
    EXPECT_EQ(profileNamed("ESC/POS 80 mm (42 colunas)").columns, 42);
}

TEST(EscPosReader, RefusesWhatAPrinterWouldMisread) {
    // In the image case, 2 bytes across by 2 rows asks for four bytes of picture but gets three;
    // in the code page case, 0x63 is 99.
    struct Case {
        const char* what;
        QByteArray bytes;
        // An empty error means the bytes must be read whole; otherwise only the start of the
        // reader's error is compared.
        const char* error;   // the start of the error; empty: read whole
    } cases[] = {
        {"the commands it knows", raw("\x1b@\x1c.\x1bt\x10\x1bM\x00\x1b" "E\x01" "a\xe7\x1b" "E\x00\n\x1d" "V\x42\x00"), ""},
        {"an accent before FS .", raw("\x1b@\x1bt\x10\xe7"), "byte 0xe7 while double-byte characters may be on"},
        {"ESC @ brings the double-byte characters back", raw("\x1c.\x1bt\x10\x1b@\x1bt\x10\xe7"), "byte 0xe7 while double-byte"},
        {"FS & turns them on", raw("\x1c.\x1bt\x10\x1c&\xe7"), "byte 0xe7 while double-byte"},
        {"unknown FS", raw("\x1c" "C"), "unknown command FS 0x43"},
        {"no such font", raw("\x1bM\x02"), "ESC M 2: out of range"},
        {"unknown ESC", raw("\x1b" "Z"), "unknown command ESC 0x5a"},
        {"unknown GS", raw("\x1d" "k"), "unknown command GS 0x6b"},
        {"cut short", raw("\x1b" "t"), "ESC t cut short"},
        {"no such code page", raw("\x1bt\x63"), "ESC t 99: no such code page"},
        {"emphasis neither on nor off", raw("\x1b" "E\x02"), "ESC E 2: neither off (0) nor on (1)"},
        {"an accent under PC437", raw("\x1b@\xe7"), "byte 0xe7 under code page 0"},
        {"a hole of WPC1252", raw("\x1c.\x1bt\x10\x81"), "byte 0x81 has no character in WPC1252"},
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
    // The first case read back: 0xe7 under WPC1252 is ç, and the ESC E 1 before the text makes
    // that single line strong.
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

    // A fresh settings file names no model, which selects the plain-text default.
    EXPECT_EQ(data::printerModel(db.settings), "");
    data::storePrinterModel(db.settings, "ESC/POS 58 mm");
    EXPECT_EQ(data::printerModel(db.settings), "ESC/POS 58 mm");
    // Each print replaces the file's content, so every comparison sees only the latest print.
    print::printTicket(*db.h, db.settings, t);
    EXPECT_EQ(readAll(file), print::encodeTicket(profileNamed("ESC/POS 58 mm"), t));
    print::printLines(*db.h, db.settings, {"X"});
    // printLines sends the starting commands and each line with LF, with no feed and no cut after
    // it.
    EXPECT_EQ(readAll(file), raw("\x1b@\x1c.\x1bt\x10\x1bM\x00X\n"));

    // Storing a new model changes the very next ticket, with nothing reopened in between.
    data::storePrinterModel(db.settings, "ESC/P texto");
    print::printTicket(*db.h, db.settings, t);
    EXPECT_EQ(readAll(file), print::encodeTicket(profileNamed("ESC/P texto"), t));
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
        // Against a database in /srv/motel, cups: is matched in any case, with blanks trimmed
        // around the queue name. Paths under /dev are devices, but a path is cleaned before that
        // check, so /dev/../tmp/x.prn is a plain file. Any other name, even one starting with
        // cups, is a file beside the database.
        const print::PortTarget t = print::resolvePort(c.porta, "/srv/motel/dados.ABS");
        EXPECT_EQ(t.path, c.path) << c.porta.toStdString();
        EXPECT_EQ(t.queue, c.queue) << c.porta.toStdString();
        EXPECT_EQ(t.device, c.device) << c.porta.toStdString();
    }
    // A cups: port with no queue name throws a DbError.
    EXPECT_THROW(print::resolvePort("cups: ", "/srv/motel/dados.ABS"), data::DbError);
    // queuePorta and queueOf undo each other after trimming; a port that is no queue gives an
    // empty name.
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
    // The raw queue must hand back the encoded bytes untouched, QR picture included; waitForFile
    // waits for that many bytes.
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
    // With CUPS pointed at a socket that does not exist, writePort must fail with a message naming
    // both the socket and the queue.
    testsupport::pointCupsNowhere();
    try {
        print::writePort(print::resolvePort("cups:Cupom", "/tmp/dados.ABS"), "X\n");
        ADD_FAILURE() << "no error without a scheduler";
    } catch (const data::DbError& e) {
        EXPECT_EQ(e.message(), "O servidor de impressão CUPS (/nonexistent/lumivarte-test/cups.sock) não respondeu "
                               "(fila de impressão \"Cupom\")");
    }
}

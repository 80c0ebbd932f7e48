/*
 * Tests the Table handle on the rooms, cash, sound, booking and products tables. The areas covered
 * are opening in name order, walking to eof, filtering with Filter and switching it off with
 * setFiltered, the insert or edit, set fields, post or cancel cycle, record removal, and how text,
 * money, dates, blobs, booleans and integers go in through setText and come back. The Rooms
 * fixture seeds three rooms out of name order. Other tests use a second Table on the same database
 * to show that writes through one handle are seen by a walk on another. Writing a field outside
 * insert or edit throws DbError.
 */
#include "data/textformat.h"
#include "testsupport.h"
#include <QFile>
#include <gtest/gtest.h>

using data::DbError;
using data::Filter;
using data::Table;
using testsupport::TempDb;

namespace {

// The status defaults to LIVRE and the code to empty text, which the filter cases depend on.
void addRoom(Table& t, const QString& nome, const QString& numero, const QString& estatus = "LIVRE",
             const QString& codigo = {}) {
    t.insert();
    t.setText("Nome", nome);
    t.setText("numero", numero);
    t.setText("estatus", estatus);
    t.setText("codigoqaurto", codigo);
    t.post();
}

// Starts from first and stops at eof, so the handle is left at the end of the table.
QStringList walk(Table& t, const QString& field) {
    QStringList out;
    for (t.first(); !t.eof(); t.next()) out << t.text(field);
    return out;
}

struct Rooms : ::testing::Test {
    TempDb d;
    Table& q = d.h->Tbquarto;
    void SetUp() override {
        q.open();
        // Inserted as 03, 01, 02 so that name order is visible after reopening. SUITE 02's code
        // contains an apostrophe for the filter cases.
        addRoom(q, "SUITE 03", "NUMERO3", "OCULPADO", "SUITE 03050303101010");
        addRoom(q, "SUITE 01", "NUMERO1");
        addRoom(q, "SUITE 02", "NUMERO2", "LIMPANDO", "X'Y");
    }
};

} // namespace

TEST_F(Rooms, ListsRoomsInNameOrderAndWalksToTheEnd) {
    q.close();
    q.open();
    EXPECT_EQ(q.text("Nome"), "SUITE 01") << "current record after open is the first in order";
    EXPECT_EQ(walk(q, "Nome"), (QStringList{"SUITE 01", "SUITE 02", "SUITE 03"}));
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(Rooms, FilterSelectsCountsAndSwitchesOff) {
    struct Case { Filter f; int count; QString first; };
    // Field names are matched ignoring case and surrounding spaces, because " NOME " does not
    // throw while an unknown field does. Values must match exactly, so "suite 02" finds nothing.
    const Case cases[] = {
        {Filter().eq("nome", "SUITE 02"), 1, "SUITE 02"},
        {Filter().eq(" NOME ", "suite 02"), 0, ""},                         // values compare exactly
        {Filter().eq("Nome", "SUITE 01").eq("codigoqaurto", ""), 1, "SUITE 01"},  // empty text equals ''
        {Filter().eq("codigoqaurto", "X'Y"), 1, "SUITE 02"},               // an apostrophe is just data
        {Filter().eq("nome", "x' OR '1'='1"), 0, ""},
        {Filter().eq("estatus", "LIVRE").eq("numero", "NUMERO9"), 0, ""},
        {Filter(), 3, "SUITE 01"},
    };
    for (const auto& c : cases) {
        // select returns the match count and lands on the first match in name order, or on no
        // record when there are no matches.
        EXPECT_EQ(q.select(c.f), c.count);
        EXPECT_EQ(q.hasRecord() ? q.text("Nome") : QString(), c.first);
        // Switching the filter off brings back all three rooms, so each case starts from the whole
        // table.
        q.setFiltered(false);
        EXPECT_EQ(q.recordCount(), 3);
    }
}

TEST_F(Rooms, UnknownFieldNamesAreRejectedBeforeAnythingRuns) {
    // The unknown field name throws before the filter runs. Reopening afterwards still shows all
    // three rooms.
    EXPECT_THROW(q.select(Filter().eq("nome; DROP TABLE quantos", "x")), DbError);
    EXPECT_THROW(q.text("nada"), DbError);
    q.setFiltered(false);
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(Rooms, EditPostKeepsTheRowAndReopeningKeepsTheRecord) {
    q.select(Filter().eq("nome", "SUITE 02"));
    // Switching the filter off keeps SUITE 02 as the current record, so the edit applies to it.
    q.setFiltered(false);
    q.edit();
    q.setText("placa", "ABC1D23");
    q.post();
    EXPECT_EQ(q.text("Nome"), "SUITE 02");
    q.open();  // already open: stays on its record
    EXPECT_EQ(q.text("placa"), "ABC1D23");
    q.close();
    q.open();
    // After reopening, first is SUITE 01, so a single next reaches the edited SUITE 02.
    q.next();
    EXPECT_EQ(q.text("placa"), "ABC1D23");
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(Rooms, InsertAssignsRecordNumbersAndRefusesADuplicateName) {
    addRoom(q, "SUITE 04", "NUMERO4");
    // The record number is assigned on post. The fourth room gets 4 after the three seeded rooms.
    EXPECT_EQ(q.text("codigo"), "4");
    q.insert();
    q.setText("Nome", "SUITE 01");
    EXPECT_THROW(q.post(), DbError);
    // cancel drops the failed insert, so the count at the end is four and not five or six.
    q.cancel();
    q.insert();
    EXPECT_THROW(q.post(), DbError) << "a room needs a name";
    q.cancel();
    EXPECT_EQ(q.recordCount(), 4);
}

TEST_F(Rooms, WritingOutsideEditIsRefused) {
    EXPECT_THROW(q.setText("placa", "X"), DbError);
    q.select(Filter().eq("nome", "NADA"));
    // A select with no match leaves no current record, so edit throws.
    EXPECT_THROW(q.edit(), DbError) << "no current record to edit";
}

TEST_F(Rooms, DeleteMakesTheNextRecordCurrentAndDeleteAllEmptiesTheTable) {
    q.first();
    // Removing SUITE 01 makes the next record, SUITE 02, current.
    q.remove();
    EXPECT_EQ(q.text("Nome"), "SUITE 02");
    q.next();
    q.remove();  // the last one: the one before it becomes current
    EXPECT_EQ(q.text("Nome"), "SUITE 02");
    int n = q.recordCount();
    q.first();
    // Each removal leaves a neighbour current, so removing n times from first empties the table.
    for (int i = 0; i < n; ++i) q.remove();
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_FALSE(q.hasRecord());
    EXPECT_TRUE(q.eof());
}

TEST_F(Rooms, TextIsCutToItsWidthByCodePoints) {
    q.select(Filter().eq("nome", "SUITE 01"));
    q.edit();
    q.setText("saida", "05/03/2026 - 10:11:12");   // 21 characters into 20
    // Five repetitions of five accented letters make 25 code points. The width of 20 keeps four
    // repetitions, so the cut counts code points, not bytes.
    q.setText("placa", QString("ÁÉÍÓÚ").repeated(5));
    q.setText("codigoqaurto", "SUITE 010503031011125");
    q.post();
    EXPECT_EQ(q.text("saida"), "05/03/2026 - 10:11:1");
    EXPECT_EQ(q.text("placa"), QString("ÁÉÍÓÚ").repeated(4));
    // The code was stored cut to 20 characters, so only its first 20 characters match.
    EXPECT_EQ(q.select(Filter().eq("codigoqaurto", QString("SUITE 010503031011125").left(20))), 1);
}

TEST_F(Rooms, MoneyFromEmptyTextIsEmptyAndDecimalsUseAComma) {
    q.select(Filter().eq("nome", "SUITE 01"));
    q.edit();
    // The thousands dot is dropped and the comma is the decimal separator, so "1.234,5" reads back
    // as "1234,5" and as 1234.5.
    q.setText("valorinicio", "1.234,5");
    q.post();
    EXPECT_EQ(q.text("valorinicio"), "1234,5");
    EXPECT_DOUBLE_EQ(q.number("valorinicio"), 1234.5);
    q.edit();
    // Empty text stores a null, which reads back as empty text.
    q.setText("valorinicio", "");
    q.post();
    EXPECT_EQ(q.text("valorinicio"), "");
    EXPECT_TRUE(q.isNull("valorinicio"));
    q.edit();
    // Text that is not a number is refused with DbError.
    EXPECT_THROW(q.setText("valorinicio", "doze"), DbError);
}

TEST(TableTypes, DatesAreDateTextInAndOutAndCompareByCalendar) {
    TempDb d;
    Table& c = d.h->TbCaixa;
    c.open();
    for (QString day : {"28/02/2026", "01/03/2026", "15/03/2026", "02/04/2026"}) {
        c.insert();
        c.setText("DATA", day);
        c.setText("documento", "caixa1");
        c.post();
    }
    // The last posted row stays current.
    EXPECT_EQ(c.text("DATA"), "02/04/2026");
    // The comparison is by calendar date, and the field name's case does not matter. As plain
    // text, "28/02" and "02/04" would also fall between "01/03" and "31/03", giving four matches,
    // while by calendar only 01/03 and 15/03 do. The first match in date order is 01/03.
    EXPECT_EQ(c.select(Filter().ge("DATA", "01/03/2026").le("Data", "31/03/2026")), 2);
    EXPECT_EQ(c.text("DATA"), "01/03/2026");
    EXPECT_EQ(c.select(Filter().eq("data", "28/02/2026")), 1);
    c.setFiltered(false);
    c.insert();
    try {
        // An impossible date is refused by setText itself, before post. cancel then drops the
        // insert.
        c.setText("DATA", "31/02/2026");
        FAIL() << "an impossible date was accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("is not a valid date")) << e.what();
    }
    c.cancel();

    // Day-first date text in a text field compares as a calendar date too.
    Table& a = d.h->tbcaixaAbertura;
    a.open();
    a.edit();
    a.setText("data", "15/03/2026");
    a.post();
    // The text field "data" is compared as a day-first date, not as plain text.
    EXPECT_EQ(a.select(Filter().ge("data", "02/03/2026")), 1);
    EXPECT_EQ(a.select(Filter().le("data", "14/03/2026")), 0);
}

TEST(TableTypes, BlobsBooleansAndIntegersRoundTrip) {
    TempDb d;
    Table& s = d.h->tbsom;
    s.open();
    // The explicit length keeps the embedded zero byte and the 0xff byte, giving eight bytes.
    QByteArray bytes("RIFF\0\x01\x02\xff", 8);
    s.insert();
    s.setBlob("nome", bytes);
    s.setText("som", "campainha.wav");
    s.post();
    EXPECT_EQ(s.blob("nome"), bytes);
    EXPECT_EQ(s.blobSize("nome"), 8);
    QString file = d.dir.filePath("out.wav");
    // The file written holds exactly the stored bytes.
    s.saveBlobToFile("nome", file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    s.insert();
    // A row posted without a blob reports a size of 0.
    s.post();
    EXPECT_EQ(s.blobSize("nome"), 0);

    Table& r = d.h->TbReserva;
    r.open();
    r.insert();
    // "True" text sets the boolean. Filters on "True" and "False" compare against it as a boolean.
    r.setText("cancelado", "True");
    r.post();
    EXPECT_TRUE(r.boolean("cancelado"));
    EXPECT_EQ(r.select(Filter().eq("cancelado", "True")), 1);
    EXPECT_EQ(r.select(Filter().eq("cancelado", "False")), 0);

    Table& i = d.h->TbIteisProduto;
    i.open();
    i.insert();
    i.setText("Quantidade", "3");
    i.post();
    EXPECT_EQ(i.integer("Quantidade"), 3);
    i.edit();
    // An integer field refuses decimal text.
    EXPECT_THROW(i.setText("Quantidade", "3,5"), DbError);
}

TEST(TableTypes, ASecondHandleSeesWritesAndAWalkSurvivesThem) {
    TempDb d;
    Table& a = d.h->TbCaixa;
    Table b(d.db, "CAIXA");
    a.open();
    for (int i = 0; i < 10; ++i) {
        a.insert();
        a.setText("documento", "d");
        a.setInteger("quantidade", i);
        a.post();
    }
    // b walks the same rows that a inserted, with quantidade 0 to 9. Two next calls from the first
    // row put b on quantidade 2.
    b.open();
    b.next();
    b.next();
    EXPECT_EQ(b.integer("quantidade"), 2);
    // While b is in the middle of its walk, a edits the row with quantidade 5. b sees the new OBS
    // when it reaches that row.
    a.select(Filter().eq("quantidade", "5"));
    a.edit();
    a.setText("OBS", "alterado");
    a.post();
    int seen = 0;
    while (!b.eof()) {
        if (b.integer("quantidade") == 5) EXPECT_EQ(b.text("OBS"), "alterado");
        ++seen;
        b.next();
    }
    // From row 2 to the end, b visits 8 rows.
    EXPECT_EQ(seen, 8);
}

TEST(TableTypes, AFieldReadForTheFirstTimeMidWalkAndRowsInsertedOrGoneReadRight) {
    TempDb d;
    Table& a = d.h->TbCaixa;
    a.open();
    for (int i = 0; i < 100; ++i) {
        a.insert();
        a.setInteger("quantidade", i);
        a.setText("OBS", QString("linha %1").arg(i));
        a.post();
        if (i == 0) EXPECT_EQ(a.text("OBS"), "linha 0") << "a posted row reads back as stored";
    }
    Table walker(d.db, "CAIXA");
    walker.open();
    int n = 0;
    // OBS is read for the first time at row 40, well into the walk, and must still match the row
    // being read.
    for (walker.first(); !walker.eof(); walker.next(), ++n) {
        EXPECT_EQ(walker.integer("quantidade"), n);
        if (n >= 40) EXPECT_EQ(walker.text("OBS"), QString("linha %1").arg(n)) << "first read of OBS at row 40";
    }
    EXPECT_EQ(n, 100);
    walker.first();
    walker.next();
    EXPECT_EQ(walker.integer("quantidade"), 1);
    a.select(Filter().eq("quantidade", "1"));
    // a removes row 1 while walker is still on it. Below, the never-read motivo reads empty while
    // OBS keeps its stored text.
    a.remove();
    EXPECT_EQ(walker.text("motivo"), "") << "a row deleted meanwhile reads its unread fields as empty";
    EXPECT_EQ(walker.text("OBS"), "linha 1") << "what the record showed stays";
}

TEST(ProductQuery, MatchesAPrefixOfNameOrCodeInAnyCaseInNameOrderAndIsEditable) {
    TempDb d(true);
    auto& p = d.h->TbProdutos;
    // A row shows when its name matches the first prefix or its code matches the second,
    // case-insensitively, in name order.
    p.setParams(data::likePrefix("ce"), data::likePrefix("ce"));
    p.open();
    EXPECT_EQ(walk(p, "Nome"), (QStringList{"CERVEJA LONG NECK"}));
    p.setParams(data::likePrefix("00"), data::likePrefix("00"));
    EXPECT_EQ(p.recordCount(), 6) << "codes 001..006";
    p.setParams(data::likePrefix("r"), data::likePrefix("zz"));
    EXPECT_EQ(walk(p, "Nome"), (QStringList{"REFRIGERANTE LATA"}));
    // Accented names match in any case; the user's own wildcards are literal.
    p.first();
    p.insert();
    p.setText("Nome", "ÁGUA DE COCO");
    p.setText("codigo", "5_0%");
    p.post();
    p.setParams(data::likePrefix("água"), data::likePrefix("água"));
    EXPECT_EQ(walk(p, "Nome"), (QStringList{"ÁGUA DE COCO"}));
    p.setParams(data::likePrefix("5_"), data::likePrefix("5_"));
    EXPECT_EQ(walk(p, "codigo"), (QStringList{"5_0%"}));
    // "5%" does not match the code "5_0%", so % is taken literally rather than as a wildcard.
    p.setParams(data::likePrefix("50"), data::likePrefix("5%"));
    EXPECT_EQ(p.recordCount(), 0);
    // Empty prefixes match every row. The first row in name order is the one edited through the
    // query.
    p.setParams(data::likePrefix(""), data::likePrefix(""));
    p.first();
    p.edit();
    p.setInteger("Quantidade", 77);
    p.post();
    EXPECT_EQ(p.text("Nome"), "AGUA MINERAL 500ML");
    data::Table raw(d.db, "Produtos");
    raw.select(Filter().eq("Nome", "AGUA MINERAL 500ML"));
    // A plain handle on Produtos shows the value posted through the query.
    EXPECT_EQ(raw.integer("Quantidade"), 77);
}

TEST(CleaningQuery, ListsNewestDateTextFirstAndDeletes) {
    TempDb d;
    auto& c = d.h->QrLimpesa;
    c.open();
    for (QString day : {"01/03/2026", "03/03/2026", "02/03/2026"}) {
        c.insert();
        c.setText("data", day);
        c.post();
    }
    // Rows are listed newest date first, by calendar, whatever order they were inserted in.
    EXPECT_EQ(walk(c, "data"), (QStringList{"03/03/2026", "02/03/2026", "01/03/2026"}));
    c.first();
    c.remove();
    // Removing the first row makes the next one, 02/03, current.
    EXPECT_EQ(c.text("data"), "02/03/2026");
}

TEST_F(Rooms, EditingAFewFieldsKeepsTheOthersAsStoredWithoutReadingThem) {
    q.select(Filter().eq("nome", "SUITE 01"));
    q.edit();
    q.setBlob("FOTO", QByteArray(70000, 'p'));   // a picture long enough to spill over pages
    q.setText("OBS", "janela quebrada");
    q.post();

    Table walker(d.db, "quantos");
    walker.open();
    for (walker.first(); !walker.eof(); walker.next()) {
        if (walker.text("Nome") != "SUITE 01") continue;
        // Only estatus is set here. OBS, first read during the edit, must be the stored value, and
        // after post FOTO and OBS must still be as stored.
        walker.edit();
        walker.setText("estatus", "OCULPADO");
        EXPECT_EQ(walker.text("OBS"), "janela quebrada") << "a field first read while editing is the stored one";
        walker.post();
    }
    Table check(d.db, "quantos");
    check.select(Filter().eq("nome", "SUITE 01"));
    EXPECT_EQ(check.text("estatus"), "OCULPADO");
    EXPECT_EQ(check.text("OBS"), "janela quebrada");
    EXPECT_EQ(check.blob("FOTO"), QByteArray(70000, 'p'));
}

TEST(TableTypes, AWalkInAUniqueOrderSeesEveryRowOnceAcrossBatches) {
    TempDb d;
    Table& q = d.h->Tbquarto;
    q.open();
    QStringList names;
    for (int i = 0; i < 300; ++i) {
        // 37 and 300 share no factor, so (i*37)%300 visits each of 0 to 299 exactly once, out of
        // order, for example Q037 then Q074. Three-digit padding makes text order match numeric
        // order.
        const QString n = QString("Q%1").arg((i * 37) % 300, 3, 10, QChar('0'));
        addRoom(q, n, "NUMERO" + QString::number(i));
        names << n;
    }
    names.sort();
    q.close();
    q.open();
    QStringList seen;
    for (q.first(); !q.eof(); q.next()) {
        seen << q.text("Nome");
        // Every 50th record is edited and posted mid-walk. The walk must still see each of the 300
        // rows exactly once, in sorted name order.
        if (seen.size() % 50 == 0) {
            // Writing the current record in the middle of the walk keeps the walk going.
            q.edit();
            q.setText("tempocorrido", "1h0m");
            q.post();
        }
    }
    EXPECT_EQ(seen, names);
}

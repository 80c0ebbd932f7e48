/*
 * Checks that a HandleScope puts a shared table handle back when its scope ends, whether the scope
 * ends normally, by an exception or with an uncommitted UnitOfWork. What it restores is whether
 * the handle is open, its filter, its filtered flag and its current record. The ScopedRooms
 * fixture seeds five rooms and compares a see() snapshot taken before and after each step.
 * starts() supplies the handle states a scope must restore. Other tests check that countOf,
 * readOne, rowsOf, editRow, editAnyRow and removeAnyRow leave the handle as they found it, and
 * that an outer act rolls back cleanly after a handle used inside it is destroyed.
 */
#include "data/reader.h"
#include "data/unitofwork.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

using data::Filter;
using data::HandleScope;
using data::Table;
using testsupport::TempDb;

namespace {

// The number is "N" plus the name, so every room gets a distinct numero, for example "NA" for room
// A.
void addRoom(Table& t, const QString& nome, const QString& estatus) {
    t.insert();
    t.setText("Nome", nome);
    t.setText("numero", "N" + nome);
    t.setText("estatus", estatus);
    t.post();
}

// Five rooms in table order: A free, B occupied, C free, D cleaning, E free.
struct ScopedRooms : ::testing::Test {
    TempDb d;
    Table& q = d.h->Tbquarto;
    void SetUp() override {
        q.open();
        addRoom(q, "A", "LIVRE");
        addRoom(q, "B", "OCULPADO");
        addRoom(q, "C", "LIVRE");
        addRoom(q, "D", "LIMPANDO");
        addRoom(q, "E", "LIVRE");
        // Closing after seeding means every test begins from a closed handle.
        q.close();
    }
    // What a handle's state looks like from outside: compared before and after a scope.
    struct Seen {
        bool open = false, filtered = false;
        QString filter;      // the filter's conditions as text
        QString record;      // the current record's name, "" without one
        bool operator==(const Seen&) const = default;
    };
    // The filter conditions are read even on a closed handle, so a filter kept while closed still
    // counts in the comparison. The record name is read only when the handle is open, and stays
    // empty when there is no current record.
    Seen see() {
        Seen s;
        s.open = q.isOpen();
        s.filtered = q.filtered();
        for (const auto& c : q.filter().conditions()) s.filter += c.field + "=" + c.value + ";";
        if (!s.open) return s;
        s.record = q.hasRecord() ? q.text("Nome") : QString();
        return s;
    }
    // The walk steps forward before reading, so the current record is left out. From B among the
    // five rooms it returns "CDE".
    QString walkOn() {
        QString names;
        for (q.next(); !q.eof(); q.next()) names += q.text("Nome");
        return names;
    }
};

// Lets gtest print a Seen value when an EXPECT_EQ on two snapshots fails.
void PrintTo(const ScopedRooms::Seen& s, std::ostream* os) {
    *os << "{open " << s.open << ", filtered " << s.filtered << ", filter " << s.filter.toStdString() << ", record "
        << s.record.toStdString() << "}";
}

// The states a window leaves the rooms handle in before a rule runs.
struct Start {
    const char* name;
    std::function<void(Table&)> set;
};

// A function-local static, so the list is built once. Each setter assumes the handle starts
// closed, which the test loop ensures by closing it first.
const std::vector<Start>& starts() {
    static const std::vector<Start> all = {
        {"closed", [](Table&) {}},
        {"open on the whole table, moved to the third room",
         [](Table& t) {
             // first followed by two next calls lands on C, the third room in table order.
             t.open();
             t.first();
             t.next();
             t.next();
         }},
        {"filtered on the free rooms, moved to the second of them",
         [](Table& t) {
             // The free rooms are A, C and E, so first followed by next lands on C.
             t.select(Filter().eq("estatus", "LIVRE"));
             t.first();
             t.next();
         }},
        {"filter set but switched off, on the second room",
         [](Table& t) {
             // With filtering switched off, the walk covers all five rooms and lands on B. The
             // LIVRE condition stays set, so see() still reports it.
             t.select(Filter().eq("estatus", "LIVRE"));
             t.setFiltered(false);
             t.first();
             t.next();
         }},
    };
    return all;
}

TEST_F(ScopedRooms, AScopePutsTheHandleBackAfterAStepThatRefiltersMovesAndThrows) {
    for (const Start& start : starts()) {
        SCOPED_TRACE(start.name);
        // Closing first gives every start the same base state, so a state left by the previous
        // iteration cannot leak into the next one.
        q.close();
        start.set(q);
        const Seen before = see();
        try {
            HandleScope keep(q);
            // D is the only LIMPANDO room, so the refiltered handle opens on D.
            data::openOn(q, Filter().eq("estatus", "LIMPANDO"));
            ASSERT_EQ(q.text("Nome"), "D");
            // An empty Filter opens over all rooms, and first then next moves to B. The scope
            // therefore has to undo a refilter and a move as well as survive the throw.
            data::openOn(q, Filter());
            q.first();
            q.next();
            throw std::runtime_error("the step failed");
        } catch (const std::runtime_error&) {
        }
        // Checked once per start, so each of the four states must come back exactly, including a
        // closed handle staying closed.
        EXPECT_EQ(see(), before);
    }
}

TEST_F(ScopedRooms, WalkingOnAfterAScopeGoesOnFromTheRecordPutBack) {
    q.open();
    q.first();
    q.next();   // B
    {
        HandleScope keep(q);
        data::openOn(q, Filter().eq("estatus", "LIVRE"));
        // The walk runs to eof inside the scope. The record restored afterwards must still be B,
        // not the end of the table.
        for (q.first(); !q.eof(); q.next()) {
        }
    }
    ASSERT_EQ(q.text("Nome"), "B");
    EXPECT_EQ(walkOn(), "CDE");
}

TEST_F(ScopedRooms, TheRecordPutBackReadsWhatTheActWroteToIt) {
    q.open();
    q.first();
    q.next();
    q.next();   // C, free
    ASSERT_EQ(q.text("estatus"), "LIVRE");
    // The rowid identifies C independently of any filter or position.
    const qint64 c = q.rowid();
    {
        HandleScope keep(q);
        data::UnitOfWork work(d.db);
        // openOnFirst returns whether any row matched. Here it narrows the handle to C alone.
        ASSERT_TRUE(data::openOnFirst(q, Filter().eq("Nome", "C")));
        q.edit();
        q.setText("estatus", "OCULPADO");
        q.post();
        // work is declared after keep, so it is destroyed first and the act is finished before the
        // handle is put back. The checks below show that the restored record shows the committed
        // status.
        work.commit();
    }
    EXPECT_FALSE(q.filtered());
    EXPECT_EQ(q.rowid(), c);
    EXPECT_EQ(q.text("estatus"), "OCULPADO") << "not the status the handle had read before the act";
    EXPECT_EQ(q.text("Nome"), "C");
    // Walking on gives "DE", which shows the position was restored within the whole, unfiltered
    // table.
    EXPECT_EQ(walkOn(), "DE");
}

TEST_F(ScopedRooms, ARolledBackActInsideAScopeLeavesTheRecordAsStored) {
    q.select(Filter().eq("estatus", "LIVRE"));
    q.first();   // A
    const Seen before = see();
    {
        HandleScope keep(q);
        data::UnitOfWork work(d.db);
        ASSERT_TRUE(data::openOnFirst(q, Filter().eq("Nome", "A")));
        q.edit();
        q.setText("estatus", "MANUTENCAO");
        q.post();
        // left without commit: rolled back
    }
    // The LIVRE filter, record A and A's stored status all come back after the rollback.
    EXPECT_EQ(see(), before);
    EXPECT_EQ(q.text("estatus"), "LIVRE");
}

TEST_F(ScopedRooms, ReadersAnswerWithoutMovingTheHandle) {
    q.select(Filter().eq("estatus", "LIVRE"));
    q.first();
    q.next();   // C among the free rooms
    const Seen before = see();

    // Three rooms are free (A, C, E), none is RESERVADO, and an empty filter counts all five.
    EXPECT_EQ(data::countOf(q, Filter().eq("estatus", "LIVRE")), 3);
    EXPECT_EQ(data::countOf(q, Filter().eq("estatus", "RESERVADO")), 0);
    EXPECT_EQ(data::countOf(q, Filter()), 5);
    EXPECT_EQ(see(), before);

    // readOne returns an empty result when no row matches, as the lookup for "Z" below shows.
    const auto occupied = data::readOne(q, Filter().eq("estatus", "OCULPADO"), [](const Table& t) { return t.text("Nome"); });
    ASSERT_TRUE(occupied);
    EXPECT_EQ(*occupied, "B");
    EXPECT_FALSE(data::readOne(q, Filter().eq("Nome", "Z"), [](const Table& t) { return t.text("Nome"); }));
    EXPECT_EQ(see(), before);

    QString all, untilCleaning;
    // This step returns nothing, so the walk covers every row. In the next call the step returns
    // false at D, after D has already been appended, which gives "ABCD".
    data::rowsOf(q, Filter(), [&](const Table& t) { all += t.text("Nome"); });
    data::rowsOf(q, Filter(), [&](const Table& t) {
        untilCleaning += t.text("Nome");
        return t.text("estatus") != "LIMPANDO";
    });
    EXPECT_EQ(all, "ABCDE");
    EXPECT_EQ(untilCleaning, "ABCD") << "a walk stops at the row its step refuses";
    EXPECT_EQ(see(), before);
}

TEST_F(ScopedRooms, RowActsFindARowTheHandleFilterHides) {
    q.select(Filter().eq("estatus", "LIVRE"));
    q.first();   // A
    // The row ids are fetched through readOne because q's LIVRE filter hides B and D. value()
    // relies on each name matching a row.
    const qint64 b = data::readOne(q, Filter().eq("Nome", "B"), [](const Table& t) { return t.rowid(); }).value();
    const qint64 d4 = data::readOne(q, Filter().eq("Nome", "D"), [](const Table& t) { return t.rowid(); }).value();
    const Seen before = see();

    // editRow refuses a row the handle's filter hides, while editAnyRow and removeAnyRow reach the
    // row by id whatever the filter. Removing an id a second time returns false.
    EXPECT_FALSE(data::editRow(q, b, [](Table& t) { t.setText("OBS", "x"); })) << "the filtered handle does not show B";
    EXPECT_TRUE(data::editAnyRow(q, b, [](Table& t) { t.setText("OBS", "toalha"); }));
    EXPECT_TRUE(data::removeAnyRow(q, d4));
    EXPECT_FALSE(data::removeAnyRow(q, d4)) << "already gone";
    EXPECT_EQ(see(), before);

    EXPECT_EQ(data::readOne(q, Filter().eq("Nome", "B"), [](const Table& t) { return t.text("OBS"); }), QString("toalha"));
    // Five rooms minus the removed D leaves four.
    EXPECT_EQ(data::countOf(q, Filter()), 4);
}

} // namespace

// A rule's own handle, used inside an act that another act holds and gone before that outer act
// is refused: the outer act puts back the handles that are still there and forgets the one gone.
TEST(HandleScope, AHandleGoneInsideAnOuterActIsForgottenWhenThatActIsRefused) {
    testsupport::TempDb d;
    auto& shared = d.h->TbTipoquarto;
    shared.open();
    {
        data::UnitOfWork outer(d.db);
        shared.insert();
        shared.setText("nome", "LUXO");
        shared.post();
        {
            // A second handle on the same table, created and destroyed inside the outer act.
            data::Table own(d.db, "tipoquarto");
            data::UnitOfWork inner(d.db);
            own.open();
            own.insert();
            own.setText("nome", "SIMPLES");
            own.post();
            inner.commit();
        }   // `own` goes here, still remembered by the outer act
    }       // refused: the outer act rolls back and puts `shared` back
    // A count of zero means SIMPLES, committed only by the inner act, was undone along with LUXO.
    // The shared handle is still open.
    EXPECT_TRUE(shared.isOpen());
    EXPECT_EQ(shared.recordCount(), 0);
}

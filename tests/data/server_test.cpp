// What the house on a PostgreSQL server must do as the file does, beyond the handle tests that run
// on both: the statement text the server takes, money read back to the cent, the one-writer lock
// taken by every act while readers go on, another desk's acts seen, the password never shown and a
// lost connection told plainly. The server cases run when the tests run on a server.
#include "data/money.h"
#include "data/pgserver.h"
#include "data/unitofwork.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using data::Database;
using data::DbError;
using data::Table;
using testsupport::kKey;
using testsupport::TempDb;

TEST(ServerStatements, PlaceholdersAreNumberedOutsideQuotedTextsAndNames) {
    struct Case {
        std::string in, out;
        int count;
    };
    const Case cases[] = {
        {"SELECT a FROM t WHERE b = ? AND c > ? LIMIT ?", "SELECT a FROM t WHERE b = $1 AND c > $2 LIMIT $3", 3},
        {"SELECT EXISTS(SELECT 1 FROM q WHERE c = ?1) OR EXISTS(SELECT 1 FROM x WHERE y = ?1)",
         "SELECT EXISTS(SELECT 1 FROM q WHERE c = $1) OR EXISTS(SELECT 1 FROM x WHERE y = $1)", 1},
        {"SELECT '?', \"a?\" FROM t WHERE n LIKE ? ESCAPE '\\' AND m = 'it''s ?' AND k = ?",
         "SELECT '?', \"a?\" FROM t WHERE n LIKE $1 ESCAPE '\\' AND m = 'it''s ?' AND k = $2", 2},
        {"INSERT INTO t DEFAULT VALUES", "INSERT INTO t DEFAULT VALUES", 0},
    };
    for (const Case& c : cases) {
        int count = -1;
        EXPECT_EQ(data::serverPlaceholders(c.in, &count), c.out);
        EXPECT_EQ(count, c.count) << c.in;
    }
}

TEST(ServerStatements, OnlyConnectionStringsNameAServer) {
    EXPECT_TRUE(Database::isConnectionString("host=/tmp/x dbname=casa"));
    EXPECT_TRUE(Database::isConnectionString(" dbname = casa"));
    EXPECT_TRUE(Database::isConnectionString("postgresql://recepcao@servidor/casa"));
    EXPECT_FALSE(Database::isConnectionString("/home/motel/dados.ABS"));
    EXPECT_FALSE(Database::isConnectionString("/srv/a=b/dados.ABS"));
    EXPECT_FALSE(Database::isConnectionString("dados.ABS"));
}

// Amounts go into the money fields and come back to the cent, on either backend.
TEST(ServerHouse, MoneyComesBackToTheCent) {
    TempDb d;
    Table p(d.db, "Produtos");
    p.open();
    const struct {
        const char* typed;
        qint64 cents;
    } amounts[] = {{"0,10", 10}, {"0,30", 30}, {"1234,56", 123456}, {"9999999999,99", 999999999999},
                   {"-12,34", -1234}, {"0,01", 1}};
    for (const auto& a : amounts) {
        p.insert();
        p.setText("Nome", a.typed);
        p.setText("Valor", a.typed);
        p.post();
    }
    int seen = 0;
    for (p.first(); !p.eof(); p.next()) {
        for (const auto& a : amounts)
            if (p.text("Nome") == a.typed) {
                EXPECT_EQ(data::Money::fromDouble(p.number("Valor")).cents(), a.cents) << a.typed;
                ++seen;
            }
    }
    EXPECT_EQ(seen, int(std::size(amounts)));
}

TEST(ServerHouse, AnActHoldsTheHouseWhileReadersGoOnAndTheOtherDeskSeesItAfter) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    TempDb d;
    Database other;
    other.open(d.path, kKey);
    const qint64 seenBefore = other.dataVersion();
    const qint64 ownBefore = d.db.dataVersion();
    // The second desk gives up soon instead of after the desk's usual wait.
    other.exec("SET lock_timeout = '200ms'");
    Table mine(d.db, "tipoquarto");
    Table theirs(other, "tipoquarto");
    {
        data::UnitOfWork act(d.db);
        mine.open();
        mine.insert();
        mine.setText("nome", "LUXO");
        mine.post();
        // Readers do not wait, and see nothing of an act not yet stored.
        theirs.open();
        EXPECT_EQ(theirs.recordCount(), 0);
        // A writer does wait, and gives up with a message for the operator.
        try {
            data::UnitOfWork second(other);
            FAIL() << "a second act ran while the first held the house";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("ocupado")) << e.message().toStdString();
        }
        act.commit();
    }
    EXPECT_EQ(theirs.recordCount(), 1);
    EXPECT_NE(other.dataVersion(), seenBefore) << "the other desk learns that something changed";
    EXPECT_EQ(d.db.dataVersion(), ownBefore) << "a desk's own acts leave its data version alone";
    // The lock went with the act: the other desk writes now.
    data::UnitOfWork next(other);
    theirs.insert();
    theirs.setText("nome", "STANDARD");
    theirs.post();
    next.commit();
    EXPECT_EQ(mine.recordCount(), 2);
}

TEST(ServerHouse, AFailedStatementUndoesTheWholeActAndTheConnectionGoesOn) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    TempDb d;
    Table& q = d.h->Tbquarto;
    q.open();
    {
        data::UnitOfWork act(d.db);
        q.insert();
        q.setText("Nome", "SUITE 01");
        q.post();
        q.insert();
        q.setText("Nome", "SUITE 01");
        EXPECT_THROW(q.post(), DbError) << "the room name is unique";
        q.cancel();
        EXPECT_THROW(act.commit(), DbError) << "an act with a failed statement is never stored";
    }
    EXPECT_EQ(q.recordCount(), 0);
    data::UnitOfWork again(d.db);
    q.insert();
    q.setText("Nome", "SUITE 01");
    q.post();
    again.commit();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST(ServerHouse, ThePasswordInAConnectionStringIsNeverShown) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    TempDb d;
    Database db;
    // The throwaway server trusts its socket: the password is given but not needed.
    db.open(d.path + " password=Segredo.42", kKey);
    EXPECT_FALSE(db.path().contains("Segredo.42")) << db.path().toStdString();
    EXPECT_EQ(db.withoutKey("falhou com password=Segredo.42"), "falhou com password=***");
    // A second connection of the same desk (the automatic backup's) opens with the password, not
    // with the text shown.
    const Database::Reopen again = db.reopenInfo();
    EXPECT_EQ(again.target, d.path + " password=Segredo.42");
    Database copy;
    copy.open(again.target, again.key);
    EXPECT_TRUE(copy.onServer());
    try {
        Database none;
        none.open(testsupport::testServer() + " dbname=nao_existe password=Segredo.42", kKey);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().contains("Segredo.42")) << e.message().toStdString();
    }
}

TEST(ServerHouse, ALostConnectionIsAClearMessageAndTheActIsNotStored) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    TempDb d;
    Database other;
    other.open(d.path, kKey);
    qint64 pid = 0;
    {
        data::Statement& st = d.db.prepare("SELECT pg_backend_pid()");
        ASSERT_TRUE(st.step());
        pid = st.columnInt(0);
        st.reset();
    }
    Table t(d.db, "tipoquarto");
    t.open();
    try {
        data::UnitOfWork act(d.db);
        t.insert();
        t.setText("nome", "LUXO");
        t.post();
        other.exec("SELECT pg_terminate_backend(" + std::to_string(pid) + ", 5000)");
        act.commit();
        FAIL() << "an act on a lost connection was taken as stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("conexão com o servidor")) << e.message().toStdString();
    }
    Table theirs(other, "tipoquarto");
    theirs.open();
    EXPECT_EQ(theirs.recordCount(), 0);
}

// A desk whose connection to the server was lost (the server ended its session, the network
// dropped) tells the operator once, stores nothing of what was being done, and connects again by
// itself: the next act or read works with the same table handles (those cases run on a server).
// A server on another machine is reached only with encryption: nothing is sent otherwise.
#include "data/pgserver.h"
#include "data/unitofwork.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using data::Database;
using data::DbError;
using data::Table;
using testsupport::kKey;
using testsupport::TempDb;

namespace {

qint64 backendOf(Database& db) {
    data::Statement& st = db.prepare("SELECT pg_backend_pid()");
    const qint64 pid = st.step() ? st.columnInt(0) : 0;
    st.reset();
    return pid;
}

// Ends the desk's session on the server from another connection, as an administrator (or a
// restarted server) would, and waits until it is gone.
void endSession(Database& other, qint64 pid) {
    other.exec("SELECT pg_terminate_backend(" + std::to_string(pid) + ", 5000)");
}

void addType(Table& t, const QString& nome) {
    data::UnitOfWork act(t.database());
    t.insert();
    t.setText("nome", nome);
    t.post();
    act.commit();
}

QStringList names(Database& db) {
    Table t(db, "tipoquarto");
    t.open();
    QStringList out;
    for (t.first(); !t.eof(); t.next()) out << t.text("nome");
    return out;
}

bool isLostMessage(const QString& m) {
    return m.contains("A conexão com o servidor do banco de dados foi perdida") && m.contains("tente de novo");
}

} // namespace

TEST(ServerReconnect, TheActAfterALostConnectionFailsPlainlyAndTheNextOneIsStored) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    TempDb d;
    Database other;
    other.open(d.path, kKey);
    Table t(d.db, "tipoquarto");
    t.open();
    addType(t, "LUXO");
    const qint64 before = backendOf(d.db);

    // Lost while the desk was idle: the first act finds out, stores nothing and says so.
    endSession(other, before);
    try {
        addType(t, "MASTER");
        FAIL() << "an act on a lost connection was taken as stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(isLostMessage(e.message())) << e.message().toStdString();
    }
    EXPECT_EQ(names(other), QStringList{"LUXO"});
    EXPECT_EQ(t.recordCount(), 1) << "the handle is as it was before the failed act";

    // The operator tries again: a new session, the same handle, the act stored once.
    addType(t, "MASTER");
    EXPECT_NE(backendOf(d.db), before);
    EXPECT_EQ(names(other), (QStringList{"LUXO", "MASTER"}));
    EXPECT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t.text("nome"), "LUXO");
}

TEST(ServerReconnect, LostInsideAnActNothingIsStoredAndTheHandleWorksOnTheNewConnection) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    TempDb d;
    Database other;
    other.open(d.path, kKey);
    Table t(d.db, "tipoquarto");
    t.open();
    addType(t, "LUXO");
    try {
        data::UnitOfWork act(d.db);
        t.insert();
        t.setText("nome", "MASTER");
        t.post();
        endSession(other, backendOf(d.db));
        t.insert();
        t.setText("nome", "STANDARD");
        t.post();
        act.commit();
        FAIL() << "an act on a lost connection was taken as stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(isLostMessage(e.message())) << e.message().toStdString();
    }
    EXPECT_EQ(names(other), QStringList{"LUXO"});
    EXPECT_EQ(t.recordCount(), 1);
    addType(t, "MASTER");
    EXPECT_EQ(names(other), (QStringList{"LUXO", "MASTER"}));
    EXPECT_EQ(names(d.db), (QStringList{"LUXO", "MASTER"}));
}

TEST(ServerReconnect, AReadOnALostConnectionFailsOnceAndTheNextReadWorks) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    TempDb d;
    Database other;
    other.open(d.path, kKey);
    Table t(d.db, "tipoquarto");
    t.open();
    addType(t, "LUXO");
    addType(t, "MASTER");
    endSession(other, backendOf(d.db));
    // A reader (the board's refresh, a window's list) meets the loss first.
    try {
        names(d.db);
        FAIL() << "a read on a lost connection gave rows";
    } catch (const DbError& e) {
        EXPECT_TRUE(isLostMessage(e.message())) << e.message().toStdString();
    }
    EXPECT_EQ(names(d.db), (QStringList{"LUXO", "MASTER"}));
    // Another desk's act is seen on the new connection, as on the old one.
    Table theirs(other, "tipoquarto");
    theirs.open();
    const qint64 seen = d.db.dataVersion();
    addType(theirs, "STANDARD");
    EXPECT_NE(d.db.dataVersion(), seen);
    EXPECT_EQ(names(d.db), (QStringList{"LUXO", "MASTER", "STANDARD"}));
}

TEST(ServerReconnect, AHostOnThisMachineNeedsNoEncryptionAndAnyOtherDoes) {
    struct Case {
        const char* host;
        bool local;
    };
    const Case cases[] = {
        {"", true},                   // the default socket
        {"/var/run/postgresql", true}, // a socket's folder
        {"@abstrato", true},
        {"localhost", true},
        {"LocalHost", true},
        {"127.0.0.1", true},
        {"127.1.2.3", true},
        {"::1", true},
        {"192.168.0.10", false},
        {"servidor", false},
        {"127.0.0.1.exemplo.com", false},
        {"localhost.exemplo.com", false},
        {"10.0.0.127", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(data::PgLink::localHost(c.host), c.local);
    }
}

// Which connection strings would reach another machine unencrypted; no connection is made.
TEST(ServerReconnect, AConnectionToAnotherMachineWithoutEncryptionIsRefusedBeforeAnythingIsSent) {
    const QByteArray savedMode = qgetenv("PGSSLMODE"), savedService = qgetenv("PGSERVICE");
    qunsetenv("PGSSLMODE");
    qunsetenv("PGSERVICE");
    struct Case {
        const char* conninfo;
        const char* refusedHost;   // "" when allowed
    };
    const Case cases[] = {
        {"host=/tmp/lvpg dbname=casa", ""},
        {"dbname=casa", ""},
        {"host=localhost dbname=casa", ""},
        {"host=servidor dbname=casa", "servidor"},
        {"host=servidor dbname=casa sslmode=prefer", "servidor"},
        {"host=servidor dbname=casa sslmode=disable", "servidor"},
        {"host=servidor dbname=casa sslmode=require", ""},
        {"host=servidor dbname=casa sslmode=verify-full", ""},
        {"host=localhost,servidor dbname=casa", "servidor"},
        {"host=servidor hostaddr=127.0.0.1 dbname=casa", ""},
        {"host=localhost hostaddr=192.0.2.7 dbname=casa", "192.0.2.7"},
        {"postgresql://servidor/casa", "servidor"},
        {"postgresql://servidor/casa?sslmode=verify-full", ""},
        {"postgresql://localhost:5433/casa", ""},
        {"service=casa", ""},   // the service file decides; checked once connected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conninfo);
        EXPECT_EQ(data::PgLink::plainTextHost(c.conninfo), QString(c.refusedHost));
    }
    // The environment's mode counts as libpq counts it.
    qputenv("PGSSLMODE", "verify-full");
    EXPECT_EQ(data::PgLink::plainTextHost("host=servidor dbname=casa"), "");
    qunsetenv("PGSSLMODE");
    // Refused with the operator's message and without the password; the host is never asked for.
    try {
        data::PgLink link("host=servidor.invalid dbname=casa password=Segredo.42");
        FAIL() << "connected to another machine without encryption";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("não está nesta máquina") && e.message().contains("sslmode=verify-full"))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("Segredo.42"));
    }
    if (!savedMode.isNull()) qputenv("PGSSLMODE", savedMode);
    if (!savedService.isNull()) qputenv("PGSERVICE", savedService);
}

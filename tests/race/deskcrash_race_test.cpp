// A desk that dies, or loses its connection, in the middle of an act: nothing of the act is left
// in the house, and the next desk's act goes through at once (no lock left behind).
//
// The desk is a desk_race_worker process in "halfway" mode: it begins the act's unit of work,
// writes the first half, says "inside", and waits. The test then kills it with SIGKILL (on the
// file: the lock goes with the process, and the journal it left is cleared by the next desk that
// writes; on the server: the backend rolls back and the house's lock goes with it), or, on the
// server, ends its backend as a dropped connection would and lets it try to finish.
#include "billing/tariffs.h"
#include "cash/cashbook.h"
#include "data/database.h"
#include "data/pgserver.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "deskrace.h"
#include "sales/consumption.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kShift = "caixa050303080000";

// Two free rooms, Q01 and Q02, the shift open, and on Q02 an open stay with two units of "AGUA"
// on the account (stock 1000 until the closing). The desk processes find the file's key in the INI beside it.
struct CrashHouse : testsupport::TempDb {
    CrashHouse() {
        if (!testsupport::onServer()) {
            QSettings ini(data::settingsPath(path), QSettings::IniFormat);
            ini.setValue("banco/chave", testsupport::kKey);
            ini.sync();
        }
        {
            data::UnitOfWork work(db);
            auto& q = h->Tbquarto;
            q.open();
            for (int i = 1; i <= 2; ++i) {
                q.insert();
                stay::applyRegister(q, QString("Q0%1").arg(i), stay::numeroForRoomCount(i - 1), "STANDARD");
                q.post();
            }
            q.close();
            auto& p = h->TbProdutos;
            p.open();
            p.insert();
            p.setText("Nome", "AGUA");
            p.setText("codigo", "1");
            p.setNumber("Valor", 5);
            p.setInteger("Quantidade", 1000);
            p.post();
            work.commit();
        }
        billing::createTariffRows(*h, "STANDARD");   // a check-in needs its room type's tariff
        testsupport::openShift(*h, kShift);
        stay = testsupport::openStay(db, *h, "Q02", stay::numeroForRoomCount(1), QDateTime(QDate(2026, 3, 5), QTime(10, 0)),
                                     "", "MARIA", kShift);
        sales::addConsumption(*h, stay, {"1", "AGUA", "", data::Money::fromDouble(5)}, 2, true);
    }
    QString dump() { return testsupport::dumpTables(db, {"quantos", "CAIXA", "itensProdutos", "Produtos"}); }
    QString go() const { return dir.filePath("go"); }
    QString stay;
};

// A desk caught inside an act: started, and waited for until it says it is inside.
struct HalfwayDesk {
    HalfwayDesk(const QString& path, const QString& act, const QString& what, const QString& go) {
        proc.start(deskrace::workerPath(), {"halfway", path, "1", act, what, "--go=" + go});
        QElapsedTimer clock;
        clock.start();
        while (!out.contains('\n')) {
            if (proc.state() == QProcess::NotRunning || clock.elapsed() > 30000) return;
            proc.waitForReadyRead(100);
            out += proc.readAllStandardOutput();
        }
        if (!out.startsWith("inside\t")) return;
        backend = out.split('\t').value(1).trimmed().toLongLong();
        inside = true;
    }
    ~HalfwayDesk() {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    QString why() { return QString::fromUtf8(out + proc.readAllStandardError()); }
    QProcess proc;
    QByteArray out;
    bool inside = false;
    qint64 backend = 0;   // the desk's server backend, 0 on a file
};

// Whether the server backend `pid` holds an advisory lock (the house's write lock).
bool holdsHouseLock(data::Database& db, qint64 pid) {
    data::Statement& st = db.prepare("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND pid = ?");
    st.bindInt(1, pid);
    const bool held = st.step() && st.columnInt(0) > 0;
    st.reset();
    return held;
}

bool backendAlive(data::Database& db, qint64 pid) {
    data::Statement& st = db.prepare("SELECT count(*) FROM pg_stat_activity WHERE pid = ?");
    st.bindInt(1, pid);
    const bool alive = st.step() && st.columnInt(0) > 0;
    st.reset();
    return alive;
}

// The act another desk (desk 2) runs afterwards on the same room or stay, and its outcome.
QString nextAct(CrashHouse& house, const QString& act) {
    QFile::remove(house.go());
    const QStringList args = act == "checkin" ? QStringList{"checkin", house.path, "2", "Q01"}
                                              : QStringList{"close", house.path, "2", house.stay};
    const auto runs = deskrace::race({args}, house.go(), 30000);
    if (!runs[0].finished || runs[0].exitCode != 0) return "desk 2 failed: " + runs[0].errors;
    for (const QString& line : runs[0].lines)
        if (line.startsWith("room\t") || line.startsWith("stay\t")) return line.section('\t', 2, 2) + line.section('\t', 4);
    return "no act: " + runs[0].lines.join(" | ");
}

// The house after desk 2's act: exactly that act stored, once, and nothing of desk 1's.
void expectOnlyDesk2(CrashHouse& house, const QString& act) {
    data::Table q(house.db, "quantos");
    q.open();
    std::map<QString, QString> status;
    for (q.first(); !q.eof(); q.next()) status[q.text("nome")] = q.text("estatus");
    data::Table caixa(house.db, "CAIXA");
    caixa.open();
    int q01Rows = 0, paidQ02 = 0;
    for (caixa.first(); !caixa.eof(); caixa.next()) {
        EXPECT_NE(caixa.text("OPERADOR"), QString("DESK1")) << "a row of the desk that died";
        if (caixa.text("Quarto") == "Q01") ++q01Rows;
        if (caixa.text("CODIGO") == house.stay && caixa.text("pago") == cash::paid::Sim) ++paidQ02;
    }
    data::Table produtos(house.db, "Produtos");
    produtos.open();
    if (act == "checkin") {
        EXPECT_EQ(status["Q01"], QString(stay::status::OCULPADO));
        EXPECT_EQ(q01Rows, 1) << "one stay row, desk 2's";
        EXPECT_EQ(status["Q02"], QString(stay::status::OCULPADO)) << "the other stay untouched";
        EXPECT_EQ(produtos.integer("Quantidade"), 1000) << "the stock is lowered at the closing only";
    } else {
        EXPECT_EQ(status["Q02"], QString(stay::status::LIMPANDO));
        EXPECT_EQ(paidQ02, 1) << "the time row paid once";
        EXPECT_EQ(produtos.integer("Quantidade"), 998) << "the stock lowered once";
        data::Table itens(house.db, "itensProdutos");
        itens.open();
        EXPECT_EQ(itens.recordCount(), 0);
        EXPECT_EQ(status["Q01"], QString(stay::status::LIVRE));
        EXPECT_EQ(q01Rows, 0);
    }
}

class DeskKilledInsideAnAct : public ::testing::TestWithParam<const char*> {};

} // namespace

// kill -9 of a desk that has written half of a check-in (the stay row, not yet the room) or half of
// a closing (the time row paid and the items gone, not yet the room): the house is as before the
// act, the file's journal is cleared, and desk 2's act on the same room or stay is stored at
// once.
TEST_P(DeskKilledInsideAnAct, LeavesNothingAndNoLockBehind) {
    const QString act = GetParam();
    CrashHouse house;
    const QString before = house.dump();
    const auto stockAtStart = deskrace::stockOf(house.db);
    const QString journal = house.path + "-journal";
    {
        HalfwayDesk desk(house.path, act, act == "checkin" ? QString("Q01") : house.stay, house.go());
        ASSERT_TRUE(desk.inside) << desk.why().toStdString();
        // It really is inside: it holds the house's write lock, with its half written.
        if (house.db.onServer()) {
            EXPECT_TRUE(holdsHouseLock(house.db, desk.backend));
        } else {
            EXPECT_GT(QFileInfo(journal).size(), 0) << "the desk's first half is in the journal";
        }
        desk.proc.kill();   // SIGKILL: no handler, no rollback of its own
        ASSERT_TRUE(desk.proc.waitForFinished(5000));
        EXPECT_EQ(desk.proc.exitStatus(), QProcess::CrashExit);
    }

    EXPECT_EQ(house.dump(), before) << "nothing of the act is stored";

    QElapsedTimer t;
    t.start();
    EXPECT_EQ(nextAct(house, act), act == "checkin" ? QString("Done") : QString("Closed"));
    EXPECT_LT(t.elapsed(), data::kBusyWaitMs) << "desk 2 waited for a lock that should have gone with desk 1";
    // The dead desk's journal stays on the disk until the next desk that writes takes the lock.
    if (!house.db.onServer()) EXPECT_FALSE(QFile::exists(journal)) << "the killed desk's journal is still there";
    expectOnlyDesk2(house, act);
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the killed desk";
}

INSTANTIATE_TEST_SUITE_P(HalfAnAct, DeskKilledInsideAnAct, ::testing::Values("checkin", "close"));

// The server ends a desk's connection while the desk is inside a check-in (as a dropped network
// or a restarted server would): the desk's act fails with the lost-connection message and stores
// nothing, the desk goes on and ends normally, and desk 2 then takes the room.
TEST(DeskConnectionDropped, InsideAnActTheActFailsCleanlyAndStoresNothing) {
    if (!testsupport::onServer()) GTEST_SKIP() << "only a desk on a server has a connection to lose";
    CrashHouse house;
    const QString before = house.dump();
    const auto stockAtStart = deskrace::stockOf(house.db);
    HalfwayDesk desk(house.path, "checkin", "Q01", house.go());
    ASSERT_TRUE(desk.inside) << desk.why().toStdString();
    ASSERT_GT(desk.backend, 0);
    {
        data::Statement& st = house.db.prepare("SELECT pg_terminate_backend(?)");
        st.bindInt(1, desk.backend);
        ASSERT_TRUE(st.step() && st.columnInt(0) == 1);
        st.reset();
    }
    for (int i = 0; i < 1000 && backendAlive(house.db, desk.backend); ++i) QThread::msleep(10);
    ASSERT_FALSE(backendAlive(house.db, desk.backend));
    QFile go(house.go());
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();

    ASSERT_TRUE(desk.proc.waitForFinished(30000));
    EXPECT_EQ(desk.proc.exitStatus(), QProcess::NormalExit) << "no crash";
    EXPECT_EQ(desk.proc.exitCode(), 0);
    const QString out = QString::fromUtf8(desk.out + desk.proc.readAllStandardOutput());
    const QString errors = QString::fromUtf8(desk.proc.readAllStandardError());
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QString result = out.split('\n', Qt::SkipEmptyParts).last();
    EXPECT_TRUE(result.startsWith("act\tError\tA conexão com o servidor do banco de dados foi perdida")) << result.toStdString();
    EXPECT_TRUE(result.contains("não foi gravado")) << result.toStdString();

    EXPECT_EQ(house.dump(), before) << "nothing of the act is stored";
    EXPECT_EQ(nextAct(house, "checkin"), QString("Done"));
    expectOnlyDesk2(house, "checkin");
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the lost connection";
}

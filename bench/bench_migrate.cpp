// Moving a house whose cash book holds 1,000,000 rows from its file to a PostgreSQL server, each
// time into a new database of the server, and the server's dump and restore of the moved house.
// Needs a server: run it through the throwaway one,
//   bash scripts/with-test-server.sh build/bin/bench_migrate [google benchmark flags]
#include "bigcashbook.h"
#include "benchmain.h"
#include "data/backup.h"
#include "data/migrate.h"
#include "data/pgserver.h"
#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

QTemporaryDir* g_dir = nullptr;

QString server() { return qEnvironmentVariable("LUMIVARTE_TEST_SERVER"); }

// A new empty database on the server, by name.
QString freshDatabase(const QString& name) {
    data::PgLink admin(server());
    admin.exec("DROP DATABASE IF EXISTS " + name.toStdString() + " WITH (FORCE)");
    admin.exec("CREATE DATABASE " + name.toStdString() + " TEMPLATE template0 ENCODING 'UTF8'");
    return server() + " dbname=" + name;
}

void BM_Migrate(benchmark::State& state) {
    if (server().isEmpty()) {
        state.SkipWithError("no server: run through scripts/with-test-server.sh");
        return;
    }
    const QString file = bigcashbook::file(1000000);
    qint64 rows = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = freshDatabase(QString("bench_migrar_%1").arg(++run));
        state.ResumeTiming();
        rows = data::migrateToServer(file, data::databaseKey(file), target).rows();
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DumpAndRestore(benchmark::State& state) {
    if (server().isEmpty()) {
        state.SkipWithError("no server: run through scripts/with-test-server.sh");
        return;
    }
    const QString file = bigcashbook::file(1000000);
    const QString target = freshDatabase("bench_copia");
    data::migrateToServer(file, data::databaseKey(file), target);
    data::Database db;
    db.open(target, {});
    const QString dump = g_dir->filePath("dados.dump");
    double dumpMs = 0, restoreMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        data::backupTo(db, dump);
        dumpMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        data::restoreFrom(db, dump);
        restoreMs = double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["dump_ms"] = dumpMs;
    state.counters["restore_ms"] = restoreMs;
    state.counters["dump_mb"] = double(QFileInfo(dump).size()) / 1e6;
}

BENCHMARK(BM_Migrate)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_DumpAndRestore)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchmain::run<QCoreApplication>(argc, argv, g_dir); }

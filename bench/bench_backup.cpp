// Backup and restore of a house whose cash book holds 1,000,000 rows: the copy made from a live
// connection, the restore into a working copy of the house in one unit of work, and what a desk
// committing small acts meanwhile waits for its commits while the copy runs, with the rollback
// journal (argument 0) and with the write-ahead log (argument 1).
//   bench_backup [google benchmark flags]
#include "bigcashbook.h"
#include "benchmain.h"
#include "data/backup.h"
#include "data/database.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

QTemporaryDir* g_dir = nullptr;

// A copy of the large house in the run's folder, with the journal asked for.
QString workingHouse(const QString& name, bool wal) {
    const QString path = g_dir->filePath(name);
    if (!QFileInfo::exists(path)) {
        QFile::copy(bigcashbook::file(1000000), path);
        QSettings ini(data::settingsPath(path), QSettings::IniFormat);
        ini.setValue("banco/diario", wal ? "wal" : "");
        ini.sync();
    }
    return path;
}

void BM_Backup(benchmark::State& state) {
    const QString path = workingHouse("copia-origem.ABS", false);
    data::Database db;
    db.open(path, data::databaseKey(path), data::Database::OpenCheck::None);
    const QString target = g_dir->filePath("copia.ABS");
    for (auto _ : state) data::backupTo(db, target);
    state.counters["MB"] = double(QFileInfo(target).size()) / (1024 * 1024);
}

void BM_Restore(benchmark::State& state) {
    const QString path = workingHouse("restaurada.ABS", false);
    data::Database db;
    db.open(path, data::databaseKey(path), data::Database::OpenCheck::None);
    const QString source = g_dir->filePath("copia-restaurar.ABS");
    if (!QFileInfo::exists(source)) data::backupTo(db, source);
    for (auto _ : state) data::restoreFrom(db, source);
}

// A desk commits one small act every 5 ms while another connection copies the house: the longest
// and the mean wait of its commits during the copy.
void BM_DeskWhileBackingUp(benchmark::State& state) {
    const bool wal = state.range(0) != 0;
    const QString path = workingHouse(wal ? "trabalho-wal.ABS" : "trabalho.ABS", wal);
    const QString target = g_dir->filePath(wal ? "copia-wal.ABS" : "copia-trabalho.ABS");
    double longest = 0, sum = 0, copyMs = 0;
    long commits = 0;
    for (auto _ : state) {
        std::atomic<bool> copying{true};
        std::thread copier([&] {
            data::Database from;
            from.open(path, data::databaseKey(path), data::Database::OpenCheck::None);
            QElapsedTimer t;
            t.start();
            data::backupTo(from, target);
            copyMs = double(t.nsecsElapsed()) / 1e6;
            copying = false;
        });
        data::Database desk;
        desk.open(path, data::databaseKey(path), data::Database::OpenCheck::None);
        data::Statement& add = desk.prepare("INSERT INTO erros (data, hora, evento) VALUES ('13/12/2026', '10:00:00', ?)");
        while (copying) {
            QElapsedTimer t;
            t.start();
            data::UnitOfWork work(desk);
            add.bindText(1, "TESTE");
            add.step();
            add.reset();
            work.commit();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            longest = std::max(longest, ms);
            sum += ms;
            ++commits;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        copier.join();
    }
    state.counters["copy_ms"] = copyMs;
    state.counters["longest_commit_ms"] = longest;
    state.counters["mean_commit_ms"] = commits ? sum / double(commits) : 0;
    state.counters["commits"] = double(commits);
}

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DeskWhileBackingUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) { return benchmain::run<QCoreApplication>(argc, argv, g_dir); }

// A big house at the desk: one elapsed-time refresh pass and one board reload, on generated
// houses of 50 and 500 rooms, half of them occupied. The refresh pass is also measured on houses
// whose room rows each hold a copy of their status picture (the former way, second argument 1),
// and on those with a page cache large enough for every picture (second argument 2); the third
// argument 1 runs it with the write-ahead log (the house setting [banco] diario=wal).
//   bench_house [google benchmark flags]
#include "stay/elapsed.h"
#include "app/ui/roomboard.h"
#include "benchmain.h"
#include "bighouse.h"
#include "data/database.h"
#include "data/handles.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "stay/roomstatus.h"
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <tuple>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct House {
    QString path;
    data::Database db;
    std::unique_ptr<data::Handles> h;
};

QTemporaryDir* g_dir = nullptr;
std::map<std::tuple<int, int, int>, std::unique_ptr<House>> g_houses;
const QDateTime kNow(QDate(2026, 3, 5), QTime(22, 0, 0));

enum Pictures { ByStatus = 0, InRows = 1, InRowsLargeCache = 2 };

House& house(int rooms, int pictures = ByStatus, int wal = 0) {
    auto& slot = g_houses[{rooms, pictures, wal}];
    if (slot) return *slot;
    slot = std::make_unique<House>();
    House& hs = *slot;
    const QString folder = QString("casa%1-%2-%3").arg(rooms).arg(pictures).arg(wal);
    QDir(g_dir->path()).mkpath(folder);
    hs.path = g_dir->filePath(folder + "/dados.ABS");
    if (wal) QSettings(data::settingsPath(hs.path), QSettings::IniFormat).setValue("banco/diario", "wal");
    bighouse::create(hs.path, rooms, pictures != ByStatus);
    hs.db.open(hs.path, data::databaseKey(hs.path));
    if (pictures == InRowsLargeCache) hs.db.exec("PRAGMA cache_size=-65536");
    hs.h = std::make_unique<data::Handles>(hs.db);
    return hs;
}

void BM_RefreshPass(benchmark::State& state) {
    House& hs = house(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    data::Table rooms(hs.db, "quantos");
    // Passes 30 seconds apart, as the timer runs them; entries spread over the minute.
    int pass = 0;
    for (auto _ : state) stay::refreshElapsed(hs.db, rooms, kNow.addSecs(30 * (++pass % 1200)));
    state.counters["rooms"] = double(state.range(0));
}

void BM_BoardReload(benchmark::State& state) {
    House& hs = house(int(state.range(0)));
    hs.h->Tbquarto.open();
    app::RoomBoard board(hs.db, hs.h->Tbquarto, nullptr);
    board.resize(1280, 900);
    board.reload();   // pictures of the first page read once, as at the desk
    for (auto _ : state) board.reload();
    state.counters["rooms"] = double(state.range(0));
}

void BM_SelectLastTile(benchmark::State& state) {
    House& hs = house(int(state.range(0)));
    hs.h->Tbquarto.open();
    app::RoomBoard board(hs.db, hs.h->Tbquarto, nullptr);
    board.reload();
    int i = 0;
    for (auto _ : state) board.setCurrentIndex(i++ % 2 ? 0 : board.roomCount() - 1);
    state.counters["rooms"] = double(state.range(0));
}

BENCHMARK(BM_RefreshPass)
    ->ArgsProduct({{50, 500}, {ByStatus, InRows, InRowsLargeCache}, {0, 1}})
    ->ArgNames({"rooms", "pictures", "wal"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardReload)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectLastTile)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchmain::run<QApplication>(argc, argv, g_dir, [] { g_houses.clear(); });
}

// From start to the board: the program connects to a house of 50 or 500 rooms, shows the main
// window, runs its start-up steps (register, holiday, company) and the clock's first tick, which
// reads and draws the board. The pauses of
// the start-up are left out (the clock's pause only handles pending events), so the figure is the
// work itself; CPU time of the whole process. "windows" counts the desk windows that exist when
// the board is up: they are created when first opened, so it stays 0.
//   bench_start [google benchmark flags]
#include "app/TFrm_Principal.h"
#include "app/ui/app.h"
#include "app/ui/roomboard.h"
#include "benchmain.h"
#include "bighouse.h"
#include "shell/ui/qtdialogs.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// The computer's clock without the waiting: a pause only handles what is pending.
class NoPauseClock : public shell::SystemClock {
public:
    void pause(int) override { QCoreApplication::processEvents(); }
};

QTemporaryDir* g_dir = nullptr;
std::map<int, QString> g_houses;

const QString& house(int rooms) {
    QString& path = g_houses[rooms];
    if (path.isEmpty()) {
        path = g_dir->filePath(QString("casa%1/dados.ABS").arg(rooms));
        QDir().mkpath(QFileInfo(path).absolutePath());
        bighouse::create(path, rooms);
    }
    return path;
}

void BM_StartToBoard(benchmark::State& state) {
    const QString& path = house(int(state.range(0)));
    NoPauseClock clock;
    shell::QtDialogs dialogs;
    size_t windows = 0;
    int tiles = 0;
    app::App::Options o;
    o.clock = &clock;
    o.dialogs = &dialogs;
    o.programDir = QFileInfo(path).absolutePath();
    for (auto _ : state) {
        auto a = std::make_unique<app::App>(o);
        a->connectAndCreate(path);
        a->Frm_Principal->resize(1366, 768);
        a->Frm_Principal->show();
        a->Frm_Principal->Timer_iniciraTimer();
        a->Frm_Principal->Timer1Timer();   // the clock's first tick reads the board
        QCoreApplication::processEvents();
        tiles = a->Frm_Principal->DBCtrlGrid1->roomCount();
        windows = a->windows().created().size();
        state.PauseTiming();   // the teardown is not part of the start
        a.reset();
        state.ResumeTiming();
    }
    state.counters["rooms"] = double(state.range(0));
    state.counters["tiles"] = tiles;
    state.counters["windows"] = double(windows);
}

BENCHMARK(BM_StartToBoard)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    return benchmain::run<QApplication>(argc, argv, g_dir);
}

// The running program at rest on a big house: the whole program (its clock, the board, the
// elapsed-time refresh every 30 seconds) on a generated house of 50 and of 500 rooms, each run for
// a while with nobody at the desk; prints the share of one core it used.
//   bench_idle [--seconds=N]
#include "app/TFrm_Principal.h"
#include "app/ui/app.h"
#include "benchdesk.h"
#include "bighouse.h"
#include "shell/clock.h"
#include "shell/ui/qtdialogs.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void idle(int rooms, int seconds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dados.ABS");
    bighouse::create(path, rooms);
    benchdesk::Desk desk(path);
    app::App& a = *desk.app;
    a.Frm_Principal->resize(1366, 768);
    a.Frm_Principal->show();
    a.Frm_Principal->Timer_iniciraTimer();   // the start-up sequence, as after the splash
    // Settle, then measure.
    QEventLoop settle;
    QTimer::singleShot(3000, &settle, &QEventLoop::quit);
    settle.exec();
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double used = cpuSeconds() - cpu0;
    std::printf("  %3d rooms: %.2f s of CPU in %.1f s at rest: %.2f %% of one core\n", rooms, used,
                wall.elapsed() / 1000.0, 100.0 * used / (wall.elapsed() / 1000.0));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    int seconds = 65;
    for (const QString& a : qapp.arguments())
        if (a.startsWith("--seconds=")) seconds = a.mid(10).toInt();
    std::printf("the program at rest (offscreen), %d s each:\n", seconds);
    for (int rooms : {50, 500}) idle(rooms, seconds);
    return 0;
}

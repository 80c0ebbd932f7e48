// Several desks on one file, and the cost of the start-up check, on a cash book of 1,000,000 rows
// spread over 5,000 shifts and 200 rooms (the same file bench_table generates, made here when it
// is not in the temporary folder yet).
//
//   bench_checkin [--rows=N] [--rooms=N] [--desks=N] [--opens=N]
//
// Start-up: opening the file with its key, once with the quick check the program runs at every
// start and once proving the key only, each --opens times (after one first open that warms the
// page cache); median and fastest.
//
// Check-in: a house of --rooms free rooms with the shift open; --desks desk_race_worker processes
// confirm a check-in on every room, all at the same moment, in different orders (the first two
// head to head, the third backwards, the others shuffled). Every openAccount call is timed in its
// own process, waiting for the other desks' write locks included; p50, p99 and the slowest are
// printed for all calls and for the successful ones, on an empty cash book and on the large one,
// with the rooms each desk took and its slowest call.
//
// Check-in during a start: one desk confirms check-ins while another desk opens the large file
// and checks it, as the program did (the check before the board) and as it does (the check in the
// background, giving way to other desks' commits); the slowest of those check-ins.
//
// --journal=wal runs everything with the write-ahead log (the house setting [banco] diario=wal).
#include "billing/tariffs.h"
#include "cash/shift.h"
#include "bigcashbook.h"
#include "data/database.h"
#include "data/handles.h"
#include "data/settings.h"
#include "data/singlerecord.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "deskrace.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

int g_rows = 1000000;
int g_rooms = 300;
int g_desks = 4;
int g_opens = 5;
bool g_wal = false;
using bigcashbook::kShifts;
using bigcashbook::kRooms;
const QString kShift = "caixa050303080000";

using bigcashbook::shiftDoc;


double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t k = size_t(std::ceil(p * double(v.size())));
    return v[std::min(v.size() - 1, k == 0 ? 0 : k - 1)];
}

double msOpen(const QString& path, data::Database::OpenCheck check) {
    data::Database db;
    QElapsedTimer t;
    t.start();
    db.open(path, data::databaseKey(path), check);
    const double ms = t.nsecsElapsed() / 1e6;
    db.close();
    return ms;
}

void benchOpen(const QString& path) {
    using Check = data::Database::OpenCheck;
    std::printf("\nstart-up check, %s (%.1f MB, %d cash book rows)\n", qPrintable(path),
                QFileInfo(path).size() / 1048576.0, g_rows);
    std::printf("  first open (quick check)     %9.1f ms\n", msOpen(path, Check::Quick));
    std::vector<double> quick, none;
    for (int i = 0; i < g_opens; ++i) {
        quick.push_back(msOpen(path, Check::Quick));
        none.push_back(msOpen(path, Check::None));
    }
    std::printf("  open with quick check        median %9.1f ms  fastest %9.1f ms  (%d opens)\n",
                percentile(quick, 0.5), *std::min_element(quick.begin(), quick.end()), g_opens);
    std::printf("  open proving the key only    median %9.1f ms  fastest %9.1f ms  (%d opens)\n",
                percentile(none, 0.5), *std::min_element(none.begin(), none.end()), g_opens);
}

// A house of g_rooms free rooms with the shift open, in a folder of its own: a copy of `from`, or
// a new empty house when `from` is empty.
QString prepareHouse(const QString& from, QStringList& rooms) {
    QDir dir(QDir::temp().filePath("lumivarte-bench-checkin"));
    dir.removeRecursively();
    QDir::temp().mkpath(dir.path());
    const QString path = dir.filePath("dados.ABS");
    if (g_wal) {
        QSettings ini(data::settingsPath(path), QSettings::IniFormat);
        ini.setValue("banco/diario", "wal");
    }
    if (from.isEmpty()) tool::createDatabase(path, data::databaseKey(path), false);
    else QFile::copy(from, path);
    data::Database db;
    db.open(path, data::databaseKey(path), data::Database::OpenCheck::None);
    data::Handles h(db);
    data::UnitOfWork work(db);
    h.Tbquarto.open();
    rooms.clear();
    for (int i = 1; i <= g_rooms; ++i) {
        rooms << QString("Q%1").arg(i, 3, 10, QChar('0'));
        h.Tbquarto.insert();
        stay::applyRegister(h.Tbquarto, rooms.back(), stay::numeroForRoomCount(i - 1), "STANDARD");
        h.Tbquarto.post();
    }
    h.Tbquarto.close();
    billing::createTariffRows(h, "STANDARD");   // a check-in needs its room type's tariff
    data::SingleRecord(h.tbcaixaAbertura).write([](data::Table& t) {
        t.setText("estatus", cash::ABERTO);
        t.setText("documento", kShift);
    });
    work.commit();
    return path;
}

void benchCheckIn(const QString& label, const QString& from) {
    QStringList rooms;
    const QString path = prepareHouse(from, rooms);
    std::vector<QStringList> desks;
    for (int d = 0; d < g_desks; ++d) {
        QStringList order = rooms;
        if (d == 2) std::reverse(order.begin(), order.end());
        if (d >= 3) std::shuffle(order.begin(), order.end(), std::mt19937(d));
        desks.push_back(QStringList{"checkin", path, QString::number(d + 1)} + order);
    }
    const auto runs = deskrace::race(desks, QFileInfo(path).dir().filePath("go"), 600000);

    std::vector<double> all, done;
    std::map<QString, int> outcomes;
    std::vector<int> won(g_desks, 0);
    std::vector<double> slowest(g_desks, 0);
    qint64 firstStart = std::numeric_limits<qint64>::max(), lastEnd = 0;
    QStringList errors;
    for (int d = 0; d < g_desks; ++d) {
        if (!runs[d].finished || runs[d].exitCode != 0)
            errors << QString("desk %1 ended badly: %2").arg(d + 1).arg(runs[d].errors.trimmed());
        for (const QString& line : runs[d].lines) {
            const QStringList f = line.split('\t');
            if (f[0] == "span") {
                firstStart = std::min(firstStart, f[1].toLongLong());
                lastEnd = std::max(lastEnd, f[2].toLongLong());
            }
            if (f[0] != "room") continue;
            const double ms = f[3].toDouble() / 1000;
            all.push_back(ms);
            slowest[d] = std::max(slowest[d], ms);
            ++outcomes[f[2]];
            if (f[2] == "Done") {
                done.push_back(ms);
                ++won[d];
            }
            if (f[2] == "Error") errors << QString("desk %1, %2: %3").arg(d + 1).arg(f[1], f.value(4));
        }
    }
    auto line = [](const char* what, size_t n, const std::vector<double>& v) {
        std::printf("  openAccount, %-10s %5zu   p50 %8.2f ms  p99 %8.2f ms  p99.9 %8.2f ms  slowest %8.2f ms\n", what,
                    n, percentile(v, 0.5), percentile(v, 0.99), percentile(v, 0.999),
                    v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
    };
    std::printf("\ncheck-in, %d desks racing over %d rooms, %s, %s journal\n", g_desks, g_rooms, qPrintable(label),
                g_wal ? "write-ahead" : "rollback");
    line("all calls", all.size(), all);
    line("check-ins", done.size(), done);
    std::printf("  outcomes:");
    for (const auto& [o, n] : outcomes) std::printf(" %s %d", qPrintable(o), n);
    std::printf("; %lld ms from the go to the last desk done\n", static_cast<long long>(lastEnd - firstStart));
    for (int d = 0; d < g_desks; ++d)
        std::printf("  desk %d: %3d rooms taken, slowest call %8.2f ms\n", d + 1, won[d], slowest[d]);
    for (const QString& e : errors.mid(0, 10)) std::printf("  ERROR %s\n", qPrintable(e));
    if (errors.size() > 10) std::printf("  ... %lld errors in all\n", static_cast<long long>(errors.size()));
}

// One desk confirms a check-in every 20 ms while another desk starts: the starting desk's check of
// the file reads every page under a read lock, and a write has to wait for that lock to go (unless
// the check gives way, or the house writes ahead into a log).
void benchCheckInDuringStart(const QString& from, const QString& check) {
    QStringList rooms;
    const QString path = prepareHouse(from, rooms);
    data::Database db;
    db.open(path, data::databaseKey(path), data::Database::OpenCheck::None);
    data::Handles h(db);
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    QProcess starting;
    QElapsedTimer startTime;
    startTime.start();
    starting.start(deskrace::workerPath(), {"start", path, check});
    starting.waitForStarted();
    std::vector<double> during;
    for (const QString& room : rooms) {
        if (starting.state() == QProcess::NotRunning) break;
        stay::OpeningRequest r;
        r.nome = room;
        r.numero = stay::numeroForRoomCount(int(during.size()));
        r.statusWhenShown = stay::status::LIVRE;
        r.values.now = QDateTime::currentDateTime();
        r.values.documento = "DESK1";
        r.values.codigoqaurto = stay::stayCode(room, r.values.now, QString());
        r.stamp = {r.values.now, "DESK1", documento};
        QElapsedTimer t;
        t.start();
        const auto outcome = stay::openAccount(db, h, r);
        during.push_back(t.nsecsElapsed() / 1e6);
        if (outcome != stay::OpeningOutcome::Done) std::printf("  unexpected outcome on %s\n", qPrintable(room));
        starting.waitForFinished(20);
    }
    starting.waitForFinished(60000);
    std::printf("\ncheck-in at one desk while another desk starts with the %s check (%s)\n", qPrintable(check),
                qPrintable(QFileInfo(from).fileName()));
    std::printf("  the other desk's start took %lld ms; %zu check-ins meanwhile, p50 %.2f ms, slowest %.2f ms\n",
                static_cast<long long>(startTime.elapsed()), during.size(), percentile(during, 0.5),
                during.empty() ? 0 : *std::max_element(during.begin(), during.end()));
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const QString& a : app.arguments().mid(1)) {
        if (a.startsWith("--rows=")) g_rows = a.mid(7).toInt();
        else if (a.startsWith("--rooms=")) g_rooms = a.mid(8).toInt();
        else if (a.startsWith("--desks=")) g_desks = a.mid(8).toInt();
        else if (a.startsWith("--opens=")) g_opens = std::max(1, a.mid(8).toInt());
        else if (a == "--journal=wal") g_wal = true;
        else {
            std::fprintf(stderr, "usage: bench_checkin [--rows=N] [--rooms=N] [--desks=N] [--opens=N] [--journal=wal]\n");
            return 2;
        }
    }
    const QString big = bigcashbook::file(g_rows);
    benchOpen(big);
    benchCheckIn("empty cash book", {});
    benchCheckIn(QString("cash book of %1 rows").arg(g_rows), big);
    benchCheckInDuringStart(big, "quick");
    benchCheckInDuringStart(big, "background");
    return 0;
}

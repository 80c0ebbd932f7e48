// The table handle against the same statements written directly on the engine, on a cash book
// of 1,000,000 rows spread over 5,000 shifts and 200 rooms.
//   bench_table [--rows=N] [google benchmark flags]
#include "bigcashbook.h"
#include "data/database.h"
#include "data/unitofwork.h"
#include "data/handles.h"
#include "data/settings.h"
#include "dbtool.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include "data/engine.h"

namespace {

// Row count of the cash book file; main replaces it from "--rows=N" before the file is made or
// opened, so every benchmark in one run works on the same file.
int g_rows = 1000000;
using bigcashbook::kShifts;
using bigcashbook::kRooms;
QString g_path;
// Points at the database that main opens on its own stack; it stays valid for the whole run, and
// each benchmark builds its own handles or statements on it.
data::Database* g_db = nullptr;

using bigcashbook::shiftDoc;


// Appends run inside one transaction that is rolled back, so that the figures measure the handle
// and the engine, not the disk's flush of each commit.
void BM_Append_Handle(benchmark::State& state) {
    // The handle side mirrors the engine's statement below: one insert, five values and a post per
    // iteration.
    data::Handles h(*g_db);
    h.TbCaixa.open();
    data::UnitOfWork tx(*g_db);
    for (auto _ : state) {
        h.TbCaixa.insert();
        h.TbCaixa.setText("DATA", "05/03/2026");
        h.TbCaixa.setText("HORA", "10:00:00");
        h.TbCaixa.setText("ENTRADA", "Entrada");
        h.TbCaixa.setNumber("valor", 45);
        h.TbCaixa.setText("documento", "caixa-novo");
        h.TbCaixa.post();
    }
}

void BM_Append_Engine(benchmark::State& state) {
    data::UnitOfWork tx(*g_db);
    sqlite3* db = g_db->raw();
    sqlite3_stmt* st = nullptr;
    // Prepared once outside the timed loop, so the engine figure holds only bind, step and reset
    // for each row; the reset is what lets the same statement run again.
    sqlite3_prepare_v2(db, "INSERT INTO CAIXA (DATA, HORA, ENTRADA, valor, documento) VALUES (?,?,?,?,?)", -1, &st,
                       nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, "2026-03-05", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "10:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, "Entrada", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 4, 45);
        sqlite3_bind_text(st, 5, "caixa-novo", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void BM_SelectWalk_Handle(benchmark::State& state) {
    data::Handles h(*g_db);
    int i = 0;
    double sum = 0;
    for (auto _ : state) {
        // The modulo cycles i through the shifts, so after 5,000 iterations the same documents are
        // asked for again; n is the number of matching rows that the walk then steps through with
        // next.
        int n = h.TbCaixa.select(data::Filter().eq("documento", shiftDoc(i++ % kShifts)));
        for (int k = 0; k < n; ++k) {
            sum += h.TbCaixa.number("valor");
            benchmark::DoNotOptimize(h.TbCaixa.text("Descriminacao"));
            h.TbCaixa.next();
        }
        // The filter is turned off after each walk, as BM_Count_Handle does, so every iteration
        // starts from an unfiltered handle.
        h.TbCaixa.setFiltered(false);
    }
    benchmark::DoNotOptimize(sum);
}

void BM_SelectWalk_Engine(benchmark::State& state) {
    sqlite3* db = g_db->raw();
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM CAIXA WHERE documento = ?", -1, &count, nullptr);
    // Two statements match the handle's select, which gives a count before its rows are walked;
    // index 0 of each result row is rowid, so the table's own columns start at index 1.
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM CAIXA WHERE documento = ? ORDER BY rowid", -1, &st, nullptr);
    int i = 0;
    double sum = 0;
    for (auto _ : state) {
        QByteArray doc = shiftDoc(i++ % kShifts).toUtf8();
        // With SQLITE_STATIC, SQLite keeps a pointer to doc's bytes instead of copying them; doc
        // lives until the end of the iteration, and each iteration rebinds before it steps.
        sqlite3_bind_text(count, 1, doc.constData(), doc.size(), SQLITE_STATIC);
        sqlite3_step(count);
        benchmark::DoNotOptimize(sqlite3_column_int(count, 0));
        sqlite3_reset(count);
        sqlite3_bind_text(st, 1, doc.constData(), doc.size(), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_double(st, 6);
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 5))));
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_finalize(count);
    benchmark::DoNotOptimize(sum);
}

void BM_Count_Handle(benchmark::State& state) {
    data::Handles h(*g_db);
    h.TbCaixa.open();
    int i = 0;
    for (auto _ : state) {
        h.TbCaixa.setFilter(data::Filter().eq("documento", shiftDoc(i++ % kShifts)));
        h.TbCaixa.setFiltered(true);
        // recordCount under the filter is the handle's counterpart to the engine's count(*) below.
        benchmark::DoNotOptimize(h.TbCaixa.recordCount());
        h.TbCaixa.setFiltered(false);
    }
}

void BM_Count_Engine(benchmark::State& state) {
    sqlite3* db = g_db->raw();
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM CAIXA WHERE documento = ?", -1, &count, nullptr);
    int i = 0;
    for (auto _ : state) {
        QByteArray doc = shiftDoc(i++ % kShifts).toUtf8();
        sqlite3_bind_text(count, 1, doc.constData(), doc.size(), SQLITE_STATIC);
        sqlite3_step(count);
        benchmark::DoNotOptimize(sqlite3_column_int(count, 0));
        sqlite3_reset(count);
    }
    sqlite3_finalize(count);
}

BENCHMARK(BM_Append_Handle);
BENCHMARK(BM_Append_Engine);
BENCHMARK(BM_SelectWalk_Handle);
BENCHMARK(BM_SelectWalk_Engine);
BENCHMARK(BM_Count_Handle);
BENCHMARK(BM_Count_Engine);

// Collects the per-iteration times to print the handle/engine ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Each run's adjusted real time is kept under its name, in nanoseconds because no unit is
        // set, before the usual console output is printed.
        for (const auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless the caller chose one, so the program runs without a
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        QString a = argv[i];
        // For example, "--rows=20000" sets g_rows to 20000, since mid(7) skips the seven
        // characters of "--rows="; the argument is kept away from benchmark::Initialize, and every
        // other one, argv[0] included, is passed on.
        if (a.startsWith("--rows=")) g_rows = a.mid(7).toInt();
        else rest.push_back(argv[i]);
    }
    int n = int(rest.size());
    // Made and filled in the temp folder when no file for this row count exists yet, before any
    // timing starts.
    g_path = bigcashbook::file(g_rows);
    data::Database db;
    db.open(g_path, data::databaseKey(g_path));
    g_db = &db;
    benchmark::Initialize(&n, rest.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nhandle / engine (%d rows, %d shifts, %d rooms):\n", g_rows, kShifts, kRooms);
    for (const char* op : {"Append", "SelectWalk", "Count"}) {
        // operator[] yields 0 for a benchmark that did not run, such as one filtered out, so the e
        // > 0 test skips pairs with no engine time; dividing by 1000 prints microseconds.
        double h = reporter.times[std::string("BM_") + op + "_Handle"];
        double e = reporter.times[std::string("BM_") + op + "_Engine"];
        if (e > 0) std::printf("  %-10s handle %10.2f us  engine %10.2f us  ratio %.2f\n", op, h / 1000, e / 1000, h / e);
    }
    benchmark::Shutdown();
    return 0;
}

// The cash closing's calculation on a house whose cash book holds 1,000,000 rows over 5,000
// shifts: the figures of one shift (totals, stays per room, products sold) as the closing window
// computes them, without its one-second pauses, against the same figures written as hand-made
// aggregate SQL on the engine (the baseline).
//   bench_cashclosing [google benchmark flags]
#include "bigcashbook.h"
#include "cash/cashclosing.h"
#include "data/handles.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include "data/engine.h"

namespace {

using bigcashbook::House;
using bigcashbook::house;

void BM_ShiftFigures(benchmark::State& state) {
    House& hs = house();
    int i = 0;
    for (auto _ : state) {
        const cash::ShiftFigures f = cash::shiftFigures(*hs.h, bigcashbook::shiftDoc(i++ % bigcashbook::kShifts));
        benchmark::DoNotOptimize(f.total);
    }
}

void BM_ShiftFiguresHandWrittenSql(benchmark::State& state) {
    House& hs = house();
    data::Statement& totals = hs.db.prepare(
        "SELECT sum(CASE WHEN tipoentrada='HORAS' THEN Total END), sum(CASE WHEN tipoentrada='CONSUMO' THEN Total END),"
        " sum(CASE WHEN Descriminacao='SAIDA ' THEN Total END), sum(CASE WHEN Descriminacao='ENTRADA ' THEN Total END),"
        " sum(desconto), sum(Total) FROM CAIXA WHERE documento = ?");
    data::Statement& rooms = hs.db.prepare(
        "SELECT Quarto, count(*) FROM CAIXA WHERE documento = ? AND tipoentrada='HORAS' GROUP BY Quarto");
    data::Statement& products = hs.db.prepare(
        "SELECT Descriminacao, sum(quantidade), sum(Total) FROM CAIXA WHERE documento = ? AND tipoentrada='CONSUMO'"
        " GROUP BY Descriminacao");
    int i = 0;
    for (auto _ : state) {
        const QString doc = bigcashbook::shiftDoc(i++ % bigcashbook::kShifts);
        double sum = 0;
        for (data::Statement* st : {&totals, &rooms, &products}) {
            st->bindText(1, doc);
            while (st->step()) sum += sqlite3_column_double(st->raw(), 1);
            st->reset();
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_ShiftFigures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftFiguresHandWrittenSql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

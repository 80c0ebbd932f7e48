// The owner's queries on a house whose cash book holds 1,000,000 rows over about four and a half
// years: one month of the cash query (its total, and its first page as the grid shows it), the
// products sold in that month and the summary of one shift, each against the same result written
// as hand-made SQL on the engine (the baseline).
//   bench_cashqueries [google benchmark flags]
#include "bigcashbook.h"
#include "cash/cashqueries.h"
#include "data/engine.h"
#include "data/handles.h"
#include "data/reader.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using bigcashbook::House;
using bigcashbook::house;

// March 2022 (about 18,000 rows of the book).
cash::CashQuery month() {
    cash::CashQuery q;
    q.from = QDate(2022, 3, 1);
    q.to = QDate(2022, 3, 31);
    return q;
}

// Runs a hand-written statement with the month's two ISO dates bound; the sum of column 0.
double handWritten(data::Statement& st) {
    st.bindText(1, "2022-03-01");
    st.bindText(2, "2022-03-31");
    double sum = 0;
    while (st.step()) sum += sqlite3_column_double(st.raw(), 0);
    st.reset();
    return sum;
}

void BM_CashQueryTotal(benchmark::State& state) {
    House& hs = house();
    for (auto _ : state) benchmark::DoNotOptimize(cash::cashQueryTotal(*hs.h, month()));
}

void BM_CashQueryTotalHandWrittenSql(benchmark::State& state) {
    House& hs = house();
    data::Statement& st = hs.db.prepare("SELECT sum(Total) FROM CAIXA WHERE DATA >= ? AND DATA <= ? AND pago = 'Sim'");
    for (auto _ : state) benchmark::DoNotOptimize(handWritten(st));
}

void BM_CashQueryFirstPage(benchmark::State& state) {
    House& hs = house();
    data::Table t(hs.db, "CAIXA");
    shell::GridModel grid(cash::cashQueryColumns());
    for (auto _ : state) {
        cash::listCashQuery(t, month(), grid, 200);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}

void BM_CashQueryFirstPageHandWrittenSql(benchmark::State& state) {
    House& hs = house();
    data::Statement& st = hs.db.prepare(
        "SELECT rowid, * FROM CAIXA WHERE DATA >= ? AND DATA <= ? AND pago = 'Sim' ORDER BY rowid LIMIT 200");
    for (auto _ : state) benchmark::DoNotOptimize(handWritten(st));
}

void BM_Frequency(benchmark::State& state) {
    House& hs = house();
    const cash::FrequencyQuery q{QDate(2022, 3, 1), QDate(2022, 3, 31), QTime(0, 0, 1), QTime(23, 59, 1)};
    for (auto _ : state) benchmark::DoNotOptimize(cash::productFrequency(*hs.h, q).size());
}

void BM_FrequencyHandWrittenSql(benchmark::State& state) {
    House& hs = house();
    data::Statement& st = hs.db.prepare(
        "SELECT sum(quantidade), Descriminacao FROM CAIXA WHERE DATA >= ? AND DATA <= ? AND HORA >= '00:00:01'"
        " AND HORA <= '23:59:01' AND tipoentrada = 'CONSUMO' GROUP BY Descriminacao ORDER BY min(rowid)");
    for (auto _ : state) benchmark::DoNotOptimize(handWritten(st));
}

void BM_ShiftSummary(benchmark::State& state) {
    House& hs = house();
    int i = 0;
    for (auto _ : state) {
        const cash::ShiftSummary s = cash::shiftSummary(*hs.h, bigcashbook::shiftDoc(i++ % bigcashbook::kShifts));
        benchmark::DoNotOptimize(s.total);
    }
}

void BM_ShiftSummaryHandWrittenSql(benchmark::State& state) {
    House& hs = house();
    data::Statement& st = hs.db.prepare(
        "SELECT sum(CASE WHEN tipoentrada = 'SAIDA DE CAIXA' THEN -abs(Total) ELSE Total END), tipopagamento"
        " FROM CAIXA WHERE documento = ? GROUP BY tipopagamento");
    int i = 0;
    for (auto _ : state) {
        st.bindText(1, bigcashbook::shiftDoc(i++ % bigcashbook::kShifts));
        double sum = 0;
        while (st.step()) sum += sqlite3_column_double(st.raw(), 0);
        st.reset();
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_CashQueryTotal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashQueryTotalHandWrittenSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashQueryFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashQueryFirstPageHandWrittenSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frequency)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrequencyHandWrittenSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftSummaryHandWrittenSql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

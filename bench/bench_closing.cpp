// Closing an account of 50 consumption items on a house whose cash book holds 1,000,000 rows: the
// whole act (checks, time row, 50 consumption rows, stock, room, items) as one unit of work,
// without the window's pauses. A copy of the shared large file is used, since closings add rows.
//   bench_closing [google benchmark flags]
#include "bigcashbook.h"
#include "billing/account.h"
#include "billing/closing.h"
#include "billing/tariffs.h"
#include "cash/shift.h"
#include "data/handles.h"
#include "sales/consumption.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kShift = "caixa-bench";

// Setup runs once per run. The timed part of each iteration is only closeAccount. The check-in,
// the consumption lines and the room cleaning are done with timing paused.
void BM_CloseAccount(benchmark::State& state) {
    const int items = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath("dados.ABS");
    // The work is done on a copy in a temporary folder, so the rows each closing adds never reach
    // the shared large file. The folder is removed when dir goes out of scope.
    QFile::copy(bigcashbook::file(1000000), path);
    data::Database db;
    db.open(path, data::databaseKey(path));
    data::Handles h(db);
    {
        data::UnitOfWork work(db);
        h.Tbquarto.open();
        h.Tbquarto.insert();
        stay::applyRegister(h.Tbquarto, "SUITE 01", "NUMERO1", "STANDARD");
        h.Tbquarto.post();
        h.TbProdutos.open();
        for (int i = 0; i < items; ++i) {
            h.TbProdutos.insert();
            h.TbProdutos.setText("Nome", QString("PRODUTO %1").arg(i, 3, 10, QChar('0')));
            h.TbProdutos.setText("codigo", QString::number(i + 1));
            h.TbProdutos.setNumber("Valor", 4.5);
            // The stock is large enough never to run out. Thirty iterations of 50 items at up to 3
            // each take at most 4,500.
            h.TbProdutos.setInteger("Quantidade", 1000000);
            h.TbProdutos.post();
        }
        work.commit();
    }
    billing::createTariffRows(h, "STANDARD");   // a check-in needs its room type's tariff
    {
        data::UnitOfWork work(db);
        auto& c = h.tbcaixaAbertura;
        c.open();
        // The shift row is reused if it exists and created otherwise. Either way it ends open
        // under kShift, the same document every stamp below carries.
        if (c.isEmpty()) c.insert(); else c.edit();
        c.setText("estatus", "ABERTO");
        c.setText("documento", kShift);
        c.post();
        c.close();
        work.commit();
    }
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Adding one more second each round gives every stay its own time and its own stay code.
        // The first round is 10:00:01, the second 10:00:02.
        const QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0)).addSecs(++n);
        stay::OpeningRequest r;
        r.nome = "SUITE 01";
        r.numero = "NUMERO1";
        r.statusWhenShown = stay::status::LIVRE;
        r.values.now = now;
        r.values.codigoqaurto = stay::stayCode(r.nome, now, "");
        r.stamp = {now, "BENCH", kShift};
        // SkipWithError only marks the run as failed. The iteration still goes on to the closing.
        if (stay::openAccount(db, h, r) != stay::OpeningOutcome::Done) state.SkipWithError("check-in refused");
        for (int i = 0; i < items; ++i)
            sales::addConsumption(h, r.values.codigoqaurto,
                                  {QString::number(i + 1), QString("PRODUTO %1").arg(i, 3, 10, QChar('0')), "",
                                   data::Money::fromDouble(4.5)},
                                  1 + i % 3, true);
        billing::ClosingAct act;
        act.request.modo = "CONTA";
        act.request.codigoqaurto = r.values.codigoqaurto;
        act.request.quarto = "SUITE 01";
        act.request.time = data::Money::fromDouble(60);
        act.request.consumption = billing::consumptionOf(h, act.request.codigoqaurto);
        // The closing's total is the fixed 60 for time plus the consumption read back from the
        // stay's rows.
        act.request.grand = act.request.time + act.request.consumption;
        act.stamp = {now.addSecs(3600), "BENCH", kShift};
        state.ResumeTiming();

        const billing::ClosingResult res = billing::closeAccount(h, act);

        state.PauseTiming();
        // res.items is expected to count one per consumption line added above.
        if (res.outcome != billing::ClosingOutcome::Closed || res.items != items)
            state.SkipWithError("the closing did not record everything");
        // The room is cleaned for the next round.
        h.Tbquarto.select(data::Filter().eq("nome", "SUITE 01"));
        data::editRow(h.Tbquarto, h.Tbquarto.rowid(), [&](data::Table& q) { stay::applyCleaningDone(q, now); });
        // The filter is cleared so later reads of the room table see every row, not just SUITE 01.
        h.Tbquarto.setFiltered(false);
        state.ResumeTiming();
    }
    state.counters["items"] = items;
}

// A fixed 30 iterations on 50 items, reported in milliseconds.
BENCHMARK(BM_CloseAccount)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Opening the account of a stay with many consumption items: the whole load of the account
// window (room, items and their tiles, tariff, charge) for stays of 20 and 200 items.
//   bench_account [google benchmark flags]
#include "app/TFrm_Principal.h"
#include "app/ui/app.h"
#include "benchdesk.h"
#include "billing/TFrm_fechamento.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "shell/clock.h"
#include "shell/ui/qtdialogs.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds the house once, outside the timed loop: a database with one room marked occupied under a
// stay code, plus `items` consumption rows carrying that code in "quarto". Only the repeated
// opening of the account window is timed.
void BM_AccountLoad(benchmark::State& state) {
    const int items = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath("dados.ABS");
    tool::createDatabase(path, data::databaseKey(path), true);
    benchdesk::Desk desk(path);
    app::App& a = *desk.app;
    a.session.setDay(QDate(2026, 3, 5), "QUINTA");
    const QString code = "SUITE 01050303100000";
    {
        data::UnitOfWork work(a.db);
        data::Table& q = a.h->Tbquarto;
        q.select(data::Filter().eq("nome", "SUITE 01"));
        q.edit();
        q.setText("estatus", "OCULPADO");
        q.setText("codigoqaurto", code);
        q.setText("emtrada", "05/03/2026 10:00:00");
        q.setText("diaria", "700");
        q.post();
        // Drops the name filter that select set, so the room table is left unfiltered.
        q.setFiltered(false);
        data::Table& t = a.h->TbIteisProduto;
        t.open();
        // Quantities cycle 1, 2, 3, so totals run 4.5, 9, 13.5. For 20 items that is 7, 7 and 6
        // rows, 175.5 in all.
        for (int i = 0; i < items; ++i) {
            t.insert();
            t.setText("Nome", QString("PRODUTO %1").arg(i));
            t.setNumber("Valor", 4.5);
            t.setInteger("Quantidade", 1 + i % 3);
            t.setNumber("Total", 4.5 * (1 + i % 3));
            t.setText("quarto", code);
            t.post();
        }
        work.commit();
    }
    auto* w = &a.window<billing::TFrm_fechamento>();
    w->resize(1366, 768);
    // The window is made and sized once, and every iteration calls abrir on that same window.
    for (auto _ : state) w->abrir({code, QString()});
    state.counters["items"] = items;
}

BENCHMARK(BM_AccountLoad)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A platform the caller set is kept; otherwise offscreen lets the run work without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

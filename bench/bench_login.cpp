// Login at its limits: a house of 1 or 1,000 operators with passwords, the login of one of them
// and a failed one (a password nobody holds), and beside them the former way, one hash check per
// operator in table order, at 1 and 20 operators (at 1,000 it would take minutes a login).
//   bench_login [google benchmark flags]
#include "access/operators.h"
#include "access/password.h"
#include "data/database.h"
#include "data/handles.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "benchmain.h"
#include "dbtool.h"
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct House {
    data::Database db;
    std::unique_ptr<data::Handles> h;
};

QTemporaryDir* g_dir = nullptr;
std::map<std::pair<int, bool>, std::unique_ptr<House>> g_houses;

// `count` operators. With digests, the last one holds "senha-real" as the login sets it; the
// others hold digests and hashes of passwords of their own (random stand-ins: they are never
// checked, which is the point). Without digests, every operator holds a real hash, the last one
// of "senha-real", as a house of before the digests.
House& house(int count, bool digests) {
    auto& slot = g_houses[{count, digests}];
    if (slot) return *slot;
    slot = std::make_unique<House>();
    const QString path = g_dir->filePath(QString("ops%1%2.ABS").arg(count).arg(digests ? "d" : "h"));
    tool::createDatabase(path, data::databaseKey(path), false);
    slot->db.open(path, data::databaseKey(path));
    slot->h = std::make_unique<data::Handles>(slot->db);
    auto& t = slot->h->TbOperador;
    data::UnitOfWork work(slot->db);
    t.open();
    const QString standIn = operators::hashPassword("de-outro");
    for (int i = 1; i < count; ++i) {
        t.insert();
        t.setText("NOME", QString("OPERADOR %1").arg(i));
        if (digests) {
            t.setText("SENHA", standIn);
            t.setText("SENHAINDICE", QString("%1").arg(i, 64, 16, QChar('0')));
        } else {
            t.setText("SENHA", operators::hashPassword(QString("senha-%1").arg(i)));
        }
        t.post();
    }
    t.insert();
    t.setText("NOME", "REAL");
    t.post();
    const qint64 real = t.rowid();
    work.commit();
    if (digests) {
        operators::setPassword(slot->db, t, real, "senha-real");
    } else {
        data::editRow(t, real, [](data::Table& o) { o.setText("SENHA", operators::hashPassword("senha-real")); });
    }
    return *slot;
}

void BM_Login(benchmark::State& state) {
    House& hs = house(int(state.range(0)), true);
    const bool succeeds = state.range(1) != 0;
    for (auto _ : state) {
        const auto found = operators::findByPassword(hs.h->TbOperador, succeeds ? "senha-real" : "ninguem");
        if (found.has_value() != succeeds) state.SkipWithError("wrong login result");
    }
    state.counters["operators"] = double(state.range(0));
}

// The former way: every operator's own hash tried in table order.
void BM_LoginByEveryHash(benchmark::State& state) {
    House& hs = house(int(state.range(0)), false);
    for (auto _ : state) {
        bool found = false;
        auto& t = hs.h->TbOperador;
        t.open();
        for (t.first(); !t.eof() && !found; t.next()) found = operators::verifyPassword(t.text("SENHA"), "senha-real");
        if (!found) state.SkipWithError("not found");
    }
    state.counters["operators"] = double(state.range(0));
}

BENCHMARK(BM_Login)->Args({1, 1})->Args({1, 0})->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginByEveryHash)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return benchmain::run<QGuiApplication>(argc, argv, g_dir, [] { g_houses.clear(); });
}

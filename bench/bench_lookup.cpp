// The product lookup as the operator types: one search per keystroke ("C", "CE", "CER", ...),
// on catalogues of 100 and 5,000 products, each with a photo. The second argument 0 puts back the
// former index on the name alone, as the lookup read the catalogue before: every product row,
// photo pages and all.
//   bench_lookup [google benchmark flags]
#include "benchmain.h"
#include "data/database.h"
#include "data/handles.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "sales/products.h"
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct Catalogue {
    data::Database db;
    std::unique_ptr<data::Handles> h;
};

QTemporaryDir* g_dir = nullptr;
std::map<std::pair<int, int>, std::unique_ptr<Catalogue>> g_catalogues;

const char* const kWords[] = {"CERVEJA", "REFRIGERANTE", "AGUA", "SUCO", "ENERGETICO", "VINHO", "CHOCOLATE", "PRESERVATIVO"};

Catalogue& catalogue(int products, bool coveringIndex) {
    auto& slot = g_catalogues[{products, coveringIndex ? 1 : 0}];
    if (slot) return *slot;
    slot = std::make_unique<Catalogue>();
    const QString path = g_dir->filePath(QString("produtos%1-%2.ABS").arg(products).arg(coveringIndex));
    tool::createDatabase(path, data::databaseKey(path), false);
    slot->db.open(path, data::databaseKey(path));
    slot->h = std::make_unique<data::Handles>(slot->db);
    data::Table p(slot->db, "Produtos");
    data::UnitOfWork work(slot->db);
    p.open();
    QByteArray photo(24 * 1024, '\0');
    for (int i = 0; i < products; ++i) {
        for (int b = 0; b < photo.size(); ++b) photo[b] = char((b * 31 + i * 7) & 0xff);
        p.insert();
        p.setText("codigo", QString::number(100000 + i));
        p.setText("Nome", QString("%1 %2").arg(kWords[i % 8]).arg(i, 4, 10, QChar('0')));
        p.setText("tipo", "BEBIDA");
        p.setNumber("Valor", 5 + i % 40);
        p.setNumber("Quantidade", i % 90);
        p.setBlob("foto", photo);
        p.post();
    }
    p.close();
    if (!coveringIndex) {
        slot->db.exec("DROP INDEX produtos_busca");
        slot->db.exec("CREATE INDEX produtos_nome ON Produtos(Nome)");
    }
    work.commit();
    return *slot;
}

void BM_LookupKeystrokes(benchmark::State& state) {
    Catalogue& c = catalogue(int(state.range(0)), state.range(1) != 0);
    shell::GridModel grid(sales::lookupColumns());
    const QString typed = "CERVEJA 00";
    int shown = 0;
    // One iteration is one keystroke; the typed word grows and starts over.
    int at = 0;
    for (auto _ : state) {
        at = at % typed.size() + 1;
        shown = sales::searchProducts(*c.h, typed.left(at), grid);
    }
    benchmark::DoNotOptimize(shown);
    state.counters["products"] = double(state.range(0));
}

BENCHMARK(BM_LookupKeystrokes)
    ->ArgsProduct({{100, 5000}, {1, 0}})
    ->ArgNames({"products", "index"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchmain::run<QGuiApplication>(argc, argv, g_dir, [] { g_catalogues.clear(); });
}

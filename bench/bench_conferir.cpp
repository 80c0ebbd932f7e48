// The check of a house's books (lumivarte-dados conferir) on a house of 1,000,000 cash book rows
// over 5,000 closed shifts: each shift an opening float, 100 stays closed and paid, product lines
// and a withdrawal, closed with what its rows add up to. The whole check, in its one read
// transaction, is meant to take well under 2 s.
//   bench_conferir [google benchmark flags]
#include "bigcashbook.h"
#include "cash/books.h"
#include "cash/cashbook.h"
#include "data/unitofwork.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000000;
constexpr int kRowsPerShift = kRows / bigcashbook::kShifts;

QString two(int v) { return QString::number(v).rightJustified(2, '0'); }

// Each shift's rows, its closing and one product, written once into the temporary folder.
QString closedShiftsFile() {
    const QString path = QDir::temp().filePath(QString("lumivarte-bench-conferir-%1.ABS").arg(kRows));
    if (QFileInfo::exists(path)) return path;
    std::fprintf(stderr, "generating %d cash book rows over %d closed shifts in %s ...\n", kRows, bigcashbook::kShifts,
                 qPrintable(path));
    tool::createDatabase(path, data::databaseKey(path), false);
    data::Database db;
    db.open(path, data::databaseKey(path));
    data::UnitOfWork tx(db);
    data::Statement& row = db.prepare(
        "INSERT INTO CAIXA (DATA, HORA, tipoentrada, Descriminacao, Quarto, CODIGO, docquarto, quantidade, valor, "
        "Total, pago, documento, OPERADOR) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,'OPERADOR')");
    data::Statement& closing = db.prepare(
        "INSERT INTO doccaixa (data, abertura, saida, operadorentrada, operadorsaida, valorentrada, valorsaida, "
        "valorcaixa, diferenca) VALUES (?,?,?,'OPERADOR','OPERADOR',100,?,?,0)");
    for (int i = 0; i < bigcashbook::kShifts; ++i) {
        const QDate day = QDate(2020, 1, 1).addDays(i / 3);
        const int hour = (i % 3) * 8;
        const QString documento = bigcashbook::shiftDoc(i);
        data::Money drawer;
        for (int j = 0; j < kRowsPerShift; ++j) {
            QString kind = cash::entry::CONSUMO, what = "CERVEJA", room = QString("SUITE %1").arg(j % 50), code = "7",
                    link;
            int cents = 900;
            if (j == 0) {
                kind = what = room = code = cash::entry::ENTRADA_DE_CAIXA;
                cents = 10000;
            } else if (j == kRowsPerShift - 2) {
                kind = room = code = cash::entry::SAIDA_DE_CAIXA;
                what = "SAIDA TROCO";
                cents = 2000;
            } else if (j % 2) {
                kind = cash::entry::HORAS;
                what = "HORAS: ";
                code = link = QString("S%1-%2").arg(i).arg(j);
                cents = 1000 + 100 * (j % 90);
            }
            const data::Money total = data::Money::fromCents(cents);
            drawer += cash::drawerAmount(kind, total);
            row.bindText(1, day.toString("yyyy-MM-dd"));
            row.bindText(2, two(hour + j / 60) + ":" + two(j % 60) + ":00");
            row.bindText(3, kind);
            row.bindText(4, what);
            row.bindText(5, room);
            row.bindText(6, code);
            row.bindText(7, link);
            row.bindInt(8, 1);
            row.bindDouble(9, total.toDouble());
            row.bindDouble(10, total.toDouble());
            row.bindText(11, cash::paid::Sim);
            row.bindText(12, documento);
            row.step();
            row.reset();
        }
        const QString opened = day.toString("dd/MM/yyyy") + "-" + two(hour) + ":00:00";
        closing.bindText(1, opened);
        closing.bindText(2, opened);
        closing.bindText(3, day.toString("dd/MM/yyyy") + " " + two(hour + 7) + ":00:00");
        closing.bindDouble(4, drawer.toDouble());
        closing.bindDouble(5, drawer.toDouble());
        closing.step();
        closing.reset();
    }
    tx.commit();
    return path;
}

void BM_Conferir(benchmark::State& state) {
    static const QString path = closedShiftsFile();
    data::Database db;
    db.open(path, data::databaseKey(path));
    for (auto _ : state) {
        const cash::BookCheck c = cash::checkBooks(db);
        if (!c.sound()) {
            state.SkipWithError(qPrintable(cash::bookCheckText(c).left(2000)));
            return;
        }
        benchmark::DoNotOptimize(c.notes.size());
    }
}

BENCHMARK(BM_Conferir)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The new house's status pictures are drawn with the fonts of a (screenless) application.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

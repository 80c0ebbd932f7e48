// The desk's heavy acts on the database file and on a PostgreSQL server side by side, the same code
// on both: a check-in, the closing of a 50-item account, the cash closing's figures of one shift
// over a large cash book, one elapsed-time refresh pass over 500 rooms, and a check-in at several
// desks at once (each desk a desk_race_worker process checking in on rooms of its own).
//
//   bench_backends [--server=CONNINFO] [--rows=N] [--desks=N] [--rounds=N] [--only=file|server]
//
// The server is the maintenance database given by --server or, without it, by
// LUMIVARTE_TEST_SERVER (scripts/with-test-server.sh sets it); a database of its own is made there
// for the run and dropped at the end. Without either, only the file runs. --rows is the size of
// the cash book (default 100000, over 1000 shifts), --rounds the number of timed acts of each kind
// (default 40), --desks the desks of the multi-desk check-in (default 4, 50 rooms each).
//
// Every act is timed alone (wall clock, the process's own connection); the table gives the median
// and the 99th percentile in milliseconds, and the server's median over the file's.
#include "cash/cashclosing.h"
#include "cash/shift.h"
#include "billing/account.h"
#include "billing/closing.h"
#include "billing/tariffs.h"
#include "data/database.h"
#include "data/handles.h"
#include "data/pgserver.h"
#include "data/settings.h"
#include "data/singlerecord.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "bighouse.h"
#include "deskrace.h"
#include "sales/consumption.h"
#include "stay/accountopening.h"
#include "stay/elapsed.h"
#include "stay/roomstatus.h"
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

int g_rows = 100000;
int g_rounds = 40;
int g_desks = 4;
constexpr int kShifts = 1000;
constexpr int kItems = 50;
constexpr int kDeskRooms = 50;
const QString kShift = "caixa-bench";

QString shiftDoc(int i) { return QString("caixa%1").arg(100000 + i); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t k = size_t(std::ceil(p * double(v.size())));
    return v[std::min(v.size() - 1, k == 0 ? 0 : k - 1)];
}

struct Timing {
    std::vector<double> ms;
    double p50() const { return percentile(ms, 0.5); }
    double p99() const { return percentile(ms, 0.99); }
};

// Where the houses of one backend live: files in a folder, or databases on the server.
struct Backend {
    QString name;
    QString server;            // the maintenance database's connection string, "" for files
    QTemporaryDir* dir = nullptr;
    std::vector<QString> made; // databases made on the server, dropped at the end

    QString newHouse(const QString& what) {
        if (server.isEmpty()) {
            QDir(dir->path()).mkpath(what);
            const QString path = QDir(dir->path()).filePath(what + "/dados.ABS");
            tool::createDatabase(path, data::databaseKey(path), false);
            return path;
        }
        const QString db = QString("lvbench_%1_%2").arg(QCoreApplication::applicationPid()).arg(what);
        data::PgLink link(server);
        link.exec("DROP DATABASE IF EXISTS " + db.toStdString() + " WITH (FORCE)");
        link.exec("CREATE DATABASE " + db.toStdString() + " TEMPLATE template0 ENCODING 'UTF8'");
        made.push_back(db);
        // A later keyword wins over an earlier one in a connection string.
        const QString path = server + " dbname=" + db;
        tool::createDatabase(path, QString(), false);
        return path;
    }
    void dropAll() {
        if (server.isEmpty()) return;
        try {
            data::PgLink link(server);
            for (const QString& db : made) link.exec("DROP DATABASE IF EXISTS " + db.toStdString() + " WITH (FORCE)");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
    }
};

struct House {
    explicit House(const QString& path) : path(path) {
        db.open(path, data::databaseKey(path));
        h = std::make_unique<data::Handles>(db);
    }
    QString path;
    data::Database db;
    std::unique_ptr<data::Handles> h;
};

void addRooms(House& hs, const QString& prefix, int count) {
    data::UnitOfWork work(hs.db);
    auto& q = hs.h->Tbquarto;
    q.open();
    const int before = q.recordCount();
    for (int i = 1; i <= count; ++i) {
        q.insert();
        stay::applyRegister(q, QString("%1%2").arg(prefix).arg(i, 3, 10, QChar('0')), stay::numeroForRoomCount(before + i - 1),
                            "STANDARD");
        q.post();
    }
    q.close();
    billing::createTariffRows(*hs.h, "STANDARD");   // a check-in needs its room type's tariff
    work.commit();
}

// The cash book of g_rows rows over kShifts shifts and 200 rooms, as the file benchmarks' large one.
void fillCashBook(House& hs) {
    data::UnitOfWork tx(hs.db);
    data::Statement& st = hs.db.prepare(
        "INSERT INTO \"CAIXA\" (\"DATA\", \"HORA\", \"ENTRADA\", \"Descriminacao\", \"valor\", \"Total\", \"Quarto\", "
        "\"OPERADOR\", \"CODIGO\", \"documento\", \"tipopagamento\", \"pago\", \"tipoentrada\", \"quantidade\") "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < g_rows; ++i) {
        const int shift = i % kShifts;
        st.bindText(1, QDate(2020, 1, 1).addDays(shift / 3).toString("yyyy-MM-dd"));
        st.bindText(2, QString("%1:%2:00").arg(8 + i % 12, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')));
        st.bindText(3, "Entrada");
        st.bindText(4, i % 3 ? QString("PRODUTO %1").arg(i % 40) : QString("Hora"));
        st.bindDouble(5, 10 + i % 90);
        st.bindDouble(6, 10 + i % 90);
        st.bindText(7, QString("SUITE %1").arg(i % 200));
        st.bindText(8, "OPERADOR");
        st.bindText(9, QString("SUITE %1%2").arg(i % 200).arg(i));
        st.bindText(10, shiftDoc(shift));
        st.bindText(11, "Dinheiro");
        st.bindText(12, "Sim");
        st.bindText(13, i % 3 ? cash::entry::CONSUMO : cash::entry::HORAS);
        st.bindInt(14, 1 + i % 4);
        st.step();
        st.reset();
    }
    tx.commit();
}

stay::OpeningRequest checkInRequest(const QString& room, const QString& numero, const QDateTime& now) {
    stay::OpeningRequest r;
    r.nome = room;
    r.numero = numero;
    r.statusWhenShown = stay::status::LIVRE;
    r.values.now = now;
    r.values.documento = "BENCH";
    r.values.codigoqaurto = stay::stayCode(room, now, QString());
    r.stamp = {now, "BENCH", kShift};
    return r;
}

QString numeroOf(House& hs, const QString& room) {
    hs.h->Tbquarto.select(data::Filter().eq("nome", room));
    const QString n = hs.h->Tbquarto.text("numero");
    hs.h->Tbquarto.setFiltered(false);
    return n;
}

struct Results {
    std::map<QString, Timing> t;
    QStringList notes;
};

void runBackend(Backend& be, Results& out) {
    std::fprintf(stderr, "[%s] making the houses ...\n", qPrintable(be.name));
    // The acts' house: the large cash book, free rooms, 50 products and the shift open.
    House acts(be.newHouse("acts"));
    fillCashBook(acts);
    addRooms(acts, "Q", g_rounds + g_desks * kDeskRooms);
    addRooms(acts, "SUITE ", 1);
    {
        data::UnitOfWork work(acts.db);
        auto& p = acts.h->TbProdutos;
        p.open();
        for (int i = 0; i < kItems; ++i) {
            p.insert();
            p.setText("Nome", QString("PRODUTO %1").arg(i, 3, 10, QChar('0')));
            p.setText("codigo", QString::number(i + 1));
            p.setNumber("Valor", 4.5);
            p.setInteger("Quantidade", 1000000);
            p.post();
        }
        p.close();
        work.commit();
    }
    data::SingleRecord(acts.h->tbcaixaAbertura).write([](data::Table& t) {
        t.setText("estatus", cash::ABERTO);
        t.setText("documento", kShift);
    });
    if (acts.db.onServer()) {
        data::Statement& st = acts.db.prepare("SELECT current_setting('fsync') || '/' || current_setting('synchronous_commit')");
        if (st.step()) out.notes << be.name + ": fsync/synchronous_commit = " + st.columnText(0);
        st.reset();
    }

    // Check-in at one desk, one room after the other.
    std::fprintf(stderr, "[%s] check-in ...\n", qPrintable(be.name));
    const QDateTime base(QDate(2026, 3, 5), QTime(10, 0, 0));
    for (int i = 1; i <= g_rounds; ++i) {
        const QString room = QString("Q%1").arg(i, 3, 10, QChar('0'));
        const auto r = checkInRequest(room, numeroOf(acts, room), base.addSecs(i));
        QElapsedTimer t;
        t.start();
        const auto o = stay::openAccount(acts.db, *acts.h, r);
        out.t["check-in"].ms.push_back(t.nsecsElapsed() / 1e6);
        if (o != stay::OpeningOutcome::Done) out.notes << be.name + ": a check-in was refused";
    }

    // Closing an account of 50 items (its check-in and items untimed).
    std::fprintf(stderr, "[%s] closing ...\n", qPrintable(be.name));
    const QString suite = "SUITE 001";
    const QString suiteNumero = numeroOf(acts, suite);
    for (int n = 1; n <= g_rounds; ++n) {
        const QDateTime now = base.addSecs(3600 + n);
        const auto r = checkInRequest(suite, suiteNumero, now);
        QString code;
        if (stay::openAccount(acts.db, *acts.h, r, &code) != stay::OpeningOutcome::Done)
            out.notes << be.name + ": closing's check-in refused";
        for (int i = 0; i < kItems; ++i)
            sales::addConsumption(*acts.h, code,
                                  {QString::number(i + 1), QString("PRODUTO %1").arg(i, 3, 10, QChar('0')), "",
                                   data::Money::fromDouble(4.5)},
                                  1 + i % 3, true);
        billing::ClosingAct act;
        act.request.modo = "CONTA";
        act.request.codigoqaurto = code;
        act.request.quarto = suite;
        act.request.time = data::Money::fromDouble(60);
        act.request.consumption = billing::consumptionOf(*acts.h, act.request.codigoqaurto);
        act.request.grand = act.request.time + act.request.consumption;
        act.stamp = {now.addSecs(3600), "BENCH", kShift};
        QElapsedTimer t;
        t.start();
        const billing::ClosingResult res = billing::closeAccount(*acts.h, act);
        out.t["closing, 50 items"].ms.push_back(t.nsecsElapsed() / 1e6);
        if (res.outcome != billing::ClosingOutcome::Closed || res.items != kItems)
            out.notes << be.name + QString(": a closing did not record everything (outcome %1, %2 items)")
                                       .arg(int(res.outcome)).arg(res.items);
        acts.h->Tbquarto.select(data::Filter().eq("nome", suite));
        data::editRow(acts.h->Tbquarto, acts.h->Tbquarto.rowid(), [&](data::Table& q) { stay::applyCleaningDone(q, now); });
        acts.h->Tbquarto.setFiltered(false);
    }

    // The cash closing's figures of one shift.
    std::fprintf(stderr, "[%s] cash closing ...\n", qPrintable(be.name));
    for (int i = 0; i < g_rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const cash::ShiftFigures f = cash::shiftFigures(*acts.h, shiftDoc((i * 37) % kShifts));
        out.t["cash closing figures"].ms.push_back(t.nsecsElapsed() / 1e6);
        if (f.total == data::Money()) out.notes << be.name + ": a shift without figures";
    }

    // Check-in at several desks at once, each on rooms of its own.
    std::fprintf(stderr, "[%s] %d desks ...\n", qPrintable(be.name), g_desks);
    {
        std::vector<QStringList> desks;
        for (int d = 0; d < g_desks; ++d) {
            QStringList args{"checkin", acts.path, QString::number(d + 1)};
            for (int i = 0; i < kDeskRooms; ++i)
                args << QString("Q%1").arg(g_rounds + 1 + d * kDeskRooms + i, 3, 10, QChar('0'));
            desks.push_back(args);
        }
        QTemporaryDir goDir;
        const auto runs = deskrace::race(desks, goDir.filePath("go"), 600000);
        Timing& t = out.t[QString("check-in, %1 desks at once").arg(g_desks)];
        qint64 first = std::numeric_limits<qint64>::max(), last = 0;
        for (int d = 0; d < g_desks; ++d) {
            if (!runs[d].finished || runs[d].exitCode != 0) out.notes << be.name + ": desk failed: " + runs[d].errors.trimmed();
            for (const QString& line : runs[d].lines) {
                const QStringList f = line.split('\t');
                if (f[0] == "span") {
                    first = std::min(first, f[1].toLongLong());
                    last = std::max(last, f[2].toLongLong());
                }
                if (f[0] != "room") continue;
                if (f[2] != "Done") out.notes << be.name + ": " + line;
                t.ms.push_back(f[3].toDouble() / 1000);
            }
        }
        out.notes << be.name + QString(": the %1 desks' %2 check-ins took %3 ms from the go to the last one done")
                                   .arg(g_desks).arg(t.ms.size()).arg(last - first);
    }

    // One elapsed-time refresh pass over 500 rooms, half of them occupied.
    std::fprintf(stderr, "[%s] refresh ...\n", qPrintable(be.name));
    House board(be.newHouse("board"));
    bighouse::addRooms(*board.h, 500);
    data::Table rooms(board.db, "quantos");
    const QDateTime evening(QDate(2026, 3, 5), QTime(22, 0, 0));
    for (int pass = 1; pass <= g_rounds; ++pass) {
        QElapsedTimer t;
        t.start();
        stay::refreshElapsed(board.db, rooms, evening.addSecs(30 * pass));
        out.t["refresh pass, 500 rooms"].ms.push_back(t.nsecsElapsed() / 1e6);
    }
}

} // namespace

int main(int argc, char** argv) {
    // A new house draws its status pictures.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString server = qEnvironmentVariable("LUMIVARTE_TEST_SERVER"), only;
    for (const QString& a : app.arguments().mid(1)) {
        if (a.startsWith("--server=")) server = a.mid(9);
        else if (a.startsWith("--rows=")) g_rows = a.mid(7).toInt();
        else if (a.startsWith("--rounds=")) g_rounds = std::max(1, a.mid(9).toInt());
        else if (a.startsWith("--desks=")) g_desks = std::max(1, a.mid(8).toInt());
        else if (a.startsWith("--only=")) only = a.mid(7);
        else {
            std::fprintf(stderr, "usage: bench_backends [--server=CONNINFO] [--rows=N] [--desks=N] [--rounds=N] "
                                 "[--only=file|server]\n");
            return 2;
        }
    }
    QTemporaryDir dir;
    std::vector<Backend> backends;
    if (only != "server") backends.push_back({"file", QString(), &dir, {}});
    if (!server.isEmpty() && only != "file") backends.push_back({"server", server, &dir, {}});
    std::vector<Results> results(backends.size());
    for (size_t b = 0; b < backends.size(); ++b) {
        try {
            runBackend(backends[b], results[b]);
        } catch (const std::exception& e) {
            results[b].notes << backends[b].name + " failed: " + QString::fromUtf8(e.what());
        }
        backends[b].dropAll();
    }

    std::printf("\n%d cash book rows, %d timed acts of each kind; milliseconds per act\n", g_rows, g_rounds);
    std::printf("%-30s", "act");
    for (const Backend& be : backends) std::printf(" | %8s p50 %8s p99", qPrintable(be.name), qPrintable(be.name));
    if (backends.size() == 2) std::printf(" | server/file (p50)");
    std::printf("\n");
    for (const auto& [act, timing] : results[0].t) {
        std::printf("%-30s", qPrintable(act));
        for (const Results& r : results) {
            const auto it = r.t.find(act);
            if (it == r.t.end()) std::printf(" | %12s %12s", "-", "-");
            else std::printf(" | %12.2f %12.2f", it->second.p50(), it->second.p99());
        }
        if (results.size() == 2 && results[1].t.count(act) && timing.p50() > 0)
            std::printf(" | %8.2fx", results[1].t.at(act).p50() / timing.p50());
        std::printf("\n");
    }
    for (const Results& r : results)
        for (const QString& n : r.notes.mid(0, 20)) std::printf("  %s\n", qPrintable(n));
    return 0;
}

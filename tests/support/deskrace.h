#pragma once
// Several desks racing on one database file: each desk is a desk_race_worker process (built beside
// the program that includes this). race() starts them all, waits until every one has opened the
// file and printed "ready", then creates the go file they poll for, and collects what they print.
#include "cash/books.h"
#include "data/reader.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace deskrace {

inline QString workerPath() { return QDir(QCoreApplication::applicationDirPath()).filePath("desk_race_worker"); }

struct DeskRun {
    bool finished = false;     // ended by itself, normally, before the time limit
    int exitCode = -1;
    QStringList lines;         // stdout, "ready" included
    QString errors;            // stderr
};

// Each entry of `desks` is one worker's argument list (mode, database, ...). The go file must not
// exist yet; it is created once all desks are ready.
inline std::vector<DeskRun> race(const std::vector<QStringList>& desks, const QString& goFile, int timeoutMs = 60000) {
    std::vector<std::unique_ptr<QProcess>> procs;
    std::vector<QByteArray> out(desks.size());
    for (const QStringList& args : desks) {
        auto p = std::make_unique<QProcess>();
        p->start(workerPath(), QStringList(args) << "--go=" + goFile);
        procs.push_back(std::move(p));
    }
    QElapsedTimer clock;
    clock.start();
    auto remaining = [&] { return int(std::max<qint64>(1, timeoutMs - clock.elapsed())); };
    // Ready: every desk has opened the file and read what its window shows.
    for (size_t i = 0; i < procs.size(); ++i) {
        QProcess& p = *procs[i];
        while (!out[i].contains("ready\n") && p.state() != QProcess::NotRunning && clock.elapsed() < timeoutMs) {
            p.waitForReadyRead(std::min(remaining(), 100));
            out[i] += p.readAllStandardOutput();
        }
    }
    QFile go(goFile);
    go.open(QIODevice::WriteOnly);
    go.close();
    // Drain every pipe while waiting, so that no desk blocks on a full one.
    for (bool running = true; running && clock.elapsed() < timeoutMs;) {
        running = false;
        for (size_t i = 0; i < procs.size(); ++i) {
            QProcess& p = *procs[i];
            if (p.state() != QProcess::NotRunning) {
                running = true;
                p.waitForFinished(5);
            }
            out[i] += p.readAllStandardOutput();
        }
    }
    std::vector<DeskRun> runs(procs.size());
    for (size_t i = 0; i < procs.size(); ++i) {
        QProcess& p = *procs[i];
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        } else {
            runs[i].finished = p.exitStatus() == QProcess::NormalExit;
            runs[i].exitCode = p.exitCode();
        }
        out[i] += p.readAllStandardOutput();
        runs[i].lines = QString::fromUtf8(out[i]).split('\n', Qt::SkipEmptyParts);
        runs[i].errors = QString::fromUtf8(p.readAllStandardError());
    }
    return runs;
}

// The units of every product (by code) as the house has them now: taken before a race, the start
// the books' check holds the stock to afterwards.
inline std::map<QString, qint64> stockOf(data::Database& db) {
    std::map<QString, qint64> out;
    data::Table produtos(db, "Produtos");
    data::rowsOf(produtos, data::Filter(), [&](const data::Table& p) { out[p.text("codigo")] = p.integer("Quantidade"); });
    return out;
}

// What the books' check (lumivarte-dados conferir) finds in the house after a race, as the tool
// prints it; "" when the books hold. Every race ends with EXPECT_EQ(deskrace::brokenBooks(...), "").
inline std::string brokenBooks(data::Database& db, const std::map<QString, qint64>& stockAtStart = {}) {
    const cash::BookCheck c = cash::checkBooks(db, {stockAtStart});
    return c.sound() ? std::string() : cash::bookCheckText(c).toStdString();
}

} // namespace deskrace

#pragma once
// A CUPS scheduler of the test's own: its own configuration in a temporary folder, listening on a
// Unix socket there and nowhere else, with raw queues whose jobs land in files of that folder.
// libcups in this process is pointed at it while it lives and at a socket that does not exist
// afterwards, so no test reaches the machine's own CUPS or a real printer.
//
//     testsupport::CupsServer cups;
//     if (!cups.running()) GTEST_SKIP() << cups.whyNot();
//     const QString out = cups.addRawQueue("Cupom");   // the file the queue's jobs are written to
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class CupsServer {
public:
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool running() const { return whyNot_.isEmpty(); }
    QString whyNot() const { return whyNot_; }
    QString socket() const;

    // Adds an enabled raw queue; returns the file its jobs are written to (empty when lpadmin
    // failed, with whyNot() saying why).
    QString addRawQueue(const QString& name);
    // Makes the queue refuse new jobs, as an owner's "cupsreject" does; false when it failed.
    bool rejectJobs(const QString& name);

    // The file's bytes once it holds at least `size` bytes, or what it holds after `timeoutMs`.
    static QByteArray waitForFile(const QString& path, qsizetype size, int timeoutMs = 15000);

private:
    // Runs one of CUPS's administration programs against this scheduler.
    bool admin(const QString& program, const QStringList& args);
    QTemporaryDir dir_;
    QProcess cupsd_;
    QString whyNot_;
};

// Points libcups at a socket where nothing listens: a queue lookup then fails.
void pointCupsNowhere();

} // namespace testsupport

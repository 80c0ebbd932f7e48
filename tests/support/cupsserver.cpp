#include "cupsserver.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <cups/cups.h>
#include <sys/stat.h>

namespace testsupport {

namespace {

bool writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

const QStringList kSystemDirs = {"/usr/sbin", "/sbin", "/usr/bin", "/bin"};

} // namespace

// The scheduler hands a raw job bound for a file: device to no program at all and writes
// nothing, so each queue's device is a small backend of this folder ("saida:/path") that copies
// the job into the file.
CupsServer::CupsServer() {
    const QString cupsd = QStandardPaths::findExecutable("cupsd", kSystemDirs);
    const QString lpadmin = QStandardPaths::findExecutable("lpadmin", kSystemDirs);
    if (cupsd.isEmpty() || lpadmin.isEmpty() || !QDir("/usr/lib/cups").exists()) {
        whyNot_ = "no CUPS scheduler here (Debian packages cups-daemon and cups-client)";
        return;
    }
    if (!dir_.isValid()) {
        whyNot_ = "no temporary folder";
        return;
    }
    const QString d = dir_.path();
    // The scheduler runs jobs as its own user "lp" when started by root: it must reach the folder.
    QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                 QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QDir(d).mkpath("spool");
    QDir(d).mkpath("cache");
    QDir(d).mkpath("state");
    QDir(d).mkpath("tmp");
    QDir(d).mkpath("log");
    QDir(d).mkpath("saida");
    QDir(d).mkpath("bin/backend");
    ::chmod(QFile::encodeName(d + "/saida").constData(), 01777);
    for (const char* sub : {"filter", "daemon", "notifier", "cgi-bin", "monitor"})
        QFile::link(QString("/usr/lib/cups/") + sub, d + "/bin/" + sub);
    const QString backend = d + "/bin/backend/saida";
    const bool written =
        writeFile(backend, "#!/bin/sh\n"
                           "[ $# -eq 0 ] && { echo 'file saida \"Unknown\" \"Arquivo de teste\"'; exit 0; }\n"
                           "umask 022\n"
                           "out=\"${DEVICE_URI#saida:}\"\n"
                           "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                           "mv \"$out.part\" \"$out\"\n") &&
        writeFile(d + "/cups-files.conf", QString("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                                  "StateDir %1/state\nTempDir %1/tmp\nServerBin %1/bin\n"
                                                  "DataDir /usr/share/cups\nAccessLog %1/log/access_log\n"
                                                  "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                                  "FileDevice Yes\n")
                                              .arg(d)
                                              .toUtf8()) &&
        writeFile(d + "/cupsd.conf", QString("Listen %1/cups.sock\nBrowsing No\nWebInterface No\nLogLevel warn\n"
                                             "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                             "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                             "  </Limit>\n</Policy>\n")
                                         .arg(d)
                                         .toUtf8());
    QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (!written) {
        whyNot_ = "could not write the scheduler's configuration";
        return;
    }
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(cupsd, {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
    if (!cupsd_.waitForStarted(5000)) {
        whyNot_ = "cupsd did not start: " + cupsd_.errorString();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(socket()) && cupsd_.state() == QProcess::Running && clock.elapsed() < 10000)
        QThread::msleep(50);
    if (!QFile::exists(socket())) {
        cupsd_.waitForFinished(100);
        whyNot_ = "cupsd did not listen on its socket: " + QString::fromLocal8Bit(cupsd_.readAll()).trimmed();
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            cupsd_.waitForFinished(5000);
        }
        return;
    }
    cupsSetServer(QFile::encodeName(socket()).constData());
}

CupsServer::~CupsServer() {
    pointCupsNowhere();
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}

QString CupsServer::socket() const { return dir_.path() + "/cups.sock"; }

bool CupsServer::admin(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", socket());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable(program, kSystemDirs), args);
    if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        whyNot_ = program + " failed: " + QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}

QString CupsServer::addRawQueue(const QString& name) {
    const QString out = dir_.path() + "/saida/" + name + ".prn";
    return admin("lpadmin", {"-p", name, "-v", "saida:" + out, "-E"}) ? out : QString();
}

bool CupsServer::rejectJobs(const QString& name) { return admin("cupsreject", {name}); }

QByteArray CupsServer::waitForFile(const QString& path, qsizetype size, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QByteArray got;
    do {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) got = f.readAll();
        if (got.size() >= size) break;
        QThread::msleep(50);
    } while (clock.elapsed() < timeoutMs);
    return got;
}

void pointCupsNowhere() { cupsSetServer("/nonexistent/lumivarte-test/cups.sock"); }

} // namespace testsupport

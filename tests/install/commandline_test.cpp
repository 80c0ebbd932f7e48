// --help and --version of the program and of its database tool, run as a user runs them: as
// processes, without a screen, answering on standard output before any window or file dialog.
#include "installtest.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// Runs a program from the test's folder with no display at all: one that tried to open a window
// (or the file dialog) would fail instead of answering.
Outcome runProgram(const QString& name, const QStringList& args, const QProcessEnvironment& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
    for (const QString& k : extra.keys()) env.insert(k, extra.value(k));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(name), args);
    Outcome r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        r.crashed = true;
        return r;
    }
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

struct Case {
    const char* program;
    QStringList args;
    int exitCode;
    QStringList inOut;   // texts standard output must hold
    bool quietErr;       // nothing on standard error
    bool quietOut;       // nothing on standard output
};

} // namespace

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputWithoutAScreen) {
    const QString version = LUMIVARTE_VERSION;
    const QList<Case> cases = {
        {"lumivarte", {"--help"}, 0, {"uso: lumivarte", "--help", "--version", "dados.ABS", "lumivarte-dados criar"}, true, false},
        {"lumivarte", {"-h"}, 0, {"uso: lumivarte", "--version"}, true, false},
        {"lumivarte", {"--version"}, 0, {"lumivarte " + version + "\n"}, true, false},
        // Qt's own options before ours do not get in the way.
        {"lumivarte", {"-platform", "xcb", "--version"}, 0, {"lumivarte " + version + "\n"}, true, false},
        {"lumivarte-dados", {"--help"}, 0,
         {"criar <arquivo> [--demo]", "verificar <arquivo>", "copiar <arquivo> <destino>",
          "restaurar <arquivo> <origem> [--substituir]", "--version"}, true, false},
        {"lumivarte-dados", {"-h"}, 0, {"criar", "verificar", "copiar", "restaurar"}, true, false},
        {"lumivarte-dados", {"--version"}, 0, {"lumivarte-dados " + version + "\n"}, true, false},
        // A wrong command still gets the usage on standard error and exit code 2.
        {"lumivarte-dados", {"apagar", "x.ABS"}, 2, {}, false, true},
        {"lumivarte-dados", {}, 2, {}, false, true},
        // The server's forms: a connection where one is needed, and the file's options kept to files.
        {"lumivarte-dados", {"--help"}, 0,
         {"criar --servidor <conexão>", "verificar <conexão>", "migrar <arquivo> <conexão>",
          "conferir <arquivo>|<conexão>"}, true, false},
        {"lumivarte-dados", {"conferir"}, 2, {}, false, true},
        {"lumivarte-dados", {"criar", "--servidor", "dados.ABS"}, 2, {}, false, true},
        {"lumivarte-dados", {"criar", "host=/tmp dbname=casa"}, 2, {}, false, true},
        {"lumivarte-dados", {"migrar", "dados.ABS"}, 2, {}, false, true},
        {"lumivarte-dados", {"verificar", "--servidor", "host=/tmp dbname=casa"}, 2, {}, false, true},
        {"lumivarte-dados", {"restaurar", "host=/tmp dbname=casa", "x.dump", "--substituir"}, 2, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.program, c.args.join(' ')).toStdString());
        Outcome r = runProgram(c.program, c.args);
        ASSERT_FALSE(r.crashed) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        for (const QString& t : c.inOut) EXPECT_TRUE(r.out.contains(t)) << t.toStdString() << " in:\n" << r.out.toStdString();
        if (c.quietErr) EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        if (c.quietOut) EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        if (!c.quietErr) EXPECT_TRUE(r.err.contains("uso: lumivarte-dados")) << r.err.toStdString();
    }
}

// The help names the folders where this user's database is looked for, as they are for him.
TEST(CommandLine, TheProgramsHelpNamesTheUsersFolders) {
    QTemporaryDir home;
    QProcessEnvironment env;
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("dados"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    Outcome r = runProgram("lumivarte", {"--help"}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(home.filePath("dados/lumivarte/dados.ABS"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(home.filePath("config/lumivarte/lumivarte.conf"))) << r.out.toStdString();
    // Nothing is created by asking for help.
    EXPECT_FALSE(QFileInfo::exists(home.filePath("dados")));
    EXPECT_FALSE(QFileInfo::exists(home.filePath("config")));
}

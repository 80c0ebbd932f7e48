// --help and --version of the program and of its database tool, run as a user runs them: as
// processes, without a screen, answering on standard output before any window or file dialog.
#include "installtest.h"
#include "data/database.h"
#include "data/dberror.h"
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
        // An option the program does not know is refused before any window, as the tool does.
        {"lumivarte", {"--bogus"}, 2, {}, false, true},
        {"lumivarte", {"-style", "fusion", "dados.ABS"}, 2, {}, false, true},
        {"lumivarte", {"-platform"}, 2, {}, false, true},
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
        if (!c.quietErr) EXPECT_TRUE(r.err.contains(QString("uso: %1").arg(c.program))) << r.err.toStdString();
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

namespace {

// The tool run in a scratch folder, as an owner runs it from a terminal: with no runtime folder of
// the session, which Qt would otherwise complain about.
Outcome runTool(const QTemporaryDir& dir, const QStringList& args) {
    QProcess p;
    QProcessEnvironment sys = QProcessEnvironment::systemEnvironment();
    sys.remove("XDG_RUNTIME_DIR");
    sys.insert("HOME", dir.path());
    p.setProcessEnvironment(sys);
    p.setWorkingDirectory(dir.path());
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath("lumivarte-dados"), args);
    Outcome r;
    r.crashed = !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QByteArray head(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
}

void writeIni(const QString& folder, const QByteArray& text) {
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath("lumivarte.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

// A new house is always encrypted with the key its lumivarte.ini gives; a key written empty is
// refused naming the file, and nothing is created. The tool makes a missing folder and says
// plainly when a name is too long; it prints only its own words.
TEST(CommandLine, CreatingAHouseIsEncryptedOrRefused) {
    const QString longName = QString(300, 'x') + ".ABS";
    struct KeyCase {
        const char* what;
        QString target;          // relative to the scratch folder
        QByteArray ini;          // lumivarte.ini beside the target; empty: none
        QString key;             // the key the new file opens with; empty: refused
        QString refusal;         // what the refusal says
    };
    const QList<KeyCase> cases = {
        {"no ini", "casa/dados.ABS", "", "lume.4702", ""},
        {"no key in the ini", "casa/dados.ABS", "[banco]\ndiario=wal\n", "lume.4702", ""},
        {"empty key", "casa/dados.ABS", "[banco]\nchave=\n", "", "lumivarte.ini ([banco] chave) está vazia"},
        {"blank key", "casa/dados.ABS", "[banco]\nchave=   \n", "", "lumivarte.ini ([banco] chave) está vazia"},
        {"quoted empty key", "casa/dados.ABS", "[banco]\nchave=\"\"\n", "", "([banco] chave) está vazia"},
        {"a real key", "casa/dados.ABS", "[banco]\nchave=Outra.Chave 9\n", "Outra.Chave 9", ""},
        {"folders that are not there", "nova/pasta/dados.ABS", "", "lume.4702", ""},
        {"a name too long", longName, "", "", "é longo demais"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString target = dir.filePath(c.target);
        if (!c.ini.isEmpty()) writeIni(QFileInfo(target).absolutePath(), c.ini);
        const Outcome r = runTool(dir, {"criar", c.target});
        ASSERT_FALSE(r.crashed) << r.err.toStdString();
        if (c.key.isEmpty()) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.err.startsWith("lumivarte-dados: ")) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(c.refusal)) << r.err.toStdString();
            EXPECT_EQ(r.err.count('\n'), 1) << "only the tool's own line: " << r.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(target));
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("Banco de dados criado: " + target)) << r.out.toStdString();
        // Encrypted: no plain header, and only its key opens it.
        EXPECT_FALSE(head(target).startsWith("SQLite format 3")) << head(target).toHex().toStdString();
        data::Database db;
        EXPECT_NO_THROW(db.open(target, c.key, data::Database::OpenCheck::None));
        db.close();
        if (c.key != "lume.4702")
            EXPECT_THROW(db.open(target, "lume.4702", data::Database::OpenCheck::None), data::DbError);
    }
}

// The hint to replace the house by a copy is for a live file that cannot be read, never for a
// copy that is missing or damaged while the house is sound.
TEST(CommandLine, TheReplaceHintOnlyForADamagedLiveFile) {
    QTemporaryDir dir;
    ASSERT_EQ(runTool(dir, {"criar", "casa.ABS"}).exitCode, 0);
    ASSERT_EQ(runTool(dir, {"criar", "copia.ABS"}).exitCode, 0);
    QFile junk(dir.filePath("estragado.ABS"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, '\x5a'));
    junk.close();
    struct HintCase {
        const char* what;
        QString live, copy;
        bool hint;
    };
    const QList<HintCase> cases = {
        {"a missing copy", "casa.ABS", "nenhuma.ABS", false},
        {"a damaged copy", "casa.ABS", "estragado.ABS", false},
        {"a damaged live file", "estragado.ABS", "copia.ABS", true},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = runTool(dir, {"restaurar", c.live, c.copy});
        ASSERT_FALSE(r.crashed);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith("lumivarte-dados: ")) << r.err.toStdString();
        EXPECT_EQ(r.err.contains("--substituir"), c.hint) << r.err.toStdString();
    }
}

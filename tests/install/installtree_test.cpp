// What `make install` and the Debian package put where: the build is installed into a scratch
// folder (DESTDIR) under /usr, the files are checked and the desktop's own validators read the
// menu entry and the AppStream description. The package, when one was built (make package), is
// checked with dpkg-deb and lintian.
#include "app/programinfo.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kId = "br.com.lumivarte.Lumivarte";

struct Ran {
    int exitCode = -1;
    QString out;   // standard output and error together
};

Ran run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
        int timeoutMs = 120000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Ran r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.out = "did not finish";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

// The files of a tree, relative to it, sorted.
QStringList filesUnder(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// What an installation under /usr holds.
QStringList expectedFiles() {
    QStringList f = {"usr/bin/lumivarte",
                     "usr/bin/lumivarte-dados",
                     "usr/share/applications/" + kId + ".desktop",
                     "usr/share/metainfo/" + kId + ".metainfo.xml",
                     "usr/share/icons/hicolor/scalable/apps/lumivarte.svg",
                     "usr/share/man/man1/lumivarte.1.gz",
                     "usr/share/man/man1/lumivarte-dados.1.gz",
                     "usr/share/doc/lumivarte/copyright",
                     "usr/share/doc/lumivarte/changelog.Debian.gz",
                     "usr/share/lintian/overrides/lumivarte"};
    for (int s : {16, 24, 32, 48, 64, 128, 256}) f << QString("usr/share/icons/hicolor/%1x%1/apps/lumivarte.png").arg(s);
    f.sort();
    return f;
}

// One installation for the whole file.
class InstallTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", dir_->path());
        Ran r = run(LUMIVARTE_CMAKE, {"--install", LUMIVARTE_BUILD_DIR, "--prefix", "/usr"}, env);
        installLog_ = new QString(r.out);
        installed_ = r.exitCode == 0;
    }
    static void TearDownTestSuite() {
        delete dir_;
        delete installLog_;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << installLog_->toStdString(); }
    static QString path(const QString& rel) { return dir_->filePath(rel); }
    static void validate(const char* tool, const QStringList& args, const char* package) {
        const QString exe = QStandardPaths::findExecutable(tool);
        if (exe.isEmpty()) GTEST_SKIP() << tool << " is not installed (Debian's " << package << ")";
        Ran r = run(exe, args);
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    }
    static QTemporaryDir* dir_;
    static QString* installLog_;
    static bool installed_;
};
QTemporaryDir* InstallTree::dir_ = nullptr;
QString* InstallTree::installLog_ = nullptr;
bool InstallTree::installed_ = false;

} // namespace

TEST_F(InstallTree, EveryFileLandsInItsPlace) {
    EXPECT_EQ(filesUnder(dir_->path()).join('\n'), expectedFiles().join('\n'));
    for (const char* exe : {"usr/bin/lumivarte", "usr/bin/lumivarte-dados"})
        EXPECT_TRUE(QFileInfo(path(exe)).isExecutable()) << exe;
    for (const QString& f : expectedFiles())
        EXPECT_GT(QFileInfo(path(f)).size(), 0) << f.toStdString();
}

TEST_F(InstallTree, TheInstalledToolAnswers) {
    Ran r = run(path("usr/bin/lumivarte-dados"), {"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QString("lumivarte-dados %1\n").arg(LUMIVARTE_VERSION));
}

TEST_F(InstallTree, TheMenuEntryStartsTheProgramWithItsIcon) {
    QFile f(path("usr/share/applications/" + kId + ".desktop"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    EXPECT_TRUE(lines.contains("Exec=lumivarte"));
    EXPECT_TRUE(lines.contains("Icon=lumivarte"));
    EXPECT_TRUE(lines.contains("Name=Lumi-Varte"));
    // The windows' class, so that docks tie the running program to its entry.
    EXPECT_TRUE(lines.contains("StartupWMClass=" + app::windowClass()));
    validate("desktop-file-validate", {f.fileName()}, "desktop-file-utils");
}

TEST_F(InstallTree, TheAppStreamDescriptionIsValid) {
    validate("appstreamcli", {"validate", "--no-net", path("usr/share/metainfo/" + kId + ".metainfo.xml")}, "appstream");
}

// Manual pages are gzip files whose pages man can lay out without a warning.
TEST_F(InstallTree, TheManualPagesRead) {
    for (const char* page : {"usr/share/man/man1/lumivarte.1.gz", "usr/share/man/man1/lumivarte-dados.1.gz"}) {
        SCOPED_TRACE(page);
        Ran z = run("gzip", {"-dc", path(page)});
        ASSERT_EQ(z.exitCode, 0) << z.out.toStdString();
        EXPECT_TRUE(z.out.startsWith(".TH ")) << z.out.left(80).toStdString();
        const QString man = QStandardPaths::findExecutable("man");
        if (man.isEmpty()) continue;
        QProcess p;
        p.start(man, {"--warnings", "-l", path(page)});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardOutput().contains("lumivarte"));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), "");
    }
}

// The package built by `make package` (skipped when none was built): its files are the
// installation's, and lintian finds nothing but the tags README explains.
TEST_F(InstallTree, ThePackageHoldsTheInstallationAndPassesLintian) {
    QDir build(LUMIVARTE_BUILD_DIR);
    const QStringList debs = build.entryList({QString("lumivarte_%1-1_*.deb").arg(LUMIVARTE_VERSION)}, QDir::Files);
    if (debs.isEmpty()) GTEST_SKIP() << "no package built (make package builds it)";
    const QString deb = build.filePath(debs.first());
    // The installation keeps its files' times: a package older than one of them is out of date.
    for (const QString& f : expectedFiles())
        if (QFileInfo(deb).lastModified() < QFileInfo(path(f)).lastModified())
            GTEST_SKIP() << "the package is older than " << f.toStdString() << " (make package builds it again)";
    Ran c = run("dpkg-deb", {"--contents", deb});
    ASSERT_EQ(c.exitCode, 0) << c.out.toStdString();
    QStringList files;
    for (const QString& line : c.out.split('\n')) {
        if (line.startsWith('d') || line.isEmpty()) continue;
        const QString name = line.section(' ', -1);
        EXPECT_TRUE(line.contains("root/root")) << line.toStdString();
        files << name.mid(2);   // "./usr/..."
    }
    files.sort();
    EXPECT_EQ(files.join('\n'), expectedFiles().join('\n'));
    Ran f = run("dpkg-deb", {"--field", deb, "Depends"});
    EXPECT_TRUE(f.out.contains("libqt6widgets6")) << f.out.toStdString();   // computed from the libraries
    const QString lintian = QStandardPaths::findExecutable("lintian");
    if (lintian.isEmpty()) GTEST_SKIP() << "lintian is not installed";
    Ran l = run(lintian, {"--no-tag-display-limit", deb}, QProcessEnvironment::systemEnvironment(), 300000);
    // Errors and warnings (lintian's own notes, such as running as root, are not tags).
    QStringList tags;
    for (const QString& line : l.out.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith("E: ") || line.startsWith("W: ")) tags << line;
    EXPECT_TRUE(tags.isEmpty()) << tags.join('\n').toStdString();
    EXPECT_NE(l.exitCode, -1) << l.out.toStdString();
}

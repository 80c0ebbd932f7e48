// The desktop entry the program writes at every start: its name, what it starts and its icon,
// for a copy run from its build folder and for an installed one.
#include "app/desktopentry.h"
#include "app/programinfo.h"
#include "installtest.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString key(const QString& entry, const QString& name) {
    for (const QString& line : entry.split('\n'))
        if (line.startsWith(name + "=")) return line.mid(name.size() + 1);
    return "<absent>";
}

} // namespace

TEST(DesktopEntry, TheIconFollowsWhereTheProgramRuns) {
    struct Case {
        const char* name;
        const char* exe;          // under the scratch folder
        QStringList files;        // made under the scratch folder
        bool prefixOnDataDirs;    // the scratch "usr/share" is one the desktop searches
        const char* icon;         // expected, "@" standing for the scratch folder
    };
    const QString svg = "share/icons/hicolor/scalable/apps/lumivarte.svg";
    const QList<Case> cases = {
        {"run from the build folder", "build/bin/lumivarte", {"build/bin/lumivarte.svg"}, false, "@/build/bin/lumivarte.svg"},
        {"installed where the desktop looks", "usr/bin/lumivarte", {"usr/" + svg}, true, "lumivarte"},
        {"installed elsewhere", "opt/lv/bin/lumivarte", {"opt/lv/" + svg}, false, "@/opt/lv/share/icons/hicolor/scalable/apps/lumivarte.svg"},
        {"a bare copy", "copia/lumivarte", {}, false, "lumivarte"},
        // A folder beside the program that merely holds share/icons is not an installation.
        {"not in a bin folder", "copia/lumivarte", {"share/icons/hicolor/scalable/apps/lumivarte.svg"}, false, "lumivarte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        ScopedEnv env;
        QByteArray dataDirs = "/usr/share";
        if (c.prefixOnDataDirs) dataDirs = tmp.filePath("usr/share").toUtf8() + ":/usr/share";
        env.set("XDG_DATA_DIRS", dataDirs);
        env.set("XDG_DATA_HOME", tmp.filePath("home/.local/share").toUtf8());
        const QString exe = tmp.filePath(c.exe);
        touch(exe);
        for (const QString& f : c.files) touch(tmp.filePath(f));
        const QString file = app::writeDesktopEntry(tmp.filePath("Desktop"), exe);
        EXPECT_EQ(file, tmp.filePath("Desktop/Lumi_hotel.desktop"));
        const QString entry = readAll(file);
        EXPECT_EQ(key(entry, "Icon"), QString(c.icon).replace("@", tmp.path())) << entry.toStdString();
        EXPECT_EQ(key(entry, "Name"), "Lumi-Varte");
        EXPECT_EQ(key(entry, "Exec"), "\"" + exe + "\"");
        EXPECT_EQ(key(entry, "Path"), QFileInfo(exe).absolutePath());
        // Docks tie the program's windows to this entry by their class.
        EXPECT_EQ(key(entry, "StartupWMClass"), app::windowClass());
    }
}

// The entry passes the desktop's own validator, whatever the program's folder is called.
TEST(DesktopEntry, PassesDesktopFileValidate) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed (Debian's desktop-file-utils)";
    for (const QString& folder : {QString("build/bin"), QString("pasta com espaço/100% \"aspas\" $HOME")}) {
        SCOPED_TRACE(folder.toStdString());
        QTemporaryDir tmp;
        const QString exe = tmp.filePath(folder + "/lumivarte");
        touch(exe);
        touch(tmp.filePath(folder + "/lumivarte.svg"));
        const QString file = app::writeDesktopEntry(tmp.filePath("Desktop"), exe);
        QProcess p;
        p.start(validator, {file});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();
    }
}

/*
 * Installs a desktop launcher for the program. desktopFolder asks xdg-user-dir for the desktop
 * directory and falls back to ~/Desktop. writeDesktopEntry builds the entry text with a quoted
 * Exec path and an icon chosen by desktopEntryIcon, writes it through QSaveFile and marks it
 * executable by its owner. A failure to open or commit the file throws data::DbError.
 */
#include "app/desktopentry.h"
#include "app/programinfo.h"
#include "data/dberror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace app {

QString desktopFolder() {
    QProcess p;
    p.start("xdg-user-dir", {"DESKTOP"});
    // Waits at most two seconds; a missing tool, a timeout, a crash or a non-zero exit all use the
    // home-folder fallback.
    if (p.waitForFinished(2000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
        QString dir = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        if (!dir.isEmpty()) return dir;
    }
    return QDir::homePath() + "/Desktop";
}

namespace {
// Quoting of the Exec key of desktop entries.
QString execQuoted(const QString& path) {
    QString s = path;
    // Backslashes are escaped first so that the backslashes added before quotes, backquotes and
    // dollars are not doubled again; for example a"b becomes a\"b.
    s.replace("\\", "\\\\").replace("\"", "\\\"").replace("`", "\\`").replace("$", "\\$");
    // A percent sign starts a field code in Exec, so a literal one is written as %%.
    s.replace("%", "%%");
    return "\"" + s + "\"";
}
} // namespace

QString desktopEntryIcon(const QString& executable) {
    const QString theme = "lumivarte";
    QDir bin = QFileInfo(executable).absoluteDir();
    const QString share = QDir::cleanPath(bin.filePath("../share"));
    const QString installed = share + "/icons/hicolor/scalable/apps/lumivarte.svg";
    // Installed layout: the executable sits in a folder named bin with the svg under ../share. If
    // that share is on the data search path, the theme name is enough; otherwise the absolute svg
    // path is used.
    if (QFileInfo(bin.absolutePath()).fileName() == "bin" && QFileInfo::exists(installed)) {
        for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            if (QDir::cleanPath(dir) == share) return theme;
        return installed;
    }
    const QString beside = bin.filePath("lumivarte.svg");
    // Not installed: an svg beside the executable is used, else the theme name.
    if (QFileInfo::exists(beside)) return beside;
    return theme;
}

QString writeDesktopEntry(const QString& folder, const QString& executable) {
    // The result of mkpath is not checked; a folder that cannot be made shows up as the open
    // failure below.
    QDir().mkpath(folder);
    QString file = QDir(folder).filePath("Lumi_hotel.desktop");
    QFileInfo exe(executable);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier entry as it was.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        throw data::DbError(QString("Cannot create file \"%1\". %2").arg(file, f.errorString()));
    QString text = QString("[Desktop Entry]\nType=Application\nName=Lumi-Varte\nGenericName=Gerenciamento de Motel\n"
                           "Comment=Recepção do motel: quartos, contas e caixa\n"
                           "Exec=%1\nPath=%2\nIcon=%3\nTerminal=false\nCategories=Office;\nStartupWMClass=%4\n")
                       .arg(execQuoted(exe.absoluteFilePath()), exe.absolutePath(),
                            desktopEntryIcon(exe.absoluteFilePath()), windowClass());
    f.write(text.toUtf8());
    if (!f.commit()) throw data::DbError(QString("Cannot write file \"%1\". %2").arg(file, f.errorString()));
    // The owner execute bit is added to the file's current permissions.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
    return file;
}

} // namespace app

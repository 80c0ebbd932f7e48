#include "app/desktopentry.h"
#include "data/dberror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace app {

QString desktopFolder() {
    QProcess p;
    p.start("xdg-user-dir", {"DESKTOP"});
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
    s.replace("\\", "\\\\").replace("\"", "\\\"").replace("`", "\\`").replace("$", "\\$");
    s.replace("%", "%%");
    return "\"" + s + "\"";
}
} // namespace

QString writeDesktopEntry(const QString& folder, const QString& executable) {
    QDir().mkpath(folder);
    QString file = QDir(folder).filePath("Lumi_hotel.desktop");
    QFileInfo exe(executable);
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        throw data::DbError(QString("Cannot create file \"%1\". %2").arg(file, f.errorString()));
    QString text = QString("[Desktop Entry]\nType=Application\nName=Lumi_hotel\nComment=Gerenciamento de Motel\n"
                           "Exec=%1\nPath=%2\nTerminal=false\nCategories=Office;\n")
                       .arg(execQuoted(exe.absoluteFilePath()), exe.absolutePath());
    f.write(text.toUtf8());
    if (!f.commit()) throw data::DbError(QString("Cannot write file \"%1\". %2").arg(file, f.errorString()));
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
    return file;
}

} // namespace app

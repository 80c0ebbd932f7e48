/*
 * Finds the desk's database by trying the program folder, then the user's data folder, then a path
 * remembered in an INI configuration file. findDatabase returns only an existing file; findHouse
 * runs the same order but turns each candidate into a House through houseOfFile, so a folder whose
 * settings name a server counts even without the file. The remembered path is read and written
 * under one QSettings key and is stored as an absolute path.
 */
#include "app/databasefile.h"
#include "data/settings.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace app {

namespace {
const char* const kFileName = "dados.ABS";
const char* const kKey = "banco/arquivo";
} // namespace

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("lumivarte");
}

QString userConfigFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath("lumivarte/lumivarte.conf");
}

QString findDatabase(const DatabaseSearch& where) {
    for (const QString& dir : {where.programDir, where.dataDir}) {
        // An empty folder is not searched, so a caller can turn off the data-folder step by
        // leaving dataDir empty.
        if (dir.isEmpty()) continue;
        QFileInfo f(QDir(dir).filePath(kFileName));
        if (f.isFile()) return f.absoluteFilePath();
    }
    if (!where.configFile.isEmpty()) {
        QString remembered = rememberedDatabase(where.configFile);
        // A remembered path whose file has since gone is ignored, and the search ends empty.
        if (!remembered.isEmpty() && QFileInfo(remembered).isFile()) return remembered;
    }
    return {};
}

House houseOfFile(const QString& path) {
    House house;
    house.settingsFile = data::settingsPath(path);
    const QString server = data::serverConnection(path);
    house.onServer = !server.isEmpty();
    house.database = house.onServer ? server : QFileInfo(path).absoluteFilePath();
    return house;
}

House findHouse(const DatabaseSearch& where) {
    for (const QString& dir : {where.programDir, where.dataDir}) {
        if (dir.isEmpty()) continue;
        const QString file = QDir(dir).filePath(kFileName);
        // The house is built before the file is checked, so a folder whose settings name a server
        // wins even when it holds no dados.ABS; programDir is tried before dataDir.
        if (House house = houseOfFile(file); house.onServer || QFileInfo(file).isFile()) return house;
    }
    if (!where.configFile.isEmpty()) {
        QString remembered = rememberedDatabase(where.configFile);
        if (!remembered.isEmpty() && QFileInfo(remembered).isFile()) return houseOfFile(remembered);
    }
    return {};
}

QString rememberedDatabase(const QString& configFile) {
    // A missing configuration file yields empty without opening the settings.
    if (!QFileInfo::exists(configFile)) return {};
    QSettings s(configFile, QSettings::IniFormat);
    return s.value(kKey).toString();
}

bool rememberDatabase(const QString& configFile, const QString& path) {
    // The configuration folder must exist before QSettings can write there; if it cannot be made,
    // nothing is written.
    if (!QDir().mkpath(QFileInfo(configFile).absolutePath())) return false;
    QSettings s(configFile, QSettings::IniFormat);
    if (path.isEmpty())
        s.remove(kKey);
    else
        s.setValue(kKey, QFileInfo(path).absoluteFilePath());
    // sync flushes to disk so that status() reports any write error.
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace app

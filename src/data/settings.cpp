#include "data/settings.h"
#include <QFileInfo>
#include <QSettings>

namespace data {

QString settingsPath(const QString& databasePath) {
    return QFileInfo(databasePath).absolutePath() + "/lumivarte.ini";
}

QString databaseKey(const QString& databasePath) {
    QSettings ini(settingsPath(databasePath), QSettings::IniFormat);
    return ini.value("banco/chave", QStringLiteral("lume.4702")).toString();
}

} // namespace data

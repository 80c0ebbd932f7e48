#include "data/settings.h"
#include "data/dberror.h"
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace data {

QString settingsPath(const QString& databasePath) {
    return QFileInfo(databasePath).absolutePath() + "/lumivarte.ini";
}

QString serverConnection(const QString& databasePath) {
    QSettings ini(settingsPath(databasePath), QSettings::IniFormat);
    // The INI format reads a value with commas (several hosts: "host=a,b") as a list.
    const QVariant v = ini.value("banco/servidor");
    return (v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString()).trimmed();
}

QString databaseKey(const QString& databasePath) {
    QSettings ini(settingsPath(databasePath), QSettings::IniFormat);
    const QVariant v = ini.value("banco/chave");
    if (!v.isValid()) return QStringLiteral("lume.4702");
    // A key written empty is a slip of whoever edited the file: opening or creating with it would
    // leave the house unencrypted, so the desk and the tool stop and name the file to correct.
    const QString key = v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString();
    if (key.trimmed().isEmpty())
        throw DbError(QString("A chave do banco de dados em %1 ([banco] chave) está vazia. Escreva a chave da casa "
                              "ou apague a linha \"chave=\" para usar a chave padrão; sem chave o banco de dados "
                              "não é aberto nem criado.").arg(settingsPath(databasePath)));
    return key;
}

bool walJournal(const QString& databasePath) {
    QSettings ini(settingsPath(databasePath), QSettings::IniFormat);
    return ini.value("banco/diario").toString().trimmed().compare("wal", Qt::CaseInsensitive) == 0;
}

QString relayAddress(const QString& databasePath) {
    QSettings ini(settingsPath(databasePath), QSettings::IniFormat);
    return ini.value("relay/endereco").toString().trimmed();
}

int keptBackups(const QString& databasePath) {
    QSettings ini(settingsPath(databasePath), QSettings::IniFormat);
    bool ok = false;
    const int kept = ini.value("copia/manter").toString().trimmed().toInt(&ok);
    return ok && kept >= 1 ? kept : 10;
}

QString printerModel(const QString& databasePath) {
    QSettings ini(settingsPath(databasePath), QSettings::IniFormat);
    return ini.value("impressora/modelo").toString().trimmed();
}

void storePrinterModel(const QString& databasePath, const QString& model) {
    QSettings ini(settingsPath(databasePath), QSettings::IniFormat);
    ini.setValue("impressora/modelo", model);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw DbError("Não foi possível gravar o modelo da impressora em " + settingsPath(databasePath));
}

} // namespace data

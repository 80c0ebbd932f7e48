#pragma once
// Settings that cannot live inside the encrypted file: kept in "lumivarte.ini" beside it.
#include <QString>

namespace data {

QString settingsPath(const QString& databasePath);
// The database key: [banco] chave in the INI file, "lume.4702" when absent.
QString databaseKey(const QString& databasePath);

} // namespace data

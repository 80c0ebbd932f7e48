#pragma once
// Settings that cannot live inside the encrypted file: kept in "lumivarte.ini" beside it.
#include <QString>

namespace data {

// Every reader here takes the database file's path and reads the lumivarte.ini in its folder; a
// desk on a server, which has no file, passes the path of the lumivarte.ini it was started from.
QString settingsPath(const QString& databasePath);
// The server that holds the house: [banco] servidor in the INI file, a libpq connection string
// ("service=casa", "host=... dbname=... sslmode=verify-full"), trimmed; empty when absent, and
// then the house is the database file itself.
QString serverConnection(const QString& databasePath);
// The database key: [banco] chave in the INI file, "lume.4702" when absent. A key that is there
// but empty or blank is refused (DbError naming the INI file): no house is ever left unencrypted.
QString databaseKey(const QString& databasePath);
// The house's journal: [banco] diario in the INI file. "wal" (write-ahead log: reading desks and
// the writing desk go on together; every desk must run on the machine that holds the file);
// anything else or absent: the rollback journal, which also serves desks on other machines.
bool walJournal(const QString& databasePath);
// The e-mail relay's address (scheme, host and port, e.g. "http://relay.example:8080"): [relay]
// endereco in the INI file, trimmed; empty when absent, and then the cash closing sends nothing.
QString relayAddress(const QString& databasePath);
// How many automatic copies a backup folder keeps: [copia] manter in the INI file, 10 when absent
// or not a whole number of at least 1. Older automatic copies go when a new one is written.
int keptBackups(const QString& databasePath);
// The receipt printer's profile: [impressora] modelo in the INI file ("ESC/P texto",
// "ESC/POS 80 mm", "ESC/POS 58 mm"), trimmed; empty when absent (the plain text profile).
QString printerModel(const QString& databasePath);
void storePrinterModel(const QString& databasePath, const QString& model);

} // namespace data

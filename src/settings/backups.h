#pragma once
// Backups of the house: the copy the operator makes into a folder, the restore of a copy into the
// file the desk works on, the automatic copies after a cash closing and at shutdown, and their two
// settings in "config".
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace data {
class Database;
class Table;
}

namespace settings {

// "config"."backup" ("Sim" or "Não") and "config"."local" (the folder of the automatic copies).
struct BackupConfig {
    bool automatic = false;
    QString local;
};
BackupConfig loadBackupConfig(data::Table& config);
// Stores both fields in one act; the folder is kept to the field's 120 characters.
void saveBackupConfig(data::Table& config, const BackupConfig& c);

// The file a backup into `folder` writes: the folder and "dados.ABS"; for a house on a server,
// whose copy is the server's own dump, "dados.dump".
QString backupTarget(const QString& folder);
QString backupTarget(const QString& folder, bool server);

// What the operator is told after a backup or a restore, and whether it was done.
struct BackupResult {
    bool done = false;
    QString message;
};

// "Criar backup": an encrypted copy of the file the desk is connected to, made while the other
// desks go on working, into `folder` as "dados.ABS" (an older copy there is replaced). For a
// house on a server: the server's dump of its database, as "dados.dump".
//   "Diretorio de Origem e o mesmo de destino": the target is the live file (any spelling);
//   "error no banco de dados": the desk has no open file;
//   "Backup Realizado com sucesso";
//   "Erro ao realizar Backup " and, on the next line, why.
BackupResult makeBackup(data::Database& db, const QString& folder);

// "Restaurar backup": the copy at `source` checked and its rows put into the live file in one
// unit of work; the other desks see them at their next read.
//   "Diretorio de Origem e o mesmo de destino": the copy is the live file itself;
//   "error no banco de dados": no file was picked, or it is not there;
//   "Backup Recuperado com sucesso";
//   "Erro ao realizar Backup " and, on the next line, why (nothing was changed).
BackupResult restoreBackup(data::Database& db, const QString& source);

// The copies a folder offers for a restore: its files whose names end in ".abs" in any letter
// case (for a house on a server: ".dump"), by name.
QStringList backupsIn(const QString& folder, bool server = false);
// What the backup window says of its copies: a file house's are encrypted with its key; a server
// house's are the server's own dumps, which are not.
QString backupNote(bool server);

// The name of the automatic copy written at `now`: "dados-AAAAMMDD-HHMMSS.ABS" (".dump" for a
// house on a server), so that the names sort by time.
QString automaticBackupName(const QDateTime& now, bool server = false);
// Writes the automatic copy of `now` into `folder` and then removes the oldest automatic copies
// there beyond `kept`, counting only copies of the same kind (file or server); other files of the
// folder (the operator's "dados.ABS") are never touched.
// The texts are those of makeBackup, "BACKUP CONCLUIDO" for a copy made.
BackupResult automaticBackup(data::Database& db, const QString& folder, const QDateTime& now, int kept);

} // namespace settings

/*
 * Makes, restores and prunes backup copies of the desk's database, and reads and writes the two
 * backup fields of "config". Every copy or restore goes through copyAct. It refuses a closed
 * database or a target that is the live file, and turns an exception from the copy into a failure
 * message. Whether the house is on a server picks the file name and extension throughout.
 */
#include "settings/backups.h"
#include "data/backup.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/singlerecord.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace settings {

namespace {

const QString kSame = "Diretorio de Origem e o mesmo de destino";
const QString kNoDatabase = "error no banco de dados";
const QString kFailed = "Erro ao realizar Backup ";

// The automatic copies' names: "dados-" followed by the date and time digits.
const QRegularExpression& automaticName(bool server) {
    // Anchored patterns: only names of exactly this shape, with this letter case of extension,
    // count as automatic copies.
    static const QRegularExpression file("^dados-\\d{8}-\\d{6}\\.ABS$");
    static const QRegularExpression dump("^dados-\\d{8}-\\d{6}\\.dump$");
    return server ? dump : file;
}

// Runs one copy act: a refusal for the live file itself, else the act, its failure told on the
// line after "Erro ao realizar Backup " without the key.
template <class Copy>
BackupResult copyAct(data::Database& db, const QString& other, const QString& doneText, Copy&& copy) {
    // The checks run in this order, so a closed database reports "error no banco de dados" even
    // when the target is the live file.
    if (!db.isOpen()) return {false, kNoDatabase};
    if (data::sameFile(db.path(), other)) return {false, kSame};
    try {
        copy();
    } catch (const std::exception& e) {
        return {false, kFailed + "\n" + db.withoutKey(QString::fromUtf8(e.what()))};
    }
    return {true, doneText};
}

} // namespace

BackupConfig loadBackupConfig(data::Table& config) {
    data::SingleRecord row(config);
    // Automatic only when the stored text is exactly "Sim"; "Não", an empty field or any other
    // text reads as off.
    return {row.text("backup") == "Sim", row.text("local")};
}

void saveBackupConfig(data::Table& config, const BackupConfig& c) {
    data::SingleRecord(config).write([&](data::Table& t) {
        t.setText("backup", c.automatic ? "Sim" : QString::fromUtf8("Não"));
        t.setText("local", c.local);
    });
}

QString backupTarget(const QString& folder) { return QDir(folder).filePath("dados.ABS"); }

QString backupTarget(const QString& folder, bool server) {
    return server ? QDir(folder).filePath("dados.dump") : backupTarget(folder);
}

BackupResult makeBackup(data::Database& db, const QString& folder) {
    const QString target = backupTarget(folder, db.onServer());
    return copyAct(db, target, "Backup Realizado com sucesso", [&] { data::backupTo(db, target); });
}

BackupResult restoreBackup(data::Database& db, const QString& source) {
    // A missing or non-file source is refused before the database is looked at, with the same text
    // as a closed database.
    if (source.isEmpty() || !QFileInfo(source).isFile()) return {false, kNoDatabase};
    return copyAct(db, source, "Backup Recuperado com sucesso", [&] { data::restoreFrom(db, source); });
}

QStringList backupsIn(const QString& folder, bool server) {
    QDir dir(folder);
    dir.setNameFilters({server ? "*.dump" : "*.abs"});
    // Name filters match without regard to letter case.
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

QString automaticBackupName(const QDateTime& now, bool server) {
    return "dados-" + now.toString("yyyyMMdd-HHmmss") + (server ? ".dump" : ".ABS");
}

BackupResult automaticBackup(data::Database& db, const QString& folder, const QDateTime& now, int kept) {
    const bool server = db.onServer();
    const QString target = QDir(folder).filePath(automaticBackupName(now, server));
    BackupResult r = copyAct(db, target, "BACKUP CONCLUIDO", [&] { data::backupTo(db, target); });
    if (!r.done) return r;
    // Listed by name only after a successful copy, so a failed copy never prunes anything.
    QStringList copies = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Only names matching the pattern of this house's kind stay. With kept 3 and five of them
    // left, i runs 0 and 1 and the two oldest are removed. With kept 0 or less, every one is
    // removed, the new copy included.
    copies.erase(std::remove_if(copies.begin(), copies.end(),
                                [server](const QString& name) { return !automaticName(server).match(name).hasMatch(); }),
                 copies.end());
    // The names sort by time: the oldest go first.
    for (qsizetype i = 0; i + kept < copies.size(); ++i) QFile::remove(QDir(folder).filePath(copies[i]));
    return r;
}

QString backupNote(bool server) {
    if (server)
        return QString::fromUtf8("A cópia é feita pelo servidor (pg_dump) com o sistema em uso, nos outros terminais "
                                 "também.\nEla não é criptografada: guarde-a em lugar seguro.");
    return QString::fromUtf8("A cópia é feita com o sistema em uso, nos outros terminais também,\n"
                             "e fica criptografada com a mesma senha do banco de dados.");
}

} // namespace settings

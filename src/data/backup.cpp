#include "data/backup.h"
#include "data/engine.h"
#include "data/pgserver.h"
#include "data/schema.h"
#include "data/unitofwork.h"
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSet>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace data {

namespace {

constexpr int kPageSizes[] = {4096, 1024};
// Pages copied per step while other desks may write; past this time the rest goes in one step.
constexpr int kStepPages = 1024;
constexpr qint64 kStepForMs = 2000;

bool scalarText(sqlite3* db, const char* sql, QString* out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const bool ok = rc == SQLITE_ROW;
    if (ok && out) *out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return ok;
}

QStringList column(sqlite3* db, const QByteArray& sql, int col) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)));
    sqlite3_finalize(st);
    return out;
}

QString errorOf(sqlite3* db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString("sem memória"); }

// Opens a file with the key in the given page size; null and the engine's message when it cannot.
sqlite3* openWithKey(const QString& path, const QByteArray& key, int flags, int pageSize, QString* why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK ||
        keyConnection(db, key, pageSize) != SQLITE_OK) {
        if (why) *why = errorOf(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyWaitMs);
    return db;
}

// Checks a copy as checkBackup does; the page size it was written with.
int checkedPageSize(const QString& path, const QByteArray& key) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DbError(QString("A cópia de segurança %1 não foi encontrada.").arg(path));
    if (info.size() == 0)
        throw DbError(QString("O arquivo %1 está vazio: não é uma cópia de segurança do programa.").arg(path));
    sqlite3* db = nullptr;
    int pageSize = 0;
    QString tables;
    for (int ps : kPageSizes) {
        QString why;
        db = openWithKey(path, key, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, ps, &why);
        if (!db) throw DbError(QString("A cópia de segurança %1 não pôde ser aberta: %2").arg(path, why));
        if (scalarText(db, "SELECT count(*) FROM sqlite_master", &tables)) {
            pageSize = ps;
            break;
        }
        sqlite3_close(db);
        db = nullptr;
    }
    auto refuse = [&](const QString& message) {
        sqlite3_close(db);
        throw DbError(message);
    };
    if (!db)
        throw DbError(QString("A cópia de segurança %1 não pôde ser lida: a senha não confere ou o arquivo está "
                              "danificado.").arg(path));
    QString verdict;
    if (!scalarText(db, "PRAGMA quick_check(1)", &verdict) || verdict != "ok")
        refuse(QString("A cópia de segurança %1 está danificada (%2).")
                   .arg(path, verdict.isEmpty() ? errorOf(db) : verdict));
    QString version;
    scalarText(db, "PRAGMA user_version", &version);
    if (version.toInt() < 1 || version.toInt() > kSchemaVersion)
        refuse(QString("A cópia de segurança %1 tem a versão %2, que este programa não conhece (esperada até %3).")
                   .arg(path, version)
                   .arg(kSchemaVersion));
    const QStringList present = column(db, "SELECT name FROM sqlite_master WHERE type = 'table'", 0);
    const QSet<QString> names(present.begin(), present.end());
    for (const TableDef& t : schema())
        if (!names.contains(t.name))
            refuse(QString("O arquivo %1 não contém as tabelas do programa (falta \"%2\"): não é uma cópia de "
                           "segurança do programa.").arg(path, t.name));
    sqlite3_close(db);
    return pageSize;
}

void removeWithCompanions(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + suffix);
}

// Makes the copy's name durable in its folder once it is renamed.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Copies every page of the live file into `dest` with the engine's online copy. Other desks go on
// writing meanwhile: a commit of theirs starts the copy over, so after a while the rest is copied
// in one step, which holds their commits back for that step only.
void copyPages(Database& live, sqlite3* dest) {
    sqlite3_backup* copy = sqlite3_backup_init(dest, "main", live.raw(), "main");
    if (!copy) throw DbError(QString("A cópia de segurança não pôde ser iniciada: %1").arg(errorOf(dest)));
    QElapsedTimer since, busySince;
    since.start();
    int rc = SQLITE_OK;
    for (;;) {
        rc = sqlite3_backup_step(copy, since.elapsed() < kStepForMs ? kStepPages : -1);
        if (rc == SQLITE_DONE) break;
        if (rc == SQLITE_OK) {
            busySince.invalidate();
            continue;
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (!busySince.isValid()) busySince.start();
            if (busySince.elapsed() < kBusyWaitMs) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
        }
        break;
    }
    const int finish = sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE || finish != SQLITE_OK) {
        live.noteResult(rc);
        const QString why = (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                                ? QString("o banco de dados ficou ocupado por outro terminal por tempo demais")
                                : errorOf(dest);
        throw DbError(QString("A cópia de segurança não pôde ser feita: %1.").arg(why));
    }
}

} // namespace

namespace {

// Checks that a copy can be written as `target` and takes a temporary name beside it now, so that
// no two copies share it; the copy is written there and renamed into place only once it is whole.
QString reserveBeside(const QString& target) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw DbError(QString("A pasta %1 não existe; a cópia de segurança não foi feita.").arg(folder));
    if (info.exists() && !info.isFile())
        throw DbError(QString("%1 não é um arquivo; a cópia de segurança não foi feita.").arg(target));
    QTemporaryFile reserve(QDir(folder).filePath("." + info.fileName() + ".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        throw DbError(QString("A pasta %1 não permite gravar; a cópia de segurança não foi feita.").arg(folder));
    return reserve.fileName();
}

// The server's own tools for the copies of a house on a server: pg_dump writes the house's
// database into one file in its custom format, pg_restore puts such a file back.
QString serverTool(const QString& name) {
    if (const QString inPath = QStandardPaths::findExecutable(name); !inPath.isEmpty()) return inPath;
    // Debian keeps each version's programs in a folder of its own: the newest serves every older
    // server.
    QDir versions("/usr/lib/postgresql");
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.toDouble() > b.toDouble(); });
    for (const QString& v : found) {
        const QString candidate = versions.filePath(v + "/bin/" + name);
        if (QFileInfo(candidate).isExecutable()) return candidate;
    }
    throw DbError(QString("O programa %1 do PostgreSQL não foi encontrado (nem no PATH nem em "
                          "/usr/lib/postgresql/*/bin): instale o pacote postgresql-client. Nada foi feito.")
                      .arg(name));
}

// The live connection's parameters as a connection string for the server's tools, without the
// password, which goes to them in their environment (never on a command line or in a message).
struct ServerLogin {
    QString conninfo;
    QByteArray password;
};

ServerLogin serverLogin(PgLink& link) {
    ServerLogin login;
    QStringList parts;
    PQconninfoOption* opts = PQconninfo(link.raw());
    for (PQconninfoOption* o = opts; o && o->keyword; ++o) {
        if (!o->val || !*o->val) continue;
        if (std::strcmp(o->keyword, "password") == 0) {
            login.password = o->val;
            continue;
        }
        // Debug options are not the tools' business.
        if (o->dispchar && o->dispchar[0] == 'D') continue;
        QString value = QString::fromUtf8(o->val);
        value.replace("\\", "\\\\").replace("'", "\\'");
        parts << QString("%1='%2'").arg(QString::fromUtf8(o->keyword), value);
    }
    if (opts) PQconninfoFree(opts);
    login.conninfo = parts.join(' ');
    return login;
}

// Runs one of the server's tools with an argument list (no shell) and the password in its
// environment; what it wrote to its error output when it fails, "" when it succeeds. A tool that
// would ask for a password fails instead.
QString runServerTool(const QString& program, const QStringList& args, const QByteArray& password,
                      QByteArray* out = nullptr, const QByteArray& serverOptions = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!password.isEmpty()) env.insert("PGPASSWORD", QString::fromUtf8(password));
    if (!serverOptions.isEmpty()) env.insert("PGOPTIONS", QString::fromUtf8(serverOptions));
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    if (!p.waitForStarted(30000))
        return QString("o programa %1 não pôde ser iniciado (%2)").arg(program, p.errorString());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QByteArray output = p.readAllStandardOutput();
    if (out) *out = output;
    QString errors = QString::fromUtf8(p.readAllStandardError()).trimmed();
    if (!password.isEmpty()) errors.replace(QString::fromUtf8(password), "***");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return errors.isEmpty() ? QString("%1 terminou com o código %2").arg(QFileInfo(program).fileName()).arg(p.exitCode())
                                : errors;
    return {};
}

// Whether pg_restore reads the file as a copy of a house: a custom-format file with the house's
// tables and their rows. Throws DbError otherwise.
void checkServerCopy(const QString& path, const QByteArray& password) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DbError(QString("A cópia de segurança %1 não foi encontrada.").arg(path));
    QByteArray listing;
    const QString why = runServerTool(serverTool("pg_restore"), {"--list", info.absoluteFilePath()}, password, &listing);
    if (!why.isEmpty())
        throw DbError(QString("O arquivo %1 não é uma cópia de segurança de um servidor (pg_dump): %2").arg(path, why));
    // "3345; 0 16390 TABLE DATA public quantos dono": the rows of a table.
    QSet<QString> tables;
    for (const QByteArray& line : listing.split('\n')) {
        if (line.startsWith(';')) continue;
        const QList<QByteArray> f = line.simplified().split(' ');
        for (qsizetype i = 0; i + 3 < f.size(); ++i)
            if (f[i] == "TABLE" && f[i + 1] == "DATA") tables.insert(QString::fromUtf8(f[i + 3]));
    }
    QStringList needed{"lv_casa"};
    for (const TableDef& t : schema()) needed << t.name;
    for (const QString& name : needed)
        if (!tables.contains(name))
            throw DbError(QString("O arquivo %1 não contém as tabelas do programa (falta \"%2\"): não é uma cópia de "
                                  "segurança de uma casa.").arg(path, name));
}

// Writes the house's database with pg_dump into a file beside `target`, checks that pg_restore
// reads it back as a house's copy and only then renames it into place: a copy that fails leaves
// no file behind. pg_dump reads one snapshot of the database, so desks go on working meanwhile.
void dumpServer(Database& live, const ServerLogin& login, const QString& target) {
    if (live.transactionDepth() > 0) throw DbError("A cópia de segurança não é feita no meio de outra operação.");
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString dump = serverTool("pg_dump");
    const QString temp = reserveBeside(target);
    try {
        const QString why = runServerTool(dump, {"--format=custom", "--no-password", "--file=" + temp,
                                                 "--dbname=" + login.conninfo}, login.password);
        if (!why.isEmpty()) throw DbError(QString("A cópia de segurança não pôde ser feita: %1").arg(why));
        checkServerCopy(temp, login.password);
        {
            QFile f(temp);
            if (f.open(QIODevice::ReadWrite)) {
                ::fsync(f.handle());
                f.close();
            }
        }
        if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
            throw DbError(QString("A cópia não pôde ser gravada como %1.").arg(target));
        syncFolder(folder);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
}

// Puts a copy written by dumpServer back into the house's live database with pg_restore, in one
// transaction of the server: the house's tables are dropped and made again from the copy, so that
// the desks see the copy's rows at their next read, and a restore that fails anywhere leaves the
// house as it was. A desk in the middle of an act holds the restore up to ten seconds, then the
// restore gives up, changing nothing. The data version afterwards is above every version the
// desks have seen, so that every desk reads the house again; this desk's listener hears every
// table rewritten.
void restoreServer(Database& live, const ServerLogin& login, const QString& source) {
    if (live.transactionDepth() > 0) throw DbError("A restauração não é feita no meio de outra operação.");
    const QString restore = serverTool("pg_restore");
    checkServerCopy(source, login.password);
    qint64 seen = 0;
    {
        Statement& st = live.prepare("SELECT dados FROM lv_casa");
        if (st.step()) seen = st.columnInt(0);
        st.reset();
    }
    const QString why = runServerTool(
        restore,
        {"--single-transaction", "--clean", "--if-exists", "--no-owner", "--no-privileges", "--exit-on-error",
         "--no-password", "--dbname=" + login.conninfo, QFileInfo(source).absoluteFilePath()},
        login.password, nullptr, "-c lock_timeout=" + QByteArray::number(kBusyWaitMs));
    if (!why.isEmpty())
        throw DbError(QString("A cópia %1 não pôde ser restaurada; nada foi alterado: %2").arg(source, why));
    UnitOfWork work(live);
    {
        Statement& st = live.prepare("SELECT versao FROM lv_casa");
        const qint64 version = st.step() ? st.columnInt(0) : 0;
        st.reset();
        if (version != kSchemaVersion)
            throw DbError(QString("A cópia %1 foi restaurada, mas tem a versão %2 (esperada %3): restaure uma cópia "
                                  "desta versão do programa.").arg(source).arg(version).arg(kSchemaVersion));
    }
    live.exec("UPDATE lv_casa SET dados = greatest(dados, " + std::to_string(seen) + ")");
    for (const TableDef& t : schema()) live.changes().noteWholeTable(t);
    live.noteWrite();
    work.commit();
}

} // namespace

// The canonical form of a path whose file may not exist yet: its folder resolved, links and all.
static QString canonical(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

bool sameFile(const QString& a, const QString& b) {
    const QString ca = canonical(a), cb = canonical(b);
    if (!ca.isEmpty() && ca == cb) return true;
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void checkBackup(const QString& path, const QString& key) { checkedPageSize(path, key.toUtf8()); }

void backupTo(Database& live, const QString& target) {
    if (!live.isOpen()) throw DbError("A cópia de segurança precisa do banco de dados aberto.");
    if (live.onServer()) return dumpServer(live, serverLogin(*live.pg_), target);
    if (live.transactionDepth() > 0) throw DbError("A cópia de segurança não é feita no meio de outra operação.");
    if (sameFile(live.path(), target))
        throw DbError(QString("A cópia de segurança não pode ser gravada sobre o próprio banco de dados em uso (%1).")
                          .arg(live.path()));
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString temp = reserveBeside(target);
    sqlite3* dest = nullptr;
    try {
        QString why;
        dest = openWithKey(temp, live.key_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, live.pageSize_, &why);
        if (!dest) throw DbError(QString("A cópia de segurança não pôde ser criada: %1").arg(why));
        // A copy that fails is deleted whole, so it needs no journal of its own.
        scalarText(dest, "PRAGMA journal_mode=OFF", nullptr);
        sqlite3_exec(dest, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        copyPages(live, dest);
        // The copy of a file that writes ahead into a log keeps a plain journal, so that it can
        // be read where nothing may be written.
        scalarText(dest, "PRAGMA journal_mode=DELETE", nullptr);
        QString liveVersion, copyVersion, verdict;
        {
            Statement& st = live.prepare("PRAGMA user_version");
            if (st.step()) liveVersion = QString::number(sqlite3_column_int(st.raw(), 0));
            st.reset();
        }
        scalarText(dest, "PRAGMA user_version", &copyVersion);
        if (copyVersion != liveVersion) {
            // The number comes from the live file, never from outside.
            const QByteArray set = "PRAGMA user_version = " + QByteArray::number(liveVersion.toInt());
            if (sqlite3_exec(dest, set.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw DbError(QString("A cópia de segurança não pôde ser feita: %1.").arg(errorOf(dest)));
        }
        if (!scalarText(dest, "PRAGMA quick_check(1)", &verdict) || verdict != "ok")
            throw DbError(QString("A cópia de segurança saiu danificada (%1) e foi descartada.")
                              .arg(verdict.isEmpty() ? errorOf(dest) : verdict));
        if (sqlite3_close(dest) != SQLITE_OK) {
            dest = nullptr;
            throw DbError("A cópia de segurança não pôde ser fechada e foi descartada.");
        }
        dest = nullptr;
        // Read back from the disk as a restore would read it.
        checkedPageSize(temp, live.key_);
        if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
            throw DbError(QString("A cópia de segurança não pôde ser gravada como %1.").arg(target));
        syncFolder(folder);
    } catch (...) {
        if (dest) sqlite3_close(dest);
        removeWithCompanions(temp);
        throw;
    }
}

namespace {

// Whether a process on this machine (this one included) has the file open.
bool heldOpen(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir proc("/proc");
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number) continue;
        const QDir fds(proc.filePath(pid + "/fd"));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == target) return true;
    }
    return false;
}

} // namespace

QString replaceDamaged(const QString& live, const QString& source, const QString& key) {
    const QFileInfo info(live);
    if (!info.isFile()) throw DbError(QString("O banco de dados %1 não foi encontrado.").arg(live));
    if (sameFile(live, source))
        throw DbError(QString("A cópia %1 é o próprio banco de dados; nada foi restaurado.").arg(source));
    checkedPageSize(source, key.toUtf8());
    if (heldOpen(live))
        throw DbError(QString("O banco de dados %1 está aberto em um terminal deste computador: feche todos os "
                              "terminais antes de substituí-lo. Nada foi restaurado.").arg(live));
    const QString folder = info.absolutePath();
    QString temp;
    {
        QTemporaryFile reserve(QDir(folder).filePath("." + info.fileName() + ".XXXXXX"));
        reserve.setAutoRemove(false);
        QFile from(source);
        if (!reserve.open() || !from.open(QIODevice::ReadOnly))
            throw DbError(QString("A pasta %1 não permite gravar; nada foi restaurado.").arg(folder));
        temp = reserve.fileName();
        bool written = true;
        while (written && !from.atEnd()) {
            const QByteArray chunk = from.read(1 << 20);
            written = reserve.write(chunk) == chunk.size();
        }
        written = written && reserve.flush() && ::fsync(reserve.handle()) == 0;
        if (!written) {
            reserve.remove();
            throw DbError(QString("A cópia não pôde ser gravada em %1; nada foi restaurado.").arg(folder));
        }
    }
    const QString kept = info.absoluteFilePath() + ".danificado-" +
                         QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    const QByteArray liveName = QFile::encodeName(info.absoluteFilePath());
    if (::rename(liveName.constData(), QFile::encodeName(kept).constData()) != 0) {
        QFile::remove(temp);
        throw DbError(QString("O banco de dados %1 não pôde ser posto de lado; nada foi restaurado.").arg(live));
    }
    // A journal of the damaged file belongs to it, never to the copy put in its place.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(live + suffix)) QFile::rename(live + suffix, kept + suffix);
    if (::rename(QFile::encodeName(temp).constData(), liveName.constData()) != 0) {
        ::rename(QFile::encodeName(kept).constData(), liveName.constData());
        QFile::remove(temp);
        throw DbError(QString("A cópia não pôde ser posta no lugar de %1; nada foi restaurado.").arg(live));
    }
    syncFolder(folder);
    return kept;
}

void restoreFrom(Database& live, const QString& source) {
    if (!live.isOpen()) throw DbError("A restauração precisa do banco de dados aberto.");
    if (live.onServer()) return restoreServer(live, serverLogin(*live.pg_), source);
    if (live.transactionDepth() > 0) throw DbError("A restauração não é feita no meio de outra operação.");
    if (sameFile(live.path(), source))
        throw DbError(QString("A cópia %1 é o próprio banco de dados em uso; nada foi restaurado.").arg(source));
    const int pageSize = checkedPageSize(source, live.key_);

    // The copy is attached with its key as a bound value; an attachment cannot begin inside a
    // transaction, so it comes before the unit of work and goes after it.
    sqlite3* db = live.raw();
    if (prepareCipher(db, pageSize) != SQLITE_OK)
        throw DbError("A restauração não pôde preparar a criptografia da cópia; nada foi restaurado.");
    {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS copia KEY ?2", -1, &st, nullptr);
        const QByteArray file = QFile::encodeName(QFileInfo(source).absoluteFilePath());
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(st, 2, live.key_.constData(), int(live.key_.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw DbError(QString("A cópia %1 não pôde ser aberta para a restauração: %2").arg(source, errorOf(db)));
    }
    // Refilling the tables rebuilds their indexes row by row: with the file's whole index pages in
    // memory this takes seconds instead of a minute on a large house. The desk's own cache size is
    // put back afterwards.
    QString cacheSize;
    scalarText(db, "PRAGMA main.cache_size", &cacheSize);
    sqlite3_exec(db, "PRAGMA main.cache_size = -262144", nullptr, nullptr, nullptr);
    auto detach = [&] {
        sqlite3_exec(db, "DETACH DATABASE copia", nullptr, nullptr, nullptr);
        const QByteArray back = "PRAGMA main.cache_size = " + QByteArray::number(cacheSize.toLongLong());
        sqlite3_exec(db, back.constData(), nullptr, nullptr, nullptr);
    };
    try {
        UnitOfWork work(live);
        for (const TableDef& t : schema()) {
            // Table and column names come from the schema and the files, never from the operator.
            const QString quoted = QString(t.name).replace('"', "\"\"");
            const QStringList ours = column(db, QString("PRAGMA main.table_info(\"%1\")").arg(quoted).toUtf8(), 1);
            const QStringList theirs = column(db, QString("PRAGMA copia.table_info(\"%1\")").arg(quoted).toUtf8(), 1);
            const QSet<QString> inCopy(theirs.begin(), theirs.end());
            QStringList cols{"rowid"};
            for (const QString& c : ours)
                if (inCopy.contains(c)) cols << "\"" + QString(c).replace('"', "\"\"") + "\"";
            const QString list = cols.join(", ");
            live.exec(QString("DELETE FROM main.\"%1\"").arg(quoted).toStdString());
            live.exec(QString("INSERT INTO main.\"%1\" (%2) SELECT %2 FROM copia.\"%1\" ORDER BY rowid")
                          .arg(quoted, list)
                          .toStdString());
            live.changes().noteWholeTable(t);
        }
        live.noteWrite();
        work.commit();
    } catch (...) {
        live.noteWrite();
        detach();
        throw;
    }
    detach();
}

} // namespace data

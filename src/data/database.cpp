#include "data/database.h"
#include <cstdio>
#include "data/schema.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include "data/engine.h"
#include "data/pgserver.h"
#include <QList>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <limits>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace data {

namespace {
// Upper-casing that knows accented letters, so that name lookups ignore case in Portuguese too.
void unicodeUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    QByteArray up = QString::fromUtf8(t, sqlite3_value_bytes(argv[0])).toUpper().toUtf8();
    sqlite3_result_text(ctx, up.constData(), up.size(), SQLITE_TRANSIENT);
}
} // namespace

Statement::Statement(Database& owner, sqlite3* db, sqlite3_stmt* s) : owner_(owner), db_(db), s_(s) {}
Statement::Statement(Database& owner, std::unique_ptr<PgStatement> server) : owner_(owner), pg_(std::move(server)) {}

Statement::~Statement() {
    if (s_) sqlite3_finalize(s_);
}

void Statement::bindText(int i, const QString& v) {
    QByteArray b = v.toUtf8();
    if (pg_) return pg_->bindText(i, std::move(b));
    sqlite3_bind_text(s_, i, b.constData(), b.size(), SQLITE_TRANSIENT);
}
void Statement::bindDouble(int i, double v) {
    if (pg_) return pg_->bindText(i, QByteArray::number(v, 'g', 17));
    sqlite3_bind_double(s_, i, v);
}
void Statement::bindInt(int i, qint64 v) {
    if (pg_) return pg_->bindText(i, QByteArray::number(v));
    sqlite3_bind_int64(s_, i, v);
}
void Statement::bindBlob(int i, const QByteArray& v) {
    if (pg_) return pg_->bindBinary(i, v);
    if (v.isEmpty())
        sqlite3_bind_zeroblob(s_, i, 0);
    else
        sqlite3_bind_blob(s_, i, v.constData(), v.size(), SQLITE_TRANSIENT);
}
void Statement::bindNull(int i) {
    if (pg_) return pg_->bindNull(i);
    sqlite3_bind_null(s_, i);
}

bool Statement::step() {
    if (pg_) {
        owner_.reconnectIfLost();
        return pg_->step();
    }
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    owner_.noteResult(rc);
    QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_reset(s_);
    throw DbError(msg);
}

void Statement::reset() {
    if (pg_) return pg_->reset();
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
}

static_assert(kCellInteger == SQLITE_INTEGER && kCellFloat == SQLITE_FLOAT && kCellText == SQLITE_TEXT &&
              kCellBlob == SQLITE_BLOB && kCellNull == SQLITE_NULL);

int Statement::columnKind(int col) const {
    if (pg_) [[unlikely]] return pg_->kind(col);
    return sqlite3_column_type(s_, col);
}

qint64 Statement::columnInt(int col) const {
    if (pg_) [[unlikely]] return pg_->integer(col);
    return sqlite3_column_int64(s_, col);
}

double Statement::columnDouble(int col) const {
    if (pg_) [[unlikely]] return pg_->number(col);
    return sqlite3_column_double(s_, col);
}

QByteArrayView Statement::columnBytes(int col) const {
    if (pg_) [[unlikely]] return pg_->bytes(col, false);
    return columnBytes(col, sqlite3_column_type(s_, col));
}

QByteArrayView Statement::columnBytes(int col, int kind) const {
    if (pg_) [[unlikely]] return pg_->bytes(col, kind == kCellBlob);
    // Empty texts (most fields of most rows) cost one call.
    const int len = sqlite3_column_bytes(s_, col);
    if (len == 0) return QByteArrayView("", 0);
    const void* p = kind == SQLITE_BLOB ? sqlite3_column_blob(s_, col) : static_cast<const void*>(sqlite3_column_text(s_, col));
    return QByteArrayView(static_cast<const char*>(p), len);
}

QString Statement::columnText(int col) const {
    const int kind = columnKind(col);
    return kind == kCellNull ? QString() : QString::fromUtf8(columnBytes(col, kind));
}

void Database::fail(const QString& context) const {
    QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : pg_ ? QString("erro no servidor") : QString("no connection");
    throw DbError(context.isEmpty() ? msg : context + ": " + msg);
}

void Database::configure() {
    sqlite3_create_function(db_, "lv_upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, unicodeUpper,
                            nullptr, nullptr);
    // The house's journal. Changing it needs the file to itself: while another desk has it open
    // the change fails at once (no waiting) and the file keeps the journal it has, which every
    // desk then follows; the next desk to start alone changes it.
    {
        sqlite3_stmt* st = nullptr;
        lockWaitOff_ = true;
        const char* sql = data::walJournal(path_) ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK) sqlite3_step(st);
        sqlite3_finalize(st);
        lockWaitOff_ = false;
        st = nullptr;
        wal_ = false;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            wal_ = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal") == 0;
        sqlite3_finalize(st);
    }
    exec("PRAGMA synchronous=FULL");
    // Freed pages are not zeroed (some builds of the engine do it by default): what they hold is
    // encrypted like every other page, and zeroing a room's old picture on every rewrite doubled
    // the cost of the elapsed-time refresh.
    exec("PRAGMA secure_delete=OFF");
}

// Waiting for another desk's lock: short, slightly uneven naps for up to ten seconds from the
// first try. The engine's own waiting sleeps ever longer (up to 100 ms a nap), so a desk that
// writes often takes the lock back between the naps of the others and can starve them.
int Database::waitForLock(void* ctx, int count) {
    auto* self = static_cast<Database*>(ctx);
    if (self->lockWaitOff_) return 0;
    if (count == 0) {
        self->lockWaitSince_.start();
        self->lockWaitNoticed_ = 0;
    }
    const qint64 waited = self->lockWaitSince_.elapsed();
    if (waited >= kBusyWaitMs) return 0;
    if (self->lockWaitNotice_ && waited - self->lockWaitNoticed_ >= 250) {
        self->lockWaitNoticed_ = waited;
        self->lockWaitNotice_(waited);
    }
    self->lockWaitSeed_ = self->lockWaitSeed_ * 1664525u + 1013904223u;
    QThread::usleep(500 + (self->lockWaitSeed_ >> 16) % 1500);
    return 1;
}

// The format is set on the connection before the key, so that the key is derived its way. Setting
// the SQLCipher version first brings its whole set of parameters (iterations, HMAC, algorithms);
// the page size the version implies is then replaced by the file's own.
int prepareCipher(sqlite3* db, int pageSize) {
    constexpr int kSqlCipherVersion = 3;
    const int sqlcipher = sqlite3mc_cipher_index("sqlcipher");
    if (sqlcipher < 0 || sqlite3mc_config(db, "cipher", sqlcipher) != sqlcipher ||
        sqlite3mc_config_cipher(db, "sqlcipher", "legacy", kSqlCipherVersion) != kSqlCipherVersion ||
        sqlite3mc_config_cipher(db, "sqlcipher", "legacy_page_size", pageSize) != pageSize)
        return SQLITE_ERROR;
    return SQLITE_OK;
}

int keyConnection(sqlite3* db, const QByteArray& key, int pageSize) {
    // An empty key would leave the pages in plain text: no connection goes without one.
    if (key.trimmed().isEmpty()) return SQLITE_MISUSE;
    if (prepareCipher(db, pageSize) != SQLITE_OK) return SQLITE_ERROR;
    return sqlite3_key(db, key.constData(), int(key.size()));
}

// Each connection is used by one thread only, so the engine's per-call locking is left out.
// New files use 4 KB pages (a room's picture spans a quarter of the pages it did, and each page
// costs its own authentication); files made with the engine's former 1 KB pages open as well.
constexpr int kNewPageSize = 4096;
constexpr int kFormerPageSize = 1024;

void checkFileName(const QString& path) {
    constexpr qsizetype kNameMax = 255;
    constexpr qsizetype kPathMax = 4095;
    const QByteArray whole = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    bool tooLong = whole.size() > kPathMax;
    for (const QByteArray& part : whole.split('/')) tooLong = tooLong || part.size() > kNameMax;
    if (tooLong)
        throw DbError(QString("O nome %1 é longo demais: cada nome de pasta ou arquivo pode ter até %2 bytes, e o "
                              "caminho inteiro até %3.").arg(path).arg(kNameMax).arg(kPathMax));
}

static sqlite3* openKeyed(const QString& path, const QString& key, int flags, int pageSize) {
    if (key.trimmed().isEmpty())
        throw DbError(QString("O banco de dados %1 não foi aberto: falta a chave do banco de dados (um banco de dados "
                              "sem chave não seria criptografado).").arg(path));
    checkFileName(path);
    sqlite3* db = nullptr;
    QByteArray p = QFile::encodeName(path);
    if (sqlite3_open_v2(p.constData(), &db, flags, nullptr) != SQLITE_OK) {
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString("out of memory");
        sqlite3_close(db);
        throw DbError(QString("Não foi possível abrir o banco de dados %1: %2").arg(path, msg));
    }
    if (keyConnection(db, key.toUtf8(), pageSize) != SQLITE_OK) {
        sqlite3_close(db);
        throw DbError(QString("Não foi possível abrir o banco de dados %1: a criptografia não pôde ser preparada.")
                          .arg(path));
    }
    return db;
}

namespace {

constexpr QFileDevice::Permissions kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// Why the program could not write into this file, or "" when it can. A file or folder whose
// permissions let nobody write counts as read-only even for a user the system lets through.
QString readOnlyReason(const QFileInfo& file) {
    const QByteArray f = QFile::encodeName(file.absoluteFilePath());
    if (::access(f.constData(), W_OK) != 0 || !(file.permissions() & kAnyWrite))
        return QString("o arquivo está marcado somente para leitura");
    // The engine writes its journal beside the file while it writes.
    const QFileInfo folder(file.absolutePath());
    const QByteArray d = QFile::encodeName(folder.absoluteFilePath());
    if (::access(d.constData(), W_OK | X_OK) != 0 || !(folder.permissions() & kAnyWrite))
        return QString("a pasta %1 não permite gravar").arg(folder.absoluteFilePath());
    return {};
}

// Runs a one-value statement on a raw connection; false when it fails.
bool scalar(sqlite3* db, const char* sql, QString* text, int* rcOut = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const bool ok = rc == SQLITE_ROW;
    if (ok && text) *text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rcOut) *rcOut = rc;
    return ok;
}

} // namespace

// The check of every page at a desk's start, on a connection of its own in a thread of its own.
// In the rollback journal a reader keeps a desk that wants to commit waiting until it is done, so
// the check gives way: when another desk waits to commit, it stops, lets the commit through and
// starts again. After ten seconds of giving way (desks writing without a pause) it runs to its
// end, so that this desk's own first act does not wait for ever.
class PageCheck {
public:
    PageCheck(const QString& path, const QByteArray& key, int pageSize, bool wal)
        : path_(path), key_(key), pageSize_(pageSize), wal_(wal) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            inode_ = quint64(st.st_ino);
            device_ = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                      QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0');
        }
        thread_ = std::thread([this] { run(); });
    }
    ~PageCheck() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // The verdict when the check is over: "" for a sound file, else the refusal.
    std::optional<QString> verdict() {
        if (!done_) return std::nullopt;
        if (thread_.joinable()) thread_.join();
        return verdict_;
    }
    QString wait() {
        if (thread_.joinable()) thread_.join();
        return verdict_;
    }

private:
    // The byte of the file a desk locks while it waits for the readers to finish before its commit.
    static constexpr qint64 kPendingByte = 0x40000000;

    // Whether another connection holds the pending lock of the file. Read from the kernel's table
    // of locks, so that no descriptor of the file is opened here: closing any descriptor of a file
    // drops every lock the process holds on it.
    bool writerWaits() const {
        if (inode_ == 0) return false;
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly)) return false;
        const QByteArray inode = ':' + QByteArray::number(inode_);
        for (const QByteArray& line : locks.readAll().split('\n')) {
            // "1: POSIX  ADVISORY  WRITE 4321 08:02:1234567 1073741824 1073741824"; "->" marks a
            // lock that is itself waiting.
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() < 8 || f[1] == "->" || f[3] != "WRITE") continue;
            if (!f[5].startsWith(device_) || !f[5].endsWith(inode)) continue;
            const qint64 start = f[6].toLongLong();
            const qint64 end = f[7] == "EOF" ? std::numeric_limits<qint64>::max() : f[7].toLongLong();
            if (start <= kPendingByte && kPendingByte <= end) return true;
        }
        return false;
    }

    static int progress(void* ctx) {
        auto* self = static_cast<PageCheck*>(ctx);
        if (self->stop_) return 1;
        if (self->wal_ || self->since_.elapsed() >= kBusyWaitMs) return 0;
        if (self->sinceProbe_.isValid() && self->sinceProbe_.elapsed() < 5) return 0;
        self->sinceProbe_.start();
        self->gaveWay_ = self->writerWaits();
        return self->gaveWay_ ? 1 : 0;
    }

    void run() {
        QString verdict;
        sqlite3* db = nullptr;
        try {
            db = openKeyed(path_, QString::fromUtf8(key_), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, pageSize_);
            sqlite3_busy_timeout(db, kBusyWaitMs);
            sqlite3_progress_handler(db, 2000, progress, this);
            since_.start();
            for (;;) {
                gaveWay_ = false;
                int rc = SQLITE_OK;
                QString result;
                const bool read = scalar(db, "PRAGMA quick_check(1)", &result, &rc);
                if (!read && (rc & 0xff) == SQLITE_INTERRUPT && gaveWay_ && !stop_) {
                    // The waiting desk commits; the check starts again once it is through.
                    for (int i = 0; i < 400 && !stop_ && writerWaits(); ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    continue;
                }
                if (stop_) break;
                if (!read || result != "ok")
                    verdict = QString("O banco de dados %1 está danificado (%2). Nada foi gravado nele; restaure uma "
                                      "cópia de segurança.")
                                  .arg(path_, result.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : result);
                break;
            }
        } catch (const DbError& e) {
            verdict = e.message();
        }
        sqlite3_close(db);
        verdict_ = verdict;
        done_ = true;
    }

    const QString path_;
    const QByteArray key_;
    const int pageSize_;
    const bool wal_;
    quint64 inode_ = 0;
    QByteArray device_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    QString verdict_;
    // Used by the check's own thread only.
    QElapsedTimer since_;
    bool gaveWay_ = false;
    QElapsedTimer sinceProbe_;
};

// Each desk naps its own uneven lengths while it waits for a lock.
Database::Database()
    : lockWaitSeed_(quint32(QCoreApplication::applicationPid()) * 2654435761u ^ quint32(quintptr(this))) {}
Database::~Database() { close(); }

void Database::open(const QString& path, const QString& key) {
    open(path, key, OpenCheck::Quick);
}

void Database::open(const QString& path, const QString& key, OpenCheck check) {
    // A house on a server is named by its connection string; its password comes by libpq's means.
    if (isConnectionString(path)) return openServer(path);
    close();
    const QFileInfo info(path);
    if (!info.exists()) throw DbError(QString("Banco de dados não encontrado: %1").arg(path));
    if (info.size() == 0)
        throw DbError(QString("O arquivo %1 está vazio (0 bytes): não é um banco de dados do programa. Nada foi "
                              "gravado nele.").arg(path));
    if (const QString why = readOnlyReason(info); !why.isEmpty())
        throw DbError(QString("O banco de dados %1 não pode ser usado: %2. Sem gravar, nenhuma conta pode ser "
                              "aberta; corrija as permissões e inicie de novo.").arg(path, why));
    sqlite3* db = nullptr;
    auto refuse = [&](const QString& message) {
        sqlite3_close(db);
        throw DbError(message);
    };
    // The first read proves the key (and the page size); a wrong key or a damaged file fails
    // here, before any write. Another desk may be writing right now, or a crash may have left a
    // journal to roll back: the first read waits for them like every later one.
    QString tables;
    int rc = SQLITE_OK;
    bool read = false;
    int filePageSize = kNewPageSize;
    for (int pageSize : {kNewPageSize, kFormerPageSize}) {
        if (db) sqlite3_close(db);
        filePageSize = pageSize;
        db = openKeyed(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, pageSize);
        sqlite3_busy_handler(db, waitForLock, this);
        read = scalar(db, "SELECT count(*) FROM sqlite_master", &tables, &rc);
        if (read || (rc & 0xff) != SQLITE_NOTADB) break;
    }
    if (!read) {
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            refuse(QString("O banco de dados %1 ficou ocupado por outro terminal por tempo demais; tente iniciar de "
                           "novo.").arg(path));
        refuse(QString("O banco de dados %1 não pôde ser lido: a senha não confere ou o arquivo está danificado.")
                   .arg(path));
    }
    if (tables.toInt() == 0)
        refuse(QString("O arquivo %1 não contém as tabelas do programa: não é um banco de dados do programa.")
                   .arg(path));
    if (sqlite3_db_readonly(db, "main") == 1)
        refuse(QString("O banco de dados %1 não pode ser usado: o arquivo está marcado somente para leitura.").arg(path));
    QString version;
    scalar(db, "PRAGMA user_version", &version);
    if (version.toInt() < 1 || version.toInt() > kSchemaVersion)
        refuse(QString("O banco de dados %1 tem a versão %2, que este programa não conhece (esperada %3).")
                   .arg(path, version)
                   .arg(kSchemaVersion));
    // A file about to be brought up to date is checked before that first write.
    if (check == OpenCheck::Background && version.toInt() < kSchemaVersion) check = OpenCheck::Quick;
    if (check == OpenCheck::Quick || check == OpenCheck::Full) {
        QString verdict;
        const char* sql = check == OpenCheck::Full ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)";
        if (!scalar(db, sql, &verdict) || verdict != "ok")
            refuse(QString("O banco de dados %1 está danificado (%2). Nada foi gravado nele; restaure uma cópia de "
                           "segurança.").arg(path, verdict.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : verdict));
    }
    db_ = db;
    path_ = path;
    key_ = key.toUtf8();
    pageSize_ = filePageSize;
    ++serial_;
    configure();
    upgrade(version.toInt());
    if (check == OpenCheck::Background)
        pageCheck_ = std::make_unique<PageCheck>(path, key.toUtf8(), filePageSize, wal_);
}

std::optional<QString> Database::pageCheckVerdict() {
    if (pageCheck_ && !pageCheck_->verdict()) return std::nullopt;
    settlePageCheck();
    return refusal_;
}

void Database::settlePageCheck() {
    if (!pageCheck_) return;
    const QString verdict = pageCheck_->wait();
    pageCheck_.reset();
    if (!verdict.isEmpty()) {
        refusal_ = verdict;
        damaged_ = true;
    }
}

bool Database::hasColumn(const QString& table, const QString& column) {
    // The table's name comes from the schema, never from outside.
    Statement& st = prepare(QString("PRAGMA table_info(\"%1\")").arg(table).toStdString());
    bool found = false;
    while (!found && st.step())
        found = st.columnText(1).compare(column, Qt::CaseInsensitive) == 0;
    st.reset();
    return found;
}

void Database::upgrade(int from) {
    for (int v = from; v < kSchemaVersion; ++v) {
        UnitOfWork work(*this);
        QString now;
        if (!scalar(db_, "PRAGMA user_version", &now)) fail("PRAGMA user_version");
        if (now.toInt() != v) continue;   // another desk upgraded it meanwhile
        for (const auto& [table, field] : addedColumns(v + 1))
            if (!hasColumn(table, field->name))
                exec(QString("ALTER TABLE \"%1\" ADD COLUMN %2").arg(table, columnSql(*field)).toStdString());
        for (const auto& sql : upgradeStatements(v)) exec(sql);
        exec("PRAGMA user_version = " + std::to_string(v + 1));
        work.commit();
    }
}

void Database::create(const QString& path, const QString& key) {
    if (isConnectionString(path)) return createOnServer(path);
    if (QFileInfo::exists(path))
        throw DbError(QString("O arquivo %1 já existe; nada foi alterado.").arg(path));
    sqlite3* raw = openKeyed(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, kNewPageSize);
    Database db;
    sqlite3_busy_handler(raw, waitForLock, &db);
    db.db_ = raw;
    db.path_ = path;
    db.key_ = key.toUtf8();
    db.pageSize_ = kNewPageSize;
    try {
        db.configure();
        UnitOfWork tx(db);
        for (const auto& sql : createStatements()) db.exec(sql);
        for (const auto& t : schema())
            if (t.singleRecord) db.exec(QString("INSERT INTO \"%1\" DEFAULT VALUES").arg(t.name).toStdString());
        db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        tx.commit();
    } catch (...) {
        db.close();
        QFile::remove(path);
        throw;
    }
}

void Database::close() {
    pageCheck_.reset();
    refusal_.clear();
    ++serial_;
    cache_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    pg_.reset();
    conninfo_.clear();
    ownCommits_ = 0;
    pendingRelease_.clear();
    key_.fill('\0');
    key_.clear();
    pageSize_ = 0;
    depth_ = 0;
    reading_ = false;
    damaged_ = false;
}

void Database::exec(const std::string& sql) {
    if (pg_) {
        reconnectIfLost();
        return pg_->exec(sql);
    }
    if (!db_) throw DbError("no connection");
    char* err = nullptr;
    if (int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err); rc != SQLITE_OK) {
        noteResult(rc);
        QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw DbError(msg);
    }
}

Statement& Database::prepare(const std::string& sql) {
    if (!db_ && !pg_) throw DbError("no connection");
    if (pg_) reconnectIfLost();
    auto it = cache_.find(sql);
    if (it != cache_.end()) {
        it->second->reset();
        return *it->second;
    }
    if (pg_) {
        auto st = std::make_unique<Statement>(*this, std::make_unique<PgStatement>(*pg_, sql));
        auto& slot = cache_[sql];
        slot = std::move(st);
        return *slot;
    }
    sqlite3_stmt* s = nullptr;
    if (int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr); rc != SQLITE_OK) {
        noteResult(rc);
        fail({});
    }
    auto& slot = cache_[sql];
    slot = std::make_unique<Statement>(*this, db_, s);
    return *slot;
}

qint64 Database::dataVersion() {
    // The server counts the acts committed in the house; this connection's own are taken out.
    Statement& st = prepare(pg_ ? "SELECT dados FROM lv_casa" : "PRAGMA data_version");
    const qint64 v = st.step() ? st.columnInt(0) : 0;
    st.reset();
    return pg_ ? v - ownCommits_ : v;
}

qint64 Database::lastInsertRowid() const { return pg_ ? pg_->lastInsertRowid : sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return pg_ ? pg_->changes : sqlite3_changes(db_); }

void Database::noteResult(int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) damaged_ = true;
}

void Database::beginRead() {
    if (depth_ != 0 || reading_) throw DbError("a read transaction needs a connection with no act in progress");
    if (pg_) {
        reconnectIfLost();
        exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        reading_ = true;
        return;
    }
    exec("BEGIN");
    reading_ = true;
    try {
        exec("PRAGMA query_only = 1");
        // The deferred transaction takes its snapshot at its first read: taken now.
        exec("SELECT count(*) FROM sqlite_schema");
    } catch (...) {
        endRead();
        throw;
    }
}

void Database::endRead() {
    if (!reading_) return;
    reading_ = false;
    if (pg_) {
        if (pg_->inTransaction()) exec("ROLLBACK");
        return;
    }
    if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
    exec("PRAGMA query_only = 0");
}

// The outermost unit of work holds the transaction; each inner one a savepoint of its own, so
// that an inner act refused or failed undoes only itself and the outer act goes on.
void Database::begin() {
    if (reading_) throw DbError("nothing is written inside a read transaction");
    // Nothing is written before the start's check of every page has found the file sound.
    if (depth_ == 0) settlePageCheck();
    if (!refusal_.isEmpty()) throw DbError(refusal_);
    if (damaged_)
        throw DbError(QString("O banco de dados %1 está danificado; nada mais será gravado nele. Feche o programa e "
                              "restaure uma cópia de segurança.").arg(path_));
    if (depth_ == 0 && pg_) {
        serverBegin();
        rollbackOnly_ = false;
        changes_.clear();
    } else if (depth_ == 0) {
        exec("BEGIN IMMEDIATE");
        rollbackOnly_ = false;
        changes_.clear();
    } else if (pg_) {
        exec(std::exchange(pendingRelease_, {}) + "SAVEPOINT uow" + std::to_string(depth_));
    } else {
        exec("SAVEPOINT uow" + std::to_string(depth_));
    }
    ++depth_;
}

void Database::commit() {
    if (depth_ == 0) throw DbError("commit without a transaction");
    if (depth_ > 1) {
        --depth_;
        if (rollbackOnly_) return;
        if (pg_) pendingRelease_ += "RELEASE uow" + std::to_string(depth_) + "; ";
        else exec("RELEASE uow" + std::to_string(depth_));
        return;
    }
    if (rollbackOnly_) {
        rollback();
        throw DbError("transaction rolled back by an inner scope");
    }
    if (pg_)
        serverCommit();
    else
        exec("COMMIT");
    depth_ = 0;
}

void Database::rollback() {
    if (depth_ == 0) return;
    ++writes_;
    // Inner units that committed inside this one go with it (ROLLBACK TO undoes them too).
    pendingRelease_.clear();
    if (depth_ > 1) {
        --depth_;
        // The engine may have ended the whole transaction on its own (a full disk, an I/O
        // error): then nothing of the outer act is left either, and it must not commit.
        if (rollbackOnly_ || (pg_ ? !pg_->inTransaction() : sqlite3_get_autocommit(db_) != 0)) {
            rollbackOnly_ = true;
            return;
        }
        const std::string name = "uow" + std::to_string(depth_);
        exec("ROLLBACK TO " + name);
        exec("RELEASE " + name);
        return;
    }
    depth_ = 0;
    changes_.clear();
    if (pg_ ? pg_->inTransaction() : sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
}

void Database::announce() {
    if (changes_.empty()) return;
    Changes done = std::move(changes_);
    changes_.clear();
    // What a listener writes while it follows an act is its own follow-up, not announced again.
    if (!listener_ || announcing_) return;
    announcing_ = true;
    try {
        listener_(done);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "change listener failed: %s\n", e.what());
    }
    announcing_ = false;
}

} // namespace data

namespace data {

namespace {
void setSessionLimits(PgLink& link) {
    // An act waits for another desk's act as long as on the file before it gives up.
    link.exec("SET lock_timeout = '" + std::to_string(kBusyWaitMs) + "ms'; SET client_min_messages = warning");
}
} // namespace

void Database::serverBegin() {
    // One round trip for both: the server runs them in order and stops at the first that fails.
    try {
        exec("BEGIN; SELECT pg_advisory_xact_lock(" + std::to_string(kHouseLock) + ")");
    } catch (...) {
        if (pg_ && pg_->inTransaction()) {
            try { pg_->exec("ROLLBACK"); } catch (...) {}
        }
        throw;
    }
}

void Database::serverCommit() {
    // A statement that failed inside the transaction has already undone it on the server, which
    // would take COMMIT as ROLLBACK without a word: that is a failed act, never a stored one.
    if (pg_->transactionFailed()) throw DbError("a transação foi desfeita pelo servidor");
    // The house's data version: another desk learns from it that something changed. Sent with
    // the COMMIT in one round trip; should the update fail, the COMMIT is not run.
    exec(std::exchange(pendingRelease_, {}) + "UPDATE lv_casa SET dados = dados + 1; COMMIT");
    ++ownCommits_;
}

bool Database::isConnectionString(const QString& text) {
    static const QRegularExpression keyword(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    const QString t = text.trimmed();
    return t.startsWith("postgresql://") || t.startsWith("postgres://") || keyword.match(t).hasMatch();
}

void Database::openServer(const QString& conninfo) {
    close();
    auto link = std::make_unique<PgLink>(conninfo);
    const QString password = PgLink::passwordOf(conninfo);
    QString shown = conninfo;
    if (!password.isEmpty()) shown.replace(password, "***");
    try {
        setSessionLimits(*link);
    } catch (const DbError& e) {
        throw DbError(QString("Não foi possível usar o servidor %1: %2").arg(shown, e.message()));
    }
    pg_ = std::move(link);
    QString version;
    try {
        Statement& st = prepare("SELECT versao FROM lv_casa");
        if (st.step()) version = QString::number(st.columnInt(0));
        st.reset();
    } catch (const DbError&) {
        close();
        throw DbError(QString("O banco de dados do servidor %1 não contém as tabelas do programa.").arg(shown));
    }
    if (version.toInt() != kSchemaVersion) {
        close();
        throw DbError(QString("O banco de dados do servidor %1 tem a versão %2, que este programa não conhece "
                              "(esperada %3).").arg(shown, version).arg(kSchemaVersion));
    }
    path_ = shown;
    conninfo_ = conninfo;
    key_ = password.toUtf8();
    ++serial_;
}

Database::Reopen Database::reopenInfo() const {
    if (pg_) return {conninfo_, QString()};
    return {path_, QString::fromUtf8(key_)};
}

void Database::createOnServer(const QString& conninfo) {
    Database db;
    db.pg_ = std::make_unique<PgLink>(conninfo);
    const QString password = PgLink::passwordOf(conninfo);
    db.key_ = password.toUtf8();
    db.path_ = conninfo;
    if (!password.isEmpty()) db.path_.replace(password, "***");
    {
        Statement& st = db.prepare("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema() "
                                   "AND tablename = 'lv_casa'");
        const bool exists = st.step() && st.columnInt(0) > 0;
        st.reset();
        if (exists)
            throw DbError(QString("O banco de dados do servidor %1 já contém uma casa; nada foi alterado.").arg(db.path_));
    }
    db.exec("BEGIN");
    for (const auto& sql : serverCreateStatements()) db.exec(sql);
    for (const auto& t : schema())
        if (t.singleRecord) db.exec(QString("INSERT INTO \"%1\" DEFAULT VALUES").arg(t.name).toStdString());
    db.exec("INSERT INTO lv_casa (versao, dados) VALUES (" + std::to_string(kSchemaVersion) + ", 0)");
    db.exec("COMMIT");
}

void Database::reconnectIfLost() {
    if (!pg_ || depth_ > 0 || reading_ || !pg_->lost()) return;
    pg_->reconnect();
    setSessionLimits(*pg_);
}

QString Database::withoutKey(const QString& text) const {
    if (key_.isEmpty()) return text;
    QString out = text;
    out.replace(QString::fromUtf8(key_), QStringLiteral("***"), Qt::CaseInsensitive);
    return out;
}

} // namespace data

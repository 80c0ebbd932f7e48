#pragma once
#include "data/changes.h"
#include "data/dberror.h"
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

// Refuses (DbError) a file name the file system cannot hold: a name in the path longer than 255
// bytes, or a whole path longer than 4095. Said plainly, before the engine takes the name.
void checkFileName(const QString& path);


class PgLink;
class PgStatement;

// How long an act waits for another desk's write before it fails.
constexpr int kBusyWaitMs = 10000;

class Database;
class UnitOfWork;
class PageCheck;
void backupTo(Database& live, const QString& target);
void restoreFrom(Database& live, const QString& source);

// A prepared statement that resets itself when it goes out of use. The same statement text serves
// the file and the server ("?" placeholders, the row key named rowid); a statement reads its
// current row's cells through the column methods, whichever backend runs it.
class Statement {
public:
    Statement(Database& owner, sqlite3* db, sqlite3_stmt* s);
    Statement(Database& owner, std::unique_ptr<PgStatement> server);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void bindText(int i, const QString& v);
    void bindDouble(int i, double v);
    void bindInt(int i, qint64 v);
    void bindBlob(int i, const QByteArray& v);
    void bindNull(int i);
    bool step();             // true while a row is available
    void reset();

    // The current row's cells, counted from 0. columnKind gives the cell's kind, numbered as
    // data::CellKind (integer, float, text, blob, null); the others convert as the file engine
    // does. columnBytes is the text (UTF-8) or the blob's bytes, valid until the next step.
    int columnKind(int col) const;
    qint64 columnInt(int col) const;
    double columnDouble(int col) const;
    QByteArrayView columnBytes(int col) const;
    // The same for a cell whose kind is known (text or blob): one call less per cell.
    QByteArrayView columnBytes(int col, int kind) const;
    QString columnText(int col) const;

    // The file engine's statement, or null on the server.
    sqlite3_stmt* raw() const { return s_; }

private:
    Database& owner_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* s_ = nullptr;
    std::unique_ptr<PgStatement> pg_;
};

// One long-lived encrypted connection to the database file.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // How much of the file is checked when it is opened: None only proves the key and reads the
    // schema; Quick reads every page once; Full also checks that indexes match their tables.
    // Background (the desk's start) proves the key and reads the schema now and reads every page
    // on a connection of its own meanwhile, giving way whenever another desk waits to commit; this
    // connection's first write waits for that check, and a damaged file is refused before anything
    // is written into it. A file that must be brought up to date is checked before, as by Quick.
    enum class OpenCheck { None, Quick, Full, Background };
    // Opens an existing file with its key and proves the key with a read, waiting for another
    // desk's write. A missing, empty, read-only or damaged file, a wrong key or an unknown version
    // raise DbError with a message for the operator; nothing is written into such a file.
    void open(const QString& path, const QString& key);
    void open(const QString& path, const QString& key, OpenCheck check);
    // Opens a house on a PostgreSQL server from a libpq connection string ("host=... dbname=...";
    // passwords by libpq's own means: ~/.pgpass or a service file). DbError with a message for
    // the operator when the server cannot be reached or holds no house of this program.
    void openServer(const QString& conninfo);
    // Whether a text names a server (a libpq connection string or URI) rather than a file.
    static bool isConnectionString(const QString& text);
    // Whether this connection is to a server rather than a file.
    bool onServer() const { return pg_ != nullptr; }
    // On a server whose connection was lost (the server restarted, the network dropped, the
    // desk's session was ended), opens a new one with the same connection string when no act is
    // in progress; every statement, cached here or in a table handle, is prepared again on it when
    // it next runs. Done by itself before each act and each read, so the operator's next try
    // works. DbError when the server still cannot be reached. Nothing happens on a file or on a
    // live connection.
    void reconnectIfLost();
    // The background check's verdict: nothing while it runs, "" once the file was found sound,
    // else the message that refuses it.
    std::optional<QString> pageCheckVerdict();
    // Told every quarter second or so while opening waits for another desk's lock, with how long
    // it has waited; a listener may process events, but must not use this connection.
    void setLockWaitNotice(std::function<void(qint64 waitedMs)> notice) { lockWaitNotice_ = std::move(notice); }
    // Whether the connection writes ahead into a log (the house's journal setting).
    bool walJournal() const { return wal_; }
    // Creates a new file with every table of the schema; refuses to overwrite.
    static void create(const QString& path, const QString& key);
    // Creates every table of the schema in the server database the connection string names,
    // which must hold no house yet; refuses otherwise.
    static void createOnServer(const QString& conninfo);
    void close();
    // What opens this house again on another connection (a thread's own): the file and its key,
    // or the server's whole connection string. Only for open(); never shown or logged.
    struct Reopen {
        QString target;
        QString key;
    };
    Reopen reopenInfo() const;
    bool isOpen() const { return db_ != nullptr || pg_ != nullptr; }
    const QString& path() const { return path_; }

    void exec(const std::string& sql);
    // A cached prepared statement; the caller binds, steps and lets it reset.
    Statement& prepare(const std::string& sql);
    // Changes whenever the connection is opened or closed: statements cached outside this object
    // are valid only while it stays the same.
    std::uint64_t serial() const { return serial_; }
    qint64 lastInsertRowid() const;
    int changes() const;
    // The file engine's connection, or null on the server.
    sqlite3* raw() const { return db_; }

    // Changes when another connection (another desk) has committed since the last call; this
    // connection's own writes leave it alone (see writeGeneration).
    qint64 dataVersion();
    // Grows with every write made through this connection; handles use it to drop stale reads.
    std::uint64_t writeGeneration() const { return writes_; }
    void noteWrite() { ++writes_; }

    // Transactions, nesting-aware: only the outermost begin/commit reach the engine. Acts use
    // them through UnitOfWork (data/unitofwork.h), which also restores the table handles.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }
    // One read transaction for a check that must see the whole house at one moment and write
    // nothing: on the file a deferred BEGIN that reads at once (the file's writers wait for it to
    // end, as for any reader), with the connection set to refuse writes; on the server REPEATABLE
    // READ, READ ONLY, without the house's write lock. No unit of work may begin inside it. A lost
    // server connection is not opened again behind it: the read fails instead.
    void beginRead();
    void endRead();
    bool reading() const { return reading_; }
    // The outermost unit of work in progress on this connection, or null.
    UnitOfWork* work() const { return work_; }

    // What this desk's acts changed: the handles note their writes; when the outermost unit of
    // work commits, the listener hears the whole of it (see data/changes.h). A listener must not
    // throw: the act is already committed.
    Changes& changes() { return changes_; }
    void setChangeListener(std::function<void(const Changes&)> listener) { listener_ = std::move(listener); }
    const std::function<void(const Changes&)>& changeListener() const { return listener_; }

    // Set once the engine has reported the file damaged: from then on nothing is written into it.
    bool damaged() const { return damaged_; }
    // Notes an engine result code: a damaged file or one that is not a database marks it damaged.
    void noteResult(int rc);

    [[noreturn]] void fail(const QString& context) const;

    // The text with every spelling of the open file's key (any letter case) put as "***": what
    // goes into the event log or onto the screen never carries the key.
    QString withoutKey(const QString& text) const;

private:
    static int waitForLock(void* self, int count);
    void configure();
    void settlePageCheck();
    void upgrade(int fromVersion);
    bool hasColumn(const QString& table, const QString& column);
    sqlite3* db_ = nullptr;
    // The server connection, when the house is on a server; then db_ is null.
    std::unique_ptr<PgLink> pg_;
    qint64 ownCommits_ = 0;           // this connection's acts counted in the server's data version
    // The server's RELEASE of inner units that committed, sent with the next SAVEPOINT or COMMIT
    // (one round trip less per inner unit); dropped when an outer unit rolls back.
    std::string pendingRelease_;
    void serverBegin();
    void serverCommit();
    QString path_;
    QString conninfo_;                // the server's connection string as given, password and all
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
    std::uint64_t writes_ = 0;
    std::uint64_t serial_ = 1;
    int depth_ = 0;
    bool reading_ = false;
    bool rollbackOnly_ = false;
    bool damaged_ = false;
    UnitOfWork* work_ = nullptr;
    Changes changes_;
    std::function<void(const Changes&)> listener_;
    bool announcing_ = false;
    void announce();
    QElapsedTimer lockWaitSince_;
    qint64 lockWaitNoticed_ = 0;
    std::function<void(qint64)> lockWaitNotice_;
    bool lockWaitOff_ = false;        // fail at once instead of waiting (an optional change)
    bool wal_ = false;
    std::unique_ptr<PageCheck> pageCheck_;
    QString refusal_;                 // why the start's check refused the file
    quint32 lockWaitSeed_ = 0x9e3779b9u;
    // The open file's key and page size, kept for the copies that must be encrypted like it; never
    // shown or logged.
    QByteArray key_;
    int pageSize_ = 0;
    friend class UnitOfWork;
    friend void backupTo(Database& live, const QString& target);
    friend void restoreFrom(Database& live, const QString& source);
};

} // namespace data

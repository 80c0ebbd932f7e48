#pragma once
// The server backend: one libpq connection to a PostgreSQL house and its prepared statements.
// Only the data layer's Database and Statement use it; everything above them is the same on the
// file and on the server.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace data {

// A cell's kind, numbered as the file engine numbers its storage classes, so that reading a file
// row needs no translation.
enum CellKind { kCellInteger = 1, kCellFloat = 2, kCellText = 3, kCellBlob = 4, kCellNull = 5 };

// Every act on the server takes this lock for its transaction first: one writer at a time in the
// house, as the file's write lock, and readers never wait for it. Advisory locks belong to one
// database, so houses on one server do not wait for each other.
constexpr qint64 kHouseLock = 0x4c756d69;   // "Lumi"

// Statement text as the server takes it: every "?" becomes $1, $2, ... in order and every "?N"
// becomes $N; quoted texts and names are left alone. The number of parameters is put in *count.
std::string serverPlaceholders(const std::string& sql, int* count = nullptr);

class PgLink {
public:
    // Connects; DbError with a message for the operator (never the password) when it cannot.
    explicit PgLink(const QString& conninfo);
    ~PgLink();
    PgLink(const PgLink&) = delete;
    PgLink& operator=(const PgLink&) = delete;

    // Runs statements without parameters; DbError when one fails.
    void exec(const std::string& sql);
    // Whether a transaction is open (idle in it, or failed in it).
    bool inTransaction() const;
    bool transactionFailed() const;
    // Whether the connection is gone (the server ended it, the network dropped it): nothing more
    // can run on it, and a new connection must be opened.
    bool lost() const;
    // Opens a new connection with the same connection string in place of a lost one. Statements
    // prepared on the old one are prepared again when they next run (see generation()). DbError
    // when the server still cannot be reached; the link stays lost then.
    void reconnect();
    // Grows with every new connection: a statement prepared under an older one must be prepared
    // again.
    int generation() const { return generation_; }
    // A prepared statement's name on this connection, preparing it the first time.
    std::string prepared(const std::string& sql, int params);

    qint64 lastInsertRowid = 0;
    int changes = 0;
    pg_conn* raw() const { return conn_; }

    // Throws the DbError for a failed result (cleared here), telling a lost connection apart.
    [[noreturn]] void fail(pg_result* res, const QString& context = {});

    // The password a connection string carries, or "" (to be hidden in every message).
    static QString passwordOf(const QString& conninfo);
    // Whether a host, as the connection names it, is this machine: a Unix socket's folder, an
    // empty host (the default socket), localhost or a loopback address.
    static bool localHost(const QString& host);
    // The host on another machine that a connection string (with libpq's environment defaults)
    // would reach without encryption (no sslmode=require, verify-ca or verify-full), or "". A
    // string with a service leaves it to the connection: the service file is read by libpq.
    static QString plainTextHost(const QString& conninfo);

private:
    void connect();
    pg_conn* conn_ = nullptr;
    QString conninfo_;   // never shown: it may carry the password
    bool lost_ = false;
    int generation_ = 0;
    std::vector<std::string> names_;
    int nextName_ = 0;
};

// A statement prepared on the server: parameters kept until it runs, then its whole result.
class PgStatement {
public:
    PgStatement(PgLink& link, const std::string& sql);
    ~PgStatement();
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    void bindText(int i, QByteArray utf8);
    void bindBinary(int i, QByteArray bytes);
    void bindNull(int i);
    bool step();
    void reset();

    int kind(int col) const;
    qint64 integer(int col) const;
    double number(int col) const;
    QByteArrayView bytes(int col, bool blob) const;

private:
    void run();
    PgLink& link_;
    std::string text_;            // as the server takes it
    std::string name_;
    int generation_ = 0;          // the link's connection it was prepared on
    bool insert_ = false;         // an INSERT: its RETURNING rowid is the new row's key
    int params_ = 0;
    std::vector<QByteArray> values_;
    std::vector<char> isNull_;
    std::vector<int> formats_;
    pg_result* res_ = nullptr;
    int row_ = -1;
    int rows_ = 0;
    mutable std::vector<QByteArray> decoded_;
    mutable std::vector<char> decodedSet_;
};

} // namespace data

/*
 * Connects to PostgreSQL through libpq and runs prepared statements on it. PgLink refuses an
 * unencrypted link to a non-local host twice: once from the parsed connection text before
 * connecting, and again from what the open connection reports. Its fail turns every failed result
 * into DbError, marking the link lost on connection errors, and generation_ counts successful
 * reconnects. PgStatement converts ? placeholders to $n, prepares under a name from its link, and
 * keeps text, binary or NULL parameters. It runs on the first step(), and a change of generation
 * makes it prepare again. Cells are read by kind, and bytea values are decoded once per row and
 * cached.
 */
#include "data/pgserver.h"
#include "data/dberror.h"
#include <libpq-fe.h>
#include <QRegularExpression>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <algorithm>

namespace data {

// Numbers the placeholders outside quotes. An explicit ?n sets the count from which the next bare
// ? continues. For example, "a=? AND b=?2 AND c=?" becomes $1, $2, $3, and *count is 3. Quoted
// text, including any ? in it, is copied unchanged.
std::string serverPlaceholders(const std::string& sql, int* count) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 0, most = 0;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            out += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        if (c != '?') {
            out += c;
            continue;
        }
        size_t j = i + 1;
        while (j < sql.size() && sql[j] >= '0' && sql[j] <= '9') ++j;
        int n = j > i + 1 ? std::atoi(sql.substr(i + 1, j - i - 1).c_str()) : ++next;
        if (j > i + 1) next = n;
        most = std::max(most, n);
        out += '$' + std::to_string(n);
        i = j - 1;
    }
    if (count) *count = most;
    return out;
}

namespace {
// Discards server notices instead of letting libpq print them.
void quiet(void*, const char*) {}

// The client library's texts run over several indented lines: one line for the operator.
QString message(const char* text) { return QString::fromUtf8(text ? text : "").simplified(); }
} // namespace

// Returns an empty string when the text cannot be parsed or sets no password.
QString PgLink::passwordOf(const QString& conninfo) {
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(conninfo.toUtf8().constData(), &err);
    if (err) PQfreemem(err);
    QString password;
    for (PQconninfoOption* o = opts; o && o->keyword; ++o)
        if (std::strcmp(o->keyword, "password") == 0 && o->val) password = QString::fromUtf8(o->val);
    if (opts) PQconninfoFree(opts);
    return password;
}

PgLink::PgLink(const QString& conninfo) : conninfo_(conninfo) { connect(); }

// lost_ stays true while connecting, so a failed attempt leaves the link marked lost. generation_
// rises only after a success, so statements prepare again on the new connection.
void PgLink::reconnect() {
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
    lost_ = true;
    connect();
    lost_ = false;
    ++generation_;
}

namespace {
// Only the modes that never fall back to plain text count as encrypted.
bool encrypted(const QString& sslmode) {
    return sslmode == "require" || sslmode == "verify-ca" || sslmode == "verify-full";
}

QString refusal(const QString& host) {
    return QString("O servidor do banco de dados %1 não está nesta máquina e a conexão não exige criptografia. "
                   "Acrescente sslmode=verify-full (ou sslmode=require) à conexão em lumivarte.ini, [banco] "
                   "servidor.").arg(host);
}
} // namespace

// Returns the first non-local host that would be reached without required encryption. The result
// is empty when every host is local, the mode is encrypted, a service may decide, or the text
// cannot be parsed. Unset keys take the PG environment variables, as libpq does. For example,
// "host=db1,localhost" with no sslmode gives "db1".
QString PgLink::plainTextHost(const QString& conninfo) {
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(conninfo.toUtf8().constData(), &err);
    if (err) PQfreemem(err);
    if (!opts) return {};   // libpq itself says what is wrong with it
    QString hosts, addrs, sslmode, service;
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
        if (!o->val) continue;
        const QString v = QString::fromUtf8(o->val);
        if (std::strcmp(o->keyword, "host") == 0) hosts = v;
        else if (std::strcmp(o->keyword, "hostaddr") == 0) addrs = v;
        else if (std::strcmp(o->keyword, "sslmode") == 0) sslmode = v;
        else if (std::strcmp(o->keyword, "service") == 0) service = v;
    }
    PQconninfoFree(opts);
    // A service file may name the host and the mode: then only the connection made tells.
    if (!service.isEmpty() || qEnvironmentVariableIsSet("PGSERVICE")) return {};
    if (hosts.isEmpty()) hosts = qEnvironmentVariable("PGHOST");
    if (addrs.isEmpty()) addrs = qEnvironmentVariable("PGHOSTADDR");
    if (sslmode.isEmpty()) sslmode = qEnvironmentVariable("PGSSLMODE");
    if (encrypted(sslmode)) return {};
    // With hostaddr the connection goes to those addresses; host then only names them.
    for (const QString& h : (addrs.isEmpty() ? hosts : addrs).split(','))
        if (!localHost(h.trimmed())) return h.trimmed();
    return {};
}

// The check before connecting keeps the login from crossing the network unencrypted. The check
// after it covers what a service file decided.
void PgLink::connect() {
    // Nothing is sent to another machine on a connection that would not be encrypted.
    if (const QString host = plainTextHost(conninfo_); !host.isEmpty()) throw DbError(refusal(host));
    conn_ = PQconnectdb(conninfo_.toUtf8().constData());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        QString why = conn_ ? message(PQerrorMessage(conn_)) : QString("sem memória");
        if (conn_) PQfinish(conn_);
        conn_ = nullptr;
        // libpq's message may repeat the connection text, so the password is masked before it is
        // shown.
        if (const QString pw = passwordOf(conninfo_); !pw.isEmpty()) why.replace(pw, "***");
        throw DbError(QString("Não foi possível conectar ao servidor do banco de dados: %1").arg(why));
    }
    // A server on another machine is reached only through an encrypted connection that refuses
    // to fall back to plain text: what goes between the desks and the house (guests' names,
    // documents, money) and the login itself must not cross the network readable. What a service
    // file chose is known only now.
    QString host = QString::fromUtf8(PQhost(conn_) ? PQhost(conn_) : "");
    QString sslmode;
    if (PQconninfoOption* opts = PQconninfo(conn_)) {
        for (PQconninfoOption* o = opts; o->keyword; ++o)
            if (std::strcmp(o->keyword, "sslmode") == 0 && o->val) sslmode = QString::fromUtf8(o->val);
        PQconninfoFree(opts);
    }
    if (!localHost(host) && !encrypted(sslmode)) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw DbError(refusal(host));
    }
    // The server's notices (an index that already exists, ...) are not the operator's business.
    PQsetNoticeProcessor(conn_, quiet, nullptr);
}

bool PgLink::localHost(const QString& host) {
    if (host.isEmpty() || host.startsWith('/') || host.startsWith('@')) return true;
    if (host.compare("localhost", Qt::CaseInsensitive) == 0 || host == "::1") return true;
    static const QRegularExpression loopback(QStringLiteral("^127(\\.[0-9]{1,3}){3}$"));
    return loopback.match(host).hasMatch();
}

bool PgLink::lost() const { return lost_ || !conn_ || PQstatus(conn_) == CONNECTION_BAD; }

PgLink::~PgLink() {
    if (conn_) PQfinish(conn_);
}

// Always throws, and clears res first. SQLSTATE class 08 and 57P01-57P03 mean the connection is
// gone or refused, so the link is marked lost. 55P03 is a lock that could not be taken in time.
void PgLink::fail(pg_result* res, const QString& context) {
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const QString code = QString::fromLatin1(state ? state : "");
    QString text = message(res ? PQresultErrorMessage(res) : nullptr);
    if (text.isEmpty()) text = message(PQerrorMessage(conn_));
    if (res) PQclear(res);
    if (PQstatus(conn_) == CONNECTION_BAD || code.startsWith("08") || code == "57P01" || code == "57P02" ||
        code == "57P03") {
        lost_ = true;
        throw DbError(QString("A conexão com o servidor do banco de dados foi perdida (%1). O que estava sendo feito "
                              "não foi gravado; tente de novo.").arg(text));
    }
    if (code == "55P03")
        throw DbError("O banco de dados ficou ocupado por outro terminal por tempo demais; tente de novo.");
    // Puts the caller's context, such as a table name, before the server's text.
    throw DbError(context.isEmpty() ? text : context + ": " + text);
}

// fail throws on error, so only a successful result reaches the row count and PQclear. changes
// holds the affected rows, or 0 for commands that report none.
void PgLink::exec(const std::string& sql) {
    PGresult* res = PQexec(conn_, sql.c_str());
    const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) fail(res);
    const char* n = PQcmdTuples(res);
    changes = n && *n ? std::atoi(n) : 0;
    PQclear(res);
}

bool PgLink::inTransaction() const {
    const PGTransactionStatusType t = PQtransactionStatus(conn_);
    // A command still running counts as being inside a transaction.
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
}

bool PgLink::transactionFailed() const { return PQtransactionStatus(conn_) == PQTRANS_INERROR; }

std::string PgLink::prepared(const std::string& sql, int params) {
    // Names run lv1, lv2, … per link, so a statement prepared again gets a new name.
    std::string name = "lv" + std::to_string(++nextName_);
    PGresult* res = PQprepare(conn_, name.c_str(), sql.c_str(), params, nullptr);
    if (!res || PQresultStatus(res) != PGRES_COMMAND_OK) fail(res);
    PQclear(res);
    return name;
}

namespace {
bool startsWithInsert(const std::string& sql) {
    size_t i = sql.find_first_not_of(" \t\n");
    // Matches INSERT in any case after leading spaces, tabs or newlines.
    return i != std::string::npos && sql.size() - i >= 6 && strncasecmp(sql.c_str() + i, "INSERT", 6) == 0;
}
} // namespace

PgStatement::PgStatement(PgLink& link, const std::string& sql) : link_(link) {
    text_ = serverPlaceholders(sql, &params_);
    insert_ = startsWithInsert(text_);
    // Each INSERT returns its new key, which run stores in lastInsertRowid.
    if (insert_) text_ += " RETURNING rowid";
    generation_ = link_.generation();
    name_ = link_.prepared(text_, params_);
    values_.resize(size_t(params_));
    // Every parameter starts as NULL in text format until it is bound.
    isNull_.assign(size_t(params_), 1);
    formats_.assign(size_t(params_), 0);
}

// The prepared statement itself goes with the connection.
PgStatement::~PgStatement() {
    if (res_) PQclear(res_);
}

void PgStatement::bindText(int i, QByteArray utf8) {
    // Parameters are numbered from 1 up to the highest placeholder.
    if (i < 1 || i > params_) throw DbError(QString("parameter %1 out of range").arg(i));
    values_[size_t(i - 1)] = std::move(utf8);
    isNull_[size_t(i - 1)] = 0;
    formats_[size_t(i - 1)] = 0;
}

void PgStatement::bindBinary(int i, QByteArray bytes) {
    if (i < 1 || i > params_) throw DbError(QString("parameter %1 out of range").arg(i));
    values_[size_t(i - 1)] = std::move(bytes);
    isNull_[size_t(i - 1)] = 0;
    // Format 1 sends the bytes as they are, with no escaping.
    formats_[size_t(i - 1)] = 1;
}

void PgStatement::bindNull(int i) {
    if (i < 1 || i > params_) throw DbError(QString("parameter %1 out of range").arg(i));
    values_[size_t(i - 1)].clear();
    // The format is left as it was, since libpq ignores it for a NULL.
    isNull_[size_t(i - 1)] = 1;
}

void PgStatement::run() {
    // A new connection since it was prepared (the old one was lost): prepared again on it.
    if (generation_ != link_.generation()) {
        // The old name belonged to the lost connection, so the text is prepared again under a
        // fresh name.
        name_ = link_.prepared(text_, params_);
        generation_ = link_.generation();
    }
    std::vector<const char*> vals(static_cast<size_t>(params_));
    std::vector<int> lens(static_cast<size_t>(params_));
    for (int i = 0; i < params_; ++i) {
        // A binary empty value still needs an address: a null pointer would mean SQL NULL.
        vals[size_t(i)] = isNull_[size_t(i)] ? nullptr : values_[size_t(i)].isNull() ? "" : values_[size_t(i)].constData();
        // Lengths matter only for binary values; libpq reads text values up to their terminating
        // zero.
        lens[size_t(i)] = int(values_[size_t(i)].size());
    }
    PGresult* res = PQexecPrepared(link_.raw(), name_.c_str(), params_, vals.data(), lens.data(), formats_.data(), 0);
    const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) link_.fail(res);
    res_ = res;
    const char* n = PQcmdTuples(res_);
    link_.changes = n && *n ? std::atoi(n) : 0;
    // A fresh result starts before its first row, with an empty decode cache per column.
    rows_ = PQntuples(res_);
    row_ = -1;
    decoded_.assign(size_t(PQnfields(res_)), {});
    decodedSet_.assign(size_t(PQnfields(res_)), 0);
    if (insert_) {
        if (rows_ > 0) link_.lastInsertRowid = std::strtoll(PQgetvalue(res_, 0, 0), nullptr, 10);
        // Hiding the RETURNING row keeps an INSERT looking like a statement with no rows to step.
        rows_ = 0;   // the key is the statement's own business, not a row to read
    }
}

// The first call runs the statement. Each call moves one row on and clears the decoded bytea
// cache. Past the last row it keeps returning false until reset.
bool PgStatement::step() {
    if (!res_) run();
    if (row_ < rows_) ++row_;
    std::fill(decodedSet_.begin(), decodedSet_.end(), 0);
    return row_ < rows_;
}

// Drops the result and every bound value, so the next step runs again with new bindings.
void PgStatement::reset() {
    if (res_) PQclear(res_);
    res_ = nullptr;
    row_ = -1;
    rows_ = 0;
    for (int i = 0; i < params_; ++i) {
        isNull_[size_t(i)] = 1;
        values_[size_t(i)].clear();
    }
}

// Type numbers of the server's built-in types.
namespace oid {
// These are the fixed OIDs of PostgreSQL's built-in types.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;
}

// Booleans and integer types read as integers, and float and numeric as floats. Out-of-range
// positions count as NULL.
int PgStatement::kind(int col) const {
    if (!res_ || row_ < 0 || row_ >= rows_ || col >= PQnfields(res_)) return kCellNull;
    if (PQgetisnull(res_, row_, col)) return kCellNull;
    switch (PQftype(res_, col)) {
    case oid::kBool: case oid::kInt8: case oid::kInt2: case oid::kInt4: case oid::kOid: return kCellInteger;
    case oid::kFloat4: case oid::kFloat8: case oid::kNumeric: return kCellFloat;
    case oid::kBytea: return kCellBlob;
    default: return kCellText;
    }
}

// A boolean gives 1 for "t". A decimal text is rounded, so "2.5" gives 3. Anything else is read in
// base 10.
qint64 PgStatement::integer(int col) const {
    if (kind(col) == kCellNull) return 0;
    const char* v = PQgetvalue(res_, row_, col);
    if (PQftype(res_, col) == oid::kBool) return v[0] == 't' ? 1 : 0;
    if (std::strpbrk(v, ".eE")) return std::llround(std::strtod(v, nullptr));
    return std::strtoll(v, nullptr, 10);
}

double PgStatement::number(int col) const {
    if (kind(col) == kCellNull) return 0;
    const char* v = PQgetvalue(res_, row_, col);
    if (PQftype(res_, col) == oid::kBool) return v[0] == 't' ? 1 : 0;
    // The server writes numbers in the C locale's form: QByteArray reads them so, whatever the
    // program's locale.
    return QByteArray::fromRawData(v, int(std::strlen(v))).toDouble();
}

// Non-bytea cells are returned as the server's text. A bytea cell is decoded once per row, and the
// view stays valid until the next step or reset.
QByteArrayView PgStatement::bytes(int col, bool) const {
    const int k = kind(col);
    if (k == kCellNull) return {};
    const char* v = PQgetvalue(res_, row_, col);
    if (k != kCellBlob) return QByteArrayView(v, PQgetlength(res_, row_, col));
    if (!decodedSet_[size_t(col)]) {
        size_t len = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &len);
        decoded_[size_t(col)] = raw ? QByteArray(reinterpret_cast<const char*>(raw), qsizetype(len)) : QByteArray();
        if (raw) PQfreemem(raw);
        decodedSet_[size_t(col)] = 1;
    }
    return decoded_[size_t(col)];
}

} // namespace data

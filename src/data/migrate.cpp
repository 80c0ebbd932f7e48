/*
 * Copies a house from its local file into a PostgreSQL database and checks a house already on a
 * server. migrateToServer holds a read transaction on the file and one server transaction under an
 * advisory lock. prepareHouse first creates the house or accepts an empty one. Each table is then
 * streamed by TableCopy, which turns the file's cells into COPY text through CopyText. Next its
 * key sequence is moved past the copied keys, and countInFile and countOnServer must agree with
 * what was sent. Result wraps one server answer, and every failure goes through PgLink::fail,
 * which throws. verifyServer compares the server's catalogs with schema() and
 * serverCreateStatements() and, where the user may, runs the amcheck functions, all inside a
 * transaction it rolls back.
 */
#include "data/migrate.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/pgserver.h"
#include "data/schema.h"
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <string>

namespace data {

// Adds up the rows of every copied table; a migration with no tables gives 0.
qint64 Migration::rows() const {
    qint64 n = 0;
    for (const CopiedTable& t : tables) n += t.rows;
    return n;
}

namespace {

// One result of the server, cleared when it goes; a failed one throws the server's message.
class Result {
public:
    // A null result from PQexec counts as a fatal error. A failed result is handed to link.fail,
    // which clears it and always throws. res_ is emptied first, so the result is cleared only
    // once.
    Result(PgLink& link, const std::string& sql, const QString& context = {}) {
        res_ = PQexec(link.raw(), sql.c_str());
        const ExecStatusType st = res_ ? PQresultStatus(res_) : PGRES_FATAL_ERROR;
        // A COPY FROM STDIN answers that it waits for the rows.
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_COPY_IN) {
            PGresult* failed = res_;
            res_ = nullptr;
            link.fail(failed, context);
        }
    }
    ~Result() {
        if (res_) PQclear(res_);
    }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    int rows() const { return PQntuples(res_); }
    bool isNull(int row, int col) const { return PQgetisnull(res_, row, col); }
    QString text(int row, int col) const { return QString::fromUtf8(PQgetvalue(res_, row, col)); }
    // Reads the cell's decimal text in base 10. A NULL cell is read by libpq as an empty string,
    // which gives 0.
    qint64 integer(int row, int col) const { return std::strtoll(PQgetvalue(res_, row, col), nullptr, 10); }

private:
    PGresult* res_ = nullptr;
};

// A name of the schema as the server takes it. The names come from the program's own schema,
// never from outside, and hold no quotes.
std::string quoted(const QString& name) { return "\"" + name.toStdString() + "\""; }

// Replaces every occurrence of the connection's password with *** so the connection can appear in
// messages. With no password, the text comes back unchanged.
QString hidePassword(const QString& conninfo) {
    QString shown = conninfo;
    if (const QString pw = PgLink::passwordOf(conninfo); !pw.isEmpty()) shown.replace(pw, "***");
    return shown;
}

bool isMoney(FieldType t) { return t == FieldType::Money; }
// Blob and Picture cells are the ones whose bytes are counted and compared after the copy.
bool isPicture(FieldType t) { return t == FieldType::Blob || t == FieldType::Picture; }

// The rows of one table in the server's COPY text form, filled from the file's cells.
class CopyText {
public:
    // COPY text reads a backslash, newline, carriage return or tab in a cell as syntax, so each
    // becomes its two-character escape. The runs between them are appended whole. For example, a,
    // tab, b becomes a\tb.
    void text(QByteArrayView v) {
        const char* p = v.data();
        const qsizetype n = v.size();
        qsizetype from = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = p[i];
            const char* esc = c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : nullptr;
            if (!esc) continue;
            out.append(p + from, size_t(i - from));
            out.append(esc);
            from = i + 1;
        }
        out.append(p + from, size_t(n - from));
    }
    // Writes bytea hex form, \x and two lowercase hex digits per byte. The backslash is doubled
    // because COPY removes one level of escaping before the value reaches bytea. For example, the
    // bytes 0A FF become \\x0aff. The buffer is grown once, and the digits are then written in
    // place.
    void bytes(QByteArrayView v) {
        static const char hex[] = "0123456789abcdef";
        out.append("\\\\x");
        const size_t at = out.size();
        out.resize(at + size_t(v.size()) * 2);
        char* d = out.data() + at;
        for (const char c : v) {
            const auto b = static_cast<unsigned char>(c);
            *d++ = hex[b >> 4];
            *d++ = hex[b & 15];
        }
    }
    // std::to_chars needs at most 20 characters for a qint64, so the 24-byte buffer always holds
    // the result.
    void integer(qint64 v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, size_t(r.ptr - buf));
    }
    // std::to_chars gives the shortest text that reads back as the same double, always with a
    // point, whatever the locale.
    void number(double v) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, size_t(r.ptr - buf));
    }
    // Writes the sign, the whole part and then always two digits. For example, -1205 cents becomes
    // -12.05, and 7 becomes 0.07.
    void cents(qint64 c) {
        if (c < 0) {
            out += '-';
            c = -c;
        }
        integer(c / 100);
        out += '.';
        out += char('0' + (c % 100) / 10);
        out += char('0' + c % 10);
    }
    // \N is the COPY text marker for NULL.
    void null() { out.append("\\N"); }
    // Holds whole rows, each ending in a newline. TableCopy sends it and clears it.
    std::string out;
};

// A cell the file holds as text in a numeric column: a number written with a point or a comma,
// or empty (no value). Anything else stops the copy.
std::optional<double> numberInText(QByteArrayView v, bool* empty) {
    // Trims the cell and turns a comma into a point, so " 1,5 " reads as 1.5. "1.234,56" becomes
    // "1.234.56", which is not a number.
    const QByteArray t = QByteArray(v.data(), v.size()).trimmed().replace(',', '.');
    *empty = t.isEmpty();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    // NaN and infinity are refused like any other text that is not a number. *empty stays false
    // for them, so the caller stops the copy.
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// Streams one table from the file into a COPY running on the server. It holds only references to
// the file, the link and the table definition, so it must not outlive them.
class TableCopy {
public:
    TableCopy(Database& file, PgLink& link, const TableDef& t) : file_(file), link_(link), t_(t) {}

    // Returns the rows sent with the money cents and picture bytes counted on the way. These are
    // the figures migrateToServer compares with both databases.
    CopiedTable run() {
        CopiedTable done{t_.name};
        // Both column lists name the same columns in the same order, with rowid first, so each
        // file row keeps its key on the server.
        std::string cols = "rowid";
        std::string fileCols = "rowid";
        for (const FieldDef& f : t_.fields) {
            cols += ", " + quoted(f.name);
            fileCols += ", " + quoted(f.name);
        }
        // Starts COPY FROM STDIN. Result accepts the copy-in answer, and the rows are then sent
        // with PQputCopyData.
        Result start(link_, "COPY " + quoted(t_.name) + " (" + cols + ") FROM STDIN", t_.name);
        // Reads the file's rows in key order. The statement is reset after the loop, so the file
        // can use it again.
        Statement& st = file_.prepare("SELECT " + fileCols + " FROM " + quoted(t_.name) + " ORDER BY rowid");
        CopyText line;
        // Leaves 64 KiB of room past the chunk size. A row that crosses the threshold then usually
        // fits without reallocating.
        line.out.reserve(kChunk + 64 * 1024);
        const int n = int(t_.fields.size());
        while (st.step()) {
            const qint64 rowid = st.columnInt(0);
            line.integer(rowid);
            for (int i = 0; i < n; ++i) {
                line.out += '\t';
                cell(st, i + 1, t_.fields[size_t(i)], rowid, line, done);
            }
            line.out += '\n';
            ++done.rows;
            // Sends a chunk each time the buffer reaches 1 MiB, so the memory used does not grow
            // with the size of the table.
            if (line.out.size() >= kChunk) send(line.out);
        }
        st.reset();
        // Sends whatever is left; send does nothing when the buffer is empty.
        send(line.out);
        // PQputCopyEnd returns 1 when the end of the data is queued. Otherwise fail takes the
        // connection's own message, because there is no result to read.
        if (PQputCopyEnd(link_.raw(), nullptr) != 1) link_.fail(nullptr, t_.name);
        // The server's verdict on the COPY arrives as results after the end. They are read until
        // none is left, and any that is not COMMAND_OK throws.
        while (PGresult* res = PQgetResult(link_.raw())) {
            if (PQresultStatus(res) != PGRES_COMMAND_OK) {
                // The rest of the results of the failed copy go with the connection.
                link_.fail(res, QString("A tabela %1 não pôde ser copiada").arg(t_.name));
            }
            PQclear(res);
        }
        return done;
    }

private:
    // 1 MiB, the size at which rows are sent to the server.
    static constexpr size_t kChunk = 1 << 20;

    // PQputCopyData returns 1 when the data is queued. The buffer is cleared afterwards, so the
    // next rows start a new chunk.
    void send(std::string& data) {
        if (data.empty()) return;
        if (PQputCopyData(link_.raw(), data.data(), int(data.size())) != 1)
            link_.fail(nullptr, QString("A tabela %1 não pôde ser copiada").arg(t_.name));
        data.clear();
    }

    // Only the first 40 characters of the cell are quoted, which keeps the message short for a
    // long text.
    [[noreturn]] void notANumber(const FieldDef& f, qint64 rowid, QByteArrayView v) const {
        throw DbError(QString("A tabela %1, linha %2, campo %3 tem \"%4\", que não é um número; nada foi copiado.")
                          .arg(t_.name)
                          .arg(rowid)
                          .arg(f.name, QString::fromUtf8(v.data(), v.size()).left(40)));
    }

    // The file's storage class of the cell and the schema's field type together choose the COPY
    // text written for one cell.
    void cell(Statement& st, int col, const FieldDef& f, qint64 rowid, CopyText& line, CopiedTable& done) {
        const int kind = st.columnKind(col);
        switch (f.type) {
        case FieldType::Text:
            // Texts are never absent on the server either: an absent one is empty.
            if (kind != kCellNull) line.text(st.columnBytes(col, kCellText));
            return;
        case FieldType::Memo:
        case FieldType::Date:
            // Memo and Date cells go as escaped text, with NULL kept as \N.
            if (kind == kCellNull) return line.null();
            return line.text(st.columnBytes(col, kCellText));
        case FieldType::Blob:
        case FieldType::Picture: {
            if (kind == kCellNull) return line.null();
            const QByteArrayView v = st.columnBytes(col, kCellBlob);
            // The raw bytes are counted before hex escaping. countOnServer's octet_length must
            // reach the same total.
            done.pictureBytes += v.size();
            return line.bytes(v);
        }
        case FieldType::Money:
        case FieldType::Number:
        case FieldType::Integer:
        case FieldType::AutoInc:
        case FieldType::Boolean:
            // Every numeric type goes on to the shared conversion below.
            break;
        }
        if (kind == kCellNull) return line.null();
        std::optional<double> value;
        qint64 whole = 0;
        bool isWhole = false;
        // An integer cell keeps its exact value; float and text cells go through a double.
        if (kind == kCellInteger) {
            whole = st.columnInt(col);
            isWhole = true;
        } else if (kind == kCellFloat) {
            value = st.columnDouble(col);
        } else {
            const QByteArrayView v = st.columnBytes(col, kCellText);
            bool empty = false;
            value = numberInText(v, &empty);
            // An empty or blank text cell in a numeric column becomes NULL rather than an error.
            if (empty) return line.null();
            if (!value) notANumber(f, rowid, v);
        }
        if (f.type == FieldType::Money) {
            // A whole value becomes value × 100 cents. A double is rounded to the nearest cent,
            // halves away from zero, so 19.9 gives 1990. The cents are added to the table's money
            // sum.
            const qint64 c = isWhole ? whole * 100 : std::llround(*value * 100.0);
            done.moneyCents += c;
            return line.cents(c);
        }
        // Number keeps integers exact and writes other values as the shortest double text.
        if (f.type == FieldType::Number) return isWhole ? line.integer(whole) : line.number(*value);
        // Integer, AutoInc and Boolean are rounded to whole numbers, so 2.5 becomes 3 and -2.5
        // becomes -3.
        line.integer(isWhole ? whole : std::llround(*value));
    }

    Database& file_;
    PgLink& link_;
    const TableDef& t_;
};

// What the file holds in a table, counted by the file's engine itself: rows, money cents, picture
// bytes; the server's count of the copy must come to the same.
CopiedTable countInFile(Database& file, const TableDef& t) {
    // Builds one aggregate query whose extra columns follow the field order used in the reading
    // loop below. coalesce turns the sums of an empty table into 0 instead of NULL.
    std::string sql = "SELECT count(*)";
    for (const FieldDef& f : t.fields) {
        // Rounds each money cell to cents before summing, which matches the llround rounding used
        // while copying.
        if (isMoney(f.type)) sql += ", coalesce(sum(CAST(round(" + quoted(f.name) + " * 100) AS INTEGER)), 0)";
        if (isPicture(f.type)) sql += ", coalesce(sum(length(CAST(" + quoted(f.name) + " AS BLOB))), 0)";
    }
    sql += " FROM " + quoted(t.name);
    Statement& st = file.prepare(sql);
    CopiedTable c{t.name};
    // An aggregate always gives one row. If no row comes back, every count stays 0.
    if (st.step()) {
        c.rows = st.columnInt(0);
        int col = 1;
        for (const FieldDef& f : t.fields) {
            if (isMoney(f.type)) c.moneyCents += st.columnInt(col++);
            if (isPicture(f.type)) c.pictureBytes += st.columnInt(col++);
        }
    }
    st.reset();
    return c;
}

CopiedTable countOnServer(PgLink& link, const TableDef& t) {
    std::string sql = "SELECT count(*)";
    for (const FieldDef& f : t.fields) {
        // Money columns are numeric(15,2), so the sum × 100 is an exact whole number of cents
        // before the cast to bigint.
        if (isMoney(f.type)) sql += ", (coalesce(sum(" + quoted(f.name) + "), 0) * 100)::bigint";
        if (isPicture(f.type)) sql += ", coalesce(sum(octet_length(" + quoted(f.name) + ")), 0)";
    }
    sql += " FROM " + quoted(t.name);
    Result r(link, sql);
    CopiedTable c{t.name};
    // The aggregate's single row carries the count first, then the sums in field order.
    c.rows = r.integer(0, 0);
    int col = 1;
    for (const FieldDef& f : t.fields) {
        if (isMoney(f.type)) c.moneyCents += r.integer(0, col++);
        if (isPicture(f.type)) c.pictureBytes += r.integer(0, col++);
    }
    return c;
}

// A house exists when the table lv_casa is in the connection's current schema.
bool hasHouse(PgLink& link) {
    Result r(link, "SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND "
                   "tablename = 'lv_casa'");
    return r.integer(0, 0) > 0;
}

// The tables of the program a database without a house holds already (left by something else).
QStringList tablesPresent(PgLink& link) {
    // Keeps only the server tables whose names the program's schema also uses.
    Result r(link, "SELECT tablename FROM pg_catalog.pg_tables WHERE schemaname = current_schema()");
    QSet<QString> ours;
    for (const TableDef& t : schema()) ours.insert(t.name);
    QStringList found;
    for (int i = 0; i < r.rows(); ++i)
        if (ours.contains(r.text(i, 0))) found << r.text(i, 0);
    return found;
}

// Makes the house in the transaction under way, or checks that the one there may take the copy.
bool prepareHouse(PgLink& link, const QString& shown) {
    // Returns true when the house was created here. A database with no lv_casa but with tables
    // named like the program's is refused before anything is written.
    if (!hasHouse(link)) {
        if (const QStringList present = tablesPresent(link); !present.isEmpty())
            throw DbError(QString("O banco de dados do servidor %1 não contém uma casa, mas já tem tabelas com os nomes "
                                  "das do programa (%2); nada foi alterado.").arg(shown, present.join(", ")));
        // Creates every table and index of the house within the open transaction, so a later
        // failure undoes them too.
        for (const std::string& sql : serverCreateStatements()) link.exec(sql);
        // The new house starts at this program's schema version, with its change counter at 0.
        link.exec("INSERT INTO lv_casa (versao, dados) VALUES (" + std::to_string(kSchemaVersion) + ", 0)");
        return true;
    }
    {
        Result v(link, "SELECT versao FROM lv_casa");
        // A house without a version row reads as version 0, which fails the comparison below.
        const qint64 version = v.rows() ? v.integer(0, 0) : 0;
        if (version != kSchemaVersion)
            throw DbError(QString("A casa do servidor %1 tem a versão %2, que este programa não conhece (esperada %3); "
                                  "nada foi alterado.").arg(shown).arg(version).arg(kSchemaVersion));
    }
    QStringList filled;
    for (const TableDef& t : schema()) {
        if (t.singleRecord) continue;
        // The server writes a boolean as "t" or "f" in text form, so "t" means the table holds at
        // least one row.
        Result r(link, "SELECT EXISTS (SELECT 1 FROM " + quoted(t.name) + ")");
        if (r.text(0, 0) == "t") filled << t.name;
    }
    if (!filled.isEmpty())
        throw DbError(QString("A casa do servidor %1 já tem dados (%2): a cópia de um arquivo só vai para uma casa "
                              "vazia. Nada foi alterado.").arg(shown, filled.join(", ")));
    // The single records of the new house are replaced by the file's.
    for (const TableDef& t : schema())
        if (t.singleRecord) link.exec("DELETE FROM " + quoted(t.name));
    // The existing, empty house is reused, so nothing was created.
    return false;
}

} // namespace

Migration migrateToServer(const QString& filePath, const QString& key, const QString& conninfo) {
    // A text that is not a connection is refused before the file is opened or the server is
    // contacted.
    if (!Database::isConnectionString(conninfo))
        throw DbError(QString("\"%1\" não é uma conexão com um servidor (por exemplo \"host=servidor dbname=casa\").")
                          .arg(conninfo));
    const QString shown = hidePassword(conninfo);
    Database file;
    // Opens the source file, which must not be a server connection (checked on the next line).
    file.open(filePath, key, Database::OpenCheck::Quick);
    if (file.onServer()) throw DbError("A origem da cópia é um arquivo de banco de dados, não um servidor.");
    PgLink link(conninfo);
    // Server notices below warning level are not sent to the client.
    link.exec("SET client_min_messages = warning");

    Migration done;
    // One read transaction of the file: every table is copied as it stood at the same moment.
    file.exec("BEGIN");
    try {
        // Every change on the server, creation of the house included, belongs to this single
        // transaction.
        link.exec("BEGIN");
        // No desk acts on the house while it is filled.
        link.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kHouseLock) + ")");
        done.createdHouse = prepareHouse(link, shown);
        for (const TableDef& t : schema()) {
            // Any failure inside the copy throws and reaches the catch below, which leaves the
            // server transaction uncommitted.
            CopiedTable copied = TableCopy(file, link, t).run();
            // New rows take keys after the copied ones.
            link.exec("SELECT setval(pg_get_serial_sequence('" + quoted(t.name) + "', 'rowid'), "
                      "coalesce(max(rowid), 0) + 1, false) FROM " + quoted(t.name));
            const CopiedTable inFile = countInFile(file, t);
            const CopiedTable onServer = countOnServer(link, t);
            // The copied rows must match both the file's and the server's counts. The cents are
            // compared file to server and copy to server, and the picture bytes file to server.
            if (inFile.rows != copied.rows || onServer.rows != copied.rows || inFile.moneyCents != onServer.moneyCents ||
                copied.moneyCents != onServer.moneyCents || inFile.pictureBytes != onServer.pictureBytes)
                throw DbError(QString("A cópia da tabela %1 não confere (arquivo: %2 linhas, %3 centavos, %4 bytes de "
                                      "imagens; servidor: %5 linhas, %6 centavos, %7 bytes). Nada foi gravado no "
                                      "servidor.")
                                  .arg(t.name)
                                  .arg(inFile.rows)
                                  .arg(inFile.moneyCents)
                                  .arg(inFile.pictureBytes)
                                  .arg(onServer.rows)
                                  .arg(onServer.moneyCents)
                                  .arg(onServer.pictureBytes));
            done.tables.push_back(copied);
        }
        // Desks open on the (empty) house learn that everything changed.
        link.exec("UPDATE lv_casa SET dados = dados + 1");
        link.exec("COMMIT");
    } catch (...) {
        try {
            // An error in ending the file's transaction is swallowed, so the exception that is
            // rethrown is the original one.
            file.exec("ROLLBACK");
        } catch (...) {
        }
        // The server undoes the open transaction when the connection closes.
        throw;
    }
    // The server has committed; ending the file's read transaction is all that remains.
    file.exec("COMMIT");
    // Fresh statistics, so that the first desks' reads use the indexes.
    try {
        // A failed ANALYZE only leaves the statistics older. The copy is already committed, so the
        // migration still succeeds.
        link.exec("ANALYZE");
    } catch (const DbError&) {
    }
    return done;
}

namespace {

// The schema the house lives in: the connection's first.
constexpr const char* kOurSchema = "(SELECT oid FROM pg_catalog.pg_namespace WHERE nspname = current_schema())";

// The column type the server reports for a field, as the house creates it.
QString serverType(const FieldDef& f) {
    // Gives the text format_type shows for each column the house creates, so verifyServer can
    // compare the two strings.
    switch (f.type) {
    // A field of size 40, for example, gives "character varying(40)".
    case FieldType::Text: return QString("character varying(%1)").arg(f.size);
    case FieldType::Memo: case FieldType::Date: return "text";
    case FieldType::Money: return "numeric(15,2)";
    case FieldType::Number: return "double precision";
    case FieldType::Integer: case FieldType::AutoInc: case FieldType::Boolean: return "bigint";
    case FieldType::Blob: case FieldType::Picture: return "bytea";
    }
    // Reached only by a FieldType value that none of the cases names.
    return "text";
}

// The indexes the house is created with: name and table.
std::vector<std::pair<QString, QString>> expectedIndexes() {
    // Takes the index name and the quoted table name from each creation statement. CREATE UNIQUE
    // INDEX a ON "b" gives (a, b). Statements that create no index are skipped.
    static const QRegularExpression re("^CREATE (?:UNIQUE )?INDEX (\\w+) ON \"(\\w+)\"");
    std::vector<std::pair<QString, QString>> out;
    for (const std::string& sql : serverCreateStatements()) {
        const auto m = re.match(QString::fromStdString(sql));
        if (m.hasMatch()) out.emplace_back(m.captured(1), m.captured(2));
    }
    return out;
}

} // namespace

QStringList verifyServer(const QString& conninfo) {
    const QString shown = hidePassword(conninfo);
    // A new connection, opened for this check alone and closed when it returns or throws.
    PgLink link(conninfo);
    link.exec("SET client_min_messages = warning");
    QStringList report;
    // fault always throws, so the code after a call to it runs only when the check passed.
    auto fault = [&](const QString& what) {
        throw DbError(QString("A casa do servidor %1 não está íntegra: %2").arg(shown, what));
    };
    // Everything runs in one transaction that is undone at the end: even the checking extension,
    // when it is created here, leaves nothing behind.
    link.exec("BEGIN");
    try {
        if (!hasHouse(link))
            throw DbError(QString("O banco de dados do servidor %1 não contém as tabelas do programa.").arg(shown));
        {
            Result v(link, "SELECT versao FROM lv_casa");
            // lv_casa must hold exactly one row. The version is read only after that check.
            if (v.rows() != 1) fault(QString("a tabela lv_casa tem %1 linhas (esperada 1)").arg(v.rows()));
            if (v.integer(0, 0) != kSchemaVersion)
                fault(QString("a versão é %1 (esperada %2)").arg(v.integer(0, 0)).arg(kSchemaVersion));
        }
        report << QString("Versão %1.").arg(kSchemaVersion);

        // Lists the user columns of ordinary and partitioned tables in the house's schema; system
        // and dropped columns are left out.
        Result cols(link, "SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod) "
                          "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                          "WHERE c.relnamespace = " + std::string(kOurSchema) + " AND c.relkind IN ('r', 'p') "
                          "AND a.attnum > 0 AND NOT a.attisdropped");
        QHash<QString, QHash<QString, QString>> present;
        // Maps each table to its columns, and each column to the type text of format_type.
        for (int i = 0; i < cols.rows(); ++i) present[cols.text(i, 0)].insert(cols.text(i, 1), cols.text(i, 2));
        int columns = 0;
        for (const TableDef& t : schema()) {
            const auto table = present.constFind(t.name);
            if (table == present.constEnd()) fault(QString("falta a tabela %1").arg(t.name));
            // A missing table has already thrown, so table is valid here. rowid must be bigint.
            if (table->value("rowid") != "bigint") fault(QString("a tabela %1 não tem a chave rowid").arg(t.name));
            for (const FieldDef& f : t.fields) {
                const auto c = table->constFind(f.name);
                if (c == table->constEnd()) fault(QString("falta o campo %1 da tabela %2").arg(f.name, t.name));
                // Compares the type text exactly, so a different length of a character varying
                // counts as a fault.
                if (*c != serverType(f))
                    fault(QString("o campo %1 da tabela %2 é %3 (esperado %4)").arg(f.name, t.name, *c, serverType(f)));
                ++columns;
            }
        }
        report << QString("%1 tabelas e %2 campos presentes, com os seus tipos.").arg(schema().size()).arg(columns);

        Result idx(link, "SELECT indexname, tablename FROM pg_catalog.pg_indexes WHERE schemaname = current_schema()");
        QSet<QString> indexes;
        // Keys are "table.index", so the same index name on two tables counts as two indexes.
        for (int i = 0; i < idx.rows(); ++i) indexes.insert(idx.text(i, 1) + "." + idx.text(i, 0));
        const auto wanted = expectedIndexes();
        for (const auto& [name, table] : wanted)
            if (!indexes.contains(table + "." + name)) fault(QString("falta o índice %1 da tabela %2").arg(name, table));
        report << QString("%1 índices presentes.").arg(wanted.size());

        // The contents, with the server's own checks where this user may run them.
        link.exec("SAVEPOINT amcheck");
        QString unavailable;
        try {
            link.exec("CREATE EXTENSION IF NOT EXISTS amcheck");
            link.exec("RELEASE amcheck");
        } catch (const DbError& e) {
            // Rolling back to the savepoint makes the transaction usable again. The server's
            // message is kept as the reason the checks were not run.
            link.exec("ROLLBACK TO amcheck");
            unavailable = e.message();
        }
        if (unavailable.isEmpty()) {
            int checked = 0;
            try {
                // A second savepoint so that a permission error in the checks below can be undone
                // the same way.
                link.exec("SAVEPOINT amcheck");
                QSet<QString> ours;
                for (const TableDef& t : schema()) ours.insert(t.name);
                ours.insert("lv_casa");
                // Lists every btree index of the schema. The loop keeps only those on the
                // program's tables and lv_casa.
                Result list(link, "SELECT i.indexrelid::bigint, c.relname, t.relname FROM pg_catalog.pg_index i "
                                  "JOIN pg_catalog.pg_class c ON c.oid = i.indexrelid "
                                  "JOIN pg_catalog.pg_class t ON t.oid = i.indrelid "
                                  "JOIN pg_catalog.pg_am m ON m.oid = c.relam "
                                  "WHERE t.relnamespace = " + std::string(kOurSchema) + " AND m.amname = 'btree'");
                for (int i = 0; i < list.rows(); ++i) {
                    if (!ours.contains(list.text(i, 2))) continue;
                    // Every row of the table must be found in the index, and the index in order.
                    Result r(link, "SELECT bt_index_check(" + std::to_string(list.integer(i, 0)) + "::oid, true)",
                             QString("índice %1 da tabela %2").arg(list.text(i, 1), list.text(i, 2)));
                    ++checked;
                }
                for (const QString& t : ours) {
                    // LIMIT 1 keeps the first damaged page reported, which is enough for the
                    // fault.
                    Result r(link, "SELECT blkno, msg FROM verify_heapam('" + quoted(t) + "'::regclass) LIMIT 1",
                             QString("tabela %1").arg(t));
                    if (r.rows() > 0)
                        fault(QString("a tabela %1 está danificada (página %2: %3)").arg(t, r.text(0, 0), r.text(0, 1)));
                }
                link.exec("RELEASE amcheck");
                report << QString("%1 índices conferidos com as suas tabelas e as páginas de %2 tabelas lidas "
                                  "(amcheck).").arg(checked).arg(ours.size());
            } catch (const DbError& e) {
                // Without the right to run the checks the house is not found faulty, only unchecked.
                if (link.transactionFailed() &&
                    (e.message().contains("permission denied") || e.message().contains("permissão negada"))) {
                    link.exec("ROLLBACK TO amcheck");
                    unavailable = e.message();
                } else if (e.message().startsWith("A casa do servidor")) {
                    throw;
                } else {
                    throw DbError(QString("A casa do servidor %1 não está íntegra: %2").arg(shown, e.message()));
                }
            }
        }
        // The server's first line says why ("permission denied to create extension ...").
        unavailable = unavailable.section('\n', 0, 0).remove(QRegularExpression("^(ERROR|ERRO):\\s*")).trimmed();
        if (!unavailable.isEmpty())
            report << QString("O conteúdo dos índices e das páginas não foi conferido: a extensão amcheck não está "
                              "disponível para este usuário (%1).").arg(unavailable);
        // Undoes everything done here, including the creation of the amcheck extension.
        link.exec("ROLLBACK");
    } catch (...) {
        // The connection closes with the transaction, undoing it.
        throw;
    }
    return report;
}

} // namespace data

#pragma once
// The table handle: a cursor over one table (or one live query) with a filter, a current record
// and an edit buffer. Reads are lazy: opening fetches one row, walking fetches in growing batches,
// appending never reads the table and counting never loads rows.
#include "data/database.h"
#include "data/schema.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace data {

// Contains: the value anywhere in a text field, letter case of A-Z ignored, "%" and "_" taken
// literally. In: the field holds one of `values`; NotIn: none of them (an empty field included).
enum class Op { Eq, Ge, Le, Contains, In, NotIn };

struct Condition {
    QString field;
    Op op;
    QString value;
    QStringList values;   // In and NotIn
};

// A filter is a value: conditions joined by "and", each turned into SQL with a bound parameter.
class Filter {
public:
    Filter() = default;
    Filter& eq(const QString& field, const QString& value) { return add(field, Op::Eq, value); }
    Filter& ge(const QString& field, const QString& value) { return add(field, Op::Ge, value); }
    Filter& le(const QString& field, const QString& value) { return add(field, Op::Le, value); }
    Filter& contains(const QString& field, const QString& value) { return add(field, Op::Contains, value); }
    Filter& in(const QString& field, const QStringList& values) { return addList(field, Op::In, values); }
    Filter& notIn(const QString& field, const QStringList& values) { return addList(field, Op::NotIn, values); }
    Filter& add(const QString& field, Op op, const QString& value) {
        conds_.push_back({field, op, value, {}});
        return *this;
    }
    Filter& addList(const QString& field, Op op, const QStringList& values) {
        conds_.push_back({field, op, QString(), values});
        return *this;
    }
    const std::vector<Condition>& conditions() const { return conds_; }
    bool empty() const { return conds_.empty(); }

private:
    std::vector<Condition> conds_;
};

// A field name as handed to the handle: a string literal (looked up once per call site) or a text.
class FieldRef {
public:
    FieldRef(const char* literal) : lit_(literal) {}
    FieldRef(const QString& name) : str_(&name) {}
    const char* literal() const { return lit_; }
    QString toString() const { return lit_ ? QString::fromUtf8(lit_) : *str_; }

private:
    const char* lit_ = nullptr;
    const QString* str_ = nullptr;
};

class Table {
public:
    enum class State { Browse, Edit, Insert };

    Table(Database& db, const QString& tableName);
    // A handle that goes while an act is open (one of a rule's own, inside an outer act) is
    // forgotten by the act, which would otherwise put it back after it is gone.
    virtual ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDef& def() const { return *def_; }
    Database& database() const { return db_; }
    const QString& tableName() const { return def_->name; }

    void open();            // opening an open handle keeps its current record
    void close();
    bool isOpen() const { return open_; }

    void setFilter(const Filter& f);
    const Filter& filter() const { return filter_; }
    // Switching the filter on (or changing it) goes to the first match; switching it off keeps
    // the current record.
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    // The select idiom: close, filter off, set the filter, filter on, open; returns the count.
    int select(const Filter& f);

    int recordCount();
    bool isEmpty();
    void first();
    // How many rows the read that a move to the first record makes takes at once (later reads
    // grow from it); 0 for the default. A reader that wants the first n records sets n + 1, so
    // that they and the end test cost one statement.
    void setFirstBatch(int rows) { firstBatch_ = rows; }
    // Fields the reads take from now on, besides those read so far: a reader that names what it
    // will read before the first record has each row read once, with them.
    void wantFields(const std::vector<QString>& names);
    void next();
    // Makes the row with this rowid current when the filter lets it through, without walking;
    // false (and the current record kept) otherwise. Walking on goes on from that row.
    bool locate(qint64 rowid);
    bool eof() const { settle(); return eof_; }
    bool hasRecord() const { settle(); return hasCurrent_; }
    qint64 rowid() const { settle(); return current_.rowid; }

    State state() const { return state_; }
    void edit();
    void insert();
    void post();
    void cancel();
    void remove();          // the following record becomes current

    QString text(FieldRef field) const;
    void setText(FieldRef field, const QString& value);
    bool isNull(FieldRef field) const;
    double number(FieldRef field) const;
    void setNumber(FieldRef field, double v);
    qint64 integer(FieldRef field) const;
    void setInteger(FieldRef field, qint64 v);
    bool boolean(FieldRef field) const;
    void setBoolean(FieldRef field, bool v);
    QByteArray blob(FieldRef field) const;
    void setBlob(FieldRef field, const QByteArray& bytes);
    qint64 blobSize(FieldRef field) const;
    void saveBlobToFile(FieldRef field, const QString& path) const;
    void setNull(FieldRef field);

    // For the data layer's own sums (data/sums.h): runs "SELECT <columns> FROM <this table>"
    // restricted by `f` (bound values, whatever the handle's own filter) and followed by `tail`
    // ("GROUP BY ..."), calling `row` on each result row. `columns` and `tail` are written by the
    // data layer from column(), never from input. Reads nothing through the handle.
    void aggregate(const std::string& columns, const Filter& f, const std::string& tail,
                   const std::function<void(const Statement&)>& row) const;
    // A field's column as SQL, checked against the schema.
    const std::string& column(FieldRef field) const { return quotedNames_[size_t(fieldIndex(field))]; }

    // The handle's state as a unit of work keeps it, to put it back when the act fails.
    struct Snapshot;
    Snapshot snapshot() const;
    void restore(const Snapshot& s);
    // The fields of the current record are read again, as stored, when next read: for a handle
    // put back on a record that was written since it was read. Reads nothing now.
    void refreshCurrent();

protected:
    // For live queries: a fixed condition with its own bound values, and the listing order.
    void setBaseCondition(const QString& sql, const std::vector<QVariant>& params);
    void setOrder(const QString& column, bool descending);
    void refreshIfOpen();

private:
    // A row as read: one cell per field, texts and blobs packed in one byte array.
    static constexpr int kNotRead = -1;
    struct Cell {
        int type = 0;        // the engine's storage class; kNotRead for a field left out
        qint64 i = 0;
        double d = 0;
        int off = 0, len = 0;
    };
    struct Record {
        qint64 rowid = 0;
        std::vector<Cell> cells;
        QByteArray bytes;
    };
    int fieldIndex(const QString& name) const;
    int fieldIndex(FieldRef field) const;
    void requireEditing(FieldRef field) const;
    QVariant value(int idx) const;
    static QVariant cellValue(const Record& r, int idx);
    Record encode(qint64 rowid, const std::vector<QVariant>& values) const;
    void store(int idx, const QVariant& v);
    // The filter and the fixed condition compiled once into SQL and bound values.
    struct Compiled {
        bool valid = false;
        bool uniqueOrder = false;   // ordered by a unique column alone, without the rowid
        std::string where;
        std::vector<QVariant> binds;
        std::string first, after, before, count, byRowid;   // the statements built on it
    };
    const Compiled& compiled() const;
    void invalidate();
    void bindWhere(Statement& st, int& i) const;
    void fetch(bool fromStart, bool backwards = false);
    void becomeCurrent(Record&& r);
    void reset();
    void settle() const;     // runs a pending move to the first record
    Record readRow(Statement& st, bool all) const;
    // Reads the fields of the current record that its batch left out (see wanted_).
    void loadWhole();
    void want(int idx);

    Database& db_;
    const TableDef* def_;
    std::string selectList_;
    std::vector<std::string> quotedNames_;
    std::vector<QByteArray> utf8Names_;
    bool open_ = false;
    bool filtered_ = false;
    Filter filter_;
    QString baseSql_;
    std::vector<QVariant> baseParams_;
    QString orderColumn_;
    int orderIndex_ = -1;
    bool orderDesc_ = false;

    mutable Compiled compiled_;
    bool probed_ = false;
    bool hasBlobs_ = false;
    // The statements that store a record, by the set of fields written.
    struct PostStatement {
        std::string sql;
        Statement* statement = nullptr;
        std::uint64_t serial = 0;
    };
    std::unordered_map<std::string, PostStatement> postSql_;
    PostStatement* lastPost_ = nullptr;   // the entry of the shape posted last
    std::string lastShape_;
    // Switching the filter off while the move to its first match is still pending remembers that
    // filter, so that the record the filtered handle would show stays current.
    mutable std::optional<Filter> pendingUnder_;

    // The cursor; a move to the first record is pending after open or a new filter until the
    // current record is needed, so that opening and counting read no rows.
    mutable bool pendingFirst_ = false;
    Record current_;
    bool hasCurrent_ = false;
    bool eof_ = true;
    std::deque<Record> ahead_;
    bool aheadExhausted_ = false;
    std::uint64_t aheadGeneration_ = 0;
    int batch_ = 1;
    int firstBatch_ = 0;

    State state_ = State::Browse;
    qint64 bufferRowid_ = 0;
    std::vector<QVariant> buffer_;
    std::vector<char> bufferLoaded_;   // edit: the fields the buffer holds as stored
    std::vector<bool> dirty_;
    std::vector<QVariant> emptyRow_;
    bool bufferFresh_ = false;   // buffer_ is emptyRow_ but for the fields dirty_ marks
    // The fields this handle's users have read so far: batches read only these (and the order
    // key); a field read for the first time is loaded for the current record and joins the set.
    std::vector<char> wanted_;
    // Literal field names seen before, by address, checked by content before use.
    mutable std::vector<std::pair<const char*, int>> literalIndex_;

    // Tells the unit of work in progress, if any, that this handle is about to change.
    void touch() const;

public:
    struct Snapshot {
        bool open = false;
        bool filtered = false;
        Filter filter;
        QString baseSql;
        std::vector<QVariant> baseParams;
        int orderIndex = -1;
        QString orderColumn;
        bool orderDesc = false;
        bool pendingFirst = false;
        std::optional<Filter> pendingUnder;
        Record current;
        bool hasCurrent = false;
        bool eof = true;
        State state = State::Browse;
        qint64 bufferRowid = 0;
        std::vector<QVariant> buffer;
        std::vector<char> bufferLoaded;
        std::vector<bool> dirty;
    };
};

} // namespace data

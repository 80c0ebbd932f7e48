#pragma once
// The table handle: a cursor over one table (or one live query) with a filter, a current record
// and an edit buffer. Reads are lazy: opening fetches one row, walking fetches in growing batches,
// appending never reads the table and counting never loads rows.
#include "data/database.h"
#include "data/schema.h"
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <deque>
#include <vector>

namespace data {

enum class Op { Eq, Ge, Le };

struct Condition {
    QString field;
    Op op;
    QString value;
};

// A filter is a value: conditions joined by "and", each turned into SQL with a bound parameter.
class Filter {
public:
    Filter() = default;
    Filter& eq(const QString& field, const QString& value) { return add(field, Op::Eq, value); }
    Filter& ge(const QString& field, const QString& value) { return add(field, Op::Ge, value); }
    Filter& le(const QString& field, const QString& value) { return add(field, Op::Le, value); }
    Filter& add(const QString& field, Op op, const QString& value) {
        conds_.push_back({field, op, value});
        return *this;
    }
    const std::vector<Condition>& conditions() const { return conds_; }
    bool empty() const { return conds_.empty(); }

private:
    std::vector<Condition> conds_;
};

class Table {
public:
    enum class State { Browse, Edit, Insert };

    Table(Database& db, const QString& tableName);
    virtual ~Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDef& def() const { return *def_; }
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
    void next();
    bool eof() const { return eof_; }
    bool hasRecord() const { return hasCurrent_; }
    qint64 rowid() const { return current_.rowid; }

    State state() const { return state_; }
    void edit();
    void insert();
    void post();
    void cancel();
    void remove();          // the following record becomes current

    QString text(const QString& field) const;
    void setText(const QString& field, const QString& value);
    bool isNull(const QString& field) const;
    double number(const QString& field) const;
    void setNumber(const QString& field, double v);
    qint64 integer(const QString& field) const;
    void setInteger(const QString& field, qint64 v);
    bool boolean(const QString& field) const;
    void setBoolean(const QString& field, bool v);
    QByteArray blob(const QString& field) const;
    void setBlob(const QString& field, const QByteArray& bytes);
    qint64 blobSize(const QString& field) const;
    void saveBlobToFile(const QString& field, const QString& path) const;
    void setNull(const QString& field);

protected:
    // For live queries: a fixed condition with its own bound values, and the listing order.
    void setBaseCondition(const QString& sql, const std::vector<QVariant>& params);
    void setOrder(const QString& column, bool descending);
    void refreshIfOpen();

private:
    struct Record {
        qint64 rowid = 0;
        std::vector<QVariant> values;
    };
    int fieldIndex(const QString& name) const;
    void requireEditing(const QString& field) const;
    const QVariant& value(const QString& field) const;
    void store(int idx, const QVariant& v);
    QString whereSql(std::vector<QVariant>& params) const;
    QString orderSql() const;
    void fetch(bool fromStart, bool backwards = false);
    void becomeCurrent(Record&& r);
    void reset();
    Record readRow(Statement& st) const;

    Database& db_;
    const TableDef* def_;
    QString selectList_;
    bool open_ = false;
    bool filtered_ = false;
    Filter filter_;
    QString baseSql_;
    std::vector<QVariant> baseParams_;
    QString orderColumn_;
    bool orderDesc_ = false;

    Record current_;
    bool hasCurrent_ = false;
    bool eof_ = true;
    std::deque<Record> ahead_;
    bool aheadExhausted_ = false;
    std::uint64_t aheadGeneration_ = 0;
    int batch_ = 1;

    State state_ = State::Browse;
    Record buffer_;
    std::vector<bool> dirty_;
};

} // namespace data

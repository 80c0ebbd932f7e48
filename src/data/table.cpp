#include "data/table.h"
#include "data/textformat.h"
#include <QFile>
#include <sqlcipher/sqlite3.h>

namespace data {

namespace {
QString quoted(const QString& name) { return "\"" + name + "\""; }

bool isTextual(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

// Day-first date text as year-month-day digits, so that texts compare as calendar dates.
const char* kDateTextKey = "(substr(%1,7,4)||substr(%1,4,2)||substr(%1,1,2))";

// Converts the text given for a field into the value stored for it.
QVariant storageValue(const FieldDef& f, const QString& text) {
    switch (f.type) {
    case FieldType::Text:
        return leftChars(text, f.size);
    case FieldType::Memo:
        return text;
    case FieldType::Money:
    case FieldType::Number:
        if (text.trimmed().isEmpty()) return QVariant();
        return parseDecimal(text);
    case FieldType::Integer:
    case FieldType::AutoInc: {
        if (text.trimmed().isEmpty()) return QVariant();
        bool ok = false;
        qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok) throw DbError(QString("'%1' is not a valid integer value").arg(text));
        return v;
    }
    case FieldType::Date:
        if (text.trimmed().isEmpty()) return QVariant();
        return parseDate(text).toString("yyyy-MM-dd");
    case FieldType::Boolean: {
        QString t = text.trimmed();
        if (t.isEmpty()) return QVariant();
        if (t.compare("True", Qt::CaseInsensitive) == 0 || t == "1") return qint64(1);
        if (t.compare("False", Qt::CaseInsensitive) == 0 || t == "0") return qint64(0);
        throw DbError(QString("'%1' is not a valid boolean value").arg(text));
    }
    case FieldType::Blob:
    case FieldType::Picture:
        return text.isEmpty() ? QVariant() : QVariant(text.toLatin1());
    }
    return text;
}

void bindValue(Statement& st, int i, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType: st.bindNull(i); break;
    case QMetaType::Double: st.bindDouble(i, v.toDouble()); break;
    case QMetaType::LongLong:
    case QMetaType::Int: st.bindInt(i, v.toLongLong()); break;
    case QMetaType::QByteArray: st.bindBlob(i, v.toByteArray()); break;
    default: st.bindText(i, v.toString()); break;
    }
}
} // namespace

Table::Table(Database& db, const QString& tableName) : db_(db), def_(&table(tableName)) {
    QStringList cols{"rowid"};
    for (const auto& f : def_->fields) cols << quoted(f.name);
    selectList_ = cols.join(", ");
    orderColumn_ = def_->orderBy;
}

int Table::fieldIndex(const QString& rawName) const {
    const QString name = rawName.trimmed();
    for (size_t i = 0; i < def_->fields.size(); ++i)
        if (def_->fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    throw DbError(QString("%1: Field '%2' not found").arg(def_->name, name));
}

void Table::setBaseCondition(const QString& sql, const std::vector<QVariant>& params) {
    baseSql_ = sql;
    baseParams_ = params;
}

void Table::setOrder(const QString& column, bool descending) {
    orderColumn_ = column.isEmpty() ? QString() : def_->fields[fieldIndex(column)].name;
    orderDesc_ = descending;
}

QString Table::whereSql(std::vector<QVariant>& params) const {
    QStringList parts;
    if (!baseSql_.isEmpty()) {
        parts << "(" + baseSql_ + ")";
        params.insert(params.end(), baseParams_.begin(), baseParams_.end());
    }
    if (filtered_) {
        for (const auto& c : filter_.conditions()) {
            const FieldDef& f = def_->fields[fieldIndex(c.field)];
            QString col = quoted(f.name);
            const char* op = c.op == Op::Eq ? "=" : c.op == Op::Ge ? ">=" : "<=";
            if (f.type == FieldType::Text && c.op != Op::Eq && tryParseDate(c.value)) {
                // Day-first date text in a text field compares as a calendar date.
                parts << QString(kDateTextKey).arg(col) + " " + op + " ?";
                params.push_back(tryParseDate(c.value)->toString("yyyyMMdd"));
                continue;
            }
            QVariant v = storageValue(f, c.value);
            if (!v.isValid()) {
                parts << (c.op == Op::Eq ? col + " IS NULL" : QString("0"));
                continue;
            }
            parts << col + " " + op + " ?";
            params.push_back(v);
        }
    }
    return parts.isEmpty() ? QString() : parts.join(" AND ");
}

QString Table::orderSql() const {
    if (orderColumn_.isEmpty()) return " ORDER BY rowid";
    return QString(" ORDER BY %1 %2, rowid").arg(quoted(orderColumn_), orderDesc_ ? "DESC" : "ASC");
}

Table::Record Table::readRow(Statement& st) const {
    Record r;
    sqlite3_stmt* s = st.raw();
    r.rowid = sqlite3_column_int64(s, 0);
    r.values.resize(def_->fields.size());
    for (size_t i = 0; i < def_->fields.size(); ++i) {
        int col = int(i) + 1;
        switch (sqlite3_column_type(s, col)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER: r.values[i] = qint64(sqlite3_column_int64(s, col)); break;
        case SQLITE_FLOAT: r.values[i] = sqlite3_column_double(s, col); break;
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_column_blob(s, col));
            r.values[i] = QByteArray(p, sqlite3_column_bytes(s, col));
            break;
        }
        default: {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
            r.values[i] = QString::fromUtf8(p, sqlite3_column_bytes(s, col));
        }
        }
    }
    return r;
}

// Reads the next batch of rows after the current one (or from the start, or the row before it).
void Table::fetch(bool fromStart, bool backwards) {
    std::vector<QVariant> params;
    QString where = whereSql(params);
    QString pos;
    std::vector<QVariant> posParams;
    if (!fromStart) {
        bool greater = !backwards;
        if (orderColumn_.isEmpty()) {
            pos = QString("rowid %1 ?").arg(greater ? ">" : "<");
            posParams = {current_.rowid};
        } else {
            const QVariant& key = current_.values[fieldIndex(orderColumn_)];
            bool after = greater != orderDesc_;
            QString col = quoted(orderColumn_);
            pos = QString("(%1 %2 ? OR (%1 = ? AND rowid %3 ?))").arg(col, after ? ">" : "<", greater ? ">" : "<");
            posParams = {key, key, current_.rowid};
        }
    }
    QStringList conds;
    if (!where.isEmpty()) conds << where;
    if (!pos.isEmpty()) conds << pos;
    QString order = orderSql();
    if (backwards) order = orderColumn_.isEmpty() ? " ORDER BY rowid DESC"
                                                  : QString(" ORDER BY %1 %2, rowid DESC")
                                                        .arg(quoted(orderColumn_), orderDesc_ ? "ASC" : "DESC");
    int limit = backwards ? 1 : batch_;
    QString sql = QString("SELECT %1 FROM %2%3%4 LIMIT %5")
                      .arg(selectList_, quoted(def_->name), conds.isEmpty() ? QString() : " WHERE " + conds.join(" AND "),
                           order)
                      .arg(limit);
    Statement& st = db_.prepare(sql.toStdString());
    int i = 1;
    for (const auto& p : params) bindValue(st, i++, p);
    for (const auto& p : posParams) bindValue(st, i++, p);
    int got = 0;
    while (st.step()) {
        ahead_.push_back(readRow(st));
        ++got;
    }
    st.reset();
    aheadExhausted_ = got < limit;
    aheadGeneration_ = db_.writeGeneration();
    if (!backwards && batch_ < 256) batch_ *= 4;
}

void Table::becomeCurrent(Record&& r) {
    current_ = std::move(r);
    hasCurrent_ = true;
    eof_ = false;
}

void Table::reset() {
    ahead_.clear();
    aheadExhausted_ = false;
    hasCurrent_ = false;
    eof_ = true;
    batch_ = 1;
    state_ = State::Browse;
}

void Table::open() {
    if (open_) return;
    std::vector<QVariant> params;
    whereSql(params);  // validates the filter's field names before anything is read
    if (!db_.isOpen()) throw DbError("Database not connected");
    open_ = true;
    try {
        first();
    } catch (...) {
        open_ = false;
        reset();
        throw;
    }
}

void Table::close() {
    open_ = false;
    reset();
}

void Table::refreshIfOpen() {
    if (open_) first();
}

void Table::setFilter(const Filter& f) {
    filter_ = f;
    if (filtered_) refreshIfOpen();
}

void Table::setFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    if (!on && open_ && hasCurrent_) {
        // The whole table holds the filtered rows: the current record stays current.
        ahead_.clear();
        aheadExhausted_ = false;
        eof_ = false;
        return;
    }
    refreshIfOpen();
}

int Table::select(const Filter& f) {
    close();
    setFiltered(false);
    setFilter(f);
    setFiltered(true);
    open();
    return recordCount();
}

int Table::recordCount() {
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    std::vector<QVariant> params;
    QString where = whereSql(params);
    QString sql = "SELECT count(*) FROM " + quoted(def_->name) + (where.isEmpty() ? QString() : " WHERE " + where);
    Statement& st = db_.prepare(sql.toStdString());
    int i = 1;
    for (const auto& p : params) bindValue(st, i++, p);
    st.step();
    int n = sqlite3_column_int(st.raw(), 0);
    st.reset();
    return n;
}

bool Table::isEmpty() { return recordCount() == 0; }

void Table::first() {
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    if (state_ != State::Browse) cancel();
    ahead_.clear();
    hasCurrent_ = false;
    eof_ = true;
    batch_ = 1;
    fetch(true);
    if (!ahead_.empty()) {
        becomeCurrent(std::move(ahead_.front()));
        ahead_.pop_front();
    }
}

void Table::next() {
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    if (state_ != State::Browse) post();
    if (!hasCurrent_) {
        eof_ = true;
        return;
    }
    if (aheadGeneration_ != db_.writeGeneration()) {
        ahead_.clear();
        aheadExhausted_ = false;
    }
    if (ahead_.empty() && !aheadExhausted_) fetch(false);
    if (ahead_.empty()) {
        eof_ = true;  // stays on the last record, as a cursor at its end does
        return;
    }
    becomeCurrent(std::move(ahead_.front()));
    ahead_.pop_front();
}

void Table::edit() {
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    if (state_ != State::Browse) return;
    if (!hasCurrent_) throw DbError(QString("%1: Cannot perform this operation on an empty dataset").arg(def_->name));
    buffer_ = current_;
    dirty_.assign(def_->fields.size(), false);
    state_ = State::Edit;
}

void Table::insert() {
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    if (state_ != State::Browse) post();
    buffer_ = Record{};
    buffer_.values.resize(def_->fields.size());
    for (size_t i = 0; i < def_->fields.size(); ++i)
        if (def_->fields[i].type == FieldType::Text) buffer_.values[i] = QString();
    dirty_.assign(def_->fields.size(), false);
    state_ = State::Insert;
}

void Table::post() {
    if (state_ == State::Browse) return;
    for (size_t i = 0; i < def_->fields.size(); ++i) {
        const auto& f = def_->fields[i];
        if (f.required && buffer_.values[i].toString().isEmpty())
            throw DbError(QString("Field '%1' must have a value").arg(f.name));
    }
    QStringList cols;
    std::vector<QVariant> vals;
    for (size_t i = 0; i < def_->fields.size(); ++i) {
        if (!dirty_[i]) continue;
        cols << quoted(def_->fields[i].name);
        vals.push_back(buffer_.values[i]);
    }
    qint64 rowid = buffer_.rowid;
    if (state_ == State::Edit) {
        if (!cols.isEmpty()) {
            QString sql = QString("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(quoted(def_->name), cols.join(" = ?, "));
            Statement& st = db_.prepare(sql.toStdString());
            int i = 1;
            for (const auto& v : vals) bindValue(st, i++, v);
            st.bindInt(i, rowid);
            st.step();
            st.reset();
            db_.noteWrite();
        }
    } else {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << "?";
        for (const auto& f : def_->fields)
            if (f.type == FieldType::AutoInc && !cols.contains(quoted(f.name))) {
                cols << quoted(f.name);
                marks << QString("(SELECT coalesce(max(%1), 0) + 1 FROM %2)").arg(quoted(f.name), quoted(def_->name));
            }
        QString sql = cols.isEmpty() ? QString("INSERT INTO %1 DEFAULT VALUES").arg(quoted(def_->name))
                                     : QString("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(quoted(def_->name), cols.join(", "), marks.join(", "));
        Statement& st = db_.prepare(sql.toStdString());
        int i = 1;
        for (const auto& v : vals) bindValue(st, i++, v);
        st.step();
        st.reset();
        rowid = db_.lastInsertRowid();
        db_.noteWrite();
    }
    state_ = State::Browse;
    // The posted row becomes the current record, read back as stored.
    Statement& st = db_.prepare(QString("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectList_, quoted(def_->name)).toStdString());
    st.bindInt(1, rowid);
    if (st.step()) becomeCurrent(readRow(st));
    st.reset();
    ahead_.clear();
    aheadExhausted_ = false;
}

void Table::cancel() {
    state_ = State::Browse;
    buffer_ = Record{};
}

void Table::remove() {
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    state_ = State::Browse;
    if (!hasCurrent_) throw DbError(QString("%1: Cannot perform this operation on an empty dataset").arg(def_->name));
    Statement& st = db_.prepare(QString("DELETE FROM %1 WHERE rowid = ?").arg(quoted(def_->name)).toStdString());
    st.bindInt(1, current_.rowid);
    st.step();
    st.reset();
    db_.noteWrite();
    ahead_.clear();
    batch_ = 1;
    fetch(false);
    if (!ahead_.empty()) {
        becomeCurrent(std::move(ahead_.front()));
        ahead_.pop_front();
        return;
    }
    ahead_.clear();
    fetch(false, true);
    if (!ahead_.empty()) {
        becomeCurrent(std::move(ahead_.front()));
        ahead_.clear();
        eof_ = true;
        aheadExhausted_ = true;
        return;
    }
    hasCurrent_ = false;
    eof_ = true;
}

const QVariant& Table::value(const QString& field) const {
    static const QVariant empty;
    int idx = fieldIndex(field);
    const Record& r = state_ == State::Browse ? current_ : buffer_;
    if (state_ == State::Browse && !hasCurrent_) return empty;
    return r.values[idx];
}

void Table::requireEditing(const QString& field) const {
    if (state_ == State::Browse)
        throw DbError(QString("%1: Dataset not in edit or insert mode (field %2)").arg(def_->name, field));
}

void Table::store(int idx, const QVariant& v) {
    buffer_.values[idx] = v;
    dirty_[idx] = true;
}

QString Table::text(const QString& field) const {
    const FieldDef& f = def_->fields[fieldIndex(field)];
    const QVariant& v = value(field);
    if (!v.isValid() || v.isNull()) return {};
    switch (f.type) {
    case FieldType::Money:
    case FieldType::Number: return decimalText(v.toDouble());
    case FieldType::Date: {
        QDate d = QDate::fromString(v.toString(), "yyyy-MM-dd");
        return d.isValid() ? dateText(d) : v.toString();
    }
    case FieldType::Boolean: return v.toLongLong() ? "True" : "False";
    case FieldType::Blob:
    case FieldType::Picture: return QString::fromLatin1(v.toByteArray());
    default: return v.toString();
    }
}

void Table::setText(const QString& field, const QString& value) {
    requireEditing(field);
    int idx = fieldIndex(field);
    store(idx, storageValue(def_->fields[idx], value));
}

bool Table::isNull(const QString& field) const {
    const QVariant& v = value(field);
    if (!v.isValid() || v.isNull()) return true;
    const FieldDef& f = def_->fields[fieldIndex(field)];
    return isTextual(f.type) && v.toString().isEmpty();
}

double Table::number(const QString& field) const {
    const FieldDef& f = def_->fields[fieldIndex(field)];
    const QVariant& v = value(field);
    if (!v.isValid() || v.isNull()) return 0.0;
    if (isTextual(f.type)) return parseDecimal(v.toString());
    return v.toDouble();
}

void Table::setNumber(const QString& field, double v) {
    requireEditing(field);
    int idx = fieldIndex(field);
    const FieldDef& f = def_->fields[idx];
    if (isTextual(f.type)) store(idx, storageValue(f, decimalText(v)));
    else if (f.type == FieldType::Integer || f.type == FieldType::AutoInc) store(idx, qint64(std::llround(v)));
    else store(idx, v);
}

qint64 Table::integer(const QString& field) const {
    const FieldDef& f = def_->fields[fieldIndex(field)];
    const QVariant& v = value(field);
    if (!v.isValid() || v.isNull()) return 0;
    if (isTextual(f.type)) {
        bool ok = false;
        qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok) throw DbError(QString("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    return f.type == FieldType::Money || f.type == FieldType::Number ? std::llround(v.toDouble()) : v.toLongLong();
}

void Table::setInteger(const QString& field, qint64 v) {
    requireEditing(field);
    int idx = fieldIndex(field);
    const FieldDef& f = def_->fields[idx];
    if (isTextual(f.type)) store(idx, storageValue(f, QString::number(v)));
    else if (f.type == FieldType::Money || f.type == FieldType::Number) store(idx, double(v));
    else store(idx, v);
}

bool Table::boolean(const QString& field) const {
    const FieldDef& f = def_->fields[fieldIndex(field)];
    const QVariant& v = value(field);
    if (!v.isValid() || v.isNull()) return false;
    if (isTextual(f.type)) return v.toString().compare("True", Qt::CaseInsensitive) == 0;
    return v.toLongLong() != 0;
}

void Table::setBoolean(const QString& field, bool b) {
    requireEditing(field);
    int idx = fieldIndex(field);
    const FieldDef& f = def_->fields[idx];
    store(idx, isTextual(f.type) ? QVariant(QString(b ? "True" : "False")) : QVariant(qint64(b ? 1 : 0)));
}

QByteArray Table::blob(const QString& field) const {
    const QVariant& v = value(field);
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return v.toString().toUtf8();
}

void Table::setBlob(const QString& field, const QByteArray& bytes) {
    requireEditing(field);
    int idx = fieldIndex(field);
    store(idx, bytes.isEmpty() ? QVariant() : QVariant(bytes));
}

qint64 Table::blobSize(const QString& field) const { return blob(field).size(); }

void Table::saveBlobToFile(const QString& field, const QString& path) const {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DbError(QString("Cannot create file \"%1\". %2").arg(path, f.errorString()));
    QByteArray b = blob(field);
    if (f.write(b) != b.size()) throw DbError(QString("Cannot write file \"%1\". %2").arg(path, f.errorString()));
}

void Table::setNull(const QString& field) {
    requireEditing(field);
    int idx = fieldIndex(field);
    store(idx, def_->fields[idx].type == FieldType::Text ? QVariant(QString()) : QVariant());
}

} // namespace data

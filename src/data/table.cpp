/*
 * Walks one schema table as a cursor that pages by key, not by offset: compiled() builds, after
 * any change of filter, order or selected fields, SQL for the first page, the page after or row
 * before the current key, the count and a rowid lookup. fetch() fills ahead_ with a batch and
 * next() hands its rows out, discarding them once the database's write generation moves. open()
 * leaves the first move pending until a read needs it. Edits and inserts collect in buffer_,
 * dirty_ marking set fields, and post() writes only those, inside a unit of work.
 */
#include "data/table.h"
#include "data/queries.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include <QFile>
#include <cstdio>
#include <cstring>
#include "data/pgserver.h"

namespace data {

namespace {
// Dates are stored as ISO text, "2026-03-05".
QString isoDate(const QDate& d) {
    // Digits are written by hand: 5 March 2026 gives the ten characters 2026-03-05.
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // Only the year's last four digits are kept, so four characters go before the first dash.
    y %= 10000;
    const QChar out[10] = {QChar('0' + y / 1000), QChar('0' + y / 100 % 10), QChar('0' + y / 10 % 10), QChar('0' + y % 10),
                           QChar('-'), QChar('0' + m / 10), QChar('0' + m % 10), QChar('-'), QChar('0' + day / 10),
                           QChar('0' + day % 10)};
    return QString(out, 10);
}

// Every table and field name goes into SQL in double quotes, so mixed-case names such as CAIXA
// match as the schema spells them.
std::string quoted(const QString& name) { return "\"" + name.toStdString() + "\""; }

// Text and Memo hold strings, so the typed readers below parse their stored text instead of
// reading a number.
bool isTextual(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

// Converts the text given for a field into the value stored for it.
QVariant storageValue(const FieldDef& f, const QString& text) {
    // Blank input gives NULL (an invalid QVariant) for every non-text type, never zero or false.
    switch (f.type) {
    case FieldType::Text:
        // Text is cut to the field's declared size by leftChars; Memo below is kept whole.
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
        // The text is trimmed before parsing: " 42 " stores 42, while "4x" throws naming the
        // value.
        qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok) throw DbError(QString("'%1' is not a valid integer value").arg(text));
        return v;
    }
    case FieldType::Date:
        if (text.trimmed().isEmpty()) return QVariant();
        // Any date text parseDate accepts is stored as ISO, so stored dates sort and compare as
        // text.
        return isoDate(parseDate(text));
    case FieldType::Boolean: {
        QString t = text.trimmed();
        if (t.isEmpty()) return QVariant();
        // Only True/False in any case and 1/0 are accepted; "yes" throws.
        if (t.compare("True", Qt::CaseInsensitive) == 0 || t == "1") return qint64(1);
        if (t.compare("False", Qt::CaseInsensitive) == 0 || t == "0") return qint64(0);
        throw DbError(QString("'%1' is not a valid boolean value").arg(text));
    }
    case FieldType::Blob:
    case FieldType::Picture:
        // Each character becomes one byte by Latin-1, the inverse of what text() does for these
        // types.
        return text.isEmpty() ? QVariant() : QVariant(text.toLatin1());
    }
    return text;
}

// A null QVariant binds NULL; a double and both integer sizes bind as numbers, bytes as a blob,
// and any other type as its string.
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

// Eq and Ge have their own operator; any other op given here becomes <=.
const char* opSql(Op op) { return op == Op::Eq ? " = ?" : op == Op::Ge ? " >= ?" : " <= ?"; }

// A filter condition as SQL and the values it binds.
struct Bound {
    // The SQL holds one ? per entry of values, in order, so callers append values to their bind
    // list in the order they append the SQL.
    std::string sql;
    std::vector<QVariant> values;
};

// The file's LIKE ignores the case of A-Z; the server's LIKE heeds case, its ILIKE does not.
Bound condition(const FieldDef& f, const std::string& col, const Condition& c, bool server) {
    if (c.op == Op::Contains) {
        // likeLiteral escapes the value so LIKE wildcards in it match literally, and the pattern
        // is wrapped in %, so "ab" finds "xaby"; ILIKE keeps the server as blind to case as the
        // file.
        return {col + (server ? " ILIKE" : " LIKE") + " ? ESCAPE '\\'", {"%" + likeLiteral(c.value) + "%"}};
    }
    if (c.op == Op::In || c.op == Op::NotIn) {
        const bool in = c.op == Op::In;
        // An empty list gives a constant: In matches no row, NotIn every row, and no IN list is
        // written.
        if (c.values.isEmpty()) return {in ? "0=1" : "1=1", {}};
        std::string marks;
        std::vector<QVariant> values;
        for (const QString& v : c.values) {
            marks += marks.empty() ? "?" : ",?";
            // Listed values are converted as the field stores them, so a day-first date in the
            // list meets the ISO text stored.
            values.push_back(storageValue(f, v));
        }
        if (in) return {col + " IN (" + marks + ")", values};
        // NULL NOT IN (...) is not true in SQL, so a row with no value is added explicitly: it
        // counts as not in the list.
        return {"(" + col + " IS NULL OR " + col + " NOT IN (" + marks + "))", values};
    }
    // A range test on a Text field whose value reads as a date rearranges the stored dd/mm/yyyy by
    // substr: "05/03/2026" >= "01/02/2026" becomes 20260305 >= 20260201, which orders by calendar
    // where the raw text would not.
    if (f.type == FieldType::Text && c.op != Op::Eq)
        if (auto d = tryParseDate(c.value)) {
            // Day-first date text in a text field compares as a calendar date.
            return {"(substr(" + col + ",7,4)||substr(" + col + ",4,2)||substr(" + col + ",1,2))" + opSql(c.op),
                    {d->toString("yyyyMMdd")}};
        }
    QVariant v = storageValue(f, c.value);
    // A value that converts to NULL (a blank number or date): Eq tests IS NULL, while Ge and Le
    // become the constant 0, which no row passes.
    if (!v.isValid()) return {c.op == Op::Eq ? col + " IS NULL" : std::string("0"), {}};
    return {col + opSql(c.op), {v}};
}
} // namespace

Table::Table(Database& db, const QString& tableName) : db_(db), def_(&table(tableName)) {
    // The full column list, rowid first, used where a whole row must be read (post's read-back,
    // loadWhole); compiled() builds its own list with NULL for unwanted fields.
    selectList_ = "rowid";
    for (const auto& f : def_->fields) {
        quotedNames_.push_back(quoted(f.name));
        utf8Names_.push_back(f.name.toUtf8());
        selectList_ += ", " + quotedNames_.back();
        // A table with any Blob or Picture field starts each walk with one-row batches.
        if (f.type == FieldType::Blob || f.type == FieldType::Picture) hasBlobs_ = true;
    }
    // The schema's natural order becomes the starting order; setOrder cannot mark the field wanted
    // yet because wanted_ is still empty here.
    if (!def_->orderBy.isEmpty()) setOrder(def_->orderBy, false);
    emptyRow_.resize(def_->fields.size());
    wanted_.assign(def_->fields.size(), 0);
    // The order field is always selected: fetch binds the current row's value of it to read on.
    if (orderIndex_ >= 0) wanted_[orderIndex_] = 1;
    // A fresh row holds a QString in each Text field and an invalid QVariant, read as NULL, in
    // every other field.
    for (size_t i = 0; i < def_->fields.size(); ++i)
        if (def_->fields[i].type == FieldType::Text) emptyRow_[i] = QString();
}

int Table::fieldIndex(const QString& name) const {
    // The schema look-up ignores case and blanks; an unknown name throws with the table and the
    // trimmed name.
    int i = def_->indexOf(name);
    if (i < 0) throw DbError(QString("%1: Field '%2' not found").arg(def_->name, name.trimmed()));
    return i;
}

int Table::fieldIndex(FieldRef field) const {
    const char* lit = field.literal();
    if (!lit) return fieldIndex(field.toString());
    // Cache hit: the same literal pointer, spelled exactly as the schema name (strcmp against its
    // UTF-8 form), so another string at a reused address does not match.
    for (const auto& [p, idx] : literalIndex_)
        if (p == lit && std::strcmp(utf8Names_[idx].constData(), lit) == 0) return idx;
    int idx = fieldIndex(QString::fromUtf8(lit));
    // The cache stops at 64 entries; literals beyond that are looked up in the schema on every
    // call.
    if (literalIndex_.size() < 64) literalIndex_.emplace_back(lit, idx);
    return idx;
}

void Table::setBaseCondition(const QString& sql, const std::vector<QVariant>& params) {
    // The base condition is raw SQL ANDed in whether or not filtering is on, and its params bind
    // first; the SQL is rebuilt, but an open walk is not restarted here.
    touch();
    baseSql_ = sql;
    baseParams_ = params;
    invalidate();
}

void Table::invalidate() { compiled_ = Compiled{}; }

void Table::setOrder(const QString& column, bool descending) {
    touch();
    // An empty column orders by rowid; an unknown name throws before any order state changes.
    orderIndex_ = column.isEmpty() ? -1 : fieldIndex(column);
    if (orderIndex_ >= 0 && !wanted_.empty()) wanted_[orderIndex_] = 1;
    // The schema's spelling is kept so compiled() can compare it with the table's orderBy.
    orderColumn_ = orderIndex_ < 0 ? QString() : def_->fields[orderIndex_].name;
    orderDesc_ = descending;
    invalidate();
}

const Table::Compiled& Table::compiled() const {
    // Cached until invalidate() resets it; filter, base condition, order and wanted fields each
    // invalidate when changed.
    if (compiled_.valid) return compiled_;
    Compiled c;
    auto add = [&](const std::string& part) {
        if (!c.where.empty()) c.where += " AND ";
        c.where += part;
    };
    // Base SQL goes first, so baseParams_ are the first binds and filter values follow.
    if (!baseSql_.isEmpty()) {
        add("(" + baseSql_.toStdString() + ")");
        c.binds = baseParams_;
    }
    // Filter conditions apply only while filtering is on; each field is checked here, so an
    // unknown name throws when the SQL is built.
    if (filtered_)
        for (const auto& cond : filter_.conditions()) {
            int idx = fieldIndex(cond.field);
            Bound b = condition(def_->fields[idx], quotedNames_[idx], cond, db_.onServer());
            add(b.sql);
            c.binds.insert(c.binds.end(), b.values.begin(), b.values.end());
        }
    const std::string table = " FROM " + quoted(def_->name);
    // Only the fields this handle's users read are selected (a NULL keeps the others' places):
    // a room's picture is not read from disk by a walk that only wants its status.
    std::string list = "rowid";
    for (size_t i = 0; i < quotedNames_.size(); ++i) list += ", " + (wanted_[i] ? quotedNames_[i] : std::string("NULL"));
    const std::string select = "SELECT " + list + table;
    auto where = [&](const std::string& pos) {
        if (c.where.empty() && pos.empty()) return std::string();
        return " WHERE " + c.where + (!c.where.empty() && !pos.empty() ? " AND " : "") + pos;
    };
    std::string after, before, orderAfter, orderBefore;
    // Keyset paging: after and before select rows strictly past the current row's key; with no
    // order the rowid alone is that key.
    if (orderIndex_ < 0) {
        after = "rowid > ?";
        before = "rowid < ?";
        orderAfter = " ORDER BY rowid";
        orderBefore = " ORDER BY rowid DESC";
    } else if (def_->orderUnique && orderColumn_ == def_->orderBy && baseSql_.isEmpty()) {
        // No ties to break: the order is the column's alone, which an index can serve with the
        // fields it holds.
        const std::string& col = quotedNames_[orderIndex_];
        after = col + (orderDesc_ ? " < ?" : " > ?");
        before = col + (orderDesc_ ? " > ?" : " < ?");
        orderAfter = " ORDER BY " + col + (orderDesc_ ? " DESC" : " ASC");
        orderBefore = " ORDER BY " + col + (orderDesc_ ? " ASC" : " DESC");
        // Tells fetch to bind the order value once and no rowid.
        c.uniqueOrder = true;
    } else {
        const std::string& col = quotedNames_[orderIndex_];
        const char* up = orderDesc_ ? " < ?" : " > ?";
        const char* down = orderDesc_ ? " > ?" : " < ?";
        // With ties possible the key is (value, rowid): in ascending order after value 7 at rowid
        // 40 come rows with value above 7, or value 7 and rowid above 40.
        after = "(" + col + up + " OR (" + col + " = ? AND rowid > ?))";
        before = "(" + col + down + " OR (" + col + " = ? AND rowid < ?))";
        orderAfter = " ORDER BY " + col + (orderDesc_ ? " DESC" : " ASC") + ", rowid";
        // The backward order reverses both parts, so LIMIT 1 yields the row just before the
        // current one.
        orderBefore = " ORDER BY " + col + (orderDesc_ ? " ASC" : " DESC") + ", rowid DESC";
    }
    // first and after take the batch size as their last bind; before has its LIMIT 1 written in.
    c.first = select + where({}) + orderAfter + " LIMIT ?";
    c.after = select + where(after) + orderAfter + " LIMIT ?";
    c.before = select + where(before) + orderBefore + " LIMIT 1";
    // The count uses the same where clause as the walk, with no order.
    c.count = "SELECT count(*)" + table + where({});
    // The rowid look-up keeps the where clause, so locate finds a row only if it passes the base
    // condition and filter.
    c.byRowid = select + where("rowid = ?");
    c.valid = true;
    compiled_ = std::move(c);
    return compiled_;
}

void Table::bindWhere(Statement& st, int& i) const {
    // Binds from position i and leaves i at the next free slot, where the key and limit binds go.
    for (const auto& p : compiled().binds) bindValue(st, i++, p);
}

Table::Record Table::readRow(Statement& st, bool all) const {
    Record r;
    // Column 0 is always rowid; field i is column i + 1.
    r.rowid = st.columnInt(0);
    const int n = int(def_->fields.size());
    r.cells.resize(n);
    r.bytes.reserve(256);
    for (int i = 0; i < n; ++i) {
        const int col = i + 1;
        Cell& c = r.cells[i];
        // Unless all is asked for, an unwanted field is marked kNotRead, its select slot having
        // been NULL.
        if (!all && !wanted_[i]) {
            c.type = kNotRead;
            continue;
        }
        c.type = st.columnKind(col);
        switch (c.type) {
        case kCellInteger: c.i = st.columnInt(col); break;
        case kCellFloat: c.d = st.columnDouble(col); break;
        case kCellBlob:
        case kCellText: {
            // Text and blob bytes go into the record's one byte buffer; the cell keeps offset and
            // length into it.
            const QByteArrayView b = st.columnBytes(col, c.type);
            c.len = int(b.size());
            c.off = r.bytes.size();
            if (c.len > 0) r.bytes.append(b.data(), c.len);
            break;
        }
        default: break;
        }
    }
    return r;
}

QVariant Table::cellValue(const Record& r, int idx) {
    const Cell& c = r.cells[idx];
    switch (c.type) {
    // kNotRead and NULL cells both fall to the default and come back as an invalid QVariant.
    case kCellInteger: return c.i;
    case kCellFloat: return c.d;
    case kCellText: return QString::fromUtf8(r.bytes.constData() + c.off, c.len);
    case kCellBlob: return QByteArray(r.bytes.constData() + c.off, c.len);
    default: return {};
    }
}

Table::Record Table::encode(qint64 rowid, const std::vector<QVariant>& values) const {
    Record r;
    r.rowid = rowid;
    r.cells.resize(values.size());
    // Builds a Record from buffer values as readRow would from the engine, so a posted row can
    // stand as current without being read again.
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        Cell& c = r.cells[i];
        switch (v.typeId()) {
        case QMetaType::UnknownType: c.type = kCellNull; break;
        case QMetaType::Double: c.type = kCellFloat; c.d = v.toDouble(); break;
        case QMetaType::LongLong:
        case QMetaType::Int: c.type = kCellInteger; c.i = v.toLongLong(); break;
        default: {
            bool blob = v.typeId() == QMetaType::QByteArray;
            const QString* text = !blob && v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
            // An empty QString becomes a zero-length text cell rather than NULL.
            if (text && text->isEmpty()) {
                c.type = kCellText;
                c.off = r.bytes.size();
                c.len = 0;
                break;
            }
            // Any other variant type is kept as its string, in UTF-8.
            QByteArray b = blob ? v.toByteArray() : text ? text->toUtf8() : v.toString().toUtf8();
            c.type = blob ? kCellBlob : kCellText;
            c.off = r.bytes.size();
            c.len = b.size();
            r.bytes.append(b);
        }
        }
    }
    return r;
}

// Reads the next batch of rows after the current one (or from the start, or the row before it).
void Table::fetch(bool fromStart, bool backwards) {
    // From the start the first-page SQL; otherwise the row before, or the page after, the current
    // key.
    const Compiled& c = compiled();
    Statement& st = db_.prepare(fromStart ? c.first : backwards ? c.before : c.after);
    int i = 1;
    bindWhere(st, i);
    // The current key binds after the where values: with a unique order its value once; with ties
    // its value twice (once for the tie) then its rowid; with no order its rowid alone.
    if (!fromStart) {
        if (orderIndex_ >= 0) {
            QVariant key = cellValue(current_, orderIndex_);
            bindValue(st, i++, key);
            if (!c.uniqueOrder) bindValue(st, i++, key);
        }
        if (orderIndex_ < 0 || !c.uniqueOrder) st.bindInt(i++, current_.rowid);
    }
    // The backward SQL carries LIMIT 1 itself, so only a forward read binds a limit.
    const int limit = backwards ? 1 : batch_;
    if (!backwards) st.bindInt(i, limit);
    int got = 0;
    while (st.step()) {
        ahead_.push_back(readRow(st, false));
        ++got;
    }
    st.reset();
    // Fewer rows than asked for means the end was reached, so next() stops fetching.
    aheadExhausted_ = got < limit;
    // The batch is stamped with the write generation; next() drops it if that has moved. Batches
    // grow eightfold per fetch up to 512: 1, 8, 64, 512 for tables with pictures, 32, 256, 2048
    // for others.
    aheadGeneration_ = db_.writeGeneration();
    // Rows holding pictures are read one at a time at first; plain rows in larger batches.
    if (!backwards && batch_ < 512) batch_ *= 8;
}

void Table::becomeCurrent(Record&& r) {
    // Any row made current clears eof_.
    current_ = std::move(r);
    hasCurrent_ = true;
    eof_ = false;
}

void Table::reset() {
    // Forgets the current row and read-ahead and goes back to Browse without clearing an edit
    // buffer; the batch restarts at 1 for tables with blobs, else firstBatch_ when set, else 32.
    ahead_.clear();
    aheadExhausted_ = false;
    hasCurrent_ = false;
    eof_ = true;
    batch_ = hasBlobs_ ? 1 : firstBatch_ > 0 ? firstBatch_ : 32;
    pendingFirst_ = false;
    pendingUnder_.reset();
    state_ = State::Browse;
}

void Table::settle() const {
    // Runs the first move that open() or a refresh left pending, only when a read or move needs
    // it.
    if (!pendingFirst_) return;
    touch();
    // Const readers such as value() call this, so the cursor is moved through a cast-away const.
    auto* self = const_cast<Table*>(this);
    if (!pendingUnder_) {
        self->first();
        return;
    }
    // The first match of the filter that was on when the move was asked for.
    Filter now = filter_;
    bool on = filtered_;
    self->filter_ = *pendingUnder_;
    self->filtered_ = true;
    self->invalidate();
    try {
        self->first();
    } catch (...) {
        self->filter_ = now;
        self->filtered_ = on;
        self->invalidate();
        throw;
    }
    self->filter_ = now;
    self->filtered_ = on;
    self->invalidate();
    // Read-ahead fetched under the remembered filter is dropped, so the walk goes on from this row
    // under the current settings.
    self->ahead_.clear();
    self->aheadExhausted_ = false;
    if (self->hasCurrent_) self->eof_ = false;
}

void Table::open() {
    touch();
    // A second open keeps the position and any pending move.
    if (open_) return;
    if (!db_.isOpen()) throw DbError("Database not connected");
    compiled();  // checks the filter's field names and values before anything is read
    // The probe runs once per handle; a missing table throws here rather than at the first read.
    if (!probed_) {
        // Proves the table exists without reading a row.
        Statement& probe = db_.prepare("SELECT 1 FROM " + quoted(def_->name) + " LIMIT 0");
        probe.step();
        probe.reset();
        probed_ = true;
    }
    // No row is read now: pendingFirst_ makes the first read or move run first().
    reset();
    open_ = true;
    pendingFirst_ = true;
}

void Table::close() {
    touch();
    // Closing forgets position and read-ahead but keeps filter, order, base condition and wanted
    // fields for the next open.
    open_ = false;
    reset();
}

void Table::refreshIfOpen() {
    if (!open_) return;
    // An edit in progress is cancelled, not posted.
    if (state_ != State::Browse) cancel();
    // Rebuilding now makes a bad filter throw at once; the move to the first row waits for
    // settle().
    compiled();
    ahead_.clear();
    pendingFirst_ = true;
    pendingUnder_.reset();
}

void Table::setFilter(const Filter& f) {
    touch();
    filter_ = f;
    // While filtering is off the filter is only stored; setFiltered(true) puts it to use.
    if (!filtered_) return;
    invalidate();
    refreshIfOpen();
}

void Table::setFiltered(bool on) {
    touch();
    if (filtered_ == on) return;
    // Turned off before the pending first move ran: the filter in force is kept in pendingUnder_,
    // so settle() still lands on its first match.
    if (!on && open_ && pendingFirst_) {
        Filter was = pendingUnder_ ? *pendingUnder_ : filter_;
        filtered_ = false;
        invalidate();
        pendingUnder_ = was;
        return;
    }
    filtered_ = on;
    invalidate();
    if (!on && open_ && hasCurrent_) {
        // The whole table holds the filtered rows: the current record stays current.
        ahead_.clear();
        aheadExhausted_ = false;
        eof_ = false;
        return;
    }
    // Turning the filter on, or off with no current row, restarts the walk from the first row.
    refreshIfOpen();
}

int Table::select(const Filter& f) {
    // Closed first, so setFiltered takes neither of its open-handle paths; the count is of the
    // filtered rows, the first row still pending.
    close();
    setFiltered(false);
    setFilter(f);
    setFiltered(true);
    open();
    return recordCount();
}

void Table::aggregate(const std::string& columns, const Filter& f, const std::string& tail,
                      const std::function<void(const Statement&)>& row) const {
    // The WHERE comes from f alone: this handle's base condition, filter and order play no part,
    // and tail follows unchanged.
    std::string where;
    std::vector<QVariant> binds;
    for (const auto& cond : f.conditions()) {
        const int idx = fieldIndex(cond.field);
        Bound b = condition(def_->fields[size_t(idx)], quotedNames_[size_t(idx)], cond, db_.onServer());
        where += (where.empty() ? " WHERE " : " AND ") + b.sql;
        binds.insert(binds.end(), b.values.begin(), b.values.end());
    }
    Statement& st = db_.prepare("SELECT " + columns + " FROM " + quoted(def_->name) + where + " " + tail);
    // The guard resets the statement even when row() throws.
    struct Reset {
        Statement& st;
        ~Reset() { st.reset(); }
    } reset{st};
    int i = 1;
    for (const QVariant& v : binds) bindValue(st, i++, v);
    while (st.step()) row(st);
}

int Table::recordCount() {
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    // Counts under the compiled where clause without moving the cursor; a closed handle throws.
    Statement& st = db_.prepare(compiled().count);
    int i = 1;
    bindWhere(st, i);
    st.step();
    const int n = int(st.columnInt(0));
    st.reset();
    return n;
}

bool Table::isEmpty() { return recordCount() == 0; }

void Table::first() {
    // Any pending move and edit are dropped; the first batch is read and its first row made
    // current, or eof_ stays set on an empty result.
    touch();
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    pendingFirst_ = false;
    pendingUnder_.reset();
    if (state_ != State::Browse) cancel();
    ahead_.clear();
    hasCurrent_ = false;
    eof_ = true;
    batch_ = hasBlobs_ ? 1 : firstBatch_ > 0 ? firstBatch_ : 32;
    fetch(true);
    if (!ahead_.empty()) {
        becomeCurrent(std::move(ahead_.front()));
        ahead_.pop_front();
    }
}

bool Table::locate(qint64 rowid) {
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    touch();
    // A pending edit or insert is posted before moving.
    if (state_ != State::Browse) post();
    Statement& st = db_.prepare(compiled().byRowid);
    int i = 1;
    bindWhere(st, i);
    st.bindInt(i, rowid);
    const bool found = st.step();
    if (found) {
        Record r = readRow(st, false);
        st.reset();
        // Success drops read-ahead, so the walk goes on from the found row; a miss leaves the
        // position as it was.
        pendingFirst_ = false;
        pendingUnder_.reset();
        ahead_.clear();
        aheadExhausted_ = false;
        batch_ = hasBlobs_ ? 1 : 32;
        becomeCurrent(std::move(r));
        return true;
    }
    st.reset();
    return false;
}

void Table::next() {
    touch();
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    // A pending first move runs before stepping past it.
    settle();
    // Moving on posts an edit in progress.
    if (state_ != State::Browse) post();
    if (!hasCurrent_) {
        eof_ = true;
        return;
    }
    // Any write since the batch was read voids it; rows are read again after the current key.
    if (aheadGeneration_ != db_.writeGeneration()) {
        ahead_.clear();
        aheadExhausted_ = false;
    }
    if (ahead_.empty() && !aheadExhausted_) fetch(false);
    // At the end the last row stays current and only eof_ is set.
    if (ahead_.empty()) {
        eof_ = true;  // stays on the last record, as a cursor at its end does
        return;
    }
    becomeCurrent(std::move(ahead_.front()));
    ahead_.pop_front();
}

void Table::edit() {
    touch();
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    settle();
    // Already editing or inserting: the buffer is left as it is.
    if (state_ != State::Browse) return;
    if (!hasCurrent_) throw DbError(QString("%1: Cannot perform this operation on an empty dataset").arg(def_->name));
    // Fields not read yet stay unread: writing a few fields never reads the others (a picture).
    bufferRowid_ = current_.rowid;
    const int n = int(def_->fields.size());
    // bufferFresh_ false makes the next insert() rebuild its buffer from emptyRow_ in full.
    bufferFresh_ = false;
    buffer_.assign(n, QVariant());
    bufferLoaded_.assign(n, 0);
    for (int i = 0; i < n; ++i)
        if (current_.cells[i].type != kNotRead) {
            buffer_[i] = cellValue(current_, i);
            bufferLoaded_[i] = 1;
        }
    dirty_.assign(n, false);
    state_ = State::Edit;
}

void Table::insert() {
    touch();
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    settle();
    // An edit or insert in progress is posted first.
    if (state_ != State::Browse) post();
    bufferRowid_ = 0;
    // After an insert only the fields it set differ from a fresh row: those are put back, not
    // the whole row (appending many rows in a row is the common case).
    if (bufferFresh_ && buffer_.size() == emptyRow_.size() && dirty_.size() == emptyRow_.size()) {
        for (size_t i = 0; i < buffer_.size(); ++i)
            if (dirty_[i]) buffer_[i] = emptyRow_[i];
    } else {
        buffer_ = emptyRow_;
    }
    bufferFresh_ = true;
    // Every field of a new row counts as loaded: unset fields hold the fresh row's values, not
    // stored ones.
    bufferLoaded_.assign(def_->fields.size(), 1);
    dirty_.assign(def_->fields.size(), false);
    state_ = State::Insert;
}

void Table::post() {
    if (state_ == State::Browse) return;
    // Without a running unit of work post opens one, calls itself inside it and commits; the inner
    // call takes the path below.
    if (!db_.work()) {
        // A post on its own is an act of its own: on failure the pending row is dropped, so
        // that no later act posts it.
        UnitOfWork work(db_);
        try {
            post();
        } catch (...) {
            work.cancel();
            cancel();
            throw;
        }
        work.commit();
        return;
    }
    touch();
    // The state is kept to choose, once state_ is back to Browse, how the current record is built.
    const State state = state_;
    for (size_t i = 0; i < def_->fields.size(); ++i) {
        const auto& f = def_->fields[i];
        // A field neither read nor written keeps what is stored.
        if (f.required && (dirty_[i] || bufferLoaded_[i]) && buffer_[i].toString().isEmpty())
            throw DbError(QString("Field '%1' must have a value").arg(f.name));
    }
    // The statement depends only on which fields were set: build it once per shape.
    const int n = int(def_->fields.size());
    // One character per field plus E or I: for an insert setting only the second of three fields,
    // where the first is AutoInc, the shape is A10I.
    std::string shape(n + 1, '0');
    shape[n] = state_ == State::Edit ? 'E' : 'I';
    bool readBack = false;
    std::vector<const QVariant*> vals;
    vals.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (dirty_[i]) {
            shape[i] = '1';
            vals.push_back(&buffer_[i]);
        } else if (state_ == State::Insert && def_->fields[i].type == FieldType::AutoInc) {
            // An unset AutoInc field on insert gets max + 1 in the SQL itself; the row is read
            // back to learn the number.
            shape[i] = 'A';
            readBack = true;
        }
    }
    // Rows posted one after another mostly have one shape: the last one is tried first.
    if (!lastPost_ || shape != lastShape_) {
        // postSql_ keeps one cached statement per shape; lastPost_ skips the map look-up while
        // shapes repeat.
        lastPost_ = &postSql_[shape];
        lastShape_ = shape;
    }
    PostStatement& cached = *lastPost_;
    std::string& sql = cached.sql;
    if (sql.empty()) {
        std::string cols, marks;
        for (int i = 0; i < n; ++i) {
            if (shape[i] == '0') continue;
            if (!cols.empty()) {
                cols += state_ == State::Edit ? " = ?, " : ", ";
                marks += ", ";
            }
            cols += quotedNames_[i];
            // An AutoInc slot is a subquery with no ?, so vals stays one for one with the marks.
            marks += shape[i] == 'A' ? "(SELECT coalesce(max(" + quotedNames_[i] + "), 0) + 1 FROM " + quoted(def_->name) + ")"
                                     : std::string("?");
        }
        // Edit SQL reads "a = ?, b = ? WHERE rowid = ?": the joiner gives each column but the last
        // its mark, the tail the last one. An edit that set nothing caches "-" and writes nothing;
        // an insert that set nothing and has no AutoInc uses DEFAULT VALUES.
        if (state_ == State::Edit)
            sql = cols.empty() ? std::string("-") : "UPDATE " + quoted(def_->name) + " SET " + cols + " = ? WHERE rowid = ?";
        else
            sql = cols.empty() ? "INSERT INTO " + quoted(def_->name) + " DEFAULT VALUES"
                               : "INSERT INTO " + quoted(def_->name) + " (" + cols + ") VALUES (" + marks + ")";
    }
    // Zero on insert; the real rowid comes from the engine after the step.
    qint64 rowid = bufferRowid_;
    // Rows read ahead stay good when the only write since they were read is this edit of the
    // current record, and it leaves the listing order alone.
    const bool keepAhead = state_ == State::Edit && aheadGeneration_ == db_.writeGeneration() &&
                           (orderIndex_ < 0 || !dirty_[orderIndex_]);
    if (state_ == State::Edit) {
        if (sql != "-") {
            // The statement is prepared again when db_.serial() differs from the one it was
            // prepared under.
            if (cached.serial != db_.serial()) cached = {sql, &db_.prepare(sql), db_.serial()};
            Statement& st = *cached.statement;
            int i = 1;
            for (const QVariant* v : vals) bindValue(st, i++, *v);
            // The rowid takes the last mark, after the set values.
            st.bindInt(i, rowid);
            st.step();
            st.reset();
            db_.noteWrite();
            db_.changes().noteEdit(*def_, rowid, dirty_);
        }
    } else {
        if (cached.serial != db_.serial()) cached = {sql, &db_.prepare(sql), db_.serial()};
        Statement& st = *cached.statement;
        int i = 1;
        for (const QVariant* v : vals) bindValue(st, i++, *v);
        st.step();
        st.reset();
        // The new row's rowid becomes the current record's key, so walking on continues after it.
        rowid = db_.lastInsertRowid();
        db_.noteWrite();
        db_.changes().noteInsert(*def_, rowid);
    }
    state_ = State::Browse;
    // The posted row becomes the current record, as stored.
    if (readBack) {
        // With an AutoInc value made by the engine the whole row is read back, so the number
        // assigned is seen.
        Statement& st = db_.prepare("SELECT " + selectList_ + " FROM " + quoted(def_->name) + " WHERE rowid = ?");
        st.bindInt(1, rowid);
        if (st.step()) becomeCurrent(readRow(st, true));
        st.reset();
    } else if (state == State::Edit) {
        // The edited record is rebuilt from the buffer; fields neither read nor set stay unread
        // and load from the row when asked.
        Record r = encode(rowid, buffer_);
        for (size_t i = 0; i < r.cells.size(); ++i)
            if (!dirty_[i] && !bufferLoaded_[i]) r.cells[i].type = kNotRead;
        becomeCurrent(std::move(r));
    } else {
        // A new row is read back only if someone reads it; the order key is kept for walking on.
        Record r;
        r.rowid = rowid;
        r.cells.assign(def_->fields.size(), Cell{kNotRead});
        // The order value goes into the new record, as fetch binds it to walk on from this row.
        if (orderIndex_ >= 0) {
            Record key = encode(rowid, {buffer_[orderIndex_]});
            r.cells[orderIndex_] = key.cells[0];
            r.bytes = key.bytes;
        }
        becomeCurrent(std::move(r));
    }
    pendingFirst_ = false;
    pendingUnder_.reset();
    // Read-ahead stays, stamped again with the generation after this write.
    if (keepAhead) {
        aheadGeneration_ = db_.writeGeneration();
        return;
    }
    ahead_.clear();
    aheadExhausted_ = false;
}

void Table::cancel() {
    // Drops the buffer and returns to Browse; bufferFresh_ false makes the next insert start from
    // emptyRow_.
    touch();
    state_ = State::Browse;
    bufferFresh_ = false;
    buffer_.clear();
    bufferLoaded_.clear();
}

void Table::remove() {
    touch();
    if (!open_) throw DbError(QString("%1: Cannot perform this operation on a closed dataset").arg(def_->name));
    settle();
    // A row being inserted was never stored: removing it only drops it.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    // An edit in progress is abandoned, not posted, before the delete.
    state_ = State::Browse;
    if (!hasCurrent_) throw DbError(QString("%1: Cannot perform this operation on an empty dataset").arg(def_->name));
    Statement& st = db_.prepare("DELETE FROM " + quoted(def_->name) + " WHERE rowid = ?");
    st.bindInt(1, current_.rowid);
    st.step();
    st.reset();
    db_.noteWrite();
    db_.changes().noteDelete(*def_, current_.rowid);
    ahead_.clear();
    // The row after the deleted one is fetched alone, keyed by the deleted row still held in
    // current_.
    batch_ = 1;
    fetch(false);
    batch_ = hasBlobs_ ? 1 : 32;
    if (!ahead_.empty()) {
        becomeCurrent(std::move(ahead_.front()));
        ahead_.pop_front();
        return;
    }
    ahead_.clear();
    // No row after: the row before becomes current and the handle stands at its end.
    fetch(false, true);
    if (!ahead_.empty()) {
        becomeCurrent(std::move(ahead_.front()));
        ahead_.clear();
        eof_ = true;
        aheadExhausted_ = true;
        return;
    }
    // No row either side: nothing is current.
    hasCurrent_ = false;
    eof_ = true;
}

Table::~Table() {
    // Takes this table out of any running unit of work that has it on its list.
    if (UnitOfWork* w = db_.work()) w->forget(*this);
}

void Table::touch() const {
    // Called by every state-changing method, so a running unit of work knows each table changed
    // during it.
    if (UnitOfWork* w = db_.work()) w->remember(const_cast<Table&>(*this));
}

Table::Snapshot Table::snapshot() const {
    // Captures openness, filter, order, position and edit buffer; read-ahead, batch size and
    // compiled SQL are not kept.
    Snapshot s;
    s.open = open_;
    s.filtered = filtered_;
    s.filter = filter_;
    s.baseSql = baseSql_;
    s.baseParams = baseParams_;
    s.orderIndex = orderIndex_;
    s.orderColumn = orderColumn_;
    s.orderDesc = orderDesc_;
    s.pendingFirst = pendingFirst_;
    s.pendingUnder = pendingUnder_;
    s.current = current_;
    s.hasCurrent = hasCurrent_;
    s.eof = eof_;
    s.state = state_;
    s.bufferRowid = bufferRowid_;
    s.buffer = buffer_;
    s.bufferLoaded = bufferLoaded_;
    s.dirty = dirty_;
    return s;
}

void Table::restore(const Snapshot& s) {
    // Compiled SQL and read-ahead are rebuilt from scratch; bufferFresh_ is false so a later
    // insert starts from emptyRow_.
    open_ = s.open;
    filtered_ = s.filtered;
    filter_ = s.filter;
    baseSql_ = s.baseSql;
    baseParams_ = s.baseParams;
    orderIndex_ = s.orderIndex;
    orderColumn_ = s.orderColumn;
    orderDesc_ = s.orderDesc;
    invalidate();
    ahead_.clear();
    aheadExhausted_ = false;
    batch_ = hasBlobs_ ? 1 : 32;
    pendingFirst_ = s.pendingFirst;
    pendingUnder_ = s.pendingUnder;
    current_ = s.current;
    hasCurrent_ = s.hasCurrent;
    eof_ = s.eof;
    state_ = s.state;
    bufferRowid_ = s.bufferRowid;
    buffer_ = s.buffer;
    bufferFresh_ = false;
    bufferLoaded_ = s.bufferLoaded;
    dirty_ = s.dirty;
}

void Table::refreshCurrent() {
    // Every field but the order key is marked unread, so the next read of one reloads the row as
    // stored now; nothing happens while editing or with no current row.
    if (!hasCurrent_ || state_ != State::Browse) return;
    // The order key stays: walking on goes from where the record stood.
    for (size_t i = 0; i < current_.cells.size(); ++i)
        if (int(i) != orderIndex_) current_.cells[i].type = kNotRead;
}

QVariant Table::value(int idx) const {
    // While editing, values come from the buffer.
    if (state_ != State::Browse) {
        // A field neither loaded nor set is taken from the stored row first, through the current
        // record.
        if (!dirty_[idx] && !bufferLoaded_[idx]) {
            // A field of the record being edited read for the first time: as stored.
            auto* self = const_cast<Table*>(this);
            self->want(idx);
            self->loadWhole();
            self->buffer_[idx] = cellValue(current_, idx);
            self->bufferLoaded_[idx] = 1;
        }
        return buffer_[idx];
    }
    // A pending first move runs before anything is read.
    settle();
    if (!hasCurrent_) return {};
    // A field not selected or not read is marked wanted, so later batches select it, and the
    // current row is completed from the table.
    if (!wanted_[idx] || current_.cells[idx].type == kNotRead) {
        auto* self = const_cast<Table*>(this);
        self->want(idx);
        self->loadWhole();
    }
    return cellValue(current_, idx);
}

void Table::wantFields(const std::vector<QString>& names) {
    // Marking fields ahead of a walk keeps each row from being read a second time to fill them in.
    for (const QString& name : names) want(fieldIndex(name));
}

void Table::want(int idx) {
    // A field already wanted changes nothing; a new one rebuilds the SQL.
    if (wanted_[idx]) return;
    wanted_[idx] = 1;
    invalidate();
    // Rows read ahead lack the field: read them again with it.
    ahead_.clear();
    aheadExhausted_ = false;
}

void Table::loadWhole() {
    bool missing = false;
    // Nothing is read when every field of the record is already there.
    for (const Cell& c : current_.cells) missing = missing || c.type == kNotRead;
    if (!missing) return;
    // The whole row is read by rowid, whatever the filter, and only the unread cells are filled in
    // from it.
    Statement& st = db_.prepare("SELECT " + selectList_ + " FROM " + quoted(def_->name) + " WHERE rowid = ?");
    st.bindInt(1, current_.rowid);
    if (st.step()) {
        Record whole = readRow(st, true);
        st.reset();
        // Fields already read keep what the record showed; the others come from the row now.
        for (size_t i = 0; i < whole.cells.size(); ++i)
            if (current_.cells[i].type == kNotRead) {
                Cell c = whole.cells[i];
                if (c.type == kCellText || c.type == kCellBlob) {
                    c.off = current_.bytes.size();
                    current_.bytes.append(whole.bytes.constData() + whole.cells[i].off, c.len);
                }
                current_.cells[i] = c;
            }
        return;
    }
    st.reset();
    // The row is gone (deleted elsewhere): its unread fields read as empty.
    for (Cell& c : current_.cells)
        if (c.type == kNotRead) c.type = kCellNull;
}

void Table::requireEditing(FieldRef field) const {
    // Every setter throws outside Edit and Insert.
    if (state_ == State::Browse)
        throw DbError(QString("%1: Dataset not in edit or insert mode (field %2)").arg(def_->name, field.toString()));
}

void Table::store(int idx, const QVariant& v) {
    // The dirty mark is what makes post() write the field.
    buffer_[idx] = v;
    dirty_[idx] = true;
}

QString Table::text(FieldRef field) const {
    // NULL reads as empty text for every type.
    const int idx = fieldIndex(field);
    const FieldDef& f = def_->fields[idx];
    const QVariant v = value(idx);
    if (!v.isValid() || v.isNull()) return {};
    switch (f.type) {
    case FieldType::Money:
    // Money and Number are formatted by decimalText from a double.
    case FieldType::Number: return decimalText(v.toDouble());
    case FieldType::Date: {
        // "2026-03-05" back to "05/03/2026".
        const QString iso = v.toString();
        if (iso.size() == 10 && iso[4] == '-' && iso[7] == '-')
            return iso.mid(8, 2) + '/' + iso.mid(5, 2) + '/' + iso.left(4);
        return iso;
    }
    // Booleans read as True or False, the words storageValue accepts back.
    case FieldType::Boolean: return v.toLongLong() ? "True" : "False";
    case FieldType::Blob:
    // Latin-1 undoes storageValue's conversion byte for byte.
    case FieldType::Picture: return QString::fromLatin1(v.toByteArray());
    default: return v.toString();
    }
}

void Table::setText(FieldRef field, const QString& value) {
    requireEditing(field);
    int idx = fieldIndex(field);
    // Through storageValue, so Text is cut to size and other types parse or throw.
    store(idx, storageValue(def_->fields[idx], value));
}

bool Table::isNull(FieldRef field) const {
    const int idx = fieldIndex(field);
    const QVariant v = value(idx);
    if (!v.isValid() || v.isNull()) return true;
    // A Text or Memo field holding empty text counts as null too.
    return isTextual(def_->fields[idx].type) && v.toString().isEmpty();
}

double Table::number(FieldRef field) const {
    const int idx = fieldIndex(field);
    const QVariant v = value(idx);
    if (!v.isValid() || v.isNull()) return 0.0;
    // A text field is parsed as a decimal; NULL reads 0.
    if (isTextual(def_->fields[idx].type)) return parseDecimal(v.toString());
    return v.toDouble();
}

void Table::setNumber(FieldRef field, double v) {
    requireEditing(field);
    int idx = fieldIndex(field);
    const FieldDef& f = def_->fields[idx];
    // A text field stores the decimal text cut to size; Integer and AutoInc round to nearest with
    // halves away from zero: 2.5 stores 3.
    if (isTextual(f.type)) store(idx, storageValue(f, decimalText(v)));
    else if (f.type == FieldType::Integer || f.type == FieldType::AutoInc) store(idx, qint64(std::llround(v)));
    else store(idx, v);
}

qint64 Table::integer(FieldRef field) const {
    const int idx = fieldIndex(field);
    const FieldDef& f = def_->fields[idx];
    const QVariant v = value(idx);
    if (!v.isValid() || v.isNull()) return 0;
    if (isTextual(f.type)) {
        bool ok = false;
        qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok) throw DbError(QString("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    // Money and Number round to nearest with llround; text must be a whole number once trimmed, or
    // it throws.
    return f.type == FieldType::Money || f.type == FieldType::Number ? std::llround(v.toDouble()) : v.toLongLong();
}

void Table::setInteger(FieldRef field, qint64 v) {
    requireEditing(field);
    int idx = fieldIndex(field);
    const FieldDef& f = def_->fields[idx];
    // A text field stores the digits, cut to the field's size.
    if (isTextual(f.type)) store(idx, storageValue(f, QString::number(v)));
    else if (f.type == FieldType::Money || f.type == FieldType::Number) store(idx, double(v));
    else store(idx, v);
}

bool Table::boolean(FieldRef field) const {
    const int idx = fieldIndex(field);
    const QVariant v = value(idx);
    if (!v.isValid() || v.isNull()) return false;
    // A text field counts only True in any case as true: "1" in a text field reads false.
    if (isTextual(def_->fields[idx].type)) return v.toString().compare("True", Qt::CaseInsensitive) == 0;
    return v.toLongLong() != 0;
}

void Table::setBoolean(FieldRef field, bool b) {
    requireEditing(field);
    int idx = fieldIndex(field);
    // A text field gets the words True or False, any other field 1 or 0.
    store(idx, isTextual(def_->fields[idx].type) ? QVariant(QString(b ? "True" : "False")) : QVariant(qint64(b ? 1 : 0)));
}

QByteArray Table::blob(FieldRef field) const {
    const QVariant v = value(fieldIndex(field));
    if (!v.isValid() || v.isNull()) return {};
    // Other values come back as the UTF-8 bytes of their text.
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return v.toString().toUtf8();
}

void Table::setBlob(FieldRef field, const QByteArray& bytes) {
    requireEditing(field);
    // Empty bytes store NULL.
    store(fieldIndex(field), bytes.isEmpty() ? QVariant() : QVariant(bytes));
}

// The whole value is read to measure it.
qint64 Table::blobSize(FieldRef field) const { return blob(field).size(); }

void Table::saveBlobToFile(FieldRef field, const QString& path) const {
    // The file is created or emptied before the field is read, so a NULL field leaves an empty
    // file.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DbError(QString("Cannot create file \"%1\". %2").arg(path, f.errorString()));
    QByteArray b = blob(field);
    if (f.write(b) != b.size()) throw DbError(QString("Cannot write file \"%1\". %2").arg(path, f.errorString()));
}

void Table::setNull(FieldRef field) {
    requireEditing(field);
    int idx = fieldIndex(field);
    // Text fields get a QString, as in a fresh row; other types get an invalid QVariant, stored as
    // NULL.
    store(idx, def_->fields[idx].type == FieldType::Text ? QVariant(QString()) : QVariant());
}

} // namespace data

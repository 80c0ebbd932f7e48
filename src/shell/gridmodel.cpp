/*
 * Implements the grid's table model over a vector of snapshot rows, each holding its record's
 * rowid and one formatted text per column. load, loadTexts and clear replace all rows in one model
 * reset. loadPaged resets the model to empty, keeps a pointer to the handle and lets Qt's
 * canFetchMore/fetchMore add one page at a time. Every other loader clears paged_, which stops
 * further fetching.
 */
#include "shell/gridmodel.h"
#include <algorithm>

namespace shell {

GridModel::GridModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

// Reads only the handle's current record and never moves the cursor. A column without a formatter
// shows its stored text unchanged.
GridModel::Row GridModel::readRow(const data::Table& t) const {
    Row r;
    r.rowid = t.rowid();
    r.cells.reserve(columns_.size());
    for (const Column& c : columns_) {
        const QString stored = t.text(c.field);
        r.cells.push_back(c.format ? c.format(stored) : stored);
    }
    return r;
}

void GridModel::load(data::Table& t) {
    paged_ = nullptr;
    // All rows are read before beginResetModel, so if a read throws, the model and its views keep
    // the old rows.
    std::vector<Row> rows;
    for (t.first(); !t.eof(); t.next()) rows.push_back(readRow(t));
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void GridModel::loadPaged(data::Table& t, int page) {
    beginResetModel();
    rows_.clear();
    paged_ = &t;
    page_ = std::max(1, page);
    // The first page, with the columns' fields, and the test for a next one in one read of the
    // engine.
    std::vector<QString> fields;
    for (const Column& c : columns_) fields.push_back(c.field);
    t.wantFields(fields);
    t.setFirstBatch(page_ + 1);
    t.first();
    endResetModel();
    // The first page arrives as inserted rows after the reset, through the same path the view uses
    // for later pages.
    fetchMore({});
}

bool GridModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && paged_ && paged_->isOpen() && !paged_->eof();
}

void GridModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    std::vector<Row> rows;
    // Reads at most page_ records and leaves the handle on the first unread one for the next call.
    // For example, with page 50 and 120 records, successive fetches add 50, 50 and then 20 rows.
    for (; !paged_->eof() && int(rows.size()) < page_; paged_->next()) rows.push_back(readRow(*paged_));
    if (rows.empty()) return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size()) - 1);
    for (Row& r : rows) rows_.push_back(std::move(r));
    endInsertRows();
}

void GridModel::loadTexts(const std::vector<std::vector<QString>>& texts) {
    paged_ = nullptr;
    std::vector<Row> rows;
    rows.reserve(texts.size());
    for (const auto& t : texts) {
        Row r;
        r.cells.reserve(columns_.size());
        for (size_t i = 0; i < columns_.size(); ++i) {
            // A short row gets empty text for its missing columns, and texts beyond the column
            // count are ignored.
            const QString stored = i < t.size() ? t[i] : QString();
            r.cells.push_back(columns_[i].format ? columns_[i].format(stored) : stored);
        }
        rows.push_back(std::move(r));
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void GridModel::clear() {
    paged_ = nullptr;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

// This is a linear search, and the first matching row wins. Rows from loadTexts all have rowid 0,
// so rowOf(0) gives row 0 whenever such rows exist.
int GridModel::rowOf(qint64 rowid) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].rowid == rowid) return int(i);
    return -1;
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // An index outside the snapshot gives an empty value instead of reaching text(), whose at()
    // would throw.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row(), index.column());
    // The whole text of a cell, for the one its column cuts.
    if (role == Qt::ToolTipRole) {
        const QString& shown = text(index.row(), index.column());
        return shown.trimmed().isEmpty() ? QVariant() : QVariant(shown);
    }
    if (role == Qt::UserRole) return rowid(index.row());
    // The colour callback runs only for background requests. An invalid colour falls through, so
    // the view uses its own background.
    if (role == Qt::BackgroundRole && rowBackground) {
        const QColor c = rowBackground(index.row());
        if (c.isValid()) return c;
    }
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    return columns_[size_t(section)].caption;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && columns_[size_t(index.column())].editable) f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !columns_[size_t(index.column())].editable) return false;
    const QString typed = value.toString();
    // If onEdit refuses, the cell keeps its old text. Without an onEdit, the typed text is kept in
    // the snapshot only.
    if (onEdit && !onEdit(index.row(), index.column(), typed)) return false;
    rows_[size_t(index.row())].cells[size_t(index.column())] = typed;
    emit dataChanged(index, index);
    return true;
}

} // namespace shell

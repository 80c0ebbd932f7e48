#pragma once
// The model of every grid of the desk: the rows a table handle shows (its filter and order), read
// once into a snapshot. Each column names a field, its caption and how its text is shown; each row
// keeps the rowid of its record, so that a sorted or filtered view still knows which record a row
// is. A cell's tooltip is its whole shown text, which a narrow column may cut.
#include "data/table.h"
#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <vector>

namespace shell {

class GridModel : public QAbstractTableModel {
public:
    struct Column {
        QString field;
        QString caption;
        // The shown text from the stored text; empty: shown as stored.
        std::function<QString(const QString&)> format;
        bool editable = false;   // edited in place; the text goes to onEdit
    };
    // An in-place edit of an editable column: the row, the column and the text typed; true when
    // it was stored, and the cell then shows it. Run the handler through the guard.
    std::function<bool(int row, int column, const QString& text)> onEdit;
    // A row's background colour (an invalid colour: the grid's own).
    std::function<QColor(int row)> rowBackground;

    explicit GridModel(std::vector<Column> columns, QObject* parent = nullptr);

    // Reads every record the handle shows now, from its first; the handle is left at its end.
    void load(data::Table& t);
    // Reads the first `page` records the handle shows, and the next `page` each time the view
    // asks for more (scrolled to the end): a table that grows without limit is never read whole.
    // The handle stays on the next record to read and must be left alone until the grid is loaded
    // again or cleared.
    void loadPaged(data::Table& t, int page);
    // Rows built in memory: one stored text per column, in column order (each shown through its
    // column's formatter); their rowids are 0.
    void loadTexts(const std::vector<std::vector<QString>>& rows);
    void clear();

    qint64 rowid(int row) const { return rows_.at(size_t(row)).rowid; }
    int rowOf(qint64 rowid) const;   // -1 when no row holds it
    const QString& text(int row, int column) const { return rows_.at(size_t(row)).cells.at(size_t(column)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Row {
        qint64 rowid = 0;
        std::vector<QString> cells;
    };
    Row readRow(const data::Table& t) const;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    data::Table* paged_ = nullptr;   // the handle of a paged load, on its next record
    int page_ = 0;
};

} // namespace shell

/*
 * Builds semicolon spreadsheet bytes. csv writes the byte-order mark, then the header and each row
 * through line, which quotes a field only when it must. shownRows reads a grid's visible columns
 * as displayed text, and gridCsv joins the two.
 */
#include "shell/csv.h"
#include <algorithm>

namespace shell {

namespace {

QString field(const QString& text) {
    if (!text.contains(';') && !text.contains('"') && !text.contains('\n') && !text.contains('\r')) return text;
    // For example, the text a;"b" is written as "a;""b""".
    return '"' + QString(text).replace('"', "\"\"") + '"';
}

QByteArray line(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields) out << field(f);
    return out.join(';').toUtf8() + "\r\n";
}

} // namespace

QByteArray csv(const QStringList& header, const std::vector<QStringList>& rows) {
    // The UTF-8 byte-order mark is written once, before the header.
    QByteArray out("\xEF\xBB\xBF");
    out += line(header);
    for (const QStringList& r : rows) out += line(r);
    return out;
}

ShownRows shownRows(const GridModel& grid, const std::vector<int>& hidden) {
    std::vector<int> columns;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (std::find(hidden.begin(), hidden.end(), c) == hidden.end()) columns.push_back(c);
    ShownRows out;
    for (int c : columns) out.header << grid.headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c : columns) cells << grid.data(grid.index(r, c)).toString();
        out.rows.push_back(cells);
    }
    return out;
}

QByteArray gridCsv(const GridModel& grid, const std::vector<int>& hidden) {
    const ShownRows shown = shownRows(grid, hidden);
    return csv(shown.header, shown.rows);
}

} // namespace shell

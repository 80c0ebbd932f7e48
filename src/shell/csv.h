#pragma once
// Rows as a spreadsheet file, as a Brazilian spreadsheet opens it: UTF-8 with its byte-order
// mark, fields separated by ";", lines ended by CR LF, amounts as the desk shows them ("1.500,00",
// decimal comma); a field holding ";", a quote or a line break is quoted, its quotes doubled.
#include "shell/gridmodel.h"
#include <QByteArray>
#include <QStringList>
#include <vector>

namespace shell {

QByteArray csv(const QStringList& header, const std::vector<QStringList>& rows);

// The grid's captions and rows as it shows them (each column's formatter applied), leaving out
// the columns `hidden`: what its spreadsheet file and its printed list hold.
struct ShownRows {
    QStringList header;
    std::vector<QStringList> rows;
};
ShownRows shownRows(const GridModel& grid, const std::vector<int>& hidden = {});
// The grid's rows as it shows them (each column's formatter applied), leaving out `hidden`.
QByteArray gridCsv(const GridModel& grid, const std::vector<int>& hidden = {});

} // namespace shell

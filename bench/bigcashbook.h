#pragma once
// The large cash book several benchmarks share: rows spread over 5,000 shifts and 200 rooms,
// generated once into the temporary folder and reused by every benchmark that asks for it.
#include "data/database.h"
#include "data/handles.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "cashbookrows.h"
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace bigcashbook {

constexpr int kShifts = 5000;
constexpr int kRooms = 200;

inline QString shiftDoc(int i) { return testsupport::cashBookShift(i); }

// The file of `rows` cash book rows, made when it is not there yet.
inline QString file(int rows) {
    const QString path = QDir::temp().filePath(QString("lumivarte-bench-%1.ABS").arg(rows));
    if (QFileInfo::exists(path)) return path;
    std::fprintf(stderr, "generating %d cash book rows in %s ...\n", rows, qPrintable(path));
    tool::createDatabase(path, data::databaseKey(path), false);
    data::Database db;
    db.open(path, data::databaseKey(path));
    testsupport::addCashBookRows(db, rows, kShifts, kRooms);
    return path;
}

// The 1,000,000-row file opened once for the whole benchmark program, with its table handles.
struct House {
    House() {
        const QString path = file(1000000);
        db.open(path, data::databaseKey(path));
        h = std::make_unique<data::Handles>(db);
    }
    data::Database db;
    std::unique_ptr<data::Handles> h;
};

inline House& house() {
    static House hs;
    return hs;
}

} // namespace bigcashbook

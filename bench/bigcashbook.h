#pragma once
// The large cash book several benchmarks share: rows spread over 5,000 shifts and 200 rooms,
// generated once into the temporary folder and reused by every benchmark that asks for it.
#include "data/database.h"
#include "data/handles.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace bigcashbook {

constexpr int kShifts = 5000;
constexpr int kRooms = 200;

inline QString shiftDoc(int i) { return QString("caixa%1").arg(100000 + i); }

// The file of `rows` cash book rows, made when it is not there yet.
inline QString file(int rows) {
    const QString path = QDir::temp().filePath(QString("lumivarte-bench-%1.ABS").arg(rows));
    if (QFileInfo::exists(path)) return path;
    std::fprintf(stderr, "generating %d cash book rows in %s ...\n", rows, qPrintable(path));
    tool::createDatabase(path, data::databaseKey(path), false);
    data::Database db;
    db.open(path, data::databaseKey(path));
    data::UnitOfWork tx(db);
    data::Statement& st = db.prepare(
        "INSERT INTO CAIXA (DATA, HORA, ENTRADA, Descriminacao, valor, Quarto, OPERADOR, CODIGO, documento, "
        "tipopagamento, pago) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < rows; ++i) {
        const int shift = i % kShifts;
        const QDate day = QDate(2020, 1, 1).addDays(shift / 3);
        st.bindText(1, day.toString("yyyy-MM-dd"));
        st.bindText(2, QString("%1:%2:00").arg(8 + i % 12, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')));
        st.bindText(3, "Entrada");
        st.bindText(4, i % 3 ? "Produto" : "Hora");
        st.bindDouble(5, 10 + i % 90);
        st.bindText(6, QString("SUITE %1").arg(i % kRooms));
        st.bindText(7, "OPERADOR");
        st.bindText(8, QString("SUITE %1%2").arg(i % kRooms).arg(i));
        st.bindText(9, shiftDoc(shift));
        st.bindText(10, "Dinheiro");
        st.bindText(11, "Sim");
        st.step();
        st.reset();
    }
    tx.commit();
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

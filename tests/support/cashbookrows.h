#pragma once
// A large cash book written fast into a house: rows spread over `shifts` shifts (documents
// "caixa100000" on) and `rooms` rooms, money from 10 to 99, in one unit of work.
#include "data/database.h"
#include "data/unitofwork.h"
#include <QDate>

namespace testsupport {

inline QString cashBookShift(int i) { return QString("caixa%1").arg(100000 + i); }

inline void addCashBookRows(data::Database& db, int rows, int shifts, int rooms) {
    data::UnitOfWork tx(db);
    data::Statement& st = db.prepare(
        "INSERT INTO CAIXA (DATA, HORA, ENTRADA, Descriminacao, valor, Quarto, OPERADOR, CODIGO, documento, "
        "tipopagamento, pago) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < rows; ++i) {
        const int shift = i % shifts;
        const QDate day = QDate(2020, 1, 1).addDays(shift / 3);
        st.bindText(1, day.toString("yyyy-MM-dd"));
        st.bindText(2, QString("%1:%2:00").arg(8 + i % 12, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')));
        st.bindText(3, "Entrada");
        st.bindText(4, i % 3 ? "Produto" : "Hora");
        st.bindDouble(5, 10 + i % 90);
        st.bindText(6, QString("SUITE %1").arg(i % rooms));
        st.bindText(7, "OPERADOR");
        st.bindText(8, QString("SUITE %1%2").arg(i % rooms).arg(i));
        st.bindText(9, cashBookShift(shift));
        st.bindText(10, "Dinheiro");
        st.bindText(11, "Sim");
        st.step();
        st.reset();
    }
    tx.commit();
}

} // namespace testsupport

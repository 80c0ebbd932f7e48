#pragma once
// The desk of the billing window tests: the demonstration house with JOAO logged in, the shift
// open, Thursday 05/03/2026, and a stay in SUITE 02 (STANDARD: 45,00 for two hours, 8,00 a half
// hour after them) since 08:00 with two beers on its account, 150 minutes in as the elapsed-time
// refresh stores them.
#include "app/TFrm_Principal.h"
#include "appfixture.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "sales/consumption.h"

struct StayDesk : testsupport::AppFixture {
    static inline const QString kShift = "caixa050303080000";
    explicit StayDesk(const QDateTime& now = QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0))) : AppFixture(true, now) {
        testsupport::loginOperator(*this, "JOAO", "1111");
        testsupport::openShift(h(), kShift);
        app->Frm_Principal->Speed_VERCAIXA();
        app->session.setDay(QDate(2026, 3, 5), "QUINTA");
        code = testsupport::openStay(app->db, h(), "SUITE 02", "NUMERO2", QDateTime(QDate(2026, 3, 5), QTime(8, 0, 0)),
                                     "ABC1D23", "JOAO", kShift);
        sales::addConsumption(h(), code, {"003", "CERVEJA LONG NECK", "BEBIDA", data::Money::fromDouble(12)}, 2, true);
        h().Tbquarto.select(data::Filter().eq("Nome", "SUITE 02"));
        data::editRow(h().Tbquarto, h().Tbquarto.rowid(), [](data::Table& q) { q.setText("diaria", "150"); });
        h().Tbquarto.setFiltered(false);
    }
    QString code;

    QString room(const char* field) {
        return data::readOne(h().Tbquarto, data::Filter().eq("Nome", "SUITE 02"), [&](const data::Table& q) {
                   return q.text(field);
               }).value_or(QString());
    }
};

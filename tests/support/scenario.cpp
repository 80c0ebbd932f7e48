#include "scenario.h"
#include "data/unitofwork.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <exception>

namespace testsupport {

void addRows(data::Database& db, const char* table, const std::vector<FieldTexts>& rows) {
    data::UnitOfWork work(db);
    data::Table t(db, table);
    t.open();
    for (const FieldTexts& r : rows) {
        t.insert();
        for (const auto& [field, value] : r) t.setText(field, value);
        t.post();
    }
    work.commit();
}

void openShift(data::Handles& h, const QString& documento) {
    setSettings(h.tbcaixaAbertura, {{"estatus", "ABERTO"}, {"documento", documento}});
}

stay::OpeningRequest stayRequest(const QString& room, const QString& numero, const QDateTime& at,
                                 const QString& plate, const QString& operador, const QString& shift) {
    stay::OpeningRequest r;
    r.nome = room;
    r.numero = numero;
    r.statusWhenShown = stay::status::LIVRE;
    r.values.now = at;
    r.values.documento = plate;
    r.values.codigoqaurto = stay::stayCode(room, at, "");
    r.stamp = {at, operador, shift};
    return r;
}

QString openStay(data::Database& db, data::Handles& h, const stay::OpeningRequest& r) {
    QString given;
    [&] { ASSERT_EQ(stay::openAccount(db, h, r, &given), stay::OpeningOutcome::Done) << r.nome.toStdString(); }();
    return given;
}

QString openStay(data::Database& db, data::Handles& h, const QString& room, const QString& numero,
                 const QDateTime& at, const QString& plate, const QString& operador, const QString& shift) {
    return openStay(db, h, stayRequest(room, numero, at, plate, operador, shift));
}

sales::AddOutcome addItems(data::Handles& h, const QString& code, const QString& productName, qint64 units) {
    auto& p = h.TbProdutos;
    p.select(data::Filter().eq("Nome", productName));
    const sales::ProductValues v{p.text("codigo"), p.text("Nome"), p.text("tipo"), data::Money::fromDouble(p.number("Valor"))};
    p.setFiltered(false);
    return sales::addConsumption(h, code, v, units, true);
}

FailingWrites::FailingWrites(data::Database& db, const QString& when) : db_(db) {
    db_.exec(QString("CREATE TRIGGER broken %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END").arg(when).toStdString());
}

FailingWrites::~FailingWrites() {
    try {
        db_.exec("DROP TRIGGER broken");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the failing trigger could not be dropped: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "the failing trigger could not be dropped";
    }
}

} // namespace testsupport

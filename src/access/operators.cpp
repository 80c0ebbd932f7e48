#include "access/operators.h"
#include "access/password.h"
#include "data/dberror.h"
#include "data/unitofwork.h"

namespace operators {

namespace {

void requireRow(data::Table& t, qint64 rowid) {
    if (!goToRow(t, rowid)) throw data::DbError("OPERADOR: Cannot perform this operation on an empty dataset");
}

void writeNew(data::Table& t, const QString& nome) {
    t.insert();
    t.setText("NOME", nome);
    for (int i = 1; i <= 5; ++i) t.setText(QString("ACESSO%1").arg(i), kNewOperatorRights);
}

} // namespace

qint64 createOperator(data::Table& t, const QString& nome) {
    if (t.filtered()) {
        t.close();
        t.setFiltered(false);
    }
    t.open();
    writeNew(t, nome);
    t.post();
    return t.rowid();
}

std::optional<qint64> createFirstOperator(data::Database& db, data::Table& t, const QString& nome,
                                          const QString& password) {
    const QString hash = hashPassword(password);   // before the transaction: it takes a moment
    data::UnitOfWork work(db);
    t.close();
    t.setFiltered(false);
    t.open();
    if (!t.isEmpty()) return std::nullopt;
    writeNew(t, nome);
    t.setText("ACESSO1", allRights());
    t.setText("SENHA", hash);
    t.setText("funcao", kRoles.front());
    t.post();
    work.commit();
    return t.rowid();
}

void renameOperator(data::Table& t, qint64 rowid, const QString& nome) {
    requireRow(t, rowid);
    t.edit();
    t.setText("NOME", nome);
    t.post();
}

void setRole(data::Table& t, qint64 rowid, const QString& funcao) {
    requireRow(t, rowid);
    t.edit();
    t.setText("funcao", funcao);
    t.post();
}

void storeRights(data::Table& t, qint64 rowid, const Flags& flags) {
    requireRow(t, rowid);
    t.edit();
    t.setText("ACESSO1", encodeFlags(flags));
    t.post();
}

qint64 deleteOperator(data::Table& t, qint64 rowid) {
    requireRow(t, rowid);
    t.remove();
    return t.hasRecord() ? t.rowid() : 0;
}

} // namespace operators

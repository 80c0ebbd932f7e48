/*
 * Writes "OPERADOR" rows: new operators, the first operator of an empty house inside a unit of
 * work, single-field edits and deletion. Each edit and deletion first makes every row visible,
 * finds its row afresh by rowid and raises DbError when the row is gone.
 */
#include "access/operators.h"
#include "access/password.h"
#include "data/dberror.h"
#include "data/reader.h"
#include "data/unitofwork.h"

namespace operators {

namespace {

const QString kMissingRow = QStringLiteral("OPERADOR: Cannot perform this operation on an empty dataset");

// Every operator visible, as the operator window lists them.
void showAll(data::Table& t) {
    if (t.filtered()) {
        t.close();
        t.setFiltered(false);
    }
}

// One field write on an operator row, found afresh inside the act; a missing row raises DbError.
void editOperator(data::Table& t, qint64 rowid, const std::function<void(data::Table&)>& set) {
    showAll(t);
    // A false result from editRow means no row with this rowid was found; that is reported as
    // kMissingRow rather than silently doing nothing.
    if (!data::editRow(t, rowid, set)) throw data::DbError(kMissingRow);
}

void writeNew(data::Table& t, const QString& nome) {
    t.insert();
    t.setText("NOME", nome);
    // All five access fields get kNewOperatorRights. flagGranted reads position 1 of "False" as
    // "F", so a new operator is refused every function until rights are stored.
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
    // Before the transaction: they take a moment.
    const QString hash = hashPassword(password);
    const QString digest = lookupDigest(houseSalt(db), password);
    data::UnitOfWork work(db);
    // The emptiness check runs inside the unit of work. If a row appeared after the slow hashing,
    // nothing is written and nullopt is returned.
    data::openOn(t, data::Filter());
    if (!t.isEmpty()) return std::nullopt;
    writeNew(t, nome);
    // This overwrites the "False" that writeNew put in "ACESSO1" with sixteen "1"s. "ACESSO2" to
    // "ACESSO5" keep "False".
    t.setText("ACESSO1", allRights());
    t.setText("SENHA", hash);
    t.setText("SENHAINDICE", digest);
    // kRoles.front() is "Administrador".
    t.setText("funcao", kRoles.front());
    t.post();
    work.commit();
    return t.rowid();
}

void renameOperator(data::Table& t, qint64 rowid, const QString& nome) {
    editOperator(t, rowid, [&](data::Table& row) { row.setText("NOME", nome); });
}

void setRole(data::Table& t, qint64 rowid, const QString& funcao) {
    editOperator(t, rowid, [&](data::Table& row) { row.setText("funcao", funcao); });
}

void storeRights(data::Table& t, qint64 rowid, const Flags& flags) {
    editOperator(t, rowid, [&](data::Table& row) { row.setText("ACESSO1", encodeFlags(flags)); });
}

qint64 deleteOperator(data::Table& t, qint64 rowid) {
    showAll(t);
    if (!data::removeRow(t, rowid)) throw data::DbError(kMissingRow);
    // After the removal the handle sits on whichever row became current. With no row left, 0 is
    // returned instead of a rowid.
    return t.hasRecord() ? t.rowid() : 0;
}

} // namespace operators

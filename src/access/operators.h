#pragma once
// The operator records: what the operator window and the first start write into "OPERADOR".
#include "access/access.h"
#include "data/table.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace operators {

// The roles offered for "funcao"; stored and shown only.
inline const QStringList kRoles = {QStringLiteral("Administrador"), QStringLiteral("Operador"),
                                   QStringLiteral("Limpesa")};

// Appends a new operator: the name, "False" in "ACESSO1" to "ACESSO5", no password, no role.
// Returns its rowid; the handle stays open on the new row.
qint64 createOperator(data::Table& operators, const QString& nome);

// The first operator of a house with no operator at all: every right, role "Administrador", the
// given password. Returns nothing (and writes nothing) when the table already holds a row.
std::optional<qint64> createFirstOperator(data::Database& db, data::Table& operators, const QString& nome,
                                          const QString& password);

// Field writes on the operator row `rowid`; a missing row raises DbError.
void renameOperator(data::Table& operators, qint64 rowid, const QString& nome);
void setRole(data::Table& operators, qint64 rowid, const QString& funcao);
void storeRights(data::Table& operators, qint64 rowid, const Flags& flags);

// Deletes the row; returns the rowid of the row that became current (the next one, or the last
// one when the deleted row was the last), 0 when the table is now empty.
qint64 deleteOperator(data::Table& operators, qint64 rowid);

} // namespace operators

#pragma once
// Operator passwords. "SENHA" keeps an Argon2id hash string (libsodium, 2 passes over 19 MiB),
// never the typed text. Since the password alone names the operator at login, the operators are
// tried in table order and the first whose hash verifies is the one; an empty password names
// nobody, and a password another operator already holds is refused when set.
#include "data/table.h"
#include <QString>
#include <optional>

namespace operators {

// Refusal shown when a password is set that another operator already holds.
inline const QString kPasswordHeldByOther = QStringLiteral("ESSA SENHA JÁ PERTENCE A OUTRO OPERADOR");

// The hash string stored in "SENHA"; an empty password is stored as the empty text (an operator
// without a password, whom nobody can log in as).
QString hashPassword(const QString& password);
// True when `password` is not empty and `stored` is its hash.
bool verifyPassword(const QString& stored, const QString& password);

struct FoundOperator {
    qint64 rowid = 0;
    QString nome;
};

// Walks every operator in table order; the first operator whose password verifies is returned.
// The operator handle is put back as it was.
std::optional<FoundOperator> findByPassword(data::Table& operators, const QString& password);

// True when an operator other than row `exceptRowid` holds this (non-empty) password.
bool passwordHeldByOther(data::Table& operators, const QString& password, qint64 exceptRowid);

// Refusal shown when an empty password is to be set or created.
inline const QString kPasswordEmpty = QStringLiteral("INFORME UMA SENHA");

enum class SetPasswordResult { Done, HeldByOther, Empty };
// Sets the password of the operator row `rowid` (a missing row raises DbError), unless it is
// empty (nobody could log in with it) or another operator already holds it. The check and the
// write are one unit of work, so two desks can never give one password to two operators. The
// handle stays open on that row.
SetPasswordResult setPassword(data::Database& db, data::Table& operators, qint64 rowid, const QString& password);

// The refusal text of a result that is not Done.
QString refusalText(SetPasswordResult r);

} // namespace operators

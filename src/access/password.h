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

// Opens the operator handle with every operator visible and walks it in table order; the first
// operator whose password verifies is returned, and the handle stays open on that row.
std::optional<FoundOperator> findByPassword(data::Table& operators, const QString& password);

// True when an operator other than row `exceptRowid` holds this (non-empty) password.
bool passwordHeldByOther(data::Table& operators, const QString& password, qint64 exceptRowid);

enum class SetPasswordResult { Done, HeldByOther };
// Sets the password of the operator row `rowid` (a missing row raises DbError), unless another
// operator already holds it. The handle stays open on that row.
SetPasswordResult setPassword(data::Table& operators, qint64 rowid, const QString& password);

} // namespace operators

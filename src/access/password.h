#pragma once
// Operator passwords. "SENHA" keeps an Argon2id hash string (libsodium, 2 passes over 19 MiB),
// never the typed text. Since the password alone names the operator at login, each operator also
// keeps a lookup digest ("SENHAINDICE": Argon2id of the password under the house's salt), unique
// among operators: a login computes it once, finds the operator by the index and checks that
// operator's own hash, two checks whatever the number of operators. An operator whose password
// was set before the digests is found by its own hash (one check per such operator) and gets its
// digest at that login. An empty password names nobody, and a password another operator already
// holds is refused when set.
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

// The house's salt of the lookup digests, made (as one act) the first time it is needed.
QString houseSalt(data::Database& db);
// The lookup digest of a password under the salt (hex); empty for an empty password.
QString lookupDigest(const QString& salt, const QString& password);

// The operator the password names: by its lookup digest and own hash, else among the operators
// without a digest yet (who then get one). The operator handle is put back as it was.
std::optional<FoundOperator> findByPassword(data::Table& operators, const QString& password);

// True when an operator other than row `exceptRowid` holds this (non-empty) password.
bool passwordHeldByOther(data::Table& operators, const QString& password, qint64 exceptRowid);

// Refusal shown when an empty password is to be set or created.
inline const QString kPasswordEmpty = QStringLiteral("INFORME UMA SENHA");

enum class SetPasswordResult { Done, HeldByOther, Empty };
// Sets the password (its hash and lookup digest) of the operator row `rowid` (a missing row raises
// DbError), unless it is empty (nobody could log in with it) or another operator already holds
// it. The hashing is done before the write lock; the digest's check and the write are one unit of
// work and the digest is unique, so two desks can never give one password to two operators. The
// handle stays open on that row.
SetPasswordResult setPassword(data::Database& db, data::Table& operators, qint64 rowid, const QString& password);

// The refusal text of a result that is not Done.
QString refusalText(SetPasswordResult r);

} // namespace operators

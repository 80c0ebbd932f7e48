#include "access/password.h"
#include "access/access.h"
#include "data/dberror.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include <sodium.h>

namespace operators {

namespace {

constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19u * 1024u * 1024u;

void initSodium() {
    static const int rc = sodium_init();
    if (rc < 0) throw data::DbError("The password library could not be initialised");
}

} // namespace

QString hashPassword(const QString& password) {
    if (password.isEmpty()) return {};
    initSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), pw.size(), kOpsLimit, kMemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw data::DbError("Out of memory while protecting the password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& password) {
    if (password.isEmpty() || stored.isEmpty()) return false;
    initSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), pw.size()) == 0;
}

std::optional<FoundOperator> findByPassword(data::Table& t, const QString& password) {
    std::optional<FoundOperator> found;
    if (password.isEmpty()) return found;
    data::rowsOf(t, data::Filter(), [&](const data::Table& o) {
        if (verifyPassword(o.text("SENHA"), password)) found = FoundOperator{o.rowid(), o.text("NOME")};
        return !found;
    });
    return found;
}

bool passwordHeldByOther(data::Table& t, const QString& password, qint64 exceptRowid) {
    bool held = false;
    if (password.isEmpty()) return held;
    data::rowsOf(t, data::Filter(), [&](const data::Table& o) {
        held = o.rowid() != exceptRowid && verifyPassword(o.text("SENHA"), password);
        return !held;
    });
    return held;
}

SetPasswordResult setPassword(data::Database& db, data::Table& t, qint64 rowid, const QString& password) {
    if (password.isEmpty()) return SetPasswordResult::Empty;
    const QString hash = hashPassword(password);   // before the write lock: it takes a moment
    data::UnitOfWork work(db);
    if (passwordHeldByOther(t, password, rowid)) return SetPasswordResult::HeldByOther;
    if (!goToRow(t, rowid)) throw data::DbError("OPERADOR: Record not found");
    t.edit();
    t.setText("SENHA", hash);
    t.post();
    work.commit();
    return SetPasswordResult::Done;
}

QString refusalText(SetPasswordResult r) {
    switch (r) {
    case SetPasswordResult::HeldByOther: return kPasswordHeldByOther;
    case SetPasswordResult::Empty: return kPasswordEmpty;
    case SetPasswordResult::Done: break;
    }
    return {};
}

} // namespace operators

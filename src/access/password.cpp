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

QString houseSalt(data::Database& db) {
    data::Table config(db, "config");
    const auto stored = [&] { return data::readOne(config, data::Filter(), [](const data::Table& c) { return c.text("saltsenha"); }); };
    if (const auto salt = stored(); salt && !salt->isEmpty()) return *salt;
    // Made once, by whichever desk needs it first: the salt is read again under the write lock.
    initSodium();
    unsigned char bytes[crypto_pwhash_SALTBYTES];
    randombytes_buf(bytes, sizeof bytes);
    data::UnitOfWork work(db);
    QString salt = stored().value_or(QString());
    if (salt.isEmpty()) {
        salt = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex());
        data::openOn(config, data::Filter());
        config.edit();
        config.setText("saltsenha", salt);
        config.post();
    }
    work.commit();
    return salt;
}

QString lookupDigest(const QString& salt, const QString& password) {
    if (password.isEmpty()) return {};
    initSodium();
    const QByteArray s = QByteArray::fromHex(salt.toLatin1());
    if (s.size() != crypto_pwhash_SALTBYTES) throw data::DbError("The house's password salt is damaged");
    const QByteArray pw = password.toUtf8();
    unsigned char out[32];
    if (crypto_pwhash(out, sizeof out, pw.constData(), pw.size(), reinterpret_cast<const unsigned char*>(s.constData()),
                      kOpsLimit, kMemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw data::DbError("Out of memory while protecting the password");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), sizeof out).toHex());
}

namespace {

struct Holder {
    FoundOperator op;
    QString hash;
};

// The operator other than `exceptRowid` whose lookup digest is `digest`, with its own hash.
std::optional<Holder> byDigest(data::Table& t, const QString& digest, qint64 exceptRowid) {
    std::optional<Holder> found;
    data::rowsOf(t, data::Filter().eq("SENHAINDICE", digest), [&](const data::Table& o) {
        if (o.rowid() != exceptRowid) found = Holder{{o.rowid(), o.text("NOME")}, o.text("SENHA")};
        return !found;
    });
    return found;
}

// The operator other than `exceptRowid`, among those without a lookup digest yet (their password
// was set before the digests), whose own hash verifies the password: one check per such operator.
std::optional<FoundOperator> amongUndigested(data::Table& t, const QString& password, qint64 exceptRowid) {
    std::optional<FoundOperator> found;
    data::rowsOf(t, data::Filter().eq("SENHAINDICE", ""), [&](const data::Table& o) {
        if (o.rowid() != exceptRowid && verifyPassword(o.text("SENHA"), password))
            found = FoundOperator{o.rowid(), o.text("NOME")};
        return !found;
    });
    return found;
}

} // namespace

std::optional<FoundOperator> findByPassword(data::Table& t, const QString& password) {
    if (password.isEmpty()) return std::nullopt;
    const QString digest = lookupDigest(houseSalt(t.database()), password);
    // The digest finds the operator; the operator's own hash confirms it.
    if (const auto holder = byDigest(t, digest, 0))
        return verifyPassword(holder->hash, password) ? std::optional(holder->op) : std::nullopt;
    auto found = amongUndigested(t, password, 0);
    if (found) {
        // An operator of before the digests gets one at its first login. Should the digest be
        // held meanwhile (the same password given to another operator), the login still stands.
        data::UnitOfWork work(t.database());
        if (!byDigest(t, digest, 0)) data::editAnyRow(t, found->rowid, [&](data::Table& o) { o.setText("SENHAINDICE", digest); });
        work.commit();
    }
    return found;
}

bool passwordHeldByOther(data::Table& t, const QString& password, qint64 exceptRowid) {
    if (password.isEmpty()) return false;
    return byDigest(t, lookupDigest(houseSalt(t.database()), password), exceptRowid).has_value() ||
           amongUndigested(t, password, exceptRowid).has_value();
}

SetPasswordResult setPassword(data::Database& db, data::Table& t, qint64 rowid, const QString& password) {
    if (password.isEmpty()) return SetPasswordResult::Empty;
    // The slow checks before the write lock: the hash, the digest, and the operators of before the
    // digests (their passwords change only by getting a digest, which the index then holds).
    const QString hash = hashPassword(password);
    const QString digest = lookupDigest(houseSalt(db), password);
    if (amongUndigested(t, password, rowid)) return SetPasswordResult::HeldByOther;
    data::UnitOfWork work(db);
    if (byDigest(t, digest, rowid)) return SetPasswordResult::HeldByOther;
    if (!goToRow(t, rowid)) throw data::DbError("OPERADOR: Record not found");
    t.edit();
    t.setText("SENHA", hash);
    t.setText("SENHAINDICE", digest);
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

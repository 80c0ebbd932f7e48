// Login by the lookup digest: the house's salt is made once, an operator's password carries its
// digest, a login finds the operator by the digest and confirms it by the operator's own hash,
// operators of before the digests still log in and get theirs, and the engine itself refuses two
// operators one digest. A file of the former version is brought up to date with its operators.
#include "access/operators.h"
#include "access/password.h"
#include "data/schema.h"
#include "data/unitofwork.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using namespace operators;
using testsupport::TempDb;

namespace {

QString digestOf(data::Table& t, qint64 rowid) {
    EXPECT_TRUE(goToRow(t, rowid));
    return t.text("SENHAINDICE");
}

// An operator whose password was stored before the digests: its hash only.
qint64 addOperatorOfBefore(data::Table& t, const QString& nome, const QString& senha) {
    const qint64 rowid = createOperator(t, nome);
    EXPECT_TRUE(data::editRow(t, rowid, [&](data::Table& o) { o.setText("SENHA", hashPassword(senha)); }));
    return rowid;
}

} // namespace

TEST(LoginDigest, AHouseHasOneSaltAndAPasswordCarriesItsDigest) {
    TempDb a, b;
    const QString salt = houseSalt(a.db);
    EXPECT_EQ(salt.size(), 32);
    EXPECT_EQ(houseSalt(a.db), salt) << "made once, then kept";
    EXPECT_NE(houseSalt(b.db), salt) << "every house its own";
    EXPECT_EQ(lookupDigest(salt, "segredo"), lookupDigest(salt, "segredo"));
    EXPECT_NE(lookupDigest(salt, "segredo"), lookupDigest(houseSalt(b.db), "segredo"));
    EXPECT_NE(lookupDigest(salt, "segredo"), lookupDigest(salt, "Segredo"));
    EXPECT_EQ(lookupDigest(salt, ""), "");

    auto& t = a.h->TbOperador;
    const auto gerente = createFirstOperator(a.db, t, "GERENTE", "abc");
    ASSERT_TRUE(gerente);
    const qint64 ana = createOperator(t, "ANA");
    ASSERT_EQ(setPassword(a.db, t, ana, "segredo"), SetPasswordResult::Done);
    EXPECT_EQ(digestOf(t, *gerente), lookupDigest(salt, "abc"));
    EXPECT_EQ(digestOf(t, ana), lookupDigest(salt, "segredo"));
    EXPECT_EQ(findByPassword(t, "segredo")->rowid, ana);
    EXPECT_EQ(findByPassword(t, "abc")->rowid, *gerente);
    EXPECT_FALSE(findByPassword(t, "errada"));

    // A digest that names an operator whose own hash does not confirm the password logs nobody in.
    ASSERT_TRUE(data::editRow(t, ana, [](data::Table& o) { o.setText("SENHA", hashPassword("outra")); }));
    EXPECT_FALSE(findByPassword(t, "segredo"));
}

TEST(LoginDigest, OperatorsOfBeforeTheDigestsLogInAndGetTheirDigest) {
    TempDb d;
    auto& t = d.h->TbOperador;
    const qint64 ana = addOperatorOfBefore(t, "ANA", "antiga");
    const qint64 bia = createOperator(t, "BIA");
    EXPECT_EQ(digestOf(t, ana), "");

    // Until Ana logs in, her password is still held against others, through her own hash.
    EXPECT_EQ(setPassword(d.db, t, bia, "antiga"), SetPasswordResult::HeldByOther);
    EXPECT_TRUE(passwordHeldByOther(t, "antiga", bia));
    EXPECT_FALSE(passwordHeldByOther(t, "antiga", ana));

    const auto found = findByPassword(t, "antiga");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rowid, ana);
    EXPECT_EQ(digestOf(t, ana), lookupDigest(houseSalt(d.db), "antiga"));
    EXPECT_EQ(findByPassword(t, "antiga")->rowid, ana) << "now found by the digest";
    EXPECT_EQ(setPassword(d.db, t, bia, "antiga"), SetPasswordResult::HeldByOther);
    EXPECT_EQ(setPassword(d.db, t, ana, "antiga"), SetPasswordResult::Done) << "her own again";
}

TEST(LoginDigest, TheEngineRefusesTwoOperatorsOneDigest) {
    TempDb d;
    auto& t = d.h->TbOperador;
    const qint64 ana = createOperator(t, "ANA");
    const qint64 bia = createOperator(t, "BIA");
    ASSERT_EQ(setPassword(d.db, t, ana, "segredo"), SetPasswordResult::Done);
    const QString digest = digestOf(t, ana);
    // Written past the rules, as a desk that skipped the check would: the index refuses it.
    EXPECT_THROW(data::editRow(t, bia, [&](data::Table& o) { o.setText("SENHAINDICE", digest); }), data::DbError);
    EXPECT_EQ(digestOf(t, bia), "");
    // Operators without a password share the empty digest freely.
    EXPECT_NO_THROW(createOperator(t, "CAIO"));
}

TEST(LoginDigest, AFileOfTheFormerVersionGetsTheColumnsAndKeepsItsOperators) {
    SKIP_ON_SERVER("a file of a former version brought up to date when opened; a server house is created at the "
                   "current version");
    TempDb d;
    auto& t = d.h->TbOperador;
    const qint64 ana = addOperatorOfBefore(t, "ANA", "antiga");
    t.close();
    // Back to the former version: the tables without the columns it lacked, the rows kept.
    for (const char* table : {"OPERADOR", "config"}) {
        const data::TableDef& def = data::table(table);
        QStringList cols, names;
        for (const auto& f : def.fields)
            if (f.since < 3) {
                cols << data::columnSql(f);
                names << QString("\"%1\"").arg(f.name);
            }
        const QString sql = QString("DROP INDEX IF EXISTS operador_senhaindice; ALTER TABLE \"%1\" RENAME TO velha; "
                                    "CREATE TABLE \"%1\" (%2); INSERT INTO \"%1\" (rowid, %3) SELECT rowid, %3 FROM velha; "
                                    "DROP TABLE velha;")
                                .arg(table, cols.join(", "), names.join(", "));
        d.db.exec(sql.toStdString());
    }
    d.db.exec("PRAGMA user_version = 2");
    d.db.close();

    data::Database db;
    db.open(d.path, testsupport::kKey);
    data::Handles h(db);
    const auto found = findByPassword(h.TbOperador, "antiga");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rowid, ana);
    EXPECT_EQ(digestOf(h.TbOperador, ana), lookupDigest(houseSalt(db), "antiga"));
    const qint64 bia = createOperator(h.TbOperador, "BIA");
    EXPECT_THROW(data::editRow(h.TbOperador, bia,
                               [&](data::Table& o) { o.setText("SENHAINDICE", lookupDigest(houseSalt(db), "antiga")); }),
                 data::DbError)
        << "the unique index came with the upgrade";
}

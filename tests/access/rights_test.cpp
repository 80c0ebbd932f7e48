// The access rule, the flag string of the access panel, password hashing and the lookup by
// password, on a database of their own.
#include "access/access.h"
#include "access/operators.h"
#include "access/password.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using namespace operators;

namespace {

// Closes the handle, clears its filter and reopens it so the insert goes into the whole table; the
// password is stored as its hash, and an empty password gives an empty hash.
qint64 addOperator(data::Table& t, const QString& nome, const QString& senha, const QString& acesso1 = "False") {
    t.close();
    t.setFiltered(false);
    t.open();
    t.insert();
    t.setText("NOME", nome);
    t.setText("SENHA", hashPassword(senha));
    t.setText("ACESSO1", acesso1);
    t.post();
    return t.rowid();
}

} // namespace

// Only a '1' at the position grants it: "False" and "True" grant nothing, a short string covers
// only its own length, and "1 2l11" grants positions 1, 5 and 6 (characters '1', ' ', '2', 'l',
// '1', '1').
TEST(AccessRule, GrantsOnlyAOneAtThePosition) {
    struct Case {
        QString flags;
        QString grantedPositions;   // one character per position 1..16: 'y' granted
    };
    const Case cases[] = {
        {"", "nnnnnnnnnnnnnnnn"},
        {"False", "nnnnnnnnnnnnnnnn"},
        {"True", "nnnnnnnnnnnnnnnn"},
        {"1111", "yyyynnnnnnnnnnnn"},
        {"0010000000000001", "nnynnnnnnnnnnnny"},
        {"1111111111111111", "yyyyyyyyyyyyyyyy"},
        {"1 2l11", "ynnnyynnnnnnnnnn"},
        {"11111111111111110", "yyyyyyyyyyyyyyyy"},
    };
    for (const auto& c : cases)
        for (int p = 1; p <= 16; ++p)
            EXPECT_EQ(flagGranted(c.flags, p), c.grantedPositions[p - 1] == 'y') << c.flags.toStdString() << " @" << p;
    // Position 0 is never granted, even with every flag set.
    EXPECT_FALSE(flagGranted("1111111111111111", 0));
}

// Flags are indexed from 0, so f[2] is position 3 and f[15] position 16; decoding pads short
// strings with false and encoding always writes sixteen characters.
TEST(AccessRule, PanelFlagsRoundTrip) {
    Flags f{};
    f[2] = true;    // "Venda Rápida"
    f[15] = true;   // "Cliente"
    EXPECT_EQ(encodeFlags(f), "0010000000000001");
    EXPECT_EQ(decodeFlags("0010000000000001"), f);
    EXPECT_EQ(decodeFlags("False"), Flags{});
    Flags four{};
    four[0] = four[1] = four[2] = four[3] = true;
    EXPECT_EQ(decodeFlags("1111"), four);
    EXPECT_EQ(encodeFlags(decodeFlags("1111")), "1111000000000000");
    EXPECT_EQ(allRights(), "1111111111111111");
}

// Each check reads the operator's row again: rowid 0 is nobody, a change made through another
// handle counts at the next check, a rename keeps the rights and a deletion removes them.
TEST(AccessCheck, ReadsTheOperatorsRowAfreshAtEveryCheck) {
    testsupport::TempDb db;
    auto& t = db.h->TbOperador;
    addOperator(t, "ANA", "a1", "1111111111111111");
    const qint64 joao = addOperator(t, "JOAO", "j1", "1111");
    t.close();

    EXPECT_FALSE(granted(db.db, 0, 1)) << "nobody logged in";
    EXPECT_TRUE(granted(db.db, joao, 4));
    EXPECT_FALSE(granted(db.db, joao, 5));

    // Rights changed through another handle (as another workstation would) count at once.
    data::Table other(db.db, "OPERADOR");
    ASSERT_TRUE(goToRow(other, joao));
    other.edit();
    other.setText("ACESSO1", "0000100000000000");
    other.post();
    EXPECT_FALSE(granted(db.db, joao, 4));
    EXPECT_TRUE(granted(db.db, joao, 5));

    // A renamed operator keeps his rights; a deleted one has none.
    renameOperator(other, joao, "JOAO PAULO");
    EXPECT_TRUE(granted(db.db, joao, 5));
    deleteOperator(other, joao);
    EXPECT_FALSE(granted(db.db, joao, 5));
}

// The hash carries the argon2id parameters and a salt of its own, fits 128 characters and matches
// only the exact text, case and trailing space included; an empty password hashes to empty, and a
// stored plain text never verifies.
TEST(Passwords, StoredAsArgon2idHashAndMatchedExactly) {
    const QString h = hashPassword("Segredo 1");
    EXPECT_TRUE(h.startsWith("$argon2id$v=19$m=19456,t=2,p=1$")) << h.toStdString();
    EXPECT_LE(h.size(), 128);
    EXPECT_NE(h, hashPassword("Segredo 1")) << "each hash has its own salt";
    EXPECT_TRUE(verifyPassword(h, "Segredo 1"));
    EXPECT_FALSE(verifyPassword(h, "segredo 1"));
    EXPECT_FALSE(verifyPassword(h, "Segredo 1 "));
    EXPECT_FALSE(verifyPassword(h, ""));
    EXPECT_EQ(hashPassword(""), "");
    EXPECT_FALSE(verifyPassword("", ""));
    EXPECT_FALSE(verifyPassword("1234", "1234")) << "a text typed as it is never matches";
}

// Lookup takes the first match in table order, so ANA is found for "comum" before BIA.
TEST(Passwords, LookupTakesTheFirstOperatorInTableOrder) {
    testsupport::TempDb db;
    auto& t = db.h->TbOperador;
    addOperator(t, "SEM SENHA", "");
    const qint64 ana = addOperator(t, "ANA", "comum");
    const qint64 bia = addOperator(t, "BIA", "comum");
    const qint64 caio = addOperator(t, "CAIO", "Caio'1");

    auto found = findByPassword(t, "comum");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rowid, ana);
    EXPECT_EQ(found->nome, "ANA");
    EXPECT_EQ(findByPassword(t, "Caio'1")->rowid, caio);
    EXPECT_FALSE(findByPassword(t, "COMUM"));
    // The operator with no password is not found by an empty password.
    EXPECT_FALSE(findByPassword(t, "")) << "an empty password names nobody, not even an operator without one";

    // A password another operator holds is refused; an operator may set his own again.
    EXPECT_EQ(setPassword(db.db, t, caio, "comum"), SetPasswordResult::HeldByOther);
    EXPECT_EQ(findByPassword(t, "Caio'1")->rowid, caio);
    EXPECT_EQ(setPassword(db.db, t, caio, "Caio'1"), SetPasswordResult::Done);
    EXPECT_EQ(setPassword(db.db, t, bia, "nova"), SetPasswordResult::Done);
    EXPECT_EQ(findByPassword(t, "nova")->rowid, bia);
    EXPECT_EQ(findByPassword(t, "comum")->rowid, ana);
    // An empty password would lock the operator out: refused, the old one kept.
    EXPECT_EQ(setPassword(db.db, t, bia, ""), SetPasswordResult::Empty);
    EXPECT_EQ(findByPassword(t, "nova")->rowid, bia);
}

// The first operator of a house gets every right and the role "Administrador", and only a house
// without operators may create one; a plain new operator gets "False" in ACESSO1 to ACESSO5, an
// empty ACESSO6 and no rights.
TEST(Operators, NewOperatorAndFirstOperatorOfAHouse) {
    testsupport::TempDb db;
    auto& t = db.h->TbOperador;
    auto first = createFirstOperator(db.db, t, "GERENTE", "abc");
    ASSERT_TRUE(first);
    ASSERT_TRUE(goToRow(t, *first));
    EXPECT_EQ(t.text("NOME"), "GERENTE");
    EXPECT_EQ(t.text("ACESSO1"), "1111111111111111");
    EXPECT_EQ(t.text("funcao"), "Administrador");
    EXPECT_TRUE(verifyPassword(t.text("SENHA"), "abc"));
    EXPECT_FALSE(createFirstOperator(db.db, t, "OUTRO", "xyz")) << "only a house without operators";

    const qint64 novo = createOperator(t, "");
    ASSERT_TRUE(goToRow(t, novo));
    EXPECT_EQ(t.text("NOME"), "");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(t.text(QString("ACESSO%1").arg(i)), "False");
    EXPECT_EQ(t.text("ACESSO6"), "");
    EXPECT_EQ(t.text("SENHA"), "");
    EXPECT_EQ(t.text("funcao"), "");
    for (int p = 1; p <= 16; ++p) EXPECT_FALSE(granted(db.db, novo, p));
}

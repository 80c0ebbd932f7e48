#include "data/schema.h"
#include "data/settings.h"
#include "dbtool.h"
#include "testsupport.h"
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using data::Database;
using data::DbError;
using testsupport::kKey;
using testsupport::TempDb;

TEST(Database, FileIsEncryptedAndOpensOnlyWithItsKey) {
    TempDb d;
    QFile f(d.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    f.close();
    QByteArray before = [&] { QFile g(d.path); g.open(QIODevice::ReadOnly); return g.readAll(); }();
    Database other;
    EXPECT_THROW(other.open(d.path, "lume.4702"), DbError);
    EXPECT_FALSE(other.isOpen());
    QByteArray after = [&] { QFile g(d.path); g.open(QIODevice::ReadOnly); return g.readAll(); }();
    EXPECT_EQ(before, after) << "a wrong key writes nothing";
    EXPECT_NO_THROW(other.open(d.path, kKey));
}

TEST(Database, DamagedMissingAndExistingFilesAreRefused) {
    QTemporaryDir dir;
    QString junk = dir.filePath("junk.ABS");
    QFile f(junk);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(8192, 'x'));
    f.close();
    Database db;
    EXPECT_THROW(db.open(junk, kKey), DbError);
    EXPECT_THROW(db.open(dir.filePath("nada.ABS"), kKey), DbError);
    EXPECT_THROW(tool::createDatabase(junk, kKey, false), DbError) << "never overwrites";
    QFile g(junk);
    g.open(QIODevice::ReadOnly);
    EXPECT_EQ(g.readAll(), QByteArray(8192, 'x'));
}

TEST(Database, NewFileHasEveryTableInStoredOrderAndTheSingleRecords) {
    TempDb d;
    for (const auto& t : data::schema()) {
        data::Table h(d.db, t.name);
        h.open();
        EXPECT_EQ(h.recordCount(), t.singleRecord ? 1 : 0) << t.name.toStdString();
    }
    EXPECT_EQ(data::table("OPERADOR").field("senha")->size, 128);
    EXPECT_EQ(data::table("config_valores").fields.size(), 47u);
    EXPECT_EQ(data::table("CAIXA").fields.size(), 30u);
    EXPECT_EQ(data::table("quantos").fields.size(), 38u);
    EXPECT_EQ(data::table("quantos").fields.back().name, "numero");
    d.h->tbcaixaAbertura.open();
    EXPECT_EQ(d.h->tbcaixaAbertura.text("estatus"), "Fechado");
    d.h->TbImagem.open();
    for (const char* col : {"oculpado", "livre", "limpando", "manuntecao", "reservado"})
        EXPECT_TRUE(d.h->TbImagem.blob(col).startsWith("BM")) << col;
    d.h->tmimpressao.open();
    EXPECT_EQ(d.h->tmimpressao.text("pergunta4"), "") << "no printing until configured";
}

TEST(Database, UnknownVersionAndMissingTableAreClearErrors) {
    TempDb d;
    d.db.exec("DROP TABLE limpesa");
    EXPECT_THROW(d.h->QrLimpesa.open(), DbError);
    EXPECT_THROW(data::Table(d.db, "nao_existe"), DbError);
    d.db.exec("PRAGMA user_version = 99");
    Database other;
    try {
        other.open(d.path, kKey);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("99"));
    }
}

TEST(Database, TransactionRollsBackUnlessCommittedAndNests) {
    TempDb d;
    auto& t = d.h->TbTipoquarto;
    t.open();
    auto add = [&](const char* n) {
        t.insert();
        t.setText("nome", n);
        t.post();
    };
    {
        data::Transaction outer(d.db);
        add("A");
        {
            data::Transaction inner(d.db);
            add("B");
            inner.commit();
        }
        // outer not committed: both rows go
    }
    EXPECT_EQ(t.recordCount(), 0);
    {
        data::Transaction outer(d.db);
        add("C");
        {
            data::Transaction inner(d.db);
            add("D");
        }  // an inner scope that fails dooms the whole act
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(t.recordCount(), 0);
    {
        data::Transaction tx(d.db);
        add("E");
        tx.commit();
    }
    EXPECT_EQ(t.recordCount(), 1);

    // Another connection waits for the writer instead of failing at once, then sees the row.
    Database second;
    second.open(d.path, kKey);
    data::Table other(second, "tipoquarto");
    other.open();
    EXPECT_EQ(other.recordCount(), 1);
}

TEST(Settings, KeyComesFromTheIniBesideTheDatabase) {
    QTemporaryDir dir;
    QString db = dir.filePath("dados.ABS");
    EXPECT_EQ(data::databaseKey(db), "lume.4702");
    {
        QSettings ini(data::settingsPath(db), QSettings::IniFormat);
        ini.setValue("banco/chave", "outra chave");
    }
    EXPECT_EQ(data::databaseKey(db), "outra chave");
}

// What the acts of a desk changed is announced once, after the outermost unit of work commits:
// the tables, the rows and the fields set; a rolled-back act announces nothing, and what a
// listener writes while it follows an act is not announced again.
#include "data/unitofwork.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using testsupport::TempDb;

namespace {

struct Heard {
    std::vector<data::Changes> acts;
};

qint64 addRoomType(data::Table& t, const char* nome) {
    t.insert();
    t.setText("nome", nome);
    t.post();
    return t.rowid();
}

} // namespace

TEST(Changes, AnActIsAnnouncedOnceWhenItsOutermostUnitCommits) {
    TempDb d;
    Heard heard;
    d.db.setChangeListener([&](const data::Changes& c) { heard.acts.push_back(c); });
    auto& tipos = d.h->TbTipoquarto;
    auto& rooms = d.h->Tbquarto;
    tipos.open();
    rooms.open();

    qint64 tipo = 0, room = 0;
    {
        data::UnitOfWork outer(d.db);
        tipo = addRoomType(tipos, "LUXO");
        {
            data::UnitOfWork inner(d.db);
            rooms.insert();
            rooms.setText("Nome", "SUITE 01");
            rooms.post();
            room = rooms.rowid();
            inner.commit();
        }
        EXPECT_TRUE(heard.acts.empty()) << "nothing is announced before the outermost commit";
        outer.commit();
    }
    ASSERT_EQ(heard.acts.size(), 1u);
    const data::Changes& first = heard.acts[0];
    EXPECT_TRUE(first.touches("tipoquarto"));
    EXPECT_TRUE(first.touches("QUANTOS")) << "table names match without regard to case";
    EXPECT_FALSE(first.touches("CAIXA"));
    EXPECT_EQ(first.rows("quantos"), std::vector<qint64>{room});
    EXPECT_EQ(first.rows("quantos", "estatus"), std::vector<qint64>{room}) << "a new row sets every field";
    EXPECT_TRUE(first.changedRows("quantos", "estatus").empty()) << "a new row is not a changed one";

    // An edit names only the fields it set.
    data::editRow(rooms, room, [](data::Table& q) { q.setText("OBS", "cortina"); });
    ASSERT_EQ(heard.acts.size(), 2u);
    EXPECT_EQ(heard.acts[1].rows("quantos"), std::vector<qint64>{room});
    EXPECT_TRUE(heard.acts[1].rows("quantos", "estatus").empty());
    EXPECT_EQ(heard.acts[1].rows("quantos", "OBS"), std::vector<qint64>{room});

    // A rolled-back act announces nothing, and leaves nothing to the next act.
    {
        data::UnitOfWork work(d.db);
        addRoomType(tipos, "SIMPLES");
    }
    EXPECT_EQ(heard.acts.size(), 2u);
    {
        data::UnitOfWork outer(d.db);
        data::editRow(rooms, room, [](data::Table& q) { q.setText("estatus", "LIVRE"); });
        outer.commit();
    }
    ASSERT_EQ(heard.acts.size(), 3u);
    EXPECT_FALSE(heard.acts[2].touches("tipoquarto")) << "the rolled-back row is not carried into the next act";
    EXPECT_EQ(heard.acts[2].changedRows("quantos", "estatus"), std::vector<qint64>{room});

    // A deletion counts as every field; a single post outside an act is an act of its own.
    data::removeRow(tipos, tipo);
    ASSERT_EQ(heard.acts.size(), 4u);
    EXPECT_EQ(heard.acts[3].rows("tipoquarto", "nome"), std::vector<qint64>{tipo});
}

TEST(Changes, WhatAListenerWritesIsNotAnnouncedAgainAndAFailingListenerKeepsTheAct) {
    TempDb d;
    auto& tipos = d.h->TbTipoquarto;
    tipos.open();
    int heard = 0;
    d.db.setChangeListener([&](const data::Changes& c) {
        ++heard;
        // A follower writing its own follow-up, then failing.
        data::Table own(d.db, "tipoquarto");
        own.open();
        data::UnitOfWork work(d.db);
        addRoomType(own, "SEGUIDOR");
        work.commit();
        if (c.touches("tipoquarto")) throw data::DbError("the follower failed");
    });
    {
        data::UnitOfWork work(d.db);
        addRoomType(tipos, "LUXO");
        EXPECT_NO_THROW(work.commit());
    }
    EXPECT_EQ(heard, 1);
    tipos.close();
    tipos.open();
    EXPECT_EQ(tipos.recordCount(), 2) << "the act and the follower's own row are both stored";
}

TEST(Changes, AnActOfManyRowsIsAnnouncedAsTheTableAsAWhole) {
    TempDb d;
    std::vector<data::Changes> heard;
    d.db.setChangeListener([&](const data::Changes& c) { heard.push_back(c); });
    auto& tipos = d.h->TbTipoquarto;
    tipos.open();
    data::UnitOfWork work(d.db);
    for (size_t i = 0; i <= data::Changes::kRowLimit; ++i) addRoomType(tipos, "T");
    work.commit();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].touches("tipoquarto"));
    EXPECT_TRUE(heard[0].manyRows("tipoquarto"));
    EXPECT_TRUE(heard[0].rows("tipoquarto").empty());
}

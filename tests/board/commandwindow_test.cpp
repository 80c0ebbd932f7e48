// The command window: F1, a room number, and the room opens as its tile would open it.
#include "billing/TFrm_fechamento.h"
#include "settings/Tfrm_comando.h"
#include "data/reader.h"
#include "settings/command.h"
#include "settings/rooms.h"
#include "stay/Tfrm_limpesa.h"
#include "stay/Tfrm_novaCOnta.h"
#include "deskfixture.h"
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using boardtest::Desk;

// Every slot number the room register hands out is reached; 1 to 9 with or without the leading zero.
TEST(CommandWindow, TypedNumbersReachTheirSlotsWithOrWithoutTheLeadingZero) {
    struct Case {
        const char* typed;
        QStringList reached;
    };
    const Case cases[] = {
        {"5", {"NUMERO5", "NUMERO05"}}, {"05", {"NUMERO05", "NUMERO5"}}, {"10", {"NUMERO10"}},
        {"18", {"NUMERO18"}},           {"19", {"NUMERO19"}},           {"123", {"NUMERO123"}},
        {"999999", {"NUMERO999999"}},   {"1234567", {}},                {"0", {}},
        {"00", {}},                     {"", {}},                       {"005", {}},
        {"019", {}},                    {"5a", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(settings::commandSlots(c.typed), c.reached) << c.typed;
}

TEST(CommandWindow, OpensTheRoomLikeItsTileBehindTheSameChecks) {
    Desk d;
    d.addRoom("101", "LIVRE");   // NUMERO1, as the room register writes the first slots
    d.addRoom("102", "MANUTENCAO", {{"codigoqaurto", "10205030309000"}});
    d.addRoom("103", "OCULPADO", {{"codigoqaurto", "10305030309000"}, {"emtrada", "05/03/2026 08:30:00"}});
    d.addRoom("104", "LIMPANDO", {{"codigoqaurto", "10405030309000"}, {"emtrada", "05/03/2026 09:50:00"}});
    d.addRoom("105", "RESERVADO", {{"codigoqaurto", "10505030309000"}, {"placa", "ABC1D23"}});
    d.addRoom("119", "LIVRE", {{"numero", "NUMERO19"}});   // a slot past the first eighteen
    auto& app = *d.f.app;
    auto& cmd = app.window<settings::Tfrm_comando>();
    auto& nova = app.window<stay::Tfrm_novaCOnta>();
    auto& conta = app.window<billing::TFrm_fechamento>();
    auto& limpesa = app.window<stay::Tfrm_limpesa>();
    auto hideAll = [&] {
        for (QWidget* w : std::initializer_list<QWidget*>{&nova, &conta, &limpesa}) w->hide();
        app.noticeLog.clear();
    };
    auto type = [&](const QString& keys) {
        cmd.abrir();
        QTest::keyClicks(cmd.Edit_numero, keys);
        QTest::keyClick(cmd.Edit_numero, Qt::Key_Return);
        EXPECT_FALSE(cmd.isVisible()) << "the window closes first";
        EXPECT_TRUE(cmd.Edit_numero->text().isEmpty());
    };

    // F1 needs an operator, as the main window's other controls.
    QTest::keyClick(d.w(), Qt::Key_F1);
    EXPECT_FALSE(cmd.isVisible());
    d.logIn();
    QTest::keyClick(d.w(), Qt::Key_F1);
    EXPECT_TRUE(cmd.isVisible());
    QTest::keyClicks(cmd.Edit_numero, "a5b");
    EXPECT_EQ(cmd.Edit_numero->text(), "5") << "letters are dropped";
    QTest::keyClick(cmd.Edit_numero, Qt::Key_Escape);
    EXPECT_FALSE(cmd.isVisible());

    // The register closed: every status goes through the dispatcher's gate, as a tile click.
    d.setRegister("Fechado");
    for (const char* typed : {"1", "3", "4", "5"}) {
        SCOPED_TRACE(typed);
        hideAll();
        type(typed);
        EXPECT_EQ(app.noticeLog, QStringList{"CAIXA FECHADO ABRA O CAIXA"});
        EXPECT_FALSE(nova.isVisible() || conta.isVisible() || limpesa.isVisible());
    }

    d.setRegister("Aberto");
    struct Case {
        const char* typed;
        QWidget* opens;     // null: nothing
        const char* notice;
    };
    const Case cases[] = {
        {"1", &nova, ""},  {"01", &nova, ""}, {"2", nullptr, ""}, {"3", &conta, ""}, {"04", &limpesa, ""},
        {"5", &nova, ""},  {"19", &nova, ""}, {"0", nullptr, "Quarto não localizado"},
        {"7", nullptr, "Quarto não localizado"}, {"20", nullptr, "Quarto não localizado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        hideAll();
        type(c.typed);
        EXPECT_EQ(app.noticeLog, *c.notice ? QStringList{QString::fromUtf8(c.notice)} : QStringList{});
        for (QWidget* w : std::initializer_list<QWidget*>{&nova, &conta, &limpesa}) EXPECT_EQ(w->isVisible(), w == c.opens);
        EXPECT_FALSE(d.rooms().filtered());
    }
    hideAll();
    type("05");
    EXPECT_EQ(nova.Label_nome->text(), "105") << "the reserved room, prefilled as from its tile";

    // A room edited three times in the register keeps its slot, and F1 still reaches it.
    const qint64 room = data::readOne(d.rooms(), data::Filter().eq("Nome", "101"), [](const data::Table& q) {
                            return q.rowid();
                        }).value_or(0);
    for (const char* nome : {"101", "101A", "101B"})
        ASSERT_EQ(settings::saveRoom(*app.h, room, nome, "LUXO").outcome, settings::RoomOutcome::Done);
    hideAll();
    type("1");
    EXPECT_TRUE(app.noticeLog.isEmpty());
    EXPECT_TRUE(nova.isVisible());
    EXPECT_EQ(nova.Label_nome->text(), "101B");
}

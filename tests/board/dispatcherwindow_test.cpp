/*
 * Drives the window's room dispatch, checar_quarto, through a test Desk and checks which gate
 * stops it and which window each room status leads to. The first test fixes the order of the
 * gates: the login, then the register, then whether the room still carries the stay code the board
 * was painted with. The second checks app::roomActionFor against a table of statuses, then calls
 * checar_quarto for each room and watches Timer1, the notice log and the rooms handle. The third
 * feeds occupied rooms whose entry time cannot be read.
 */
#include "app/roomdispatch.h"
#include "shell/ui/guard.h"
#include "deskfixture.h"
#include <gtest/gtest.h>

using boardtest::Desk;

TEST(Dispatcher, GatesComeInOrderLoginThenRegisterThenTheRoom) {
    Desk d;
    d.addRoom("SUITE 01", "LIVRE");
    d.setRegister("Fechado");
    auto* w = d.w();

    // Nobody logged in: the login comes first, even with the register closed.
    w->checar_quarto("SUITE 01", "");
    EXPECT_TRUE(d.f.app->noticeLog.isEmpty());
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_FALSE(d.rooms().filtered());

    // Logged in, register closed: only the notice, whatever the room.
    d.logIn();
    w->checar_quarto("SUITE 01", "");
    // A name with no room behind it still gets the register notice, so the register gate comes
    // before any room lookup.
    w->checar_quarto("NAO EXISTE", "x");
    EXPECT_EQ(d.f.app->noticeLog, (QStringList{"CAIXA FECHADO ABRA O CAIXA", "CAIXA FECHADO ABRA O CAIXA"}));
    EXPECT_TRUE(w->Timer1->isActive());

    // Register open, the room changed since the board was painted.
    d.setRegister("Aberto");
    d.f.app->noticeLog.clear();
    // SUITE 01 has an empty stay code, so the code passed here no longer matches it and the room
    // is reported as not found.
    w->checar_quarto("SUITE 01", "12050303090000");
    EXPECT_EQ(d.f.app->noticeLog, QStringList{"Quarto não localizado"});
    EXPECT_TRUE(w->Timer1->isActive()) << "the clock is re-armed";
    EXPECT_FALSE(d.rooms().filtered());
}

TEST(Dispatcher, EachStatusLeadsToItsWindow) {
    Desk d;
    d.addRoom("101", "LIVRE");   // after a cleaning: empty stay code
    d.addRoom("102", "MANUTENCAO", {{"codigoqaurto", "10205030309000"}, {"placa", "P"}, {"OBS", "O"}});
    d.addRoom("103", "RESERVADO", {{"codigoqaurto", "10305030309000"}, {"placa", "ABC1D23"}, {"OBS", "chega 22h"}});
    d.addRoom("104", "LIMPANDO", {{"codigoqaurto", "10405030309000"}, {"emtrada", "05/03/2026 09:50:00"}});
    d.addRoom("105", "OCULPADO", {{"codigoqaurto", "10505030309000"}, {"emtrada", "05/03/2026 08:30:00"},
                                 {"pernoite", "sim"}, {"OBS", "toalhas extras"}});
    d.addRoom("106", "BLOQUEADO", {{"codigoqaurto", "X"}});
    d.logIn();
    d.setRegister("Aberto");
    auto* w = d.w();

    using K = app::RoomAction::Kind;
    // One row per status: what roomActionFor must build for that room, and what checar_quarto must
    // then do to Timer1.
    struct Case {
        QString nome, codigo;
        K kind;
        QString numero, documento, obs, codigoOut;
        bool focus;
        bool clockStaysOff;   // the window opened re-arms it when it closes
    };
    const Case cases[] = {
        {"101", "", K::NovaConta, "NUMERO1", "", "", "", true, true},
        {"102", "10205030309000", K::NovaConta, "NUMERO2", "", "", "", true, true},
        {"103", "10305030309000", K::NovaConta, "NUMERO3", "ABC1D23", "chega 22h", "", false, true},
        {"104", "10405030309000", K::Limpesa, "", "", "", "10405030309000", false, false},
        {"105", "10505030309000", K::Conta, "", "", "toalhas extras", "10505030309000", false, false},
        {"106", "X", K::Nothing, "", "", "", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome.toStdString());
        // The select leaves the shared rooms handle filtered on this one room, the state
        // roomActionFor reads; the filter is dropped right after, so checar_quarto starts from an
        // unfiltered handle.
        ASSERT_EQ(d.rooms().select(data::Filter().eq("nome", c.nome)), 1);
        const app::RoomAction a = app::roomActionFor(d.rooms());
        d.rooms().setFiltered(false);
        EXPECT_EQ(a.kind, c.kind);
        if (c.kind == K::NovaConta) {
            EXPECT_EQ(a.novaConta.nome, c.nome);
            EXPECT_EQ(a.novaConta.numero, c.numero);
            EXPECT_EQ(a.novaConta.documento, c.documento);
            EXPECT_EQ(a.novaConta.obs, c.obs);
            EXPECT_EQ(a.novaConta.focusDocument, c.focus);
        }
        if (c.kind == K::Limpesa) {
            EXPECT_EQ(a.nome, c.nome);
            EXPECT_EQ(a.codigoqaurto, c.codigoOut);
        }
        if (c.kind == K::Conta) {
            EXPECT_EQ(a.codigoqaurto, c.codigoOut);
            EXPECT_EQ(a.obs, c.obs);
        }

        // Timer1 is restarted each round, so the checks after the call reflect only this room's
        // dispatch.
        w->Timer1->start();
        w->checar_quarto(c.nome, c.codigo);
        // A matching stay code passes every gate, so neither gate notice may appear.
        EXPECT_EQ(d.notices("Quarto não localizado") + d.notices("CAIXA FECHADO ABRA O CAIXA"), 0);
        EXPECT_FALSE(d.rooms().filtered());
        // NovaConta rooms leave the clock stopped; a BLOQUEADO room opens nothing and keeps it
        // running; the clock is not checked for Limpesa and Conta.
        if (c.clockStaysOff) EXPECT_FALSE(w->Timer1->isActive());
        if (c.kind == K::Nothing) EXPECT_TRUE(w->Timer1->isActive());
    }
    // Opening the occupied room computed its elapsed time first; no other room was written.
    EXPECT_EQ(d.field("105", "tempocorrido"), "1h30m");
    // From an 08:30 entry the expected 1h30m puts the Desk clock at 10:00; diaria holds the same
    // span in minutes, 90, and pernoite "sim" makes quarto read Pernoite.
    EXPECT_EQ(d.field("105", "diaria"), "90");
    EXPECT_EQ(d.field("105", "quarto"), "Pernoite");
    // Room 104 is LIMPANDO with an entry time, yet opening it wrote no elapsed time.
    EXPECT_EQ(d.field("104", "tempocorrido"), "");
}

TEST(Dispatcher, AnOccupiedRoomWithABrokenEntryOpensNothingAndKeepsTheClockOff) {
    Desk d;
    // One entry is empty and the other names a day that March does not have; both must keep the
    // Conta window from opening.
    d.addRoom("201", "OCULPADO", {{"codigoqaurto", "C201"}, {"emtrada", ""}});
    d.addRoom("202", "OCULPADO", {{"codigoqaurto", "C202"}, {"emtrada", "32/03/2026 10:00:00"}});
    d.logIn();
    d.setRegister("Aberto");
    auto* w = d.w();
    for (const char* nome : {"201", "202"}) {
        d.f.app->noticeLog.clear();
        w->Timer1->start();
        // The call runs under shell::runGuarded; for each room exactly one notice is expected, the
        // clock stays stopped and no elapsed time is written.
        shell::runGuarded(w, [&] { w->checar_quarto(nome, QString("C") + nome); });
        EXPECT_EQ(d.f.app->noticeLog, QStringList{"Data inválida, proceda a correção."}) << nome;
        EXPECT_FALSE(w->Timer1->isActive()) << nome;
        EXPECT_EQ(d.field(nome, "tempocorrido"), "") << nome;
    }
    // Each failed opening leaves one row in Tb_erros, two in all.
    data::Table& e = d.f.h().Tb_erros;
    e.open();
    EXPECT_EQ(e.recordCount(), 2);
    e.close();
}

#include "app/TFrm_Principal.h"
#include "billing/closing.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "stay/Tfrm_limpesa.h"
#include "stay/accountopening.h"
#include "appfixture.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using data::Filter;

namespace {

const QString kShift = "caixa050303080000";

// The demonstration house at 10:30 with two operators, JOAO at the desk, the shift open, and SUITE
// 04 in cleaning since its account was closed at 10:00.
struct Desk : testsupport::AppFixture {
    Desk() : AppFixture(true, QDateTime(QDate(2026, 3, 5), QTime(10, 30, 0))) {
        const qint64 joao = testsupport::loginOperator(*this, "JOAO", "1111");
        testsupport::loginOperator(*this, "ANA", "1111");
        app->session.logIn(joao, "JOAO");
        testsupport::openShift(h(), kShift);
        app->Frm_Principal->Speed_VERCAIXA();
        code = testsupport::openStay(app->db, h(), "SUITE 04", "NUMERO4", QDateTime(QDate(2026, 3, 5), QTime(8, 0, 0)), "",
                                     "JOAO", kShift);
        billing::ClosingAct a;
        a.request.codigoqaurto = code;
        a.request.quarto = "SUITE 04";
        a.stamp = {QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0)), "JOAO", kShift};
        EXPECT_EQ(billing::closeAccount(h(), a).outcome, billing::ClosingOutcome::Closed);
        w = &app->window<stay::Tfrm_limpesa>();
    }
    QString code;
    stay::Tfrm_limpesa* w;

    QString room(const char* field) {
        h().Tbquarto.select(Filter().eq("Nome", "SUITE 04"));
        const QString v = h().Tbquarto.text(field);
        h().Tbquarto.setFiltered(false);
        return v;
    }
    QString timeRow(const char* field) {
        h().TbCaixa.select(Filter().eq("docquarto", code));
        const QString v = h().TbCaixa.text(field);
        h().TbCaixa.setFiltered(false);
        return v;
    }
    bool boardClockRuns() { return app->Frm_Principal->Timer1->isActive(); }
    // A click on the room's tile, as the board runs it.
    void clickRoom() { app->Frm_Principal->checar_quarto("SUITE 04", code); }
};

} // namespace

// The board opens the window on a room in cleaning; CONFIRMAR asks for a person first; Enter on a
// person frees the room, refreshes its tile and records the cleaning in the stay's row.
TEST(CleaningWindow, TheBoardOpensItAndAPersonFreesTheRoom) {
    Desk d;
    d.clickRoom();
    ASSERT_TRUE(d.w->isVisible());
    EXPECT_FALSE(d.boardClockRuns());
    EXPECT_EQ(d.w->Panel_nome->text(), "SUITE 04");
    EXPECT_EQ(d.w->Panel_registro->text(), d.code);
    ASSERT_EQ(d.w->ListBox1->count(), 2);
    EXPECT_EQ(d.w->ListBox1->item(0)->text(), "JOAO");
    EXPECT_EQ(d.w->ListBox1->item(1)->text(), "ANA");
    EXPECT_TRUE(d.w->Timer1->isActive() && d.w->Timer1->isSingleShot() && d.w->Timer1->interval() == 100);

    QTest::mouseClick(d.w->dxButton3, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{"Escolha um resposável para a limpesa"});
    EXPECT_TRUE(d.w->isVisible());
    EXPECT_EQ(d.room("estatus"), "LIMPANDO");

    d.w->Timer1Timer();
    d.w->ListBox1->setCurrentRow(1);
    d.clock.set(QDateTime(QDate(2026, 3, 5), QTime(10, 30, 0)));
    QTest::keyClick(d.w->ListBox1, Qt::Key_Return);
    EXPECT_FALSE(d.w->isVisible());
    EXPECT_TRUE(d.boardClockRuns());
    EXPECT_EQ(d.app->noticeLog.last(), "LIMPESA CONCLUIDA");
    EXPECT_FALSE(d.app->noticeLog.contains("Sem Gravação"));
    EXPECT_EQ(d.room("estatus"), "LIVRE");
    EXPECT_EQ(d.room("codigoqaurto"), "");
    EXPECT_TRUE(testsupport::tileShows(*d.app, "SUITE 04", tool::statusPicture("LIVRE")));
    EXPECT_EQ(d.timeRow("responsavellimpesa"), "ANA");
    EXPECT_EQ(d.timeRow("limpesafim"), "10:30:00");
    EXPECT_EQ(d.timeRow("tempolimpesa"), "00:30:00");
}

// Esc leaves the room in cleaning; a stay whose time row does not name it gets a cleaning row of
// its own (never "Sem Gravação"); a room
// freed meanwhile on another desk is refused with nothing written; a room gone says "Sem Gravação
// no Caixa".
TEST(CleaningWindow, EscTheMissingRowAndTheRoomFreedElsewhere) {
    {
        Desk d;
        d.clickRoom();
        QTest::keyClick(d.w, Qt::Key_Escape);
        EXPECT_FALSE(d.w->isVisible());
        EXPECT_TRUE(d.boardClockRuns());
        EXPECT_EQ(d.room("estatus"), "LIMPANDO");
    }
    {
        Desk d;
        d.h().TbCaixa.select(Filter().eq("docquarto", d.code));
        data::editRow(d.h().TbCaixa, d.h().TbCaixa.rowid(), [](data::Table& c) { c.setText("docquarto", ""); });
        d.h().TbCaixa.setFiltered(false);
        d.clickRoom();
        d.w->ListBox1->setCurrentRow(0);
        QTest::mouseClick(d.w->dxButton3, Qt::LeftButton);
        EXPECT_EQ(d.app->noticeLog.last(), "LIMPESA CONCLUIDA");
        EXPECT_FALSE(d.app->noticeLog.contains("Sem Gravação"));
        EXPECT_EQ(d.room("estatus"), "LIVRE");
        EXPECT_EQ(d.h().TbCaixa.select(Filter().eq("tipoentrada", "LIMPEZA").eq("Quarto", "SUITE 04")), 1);
        EXPECT_EQ(d.h().TbCaixa.text("OPERADOR"), "JOAO");
        d.h().TbCaixa.setFiltered(false);
    }
    {
        Desk d;
        d.clickRoom();
        d.w->ListBox1->setCurrentRow(0);
        ASSERT_EQ(stay::finishCleaning(d.h(), {"SUITE 04", d.code, "ANA", d.clock.now()}).outcome,
                  stay::CleaningOutcome::Done);   // another desk was quicker
        QTest::mouseClick(d.w->dxButton3, Qt::LeftButton);
        EXPECT_EQ(d.dialogs.messages(),
                  QStringList{"O quarto SUITE 04 mudou para LIVRE em outro terminal. Nada foi gravado."});
        EXPECT_FALSE(d.app->noticeLog.contains("LIMPESA CONCLUIDA"));
        EXPECT_EQ(d.timeRow("responsavellimpesa"), "ANA");
        EXPECT_FALSE(d.w->isVisible());
        EXPECT_TRUE(d.boardClockRuns());
    }
    {
        Desk d;
        d.clickRoom();
        d.w->ListBox1->setCurrentRow(0);
        d.h().Tbquarto.select(Filter().eq("Nome", "SUITE 04"));
        data::removeRow(d.h().Tbquarto, d.h().Tbquarto.rowid());
        d.h().Tbquarto.setFiltered(false);
        QTest::mouseClick(d.w->dxButton3, Qt::LeftButton);
        EXPECT_EQ(d.app->noticeLog.last(), "Sem Gravação no Caixa");
        EXPECT_EQ(d.timeRow("responsavellimpesa"), "");
        EXPECT_TRUE(d.boardClockRuns());
    }
}

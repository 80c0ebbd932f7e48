/*
 * Drives the main window through the Desk fixture and reads the room board back. Rooms are written
 * straight to the shared rooms handle, and the board shows them only after showBoard or
 * repaintBoard, so each test adds rooms first and paints second. Clicks on tiles and commands go
 * through the dispatcher, whose notices land in noticeLog; the tests compare that log to see which
 * rule fired. The cash indicator and the holiday label are checked against tables written and
 * closed the same way.
 */
#include "deskfixture.h"
#include "dbtool.h"
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using app::RoomBoard;
using app::RoomTile;
using boardtest::Desk;

namespace {

// Looks only at the Columns * Rows slots of the reference page and keeps the names of visible
// tiles in slot order, so slots past the last room drop out: three rooms give three names.
QStringList shownNames(RoomBoard* b) {
    QStringList out;
    for (int slot = 0; slot < RoomBoard::Columns * RoomBoard::Rows; ++slot)
        if (b->tile(slot)->isVisibleTo(b)) out << b->tile(slot)->DBText3->text();
    return out;
}

// Builds the zero-padded names the tests add, so names(6, 21) is "Q06" to "Q21", which matches the
// board's name order.
QStringList names(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString("Q%1").arg(i, 2, 10, QChar('0'));
    return out;
}

// Sends the press, release, double-click, release sequence of a real double click, so the click
// handler runs before the double-click handler and both can leave notices.
void doubleClick(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
    QTest::mouseDClick(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}

} // namespace

TEST(Board, TwentyOneRoomsShowTwentyTilesInNameOrderAndScrollToTheLast) {
    Desk d;
    // Rooms are added from Q21 down to Q01, so the order checked below comes from the board's name
    // sort and not from insertion order.
    for (int i = 21; i >= 1; --i) d.addRoom(QString("Q%1").arg(i, 2, 10, QChar('0')), "LIVRE");
    d.showBoard();
    RoomBoard* b = d.board();
    EXPECT_EQ(b->roomCount(), 21);
    EXPECT_EQ(shownNames(b), names(1, 20));
    // At showBoard's 1280 x 900 the tiles have their full size of 182 x 153.
    EXPECT_EQ(b->tile(0)->size(), QSize(182, 153));
    EXPECT_EQ(b->tile(1)->x() - b->tile(0)->x(), 182) << "no border between tiles";
    EXPECT_EQ(b->tile(5)->y() - b->tile(0)->y(), 153);
    // 21 rooms in 5 columns take 5 rows and 4 are shown, so the bar scrolls by exactly one row.
    ASSERT_EQ(b->scrollBar()->maximum(), 1);

    b->scrollBar()->setValue(b->scrollBar()->maximum());
    // Top row 1 shows rows 1 to 4: Q06 to Q21, that is 16 tiles, with Q21 alone in the last row at
    // slot 15.
    EXPECT_EQ(shownNames(b), names(6, 21));
    EXPECT_EQ(b->tile(15)->DBText3->text(), "Q21");

    // A repaint keeps the page and re-reads what changed.
    d.rooms().select(data::Filter().eq("nome", "Q21"));
    // The plate is written through the shared handle, and the handle is unfiltered again before
    // the board is read.
    d.rooms().edit();
    d.rooms().setText("placa", "RST4U56");
    d.rooms().post();
    d.rooms().setFiltered(false);
    EXPECT_EQ(b->tile(15)->DBText14->text(), "") << "tiles show what the last repaint read";
    d.w()->repaintBoard();
    EXPECT_EQ(b->tile(15)->DBText14->text(), "RST4U56");
    // Repainting re-reads the records but keeps the page scrolled to row 1.
    EXPECT_EQ(b->topRow(), 1);
}

TEST(Board, TilesShowTheRoomRecordAndFollowTheHandlesFilter) {
    Desk d;
    const QByteArray livre = tool::statusPicture("LIVRE");
    d.addRoom("SUITE 01", "OCULPADO", {{"tipo", "LUXO"}, {"emtrada", "05/03/2026 08:00:00"}, {"placa", "ABC1D23"},
                                       {"tempocorrido", "2h0m"}});
    d.addRoom("SUITE 02", "LIVRE", {{"tipo", "SIMPLES"}});
    d.addRoom("SUITE 03", "LIVRE", {{"tipo", "LUXO"}});
    d.rooms().select(data::Filter().eq("nome", "SUITE 02"));
    d.rooms().setFiltered(false);
    d.showBoard();
    RoomBoard* b = d.board();
    RoomTile* t = b->tile(0);
    EXPECT_EQ(t->DBText3->text(), "SUITE 01");
    EXPECT_EQ(t->DBText1->text(), "05/03/2026 08:00:00");
    EXPECT_EQ(t->DBText14->text(), "ABC1D23");
    EXPECT_EQ(t->DBText12->text(), "2h0m");
    EXPECT_EQ(t->DBText3->toolTip(), "SUITE 01") << "the whole name, however the tile shows it";
    EXPECT_EQ(t->DBText1->toolTip(), "H. Entarda");
    EXPECT_EQ(t->DBText14->toolTip(), "Placa Veiculo");
    EXPECT_EQ(t->DBText12->toolTip(), "Tempo");
    EXPECT_TRUE(testsupport::tileShows(*d.f.app, "SUITE 01", tool::statusPicture("OCULPADO")));
    EXPECT_TRUE(testsupport::tileShows(*d.f.app, "SUITE 02", livre));
    ASSERT_FALSE(b->tile(1)->DBImage1->pixmap().isNull());
    // The status picture is scaled into a 160 x 100 box whatever its own size.
    EXPECT_EQ(b->tile(1)->DBImage1->pixmap().size(), QSize(160, 100));
    EXPECT_TRUE(b->tile(1)->DBImage1->hasScaledContents());
    EXPECT_TRUE(b->tile(1)->isCurrent()) << "the first paint follows the handle's current record";

    // A filter left on the rooms handle shows in the board; the logo click shows every room again.
    d.rooms().setFilter(data::Filter().eq("tipo", "LUXO"));
    d.rooms().setFiltered(true);
    d.w()->repaintBoard();
    EXPECT_EQ(shownNames(b), (QStringList{"SUITE 01", "SUITE 03"}));
    QTest::mouseClick(d.w()->Image100, Qt::LeftButton);
    EXPECT_FALSE(d.rooms().filtered());
    EXPECT_EQ(shownNames(b), (QStringList{"SUITE 01", "SUITE 02", "SUITE 03"}));
}

// An edit is left open on the same handle the board reads; the board must not post, cancel or move
// it.
TEST(Board, RepaintingNeverDisturbsAnEditOnTheSharedHandle) {
    Desk d;
    d.addRoom("SUITE 01", "LIVRE");
    d.addRoom("SUITE 02", "LIVRE");
    data::Table& q = d.rooms();
    ASSERT_EQ(q.select(data::Filter().eq("nome", "SUITE 02")), 1);
    q.edit();
    q.setText("OBS", "em andamento");
    d.w()->repaintBoard();   // as the clock would during a notice
    EXPECT_EQ(q.state(), data::Table::State::Edit);
    q.post();
    q.setFiltered(false);
    // field reselects by name, so this reads what post wrote and not what the handle still holds
    // in memory.
    EXPECT_EQ(d.field("SUITE 02", "OBS"), "em andamento");
}

TEST(Board, ClickRulesOfTheTiles) {
    Desk d;
    d.addRoom("SUITE 01", "LIVRE");
    d.addRoom("SUITE 02", "MANUTENCAO");
    d.logIn();
    // With the register closed, every attempt to open a room ends in the gate notice, which makes
    // each opening visible in the log.
    d.setRegister("Fechado");   // every run of the dispatcher shows the register notice
    d.showBoard();
    RoomBoard* b = d.board();
    const QString gate = "CAIXA FECHADO ABRA O CAIXA";
    const QString maintenance = "QUARTO EM MANUTENÇÃO";
    b->setCurrentIndex(0);
    EXPECT_EQ(d.rooms().text("Nome"), "SUITE 01") << "the current tile's room is the handle's current record";

    // A text line of a tile that is not current only selects it; the next click opens.
    QTest::mouseClick(b->tile(1)->DBText14, Qt::LeftButton);
    // The first click on a line of a tile that is not current only moves the selection and the
    // handle's record; it leaves no notice.
    EXPECT_EQ(b->currentIndex(), 1);
    EXPECT_TRUE(b->tile(1)->isCurrent());
    EXPECT_FALSE(b->tile(0)->isCurrent());
    EXPECT_EQ(d.rooms().text("Nome"), "SUITE 02");
    EXPECT_TRUE(d.f.app->noticeLog.isEmpty());
    QTest::mouseClick(b->tile(1)->DBText14, Qt::LeftButton);
    EXPECT_EQ(d.f.app->noticeLog, QStringList{gate});

    // The name of a room in maintenance gives its notice; its picture opens the room.
    d.f.app->noticeLog.clear();
    QTest::mouseClick(b->tile(1)->DBText3, Qt::LeftButton);
    EXPECT_EQ(d.f.app->noticeLog, QStringList{maintenance});
    QTest::mouseClick(b->tile(1)->DBImage1, Qt::LeftButton);
    QTest::mouseClick(b->tile(1)->DBText1, Qt::LeftButton);
    QTest::mouseClick(b->tile(1)->DBText12, Qt::LeftButton);
    // Once tile 1 is current, its name gives the maintenance notice, while the picture and the
    // other two lines each try to open and hit the gate: four entries.
    EXPECT_EQ(d.f.app->noticeLog, (QStringList{maintenance, gate, gate, gate}));

    // The picture of another tile selects it and opens at once.
    d.f.app->noticeLog.clear();
    QTest::mouseClick(b->tile(0)->DBImage1, Qt::LeftButton);
    EXPECT_EQ(b->currentIndex(), 0);
    EXPECT_EQ(d.f.app->noticeLog, QStringList{gate});

    // A double click on the current tile's name: its click action, then its double-click action.
    d.f.app->noticeLog.clear();
    doubleClick(b->tile(0)->DBText3);
    // The current tile's name gives two gates, one from the click action and one from the
    // double-click action.
    EXPECT_EQ(d.f.app->noticeLog, (QStringList{gate, gate}));
    d.f.app->noticeLog.clear();
    QTest::mouseClick(b->tile(1)->DBText3, Qt::LeftButton);   // select
    doubleClick(b->tile(1)->DBText3);
    // After the selecting click, the double click gives maintenance from the name's click action
    // and then a gate from its double-click action.
    EXPECT_EQ(d.f.app->noticeLog, (QStringList{maintenance, gate}));
    // Double clicks on the other lines and the picture are single clicks.
    d.f.app->noticeLog.clear();
    doubleClick(b->tile(1)->DBText14);
    doubleClick(b->tile(1)->DBImage1);
    // Each double click on a line other than the name, or on the picture, acts as one click, so
    // two double clicks give two gates.
    EXPECT_EQ(d.f.app->noticeLog, (QStringList{gate, gate}));
}

TEST(Board, ATileOpensTheRoomItShowsAndAStaleTileIsNotFound) {
    Desk d;
    d.addRoom("SUITE 01", "LIVRE");
    d.addRoom("SUITE 02", "OCULPADO", {{"codigoqaurto", "SUITE 0205030308"}, {"emtrada", "05/03/2026 08:00:00"}});
    d.logIn();
    d.setRegister("Aberto");
    d.showBoard();
    RoomBoard* b = d.board();
    QTest::mouseClick(b->tile(1)->DBImage1, Qt::LeftButton);
    // The register is open, so the picture opens the occupied room; the clock's 10:00 against
    // emtrada 08:00 writes 2h0m.
    EXPECT_EQ(d.field("SUITE 02", "tempocorrido"), "2h0m") << "the occupied room was opened";
    EXPECT_TRUE(d.f.app->noticeLog.isEmpty());

    // Another workstation closed the stay since the last repaint.
    d.rooms().select(data::Filter().eq("nome", "SUITE 02"));
    d.rooms().edit();
    // Clearing codigoqaurto without a repaint leaves the tile showing the stay that is gone, so
    // the next click must look the room up again.
    d.rooms().setText("codigoqaurto", "");
    d.rooms().post();
    d.rooms().setFiltered(false);
    QTest::mouseClick(b->tile(1)->DBText12, Qt::LeftButton);
    EXPECT_EQ(d.f.app->noticeLog, QStringList{"Quarto não localizado"});
}

TEST(TilePicture, EachTileShowsThePictureOfItsStatus) {
    Desk d;
    struct Case { QString estatus; QByteArray expected; };
    const Case cases[] = {
        {"LIVRE", tool::statusPicture("LIVRE")},
        {"OCULPADO", tool::statusPicture("OCULPADO")},
        {"LIMPANDO", tool::statusPicture("LIMPANDO")},
        {"MANUTENCAO", tool::statusPicture("MANUTENCAO")},
        {"RESERVADO", tool::statusPicture("RESERVADO")},
        {"BLOQUEADO", {}},
    };
    int n = 0;
    // Names Q1 to Q6 sort in the order they are added, so board index n is the nth case.
    for (const auto& c : cases) d.addRoom(QString("Q%1").arg(++n), c.estatus);
    d.showBoard();
    n = 0;
    for (const auto& c : cases) {
        const int index = n++;
        ASSERT_EQ(d.board()->room(index).estatus, c.estatus);
        // BLOQUEADO has no expected picture, and its tile must show an empty pixmap.
        if (c.expected.isEmpty())
            EXPECT_TRUE(d.board()->tile(index)->DBImage1->pixmap().isNull()) << "no picture for an unknown status";
        else
            EXPECT_TRUE(testsupport::tileShows(*d.f.app, d.board()->room(index).nome, c.expected))
                << c.estatus.toStdString();
    }

    // A room whose status changes shows its new status's picture at the next repaint.
    d.rooms().select(data::Filter().eq("nome", "Q1"));
    d.rooms().edit();
    d.rooms().setText("estatus", "LIMPANDO");
    d.rooms().post();
    d.rooms().setFiltered(false);
    // NUMERO1 is the numero addRoom gave the first room, so only Q1's tile is repainted with the
    // LIMPANDO picture.
    d.w()->Mudar_imagem("NUMERO1");
    EXPECT_TRUE(testsupport::tileShows(*d.f.app, "Q1", tool::statusPicture("LIMPANDO")));
    EXPECT_TRUE(d.f.app->noticeLog.isEmpty());

    // No room carries NUMERO99: the notice is raised and the handle is left unfiltered.
    d.w()->Mudar_imagem("NUMERO99");
    EXPECT_EQ(d.f.app->noticeLog, QStringList{"erro quarto"});
    EXPECT_FALSE(d.rooms().filtered());
}

TEST(CashIndicator, OnlyFechadoMeansClosed) {
    Desk d;
    auto* w = d.w();
    EXPECT_EQ(w->Panel_caixa->text(), "CAIXA FECHADO") << "before the first refresh";
    struct Case { QString estatus; bool open; };
    // Only the exact text "Fechado" counts as closed; lower case and empty count as open, and the
    // last case checks that the panel switches back.
    const Case cases[] = {{"Fechado", false}, {"ABERTO", true}, {"", true}, {"fechado", true}, {"Fechado", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.estatus.toStdString());
        d.setRegister(c.estatus);
        EXPECT_EQ(w->registerOpen(), c.open);
        EXPECT_EQ(w->Image_CAIXA1->isVisibleTo(w), c.open);
        EXPECT_EQ(w->Image_CAIXA2->isVisibleTo(w), !c.open);
        // The panel shows the action it offers, so an open register reads "Fechar Caixa".
        EXPECT_EQ(w->Panel_caixa->text(), c.open ? "Fechar Caixa" : "Abrir Caixa");
        EXPECT_TRUE(w->Panel_caixa->styleSheet().contains(c.open ? "#008000" : "#c00000"));
        EXPECT_EQ(w->Label_caixadoc->text(), "05032026100000");
        // Each refresh reads the register and leaves its table closed.
        EXPECT_FALSE(d.f.h().tbcaixaAbertura.isOpen());
    }
    EXPECT_FALSE(w->Image_CAIXA1->pixmap().isNull());
    EXPECT_FALSE(w->Image_CAIXA2->pixmap().isNull());
    // The open and closed pictures must differ, or the indicator would show nothing.
    EXPECT_NE(w->Image_CAIXA1->pixmap().toImage(), w->Image_CAIXA2->pixmap().toImage());
}

TEST(Holidays, TheLabelShowsOnlyForTodaysDayAndMonth) {
    auto addHoliday = [](Desk& d, const QString& dia, const QString& mes, const QString& what) {
        // Each holiday is written and the table closed again, as Speed_feriado expects to open it
        // itself.
        data::Table& t = d.f.h().Tbferiados;
        t.open();
        t.insert();
        t.setText("dia", dia);
        t.setText("mes", mes);
        t.setText("descicao", what);
        t.post();
        t.close();
    };
    {
        Desk d(QDateTime(QDate(2026, 4, 21), QTime(9, 0, 0)));
        // The first holiday is on the wrong month and the second on the wrong day, so neither may
        // show.
        addHoliday(d, "21", "maio", "Outro mês");
        addHoliday(d, "12", "abril", "Outro dia");
        d.w()->Speed_feriado();
        EXPECT_FALSE(d.w()->RxLabel_feriado->isVisibleTo(d.w()));
        addHoliday(d, "21", "abril", "Tiradentes");
        addHoliday(d, "21", "abril", "Dia da cidade");
        d.w()->Speed_feriado();
        EXPECT_TRUE(d.w()->RxLabel_feriado->isVisibleTo(d.w()));
        // Two holidays fall on 21 April, and the label shows the first one added.
        EXPECT_EQ(d.w()->RxLabel_feriado->text(), "Tiradentes");
        EXPECT_FALSE(d.f.h().Tbferiados.isOpen());
        EXPECT_FALSE(d.f.h().Tbferiados.filtered());
        // The next day the label goes away.
        d.f.clock.set(QDateTime(QDate(2026, 4, 22), QTime(0, 0, 1)));
        d.w()->Speed_feriado();
        EXPECT_FALSE(d.w()->RxLabel_feriado->isVisibleTo(d.w()));
    }
    {
        Desk d(QDateTime(QDate(2026, 3, 5), QTime(9, 0, 0)));   // the month name carries an accent
        addHoliday(d, "05", "março", "Aniversário da cidade");
        addHoliday(d, "5", "março", "sem zero");
        d.w()->Speed_feriado();
        // The accented month name matches; with two March 5 holidays, the one added first is
        // shown.
        EXPECT_EQ(d.w()->RxLabel_feriado->text(), "Aniversário da cidade");
        EXPECT_TRUE(d.w()->RxLabel_feriado->isVisibleTo(d.w()));
    }
}

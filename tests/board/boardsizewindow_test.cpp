// The board on the screen it has: on the 1366 x 768 screen it was drawn for (or a smaller one) the
// 5 by 4 tiles of always; on a larger screen more or larger tiles, with text growing with them.
#include "deskfixture.h"
#include "settings/rooms.h"
#include <QFontMetrics>
#include <QScrollBar>
#include <gtest/gtest.h>

using app::RoomBoard;
using boardtest::Desk;

namespace {

// The board's area in the main window shown on a whole screen of this size.
QSize boardArea(Desk& d, const QSize& screen) {
    d.w()->resize(screen);
    d.w()->show();
    d.w()->repaintBoard();
    return d.board()->size();
}

int visibleTiles(RoomBoard* b) {
    int n = 0;
    for (int slot = 0; slot < b->slotCount(); ++slot)
        if (b->tile(slot)->isVisibleTo(b)) ++n;
    return n;
}

} // namespace

// Up to the reference width the layout is the one of always, whatever the number of rooms.
TEST(BoardSize, TheReferenceScreenKeepsFiveByFourTiles) {
    for (const int rooms : {1, 12, 20, 21, 60}) {
        SCOPED_TRACE(rooms);
        for (const QSize area : {QSize(1366, 563), QSize(1280, 695), QSize(1024, 563)}) {
            const RoomBoard::Layout l = RoomBoard::layoutFor(area, rooms);
            EXPECT_EQ(l.columns, 5);
            EXPECT_EQ(l.rows, 4);
            EXPECT_EQ(l.scale, 1.0);
            EXPECT_TRUE(l.scrollBar);
            EXPECT_EQ(l.tile, QSize(std::min(182, (area.width() - 16) / 5), std::min(153, area.height() / 4)));
            EXPECT_EQ(l.left, (area.width() - (l.tile.width() * 5 + 16)) / 2);
        }
    }
}

// The main window at 1366 x 768: the tiles where they always were.
TEST(BoardSize, At1366x768TheBoardIsAsItWas) {
    Desk d;
    for (int i = 1; i <= 21; ++i) d.addRoom(QString("Q%1").arg(i, 2, 10, QChar('0')), "LIVRE");
    const QSize area = boardArea(d, QSize(1366, 768));
    ASSERT_EQ(area, QSize(1366, 563));
    RoomBoard* b = d.board();
    EXPECT_EQ(b->tile(0)->geometry(), QRect(220, 0, 182, 140));
    EXPECT_EQ(b->tile(19)->geometry(), QRect(220 + 4 * 182, 3 * 140, 182, 140));
    EXPECT_EQ(b->tile(0)->DBText3->font().pixelSize(), 16);
    EXPECT_EQ(b->tile(0)->DBText1->font().pixelSize(), 11);
    EXPECT_EQ(visibleTiles(b), 20);
    EXPECT_EQ(b->scrollBar()->maximum(), 1);
    EXPECT_TRUE(b->scrollBar()->isVisibleTo(b));
}

// At 1920 x 1080 a house of 60 rooms is on one screen, every tile readable and clickable, no
// scrolling; a small house gets larger tiles with larger text; the bottom bar spans the screen.
TEST(BoardSize, At1920x1080TheBoardUsesTheScreen) {
    {
        Desk d;
        for (int i = 1; i <= 60; ++i) d.addRoom(QString("Q%1").arg(i, 2, 10, QChar('0')), "LIVRE");
        const QSize area = boardArea(d, QSize(1920, 1080));
        RoomBoard* b = d.board();
        EXPECT_EQ(visibleTiles(b), 60);
        EXPECT_EQ(b->scrollBar()->maximum(), 0);
        EXPECT_FALSE(b->scrollBar()->isVisibleTo(b));
        const QRect last = b->tile(59)->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(last)) << "the last tile lies inside the board";
        EXPECT_GE(b->tile(0)->width(), int(182 * RoomBoard::MinScale));
        EXPECT_GE(b->tile(0)->height(), int(153 * RoomBoard::MinScale));
        EXPECT_EQ(b->tile(59)->DBText3->text(), "Q60");
        // The tiles span most of the width: no half screen left black.
        const int right = last.right();
        EXPECT_GT(right - b->tile(0)->x(), area.width() * 8 / 10);
        // The navigation bar spans the screen as it spans the reference one.
        EXPECT_GT(d.w()->Panel_botao7->x(), 1920 - 200);
        EXPECT_GT(d.w()->Panel_botao6->geometry().right(), 700) << "570 pixels on the reference screen";
    }
    {
        Desk d;
        for (int i = 1; i <= 12; ++i) d.addRoom(QString("SUITE %1").arg(i, 2, 10, QChar('0')), "LIVRE");
        boardArea(d, QSize(1920, 1080));
        RoomBoard* b = d.board();
        EXPECT_EQ(visibleTiles(b), 12);
        EXPECT_GT(b->tile(0)->width(), 182);
        EXPECT_GT(b->tile(0)->height(), 153);
        EXPECT_GT(b->tile(0)->DBText3->font().pixelSize(), 16) << "the text grows with the tile";
        EXPECT_GT(b->tile(0)->DBText1->font().pixelSize(), 11);
    }
}

// Far more rooms than one large screen shows readably: tiles of their own size, scrolling.
TEST(BoardSize, AHouseLargerThanTheScreenScrolls) {
    const RoomBoard::Layout l = RoomBoard::layoutFor(QSize(1920, 875), 200);
    EXPECT_TRUE(l.scrollBar);
    EXPECT_EQ(l.tile, QSize(182, 153));
    EXPECT_EQ(l.columns, (1920 - 16) / 182);
    EXPECT_EQ(l.rows, 875 / 153);
    // Clicking works through the slots of a wider page: the last slot shows the room it says.
    Desk d;
    for (int i = 1; i <= 120; ++i) d.addRoom(QString("R%1").arg(i, 3, 10, QChar('0')), "LIVRE");
    boardArea(d, QSize(1920, 1080));
    RoomBoard* b = d.board();
    const int page = b->slotCount();
    ASSERT_LT(page, 120);
    EXPECT_EQ(b->tile(page - 1)->DBText3->text(), QString("R%1").arg(page, 3, 10, QChar('0')));
    b->scrollToRow(1);
    EXPECT_EQ(b->tile(0)->DBText3->text(), QString("R%1").arg(b->layout().columns + 1, 3, 10, QChar('0')));
}

// A room's name of up to the 20 characters the register takes is read whole on its tile, on the
// screens the desk runs on: on one line when it fits, else shrunk and on two lines, every
// character kept; its tooltip is the whole name.
TEST(BoardSize, ARoomsWholeNameShowsOnItsTile) {
    const QStringList names{"Q1",                      // short
                            "SUITE 15 MASTER",         // 15 characters
                            "QUARTO VINTE E UM XX",    // 20, several words
                            "PRESIDENCIAL MASTERX",    // 20, two words
                            QString(settings::kRoomNameLength, 'W')};   // the longest the register takes, one word of the widest letter
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(QString("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
        Desk d;
        for (const QString& n : names) d.addRoom(n, "LIVRE");
        boardArea(d, screen);
        RoomBoard* b = d.board();
        ASSERT_EQ(b->roomCount(), names.size());
        for (int slot = 0; slot < names.size(); ++slot) {
            app::RoomTile* t = b->tile(slot);
            app::TileName* line = t->DBText3;
            const QString name = b->room(b->indexOfSlot(slot)).nome;
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(line->text(), name);
            EXPECT_EQ(line->toolTip(), name);
            const app::TileNameFit& fit = line->fit();
            ASSERT_FALSE(fit.lines.isEmpty());
            ASSERT_LE(fit.lines.size(), 2);
            const QString joined = fit.lines.join("");
            EXPECT_TRUE(joined == name || fit.lines.join(" ") == name) << "no character lost";
            const QFontMetrics fm(fit.font);
            for (const QString& l : fit.lines) EXPECT_LE(fm.horizontalAdvance(l), line->contentsRect().width()) << l.toStdString();
            EXPECT_LE(int(fit.lines.size()) * fm.height(), line->contentsRect().height());
            EXPECT_TRUE(t->rect().contains(line->geometry())) << "the line lies on its tile";
            EXPECT_GE(fit.font.pixelSize(), 7) << "and stays readable";
            EXPECT_GT(t->DBImage1->height(), 0) << "beside the status picture";
            if (name.size() <= 2) {
                EXPECT_EQ(fit.lines, QStringList{name});
                EXPECT_EQ(fit.font.pixelSize(), line->font().pixelSize()) << "a short name as it always was";
            }
        }
    }
}

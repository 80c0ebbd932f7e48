#pragma once
// The room board: a grid of tiles, one per room of "quantos". Up to the width of the 1366 x 768
// screen it was drawn for it shows 5 by 4 tiles of at most 182 by 153 pixels, scrolling by rows
// when there are more rooms; a wider board lays out as many tiles per row and as many rows as
// show every room at once, each tile as large as that allows (text growing with it), and scrolls
// only when the rooms would not be readable otherwise. It lists the rooms in the rooms handle's order and under its current filter,
// through a reader of its own, so painting never moves the shared handle or touches its edits.
// Tiles show what was read at the last reload(); each tile's picture is the status picture of its
// room's status, read from the house's five status pictures.
#include "data/table.h"
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QScrollBar;

namespace app {

// A text line or the picture of a tile. A click is a press and a release on the element; the
// release that ends a double click is no click.
class TileElement : public QLabel {
public:
    explicit TileElement(QWidget* parent);
    std::function<bool()> onPress;        // returns whether the press may become a click
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool armed_ = false;
};

// How a room's name is drawn on its tile, whole: on one line in the name line's font, a little
// smaller if that makes it fit; otherwise on two lines, broken at a blank (within a word only when
// a blank gives no readable break), in the largest font both lines fit in.
struct TileNameFit {
    QFont font;
    QStringList lines;   // the name's characters, in order; a blank the break falls on is dropped
};
TileNameFit fitTileName(const QString& name, const QFont& font, int width);

// The name line of a tile: the room's whole name as fitTileName() lays it out for the line's
// width. text() is the name.
class TileName : public TileElement {
public:
    explicit TileName(QWidget* parent) : TileElement(parent) {}
    void setFit(TileNameFit fit);
    const TileNameFit& fit() const { return fit_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TileNameFit fit_;
};

class RoomTile : public QFrame {
public:
    explicit RoomTile(QWidget* parent);
    void setCurrent(bool current);
    // The size of the text lines, 1 for the tile's own size.
    void setScale(double scale);
    // The room's name, whole on its line (and as its tooltip); empty for an empty slot.
    void setName(const QString& nome);
    double scale() const { return scale_; }
    bool isCurrent() const { return current_; }

    TileName* DBText3;       // "Nome"
    TileElement* DBImage1;   // the status picture
    TileElement* DBText1;    // "emtrada"
    TileElement* DBText14;   // "placa"
    TileElement* DBText12;   // "tempocorrido"

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void fitName();
    bool current_ = false;
    double scale_ = 1;
};

class RoomBoard : public QWidget {
public:
    static constexpr int Columns = 5;
    static constexpr int Rows = 4;
    static constexpr int TileWidth = 182;
    static constexpr int TileHeight = 153;
    // Up to this width the board keeps the layout above.
    static constexpr int ReferenceWidth = 1366;
    // On a wider board, tiles are never drawn smaller than this share of their own size without
    // scrolling instead, nor larger than the other.
    static constexpr double MinScale = 0.75;
    static constexpr double MaxScale = 2.0;

    // Where the tiles go on a board of a given size for a number of rooms.
    struct Layout {
        int columns = Columns;
        int rows = Rows;
        QSize tile{TileWidth, TileHeight};
        double scale = 1;       // the size of the tiles' text
        int left = 0;           // the grid's left edge
        bool scrollBar = true;  // a scroll bar beside the grid
    };
    static Layout layoutFor(const QSize& board, int roomCount);
    const Layout& layout() const { return layout_; }

    // What a tile shows of its room, as read at the last reload.
    struct Room {
        qint64 rowid = 0;
        QString nome, numero, estatus, codigoqaurto, emtrada, placa, tempocorrido;
    };

    RoomBoard(data::Database& db, data::Table& rooms, QWidget* parent);

    // Re-reads every room through the rooms handle's filter and order and repaints the tiles.
    // The status pictures are read again only when some desk has written since the last reload.
    void reload();
    // Reads the status pictures at the next reload whatever was written.
    void forgetPictures() { picturesSeen_ = {-1, 0}; }

    int roomCount() const { return int(rooms_.size()); }
    const Room& room(int index) const { return rooms_.at(size_t(index)); }
    // The picture a room's tile shows: its status's picture, none for another status.
    QPixmap pictureOf(int index) const { return pictures_.value(room(index).estatus).pixmap; }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    int topRow() const;
    void scrollToRow(int row);
    QScrollBar* scrollBar() const { return scroll_; }
    // The tile in slot 0 .. slotCount()-1 of the visible page.
    RoomTile* tile(int slot) const { return tiles_.at(size_t(slot)); }
    int slotCount() const { return layout_.columns * layout_.rows; }
    // The room shown in a slot, or -1 when the slot is empty.
    int indexOfSlot(int slot) const;

    // The board's actions: the dispatcher (room name, stay code) and the notice.
    std::function<void(const QString& nome, const QString& codigoqaurto)> openRoom;
    std::function<void(const QString& text)> notice;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void readStatusPictures();
    void layoutTiles();
    void addTile();
    void showPage();
    void makeCurrent(int index);
    void nameClicked(int slot);
    void lineClicked(int slot);
    bool pressText(int slot);

    data::Table& shared_;   // the main window's rooms handle: its filter and order
    data::Table reader_;
    data::Table pictureReader_;   // the status pictures
    std::vector<Room> rooms_;
    std::vector<RoomTile*> tiles_;
    QScrollBar* scroll_;
    Layout layout_;
    int current_ = -1;
    struct StatusPicture {
        QByteArray bytes;
        QPixmap pixmap;
    };
    QHash<QString, StatusPicture> pictures_;   // by status
    std::pair<qint64, std::uint64_t> picturesSeen_{-1, 0};   // the database's versions they were read at
};

} // namespace app

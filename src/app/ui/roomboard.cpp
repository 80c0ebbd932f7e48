/*
 * Shows the rooms as a grid of tiles: RoomBoard reads every room under the shared table's filter
 * into rooms_ and shows one page of them on a pool of reusable RoomTile widgets. A slot maps to a
 * room as the scroll bar's top row times the column count plus the slot, so paging, highlighting
 * and clicks all go through indexOfSlot. TileElement callbacks carry presses back to the board: a
 * press makes a tile current and moves the shared table onto its room, and a click opens the room
 * through openRoom. Layout is recomputed on each resize and reload.
 */
#include "app/ui/roomboard.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "stay/reservations.h"
#include "stay/roomstatus.h"
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

using namespace shell;

// ---- TileElement ----

TileElement::TileElement(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void TileElement::mousePressEvent(QMouseEvent* e) {
    // A left press arms the element. onPress, when set, decides: false means the matching release
    // will not count as a click.
    if (e->button() == Qt::LeftButton) armed_ = onPress ? onPress() : true;
    QLabel::mousePressEvent(e);
}

void TileElement::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && armed_) {
        armed_ = false;
        // A release clicks only when it lands inside the element, so dragging off before letting
        // go cancels the click.
        if (rect().contains(e->position().toPoint()) && onClick) onClick();
    }
    QLabel::mouseReleaseEvent(e);
}

void TileElement::mouseDoubleClickEvent(QMouseEvent* e) {
    // Not passed on: the base class would take the second press for a new click.
    armed_ = false;
    // Disarming here means the release that follows the double click fires no onClick.
    if (e->button() == Qt::LeftButton && onDoubleClick) onDoubleClick();
    e->accept();
}

// ---- RoomTile ----

namespace {

// A text line's size: its font of px pixels times the tile's scale, and its height with it.
void sizeLine(TileElement* l, int px, bool bold, double scale) {
    // Rounded to the nearest pixel and at least 1: 11 px at scale 0.8 gives int(8.8 + 0.5) = 9.
    // Bold lines get 6 extra pixels of height, the others 4.
    const int scaled = std::max(1, int(px * scale + 0.5));
    QFont f = l->font();
    f.setPixelSize(scaled);
    f.setBold(bold);
    l->setFont(f);
    l->setFixedHeight(scaled + (bold ? 6 : 4));
}

// Line lets the name line be a TileName while the other lines stay plain TileElements; every line
// starts white at scale 1.
template <class Line = TileElement>
Line* textLine(QWidget* parent, const char* name, int px, bool bold, const QString& hint) {
    auto* l = new Line(parent);
    l->setObjectName(name);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setToolTip(hint);
    sizeLine(l, px, bold, 1);
    return l;
}

// A name line's font at px pixels.
QFont atPx(QFont f, int px) {
    f.setPixelSize(std::max(1, px));
    return f;
}

// The break of a name into two lines whose longer line is shortest in this font: at a blank, or
// anywhere when `anywhere`; none when there is no such break.
std::optional<QStringList> bestBreak(const QString& name, const QFontMetrics& fm, bool anywhere) {
    // Tries every position from 1 to size-1. Without anywhere only blanks count, and the blank
    // itself is dropped. Only a strictly narrower break replaces the best one, so ties keep the
    // earliest. Example: "Suite Master Luxo" becomes "Suite Master"/"Luxo" or "Suite"/"Master
    // Luxo", whichever has the narrower longer half in fm.
    std::optional<QStringList> best;
    int bestWidth = 0;
    for (int at = 1; at < name.size(); ++at) {
        const bool blank = name.at(at) == ' ';
        if (!blank && !anywhere) continue;
        const QString first = name.left(at).trimmed();
        const QString second = name.mid(blank ? at + 1 : at).trimmed();
        // Skips breaks that leave one side empty after trimming, such as those next to leading or
        // doubled blanks.
        if (first.isEmpty() || second.isEmpty()) continue;
        const int widest = std::max(fm.horizontalAdvance(first), fm.horizontalAdvance(second));
        if (!best || widest < bestWidth) {
            best = QStringList{first, second};
            bestWidth = widest;
        }
    }
    return best;
}

// The font a name's line is drawn in: never below this share of the line's own size on one line,
// and of that on two lines at a blank.
constexpr double kOneLineShrink = 0.75;
constexpr double kTwoLineShrink = 0.6;

} // namespace

// Tries three steps in order. First one line, from the base size down to 75% of it. Then two lines
// broken at a blank, from that size down to 60% of it. Last the narrowest break at any character,
// shrinking to 1 px. For base 16: one line at 16..12, then a blank break at 12..8 (ceil of 7.2),
// then anywhere from 12 down.
TileNameFit fitTileName(const QString& name, const QFont& font, int width) {
    // A font sized in points reports a pixelSize of -1, so base becomes 1.
    const int base = std::max(1, font.pixelSize());
    auto fitsAt = [&](const QStringList& lines, int px) {
        const QFontMetrics fm(atPx(font, px));
        return std::all_of(lines.begin(), lines.end(), [&](const QString& l) { return fm.horizontalAdvance(l) <= width; });
    };
    // One line, as the name always was, a little smaller if need be.
    for (int px = base; px >= std::max(1, int(std::ceil(base * kOneLineShrink))); --px)
        if (fitsAt({name}, px)) return {atPx(font, px), {name}};
    // Two lines, from the smallest size of one line down; broken at a blank while that stays
    // readable, then anywhere.
    const int twoLines = std::max(1, int(base * kOneLineShrink));
    // The break is chosen once, at the two-line starting size, and kept while the size shrinks.
    const QFontMetrics fm(atPx(font, twoLines));
    const std::optional<QStringList> atBlank = bestBreak(name, fm, false);
    if (atBlank)
        for (int px = twoLines; px >= std::max(1, int(std::ceil(twoLines * kTwoLineShrink))); --px)
            if (fitsAt(*atBlank, px)) return {atPx(font, px), *atBlank};
    // When no break exists, as for an empty or one-character name, the name stays on one line.
    const QStringList lines = bestBreak(name, fm, true).value_or(QStringList{name});
    int px = twoLines;
    while (px > 1 && !fitsAt(lines, px)) --px;
    return {atPx(font, px), lines};
}

void TileName::setFit(TileNameFit fit) {
    fit_ = std::move(fit);
    update();
}

// Replaces QLabel's painting: the label's text is only the source of the name, and what is drawn
// is the fitted lines in the fitted font, centred.
void TileName::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(fit_.font);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, fit_.lines.join('\n'));
}

RoomTile::RoomTile(QWidget* parent) : QFrame(parent) {
    setObjectName("tile");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 3, 4, 3);
    v->setSpacing(1);
    DBText3 = textLine<TileName>(this, "DBText3", 16, true, "Nome Quarto");
    // Never cut in the middle: the name is laid out for the line's width (fitName).
    DBText3->setMinimumWidth(1);
    DBImage1 = new TileElement(this);
    DBImage1->setObjectName("DBImage1");
    DBImage1->setScaledContents(true);
    DBImage1->setMinimumSize(1, 1);
    // An Ignored policy lets the picture take whatever height the text lines leave instead of
    // growing the tile to the pixmap's size; setScaledContents stretches the picture to fill it.
    DBImage1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    DBText1 = textLine(this, "DBText1", 11, false, "H. Entarda");
    DBText14 = textLine(this, "DBText14", 11, false, "Placa Veiculo");
    DBText12 = textLine(this, "DBText12", 16, true, "Tempo");
    v->addWidget(DBText3);
    v->addWidget(DBImage1, 1);
    v->addWidget(DBText1);
    v->addWidget(DBText14);
    v->addWidget(DBText12);
}

void RoomTile::setScale(double scale) {
    // Exact comparison is enough here, since each relayout passes the same computed scale; an
    // unchanged tile skips the resize and the refit.
    if (scale == scale_) return;
    scale_ = scale;
    sizeLine(DBText3, 16, true, scale);
    sizeLine(DBText1, 11, false, scale);
    sizeLine(DBText14, 11, false, scale);
    sizeLine(DBText12, 16, true, scale);
    fitName();
}

void RoomTile::setName(const QString& nome) {
    // An unchanged name skips the refit. An empty name keeps the generic tooltip.
    if (nome == DBText3->text()) return;
    DBText3->setText(nome);
    DBText3->setToolTip(nome.isEmpty() ? QStringLiteral("Nome Quarto") : nome);
    fitName();
}

void RoomTile::fitName() {
    const QMargins m = layout()->contentsMargins();
    const QString& nome = DBText3->text();
    // The width for the name is the tile's width minus the layout margins, at least 1. A tile 120
    // wide gives 120 - 4 - 4 = 112.
    TileNameFit fit = fitTileName(nome, DBText3->font(), std::max(1, width() - m.left() - m.right()));
    // One line keeps the line's height; two take what they need from the picture.
    const int oneLine = DBText3->font().pixelSize() + 6;
    // For base 16 one line is 22 px. Two lines take twice the fitted font's line height, but never
    // less than 22.
    DBText3->setFixedHeight(fit.lines.size() < 2 ? oneLine
                                                 : std::max(oneLine, int(fit.lines.size()) * QFontMetrics(fit.font).height()));
    DBText3->setFit(std::move(fit));
}

void RoomTile::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    // Each resize refits the name to the new width.
    fitName();
}

void RoomTile::setCurrent(bool current) {
    if (current_ == current) return;
    current_ = current;
    update();
}

void RoomTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, current_ ? style::kTileCurrent : QColor(Qt::black));
    // Lowered bevel: shadow on the top and left edges, light on the bottom and right ones.
    const QColor& shadow = style::kTileShadow;
    const QColor& light = style::kTileLight;
    p.setPen(shadow);
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p.setPen(light);
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    if (current_) {
        p.setPen(QPen(style::kTileFrame, 2));
        p.setBrush(Qt::NoBrush);
        // Inset by 3 pixels so the 2-pixel frame sits inside the bevel lines.
        p.drawRect(QRectF(r).adjusted(3, 3, -3, -3));
    }
}

// ---- RoomBoard ----

RoomBoard::RoomBoard(data::Database& db, data::Table& rooms, QWidget* parent)
    : QWidget(parent), shared_(rooms), reader_(db, "quantos"), pictureReader_(db, "imagem") {
    setObjectName("DBCtrlGrid1");
    // With auto-fill on and a black window colour, the area around and between the tiles stays
    // black.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // Starts with a pool of Columns × Rows hidden tiles; layoutTiles adds more when a layout needs
    // more slots. No code here removes tiles, and showPage hides the surplus ones.
    for (int slot = 0; slot < Columns * Rows; ++slot) addTile();

    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("scroll");
    scroll_->setRange(0, 0);
    scroll_->setPageStep(Rows);
    scroll_->setSingleStep(1);
    scroll_->setStyleSheet(style::boardScrollBar());
    // Scrolling only repages the tiles; the room list is not reread.
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { showPage(); });
    setMinimumSize(Columns * 120, Rows * 100);
}

void RoomBoard::addTile() {
    // The slot is the tile's fixed position in tiles_. The callbacks capture the slot, not a room,
    // so they follow scrolling.
    const int slot = int(tiles_.size());
    auto* t = new RoomTile(this);
    t->hide();
    tiles_.push_back(t);
    // The picture: a press selects its room and arms a click only when the slot shows a room, so
    // one click on a picture both selects and opens it.
    t->DBImage1->onPress = [this, slot] {
        makeCurrent(indexOfSlot(slot));
        return indexOfSlot(slot) >= 0;
    };
    t->DBImage1->onClick = [this, slot] { lineClicked(slot); };
    // The text lines: a press on another tile only selects it (pressText returns false), so
    // opening that room takes a second click.
    for (TileElement* line : {t->DBText1, t->DBText14, t->DBText12}) {
        line->onPress = [this, slot] { return pressText(slot); };
        line->onClick = [this, slot] { lineClicked(slot); };
    }
    t->DBText3->onPress = [this, slot] { return pressText(slot); };
    t->DBText3->onClick = [this, slot] { nameClicked(slot); };
    // A double click on the current tile's name opens the room through lineClicked, without
    // nameClicked's maintenance notice.
    t->DBText3->onDoubleClick = [this, slot] {
        if (indexOfSlot(slot) >= 0 && indexOfSlot(slot) == current_) lineClicked(slot);
    };
}

void RoomBoard::readStatusPictures() {
    data::Database& db = pictureReader_.database();
    const std::pair<qint64, std::uint64_t> now{db.dataVersion(), db.writeGeneration()};
    // Skips all work while the database's data version and write generation match the last pair
    // seen. Otherwise the picture reader is reopened and one blob is reread for each status.
    if (now == picturesSeen_) return;
    picturesSeen_ = now;
    pictureReader_.close();
    pictureReader_.open();
    for (const char* estatus : {stay::status::LIVRE, stay::status::OCULPADO, stay::status::LIMPANDO,
                                stay::status::MANUTENCAO, stay::status::RESERVADO}) {
        // With no record, every status gets empty bytes, which clears its picture.
        const QByteArray bytes = pictureReader_.hasRecord() ? pictureReader_.blob(stay::pictureColumn(estatus))
                                                            : QByteArray();
        StatusPicture& kept = pictures_[estatus];
        // Unchanged bytes keep their decoded pixmap. Nonempty bytes are decoded again only when an
        // earlier load left the pixmap null.
        if (kept.bytes == bytes && (bytes.isEmpty() || !kept.pixmap.isNull())) continue;
        kept.bytes = bytes;
        kept.pixmap = QPixmap();
        if (!bytes.isEmpty()) kept.pixmap.loadFromData(bytes);
    }
    pictureReader_.close();
}

void RoomBoard::reload() {
    // The current room is remembered by rowid, since indices change when the list is reread; a
    // rowid of 0 is treated as no current room.
    const qint64 currentRow = current_ >= 0 && current_ < roomCount() ? rooms_[size_t(current_)].rowid : 0;
    std::vector<Room> rooms;
    if (shared_.isOpen()) {
        reader_.close();
        // Filtering is turned off before the filter text is replaced, and the shared table's
        // on/off state is copied afterwards.
        reader_.setFiltered(false);
        reader_.setFilter(shared_.filter());
        reader_.setFiltered(shared_.filtered());
        reader_.open();
        for (reader_.first(); !reader_.eof(); reader_.next()) {
            Room r;
            r.rowid = reader_.rowid();
            r.nome = reader_.text("Nome");
            r.numero = reader_.text("numero");
            r.estatus = reader_.text("estatus");
            r.codigoqaurto = reader_.text("codigoqaurto");
            r.emtrada = reader_.text("emtrada");
            r.placa = reader_.text("placa");
            r.tempocorrido = reader_.text("tempocorrido");
            if (r.estatus == stay::status::RESERVADO) {
                // A reserved room shows who it is held for and when, in place of plate and entry.
                const stay::ReservedTile held = stay::reservedTile(reader_.database(), r.nome, r.placa, r.emtrada);
                r.placa = held.who;
                r.emtrada = held.when;
            }
            rooms.push_back(std::move(r));
        }
        reader_.close();
    }
    rooms_ = std::move(rooms);
    runGuarded(this, [this] { readStatusPictures(); });

    // The current tile stays on its room; otherwise it follows the handle's current record.
    auto find = [this](qint64 rowid) {
        for (size_t i = 0; i < rooms_.size(); ++i)
            if (rooms_[i].rowid == rowid) return int(i);
        return -1;
    };
    // Order of preference: the room that was current before the reload, then the shared table's
    // current record, then the first room. The result is -1 only when there are no rooms.
    current_ = currentRow ? find(currentRow) : -1;
    if (current_ < 0 && shared_.isOpen() && shared_.hasRecord()) current_ = find(shared_.rowid());
    if (current_ < 0 && !rooms_.empty()) current_ = 0;

    layoutTiles();
}

// The scroll bar's value is the index of the first visible row of rooms.
int RoomBoard::topRow() const { return scroll_->value(); }

void RoomBoard::scrollToRow(int row) { scroll_->setValue(row); }

int RoomBoard::indexOfSlot(int slot) const {
    if (slot < 0 || slot >= slotCount()) return -1;
    // With 5 columns, top row 2 and slot 7, the index is 17; it becomes -1 when there are fewer
    // than 18 rooms.
    const int index = topRow() * layout_.columns + slot;
    return index < roomCount() ? index : -1;
}

void RoomBoard::showPage() {
    // Empty slots are hidden. Filled slots get every field and the current mark anew, so the same
    // pass serves both scrolling and reloads.
    for (int slot = 0; slot < int(tiles_.size()); ++slot) {
        RoomTile* t = tiles_[size_t(slot)];
        const int index = indexOfSlot(slot);
        if (index < 0) {
            t->hide();
            continue;
        }
        const Room& r = rooms_[size_t(index)];
        t->setName(r.nome);
        t->DBImage1->setPixmap(pictureOf(index));
        t->DBText1->setText(r.emtrada);
        t->DBText14->setText(r.placa);
        t->DBText12->setText(r.tempocorrido);
        t->setCurrent(index == current_);
        t->show();
    }
}

void RoomBoard::setCurrentIndex(int index) { makeCurrent(index); }

void RoomBoard::makeCurrent(int index) {
    // Out-of-range and already current indices are ignored, so repeated presses do not relocate
    // the shared table.
    if (index < 0 || index >= roomCount() || index == current_) return;
    current_ = index;
    // Every slot is checked again, because the old current tile may be anywhere on the page.
    for (int slot = 0; slot < int(tiles_.size()); ++slot) tiles_[size_t(slot)]->setCurrent(indexOfSlot(slot) == current_);
    // The current tile's room becomes the handle's current record, unless an operation is
    // editing through the handle.
    runGuarded(this, [this] {
        if (!shared_.isOpen() || shared_.state() != data::Table::State::Browse) return;
        const qint64 rowid = rooms_[size_t(current_)].rowid;
        // No locate when the shared table already sits on this room.
        if (shared_.hasRecord() && shared_.rowid() == rowid) return;
        shared_.locate(rowid);
    });
}

bool RoomBoard::pressText(int slot) {
    // Returns whether the press may become a click, which holds only on the tile that is already
    // current.
    const int index = indexOfSlot(slot);
    if (index < 0) return false;
    if (index != current_) {
        // A text line of another tile only makes that tile current.
        makeCurrent(index);
        return false;
    }
    return true;
}

void RoomBoard::lineClicked(int slot) {
    const int index = indexOfSlot(slot);
    if (index < 0 || !openRoom) return;
    // Copies the room, so the callback's arguments do not refer into rooms_ while it runs.
    const Room r = rooms_[size_t(index)];
    runGuarded(this, [&] { openRoom(r.nome, r.codigoqaurto); });
}

void RoomBoard::nameClicked(int slot) {
    const int index = indexOfSlot(slot);
    if (index < 0) return;
    // A room in maintenance shows a notice instead of opening, but only through its name line; the
    // picture and the other lines still open it.
    if (rooms_[size_t(index)].estatus == stay::status::MANUTENCAO) {
        if (notice) runGuarded(this, [this] { notice("QUARTO EM MANUTENÇÃO"); });
        return;
    }
    lineClicked(slot);
}

namespace {
constexpr int kScrollBarWidth = 16;
}

RoomBoard::Layout RoomBoard::layoutFor(const QSize& board, int roomCount) {
    Layout l;
    if (board.width() <= ReferenceWidth) {
        // The screen the board was drawn for, or a smaller one: 5 by 4 tiles, smaller if need be.
        l.tile = {std::min(TileWidth, std::max(1, (board.width() - kScrollBarWidth) / Columns)),
                  std::min(TileHeight, std::max(1, board.height() / Rows))};
        // Centres the tiles together with the scroll bar; a board narrower than both gives a left
        // of 0.
        l.left = std::max(0, (board.width() - (l.tile.width() * Columns + kScrollBarWidth)) / 2);
        return l;
    }
    // A wider board: the number of tiles per row that shows every room with the largest tiles
    // (the fewest per row among equals, so that rows fill up).
    const int n = std::max(1, roomCount);
    double best = 0;
    int bestColumns = 1;
    // Tries every column count from 1 to n. The scale is the smaller of the width and height
    // ratios, so tiles keep their shape. With 6 rooms and 3 columns there are 2 rows, and the
    // scale is min(W / (3·TileWidth), H / (2·TileHeight)).
    for (int columns = 1; columns <= n; ++columns) {
        const int rows = (n + columns - 1) / columns;
        const double scale = std::min(double(board.width()) / (columns * TileWidth),
                                      double(board.height()) / (rows * TileHeight));
        // The 1e-9 margin makes a larger column count win only when it is strictly better, so ties
        // keep fewer columns.
        if (scale > best + 1e-9) {
            best = scale;
            bestColumns = columns;
        }
    }
    // A readable fit shows every room without scrolling, with the scale capped at MaxScale.
    if (best >= MinScale) {
        l.scale = std::min(best, MaxScale);
        l.columns = bestColumns;
        l.rows = (n + bestColumns - 1) / bestColumns;
        l.scrollBar = false;
    } else {
        // More rooms than one screen shows readably: tiles of their own size, as many as fit,
        // scrolling by rows.
        l.columns = std::max(1, (board.width() - kScrollBarWidth) / TileWidth);
        l.rows = std::max(1, board.height() / TileHeight);
    }
    // The tile size is truncated: scale 1.5 gives int(1.5 × TileWidth) by int(1.5 × TileHeight).
    l.tile = {int(TileWidth * l.scale), int(TileHeight * l.scale)};
    const int gridWidth = l.tile.width() * l.columns + (l.scrollBar ? kScrollBarWidth : 0);
    l.left = std::max(0, (board.width() - gridWidth) / 2);
    return l;
}

void RoomBoard::layoutTiles() {
    layout_ = layoutFor(size(), roomCount());
    while (int(tiles_.size()) < slotCount()) addTile();
    const int w = layout_.tile.width();
    const int h = layout_.tile.height();
    for (int slot = 0; slot < slotCount(); ++slot) {
        RoomTile* t = tiles_[size_t(slot)];
        t->setScale(layout_.scale);
        // Slots fill row by row: with 5 columns, slot 7 goes to column 2 of row 1.
        t->setGeometry(layout_.left + (slot % layout_.columns) * w, (slot / layout_.columns) * h, w, h);
    }
    // The scroll bar sits just right of the last column and spans the visible rows.
    scroll_->setGeometry(layout_.left + w * layout_.columns, 0, kScrollBarWidth, h * layout_.rows);
    scroll_->setVisible(layout_.scrollBar);
    // The total rows of rooms: 23 rooms in 5 columns make 5 rows, and with 4 rows visible the
    // scroll range is 0..1.
    const int rows = (roomCount() + layout_.columns - 1) / layout_.columns;
    {
        // Blocked because changing the range can clamp the value and emit valueChanged; the single
        // showPage below then draws the final state.
        const QSignalBlocker block(scroll_);
        scroll_->setPageStep(layout_.rows);
        scroll_->setRange(0, std::max(0, rows - layout_.rows));
        scroll_->setEnabled(scroll_->maximum() > 0);
    }
    showPage();
}

void RoomBoard::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutTiles();
}

void RoomBoard::wheelEvent(QWheelEvent* e) {
    // One notch of a standard wheel is 120 units, and wheeling up moves toward the first row.
    // Smaller deltas, such as 60, truncate to 0 and are dropped.
    const int steps = e->angleDelta().y() / 120;
    if (steps != 0) scroll_->setValue(scroll_->value() - steps);
    e->accept();
}

} // namespace app

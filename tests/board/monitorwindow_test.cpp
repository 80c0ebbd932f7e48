/*
 * Tests the monitor: MonitorReader's cleaning list and room counts, read from CAIXA and the rooms
 * table, and the MonitorPanel that shows them beside the room board. addCash writes CAIXA rows
 * through a handle of its own, and the helpers flatten the list, grid rows, row colours, counter
 * labels and button colour into values the expectations can compare. The reader tests check the
 * fifteen-minute rule, the shift filter and the order, and that shared handles are left as found.
 * The panel tests check the toggle, the layout at 1366 pixels and the refresh every 31 timer
 * ticks.
 */
#include "app/monitor.h"
#include "app/ui/monitorpanel.h"
#include "deskfixture.h"
#include <QTest>
#include <gtest/gtest.h>

using app::CleaningList;
using app::MonitorPanel;
using app::MonitorReader;
using app::RoomCounts;
using boardtest::Desk;

namespace {

const QString kShift = "05032026100000";   // the shift Desk::setRegister opens

// One cleaning in the cash book; operador and responsavel have defaults, so most cases give only
// shift, date, room and time.
struct CashRow {
    QString documento, data, quarto, tempolimpesa, operador = "ANA", responsavel = "JOSE";
};

// Opens, inserts into and closes its own CAIXA handle, so the setup never uses the shared TbCaixa
// handle.
void addCash(Desk& d, const CashRow& c) {
    data::Table t(d.f.app->db, "CAIXA");
    t.open();
    t.insert();
    t.setText("documento", c.documento);
    t.setText("DATA", c.data);
    t.setText("Quarto", c.quarto);
    t.setText("tempolimpesa", c.tempolimpesa);
    t.setText("OPERADOR", c.operador);
    t.setText("responsavellimpesa", c.responsavel);
    t.setText("ENTRADA", "HORAS");
    t.post();
    t.close();
}

QStringList listed(const CleaningList& l) {
    QStringList out;
    // One line per row: room, date, time and Bom or Mal.
    for (const auto& r : l.rows) out << r.quarto + " " + r.data + " " + r.tempo + " " + r.estatus;
    return out;
}

QStringList gridRows(MonitorPanel* p) {
    QStringList out;
    // Only the first two grid columns, room and time.
    for (int r = 0; r < p->cleaningModel->rowCount(); ++r)
        out << p->cleaningModel->text(r, 0) + " " + p->cleaningModel->text(r, 1);
    return out;
}

QColor rowColour(MonitorPanel* p, int row) {
    // The background the model gives a row's first cell, where the good and bad colours show.
    return p->cleaningModel->data(p->cleaningModel->index(row, 0), Qt::BackgroundRole).value<QColor>();
}

QStringList counts(MonitorPanel* p) {
    // Counter labels in the order LIVRE, LIMPANDO, RESERVADO, OCULPADO, the same order as
    // RoomCounts.
    return {p->Label_livre->text(), p->Label_limpando->text(), p->Label_reservado->text(), p->Label_oculpado->text()};
}

// The colour a panel button is painted with, away from its caption and border.
QColor buttonColour(QWidget* b) { return b->grab().toImage().pixelColor(4, 4); }

} // namespace

TEST(CleaningTimes, FifteenMinutesIsTheLimitAndWhatIsNoTimeIsBad) {
    Desk d;
    struct Case { QString tempo; QString estatus; };
    // Fifteen minutes is still Bom and one second more is Mal; a two-part time reads as hours and
    // minutes, so 00:15 is Bom and 00:16 Mal; 24:00:00, 00:60:00, a negative time, a stray letter
    // or text count as Mal.
    const Case cases[] = {
        {"00:15:00", "Bom"}, {"00:15:01", "Mal"}, {"00:14:59", "Bom"}, {"00:00:00", "Bom"},
        {"01:00:00", "Mal"}, {"0:09:30", "Bom"},  {"00:15", "Bom"},    {"00:16", "Mal"},
        {"24:00:00", "Mal"}, {"00:60:00", "Mal"}, {"15 min", "Mal"},   {"-0:05:00", "Mal"},
        {"00:10:0x", "Mal"},
    };
    int good = 0;
    for (const Case& c : cases) {
        // Each row gets its own room name; all share one date, so the list is expected in
        // insertion order.
        addCash(d, {kShift, "05/03/2026", "SUITE " + c.tempo, c.tempo});
        good += c.estatus == "Bom";
    }
    MonitorReader reader(d.f.app->db);
    const CleaningList l = reader.cleaningList(kShift);
    ASSERT_EQ(l.rows.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].tempo.toStdString());
        EXPECT_EQ(l.rows[i].tempo, cases[i].tempo);
        EXPECT_EQ(l.rows[i].estatus, cases[i].estatus);
    }
    // Bom and Mal together count every row: here good and bad sum to the number of cases.
    EXPECT_EQ(l.good, good);
    EXPECT_EQ(l.bad, int(std::size(cases)) - good);
}

TEST(CleaningTimes, OnlyTheShiftsCleaningsNewestDateFirstAndNothingWrittenOrMoved) {
    Desk d;
    // A row a previous version left in the scratch table stays as it is.
    data::Table limpesa(d.f.app->db, "limpesa");
    limpesa.open();
    limpesa.insert();
    limpesa.setText("quarto", "ANTIGO");
    limpesa.post();
    limpesa.close();

    addCash(d, {kShift, "28/02/2026", "SUITE 01", "00:10:00", "ANA", "JOSE"});
    addCash(d, {"04032026080000", "05/03/2026", "SUITE 02", "00:05:00"});   // another shift
    addCash(d, {kShift, "01/03/2026", "SUITE 03", "00:20:00", "BIA", "RITA"});
    addCash(d, {kShift, "05/03/2026", "SUITE 04", ""});                     // stay not cleaned yet
    addCash(d, {kShift, "01/03/2026", "SUITE 05", "00:12:00"});
    // A time of blanks only is left out like an empty one.
    addCash(d, {kShift, "05/03/2026", "SUITE 06", "   "});

    // The shared cash book handle is in the middle of someone else's walk.
    data::Table& shared = d.f.h().TbCaixa;
    // The shared handle is filtered on one row here, so the expectations after the read show the
    // reader did not move it.
    ASSERT_EQ(shared.select(data::Filter().eq("Quarto", "SUITE 05")), 1);
    const qint64 sharedRow = shared.rowid();

    MonitorReader reader(d.f.app->db);
    const CleaningList l = reader.cleaningList(kShift);
    // Newest date first, compared as dates: 01/03 comes before 28/02 although it is lower as text;
    // the two 01/03 rows keep insertion order. SUITE 02 belongs to another shift, and SUITE 04 and
    // 06 have no time.
    EXPECT_EQ(listed(l), (QStringList{"SUITE 03 01/03/2026 00:20:00 Mal", "SUITE 05 01/03/2026 00:12:00 Bom",
                                      "SUITE 01 28/02/2026 00:10:00 Bom"}));
    ASSERT_FALSE(l.rows.empty());
    // The first listed row keeps its own operador and responsavel, not the defaults.
    EXPECT_EQ(l.rows[0].operador, "BIA");
    EXPECT_EQ(l.rows[0].responsavel, "RITA");
    // Only 00:20:00 is over fifteen minutes.
    EXPECT_EQ(l.good, 2);
    EXPECT_EQ(l.bad, 1);

    EXPECT_TRUE(shared.filtered());
    EXPECT_EQ(shared.rowid(), sharedRow);
    EXPECT_EQ(shared.recordCount(), 1);
    limpesa.open();
    EXPECT_EQ(limpesa.recordCount(), 1);
    EXPECT_EQ(limpesa.text("quarto"), "ANTIGO");
}

TEST(CleaningTimes, NoCleaningsListsNothingAndCountsZero) {
    Desk d;
    // An empty shift number does not match the row whose documento is empty, and D9's only row has
    // no cleaning time.
    addCash(d, {"", "05/03/2026", "SUITE 01", "00:10:00"});   // a row without a shift number
    addCash(d, {"D9", "05/03/2026", "SUITE 02", ""});
    MonitorReader reader(d.f.app->db);
    for (const QString documento : {"", "D9", "NENHUM"}) {
        SCOPED_TRACE(documento.toStdString());
        const CleaningList l = reader.cleaningList(documento);
        EXPECT_TRUE(l.rows.empty());
        EXPECT_EQ(l.good, 0);
        EXPECT_EQ(l.bad, 0);
    }
}

TEST(RoomCounting, EveryRoomByStatusMaintenanceNowhereAndTheSharedHandleUntouched) {
    Desk d;
    const std::pair<QString, QString> rooms[] = {
        {"SUITE 01", "LIVRE"},    {"SUITE 02", "LIVRE"},     {"SUITE 03", "LIMPANDO"},  {"SUITE 04", "OCULPADO"},
        {"SUITE 05", "RESERVADO"}, {"SUITE 06", "OCULPADO"}, {"SUITE 07", "MANUTENCAO"}, {"SUITE 08", "LIVRE"},
    };
    // Names below "SUITE 04" as text are LUXO: rooms 01 to 03, the three the later select finds.
    for (const auto& [nome, estatus] : rooms) d.addRoom(nome, estatus, {{"tipo", nome < "SUITE 04" ? "LUXO" : "SIMPLES"}});
    // Three LIVRE, one LIMPANDO, one RESERVADO and two OCULPADO; MANUTENCAO counts nowhere.
    const RoomCounts all{3, 1, 1, 2};
    MonitorReader reader(d.f.app->db);
    EXPECT_EQ(reader.countRooms(), all);

    // More rooms in maintenance change nothing.
    d.addRoom("SUITE 09", "MANUTENCAO");
    EXPECT_EQ(reader.countRooms(), all);

    // An operation left the shared handle filtered, on a room, in the middle of an edit.
    data::Table& q = d.rooms();
    ASSERT_EQ(q.select(data::Filter().eq("tipo", "LUXO")), 3);
    // next() moves from SUITE 01 to SUITE 02, the row whose OBS is edited and left unposted while
    // the rooms are counted.
    q.next();
    const qint64 row = q.rowid();
    q.edit();
    q.setText("OBS", "em andamento");
    // Counting neither posts nor cancels the pending edit: the state is still Edit and the later
    // post writes it to SUITE 02.
    EXPECT_EQ(reader.countRooms(), all);
    EXPECT_TRUE(q.filtered());
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.rowid(), row);
    EXPECT_EQ(q.state(), data::Table::State::Edit);
    q.post();
    q.setFiltered(false);
    EXPECT_EQ(d.field("SUITE 02", "OBS"), "em andamento");
}

TEST(MonitorPanel, StartsHiddenTheMonitorButtonTogglesItAndTheBoardKeepsItsColumns) {
    Desk d;
    // Six rooms, SUITE 01 to SUITE 06, with the number padded to two digits.
    for (int i = 1; i <= 6; ++i) d.addRoom(QString("SUITE %1").arg(i, 2, 10, QChar('0')), "LIVRE");
    auto* w = d.w();
    w->resize(1366, 768);
    w->show();
    // The board is painted before the panel opens, so the later checks see tiles already laid out.
    w->repaintBoard();
    MonitorPanel* p = w->Panel_monitor;
    EXPECT_FALSE(p->isVisible());
    // No timer tick has run yet, so every counter still shows 0.
    EXPECT_EQ(counts(p), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(p->Label_bom->text(), "0");
    EXPECT_EQ(p->Label_mal->text(), "0");

    // Nobody needs to be logged in.
    QTest::mouseClick(w->Panel_bt_monitor, Qt::LeftButton);
    EXPECT_TRUE(p->isVisible());
    // #006060 marks the panel shown and #c00000 hidden, as read from the pixel buttonColour
    // samples.
    EXPECT_EQ(buttonColour(w->Panel_bt_monitor), QColor("#006060"));
    EXPECT_TRUE(d.f.app->noticeLog.isEmpty());
    // Pending events are processed so the relayout after showing the panel is done before any
    // geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(p->width(), MonitorPanel::Width);
    // The panel has its fixed width and sits flush with the window's right edge.
    EXPECT_EQ(p->geometry().right(), w->width() - 1);
    app::RoomBoard* b = d.board();
    EXPECT_LE(b->geometry().right(), p->x() - 1) << "the board keeps to the rest of the width";
    EXPECT_EQ(b->tile(4)->width(), app::RoomBoard::TileWidth) << "five full columns at 1366 pixels";
    EXPECT_TRUE(b->tile(4)->isVisible());
    EXPECT_LE(b->tile(4)->geometry().right(), b->width() - 1);
    // The sixth tile sits directly below the first, starting the second row.
    EXPECT_EQ(b->tile(5)->y(), b->tile(0)->y() + b->tile(0)->height()) << "the sixth room starts the second row";

    QTest::mouseClick(w->Panel_bt_monitor, Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(buttonColour(w->Panel_bt_monitor), QColor("#c00000"));
    QTest::mouseClick(w->Panel_bt_monitor, Qt::LeftButton);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(buttonColour(w->Panel_bt_monitor), QColor("#006060"));
    w->hide();
}

TEST(MonitorPanel, TheClockRefreshesItEvery31TicksShownOrNotAndTheTitleRebuildsTheList) {
    Desk d;
    d.setRegister("ABERTO");
    d.addRoom("SUITE 01", "LIVRE");
    d.addRoom("SUITE 02", "OCULPADO");
    d.addRoom("SUITE 03", "LIMPANDO");
    addCash(d, {kShift, "05/03/2026", "SUITE 01", "00:09:00", "ANA", "JOSE"});
    addCash(d, {kShift, "05/03/2026", "SUITE 02", "00:31:00", "BIA", "RITA"});
    auto* w = d.w();
    MonitorPanel* p = w->Panel_monitor;
    ASSERT_TRUE(p->isHidden());

    w->Timer1Timer();   // the counter starts at 30: the first tick refreshes
    EXPECT_EQ(counts(p), (QStringList{"1", "1", "0", "1"}));
    // Both cleanings share a date, so they keep insertion order; 9 minutes is Bom, drawn in green,
    // and 31 minutes is Mal, drawn in red.
    EXPECT_EQ(gridRows(p), (QStringList{"SUITE 01 00:09:00", "SUITE 02 00:31:00"}));
    EXPECT_EQ(rowColour(p, 0), QColor(0, 128, 0));
    EXPECT_EQ(rowColour(p, 1), QColor(192, 0, 0));
    EXPECT_EQ(p->Label_bom->text(), "1");
    EXPECT_EQ(p->Label_mal->text(), "1");
    // With no row picked yet, the detail labels show the first row.
    EXPECT_EQ(p->Label_operador->text(), "ANA");
    EXPECT_EQ(p->Label_responsavel->text(), "JOSE");

    // The detail line follows the selection.
    p->DBGrid1->selectRow(1);
    EXPECT_EQ(p->Label_operador->text(), "BIA");
    EXPECT_EQ(p->Label_responsavel->text(), "RITA");

    // What changes in between shows at the 31st tick, not before.
    d.addRoom("SUITE 04", "RESERVADO");
    // A newer date, 06/03, so after the refresh this cleaning goes to the top and pushes the
    // selected one from row 1 to row 2.
    addCash(d, {kShift, "06/03/2026", "SUITE 03", "00:15:00", "CAIO", "LIA"});
    // Thirty more ticks leave the counts and the grid showing the old data.
    for (int i = 0; i < 30; ++i) w->Timer1Timer();
    EXPECT_EQ(counts(p), (QStringList{"1", "1", "0", "1"}));
    EXPECT_EQ(p->cleaningModel->rowCount(), 2);
    // The 31st tick refreshes, although the panel is still hidden.
    w->Timer1Timer();
    EXPECT_EQ(counts(p), (QStringList{"1", "1", "1", "1"}));
    EXPECT_EQ(gridRows(p), (QStringList{"SUITE 03 00:15:00", "SUITE 01 00:09:00", "SUITE 02 00:31:00"}));
    EXPECT_EQ(p->Label_bom->text(), "2");
    EXPECT_EQ(p->Label_mal->text(), "1");
    EXPECT_EQ(p->DBGrid1->currentIndex().row(), 2) << "the selected cleaning stays selected";
    EXPECT_EQ(p->Label_operador->text(), "BIA");

    // A click on the title rebuilds at once: a new shift without cleanings empties the list.
    d.f.app->session.setRegister(true, "06032026080000");
    QTest::mouseClick(p->Panel_1, Qt::LeftButton);
    EXPECT_EQ(p->cleaningModel->rowCount(), 0);
    EXPECT_EQ(p->Label_bom->text(), "0");
    EXPECT_EQ(p->Label_mal->text(), "0");
    EXPECT_EQ(p->Label_operador->text(), "");
    EXPECT_EQ(p->Label_responsavel->text(), "");
    // Rebuilding by a click does not show the panel; it stays hidden as it started.
    EXPECT_TRUE(p->isHidden());
}

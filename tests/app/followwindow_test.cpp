// The desk follows what its own acts changed, whoever made them: a shift opened shows on the
// register indicator, a room whose status changed takes the status picture and the board shows it,
// a company stored reaches the tickets' header. No window has to ask for it.
#include "app/TFrm_Principal.h"
#include "app/ui/app.h"
#include "app/ui/roomboard.h"
#include "appfixture.h"
#include "cash/shift.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "scenario.h"
#include "settings/empresa.h"
#include "stay/roomstatus.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

QByteArray storedPicture(data::Database& db, const QString& nome) {
    data::Table q(db, "quantos");
    q.select(data::Filter().eq("Nome", nome));
    return q.blob("FOTO");
}

QString tileStatus(app::RoomBoard& board, const QString& nome) {
    for (int i = 0; i < board.roomCount(); ++i)
        if (board.room(i).nome == nome) return board.room(i).estatus;
    return "(none)";
}

} // namespace

TEST(Follow, TheRegisterAndTheCompanyFollowTheActsThatStoreThem) {
    AppFixture f;
    ASSERT_FALSE(f.app->session.registerOpen());
    const auto documento = cash::openShift(f.app->db, f.h(), {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), "ANA", 50});
    ASSERT_TRUE(documento.has_value());
    EXPECT_TRUE(f.app->session.registerOpen());
    EXPECT_EQ(f.app->session.shiftDocument(), *documento);

    settings::Empresa e = settings::loadEmpresa(f.h().TbEmpresa);
    e.nome = "MOTEL LUA AZUL";
    settings::storeEmpresa(f.h().TbEmpresa, e);
    EXPECT_EQ(f.app->session.company().nome, "MOTEL LUA AZUL");
}

TEST(Follow, ARoomWhoseStatusChangesTakesItsPictureAndTheBoardShowsIt) {
    AppFixture f(true);
    testsupport::openShift(f.h(), "caixa0001");
    app::RoomBoard& board = *f.app->Frm_Principal->DBCtrlGrid1;
    f.app->Frm_Principal->repaintBoard();
    ASSERT_EQ(tileStatus(board, "SUITE 01"), "LIVRE");

    testsupport::openStay(f.app->db, f.h(), "SUITE 01", "NUMERO1", QDateTime(QDate(2026, 3, 5), QTime(10, 0)), "ABC1D23",
                          "ANA", "caixa0001");
    EXPECT_TRUE(storedPicture(f.app->db, "SUITE 01") == tool::statusPicture("OCULPADO"));
    EXPECT_EQ(tileStatus(board, "SUITE 01"), "LIVRE") << "the board repaints once the handler is done";
    QCoreApplication::processEvents();
    EXPECT_EQ(tileStatus(board, "SUITE 01"), "OCULPADO");

    // A change that leaves the status alone rewrites no picture.
    data::Table other(f.app->db, "quantos");
    other.select(data::Filter().eq("Nome", "SUITE 02"));
    const qint64 room = other.rowid();
    data::editRow(other, room, [](data::Table& q) { q.setBlob("FOTO", QByteArray("kept")); });
    data::editRow(other, room, [](data::Table& q) { q.setText("OBS", "cortina"); });
    EXPECT_EQ(storedPicture(f.app->db, "SUITE 02"), QByteArray("kept"));
}

// The desk follows what its own acts changed, whoever made them: a shift opened shows on the
// register indicator, a room whose status changed shows its status's picture on the board,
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
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include "data/settings.h"
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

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

TEST(Follow, ARoomWhoseStatusChangesShowsItsStatusPictureOnTheBoard) {
    AppFixture f(true);
    testsupport::openShift(f.h(), "caixa0001");
    app::RoomBoard& board = *f.app->Frm_Principal->DBCtrlGrid1;
    f.app->Frm_Principal->repaintBoard();
    ASSERT_EQ(tileStatus(board, "SUITE 01"), "LIVRE");
    EXPECT_TRUE(testsupport::tileShows(*f.app, "SUITE 01", tool::statusPicture("LIVRE")));

    testsupport::openStay(f.app->db, f.h(), "SUITE 01", "NUMERO1", QDateTime(QDate(2026, 3, 5), QTime(10, 0)), "ABC1D23",
                          "ANA", "caixa0001");
    EXPECT_EQ(tileStatus(board, "SUITE 01"), "LIVRE") << "the board repaints once the handler is done";
    EXPECT_TRUE(testsupport::tileShows(*f.app, "SUITE 01", tool::statusPicture("OCULPADO")));
    EXPECT_EQ(tileStatus(board, "SUITE 01"), "OCULPADO");

    // Rooms no longer carry a copy of the picture: rewriting a room writes no picture.
    data::Table q(f.app->db, "quantos");
    q.select(data::Filter().eq("Nome", "SUITE 01"));
    EXPECT_EQ(q.blobSize("FOTO"), 0);
}

// Another desk stores a new status picture: every tile of that status shows it at the next
// repaint, the other tiles keep theirs.
TEST(Follow, AStatusPictureStoredOnAnotherDeskShowsOnEveryTileOfItsStatus) {
    AppFixture f(true);
    app::RoomBoard& board = *f.app->Frm_Principal->DBCtrlGrid1;
    f.app->Frm_Principal->repaintBoard();
    QImage red(40, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");

    data::Database other;
    other.open(f.path, data::databaseKey(f.path));
    data::Table imagem(other, "imagem");
    settings::storeStatusPicture(imagem, "livre", png);
    imagem.close();

    EXPECT_TRUE(testsupport::tileShows(*f.app, "SUITE 01", tool::statusPicture("LIVRE"))) << "until the next repaint";
    f.app->Frm_Principal->repaintBoard();
    int livre = 0;
    for (int i = 0; i < board.roomCount(); ++i) {
        const QString nome = board.room(i).nome;
        if (board.room(i).estatus == "LIVRE") {
            ++livre;
            EXPECT_TRUE(testsupport::tileShows(*f.app, nome, png)) << nome.toStdString();
        } else {
            EXPECT_FALSE(testsupport::tileShows(*f.app, nome, png)) << nome.toStdString();
        }
    }
    EXPECT_GT(livre, 1);
    EXPECT_LT(livre, board.roomCount()) << "the demo house has rooms of other statuses";
}

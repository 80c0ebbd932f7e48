#include "appfixture.h"
#include "access/password.h"
#include "app/TFrm_Principal.h"
#include "app/ui/roomboard.h"
#include "dbtool.h"
#include <QCoreApplication>
#include <QImage>
#include "data/settings.h"

namespace testsupport {

AppFixture::AppFixture(bool demo, const QDateTime& now) : clock(now) {
    path = dir.filePath("dados.ABS");
    tool::createDatabase(path, data::databaseKey(path), demo);
    app::App::Options o;
    o.clock = &clock;
    o.dialogs = &dialogs;
    o.programDir = dir.path();
    o.desktopDir = dir.filePath("Desktop");
    app = std::make_unique<app::App>(o);
    app->connectAndCreate(path);
}

AppFixture::~AppFixture() = default;

qint64 addOperator(AppFixture& f, const QString& nome, const QString& senha, const QString& acesso1) {
    auto& t = f.h().TbOperador;
    t.close();
    t.setFiltered(false);
    t.open();
    t.insert();
    t.setText("NOME", nome);
    t.setText("SENHA", operators::hashPassword(senha));
    t.setText("ACESSO1", acesso1);
    t.post();
    const qint64 rowid = t.rowid();
    t.close();
    return rowid;
}

qint64 loginOperator(AppFixture& f, const QString& nome, const QString& acesso1) {
    const qint64 rowid = addOperator(f, nome, QString(), acesso1);
    f.app->session.logIn(rowid, nome);
    return rowid;
}

bool tileShows(app::App& app, const QString& nome, const QByteArray& stored) {
    QCoreApplication::processEvents();
    const app::RoomBoard& board = *app.Frm_Principal->DBCtrlGrid1;
    for (int i = 0; i < board.roomCount(); ++i)
        if (board.room(i).nome == nome) {
            const QImage shown = board.pictureOf(i).toImage().convertToFormat(QImage::Format_ARGB32);
            return !shown.isNull() && shown == QImage::fromData(stored).convertToFormat(QImage::Format_ARGB32);
        }
    return false;
}

} // namespace testsupport

#include "testsupport.h"
#include "dbtool.h"

namespace testsupport {

TempDb::TempDb(bool demo) {
    path = dir.filePath("dados.ABS");
    tool::createDatabase(path, kKey, demo);
    db.open(path, kKey);
    h = std::make_unique<data::Handles>(db);
}

} // namespace testsupport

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

} // namespace testsupport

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

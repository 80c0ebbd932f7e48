#pragma once
// Whether a stay code was ever given in the house: a room holds it, a cash book row carries it
// in "CODIGO", or consumption items are kept under it.
#include <QString>

namespace data {

class Database;

bool stayCodeInUse(Database& db, const QString& code);

} // namespace data

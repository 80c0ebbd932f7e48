#pragma once
// The codes the house gives for ever: stay codes and shift document numbers.
#include <QString>

namespace data {

class Database;

// Whether a stay code was ever given in the house: a room holds it, a cash book row carries it
// in "CODIGO", or consumption items are kept under it.
bool stayCodeInUse(Database& db, const QString& code);

// Whether a shift document number was ever given in the house: a cash book row carries it in
// "documento", or the shift row "caixaabertura" holds it.
bool shiftNumberInUse(Database& db, const QString& documento);

} // namespace data

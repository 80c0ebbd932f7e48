#pragma once
// The codes the house gives for ever: stay codes and shift document numbers.
//
// Whether a stay code was ever given in the house, or would be mistaken for something else. A code
// is taken when a room holds it ("codigoqaurto") or is named so ("Nome"), a cash book row carries
// it ("CODIGO", or "docquarto" of the cleaning row of a room a stay moved out of), consumption
// items or a guest list are kept under it. Every code a stay leaves behind stays in one of these:
// a stay moved to a new code leaves its old code in "CODIGO" of the "TEMPO PÓS" row of the move,
// and every other "docquarto" (a closed time row, the "TEMPO PÓS" row's new code) is also the
// "CODIGO" of a row. So a code once given is never given again.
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

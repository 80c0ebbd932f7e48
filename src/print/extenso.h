#pragma once
// Money amounts in Portuguese words: the small-letter form the spoken amount is made of, and the
// capital-letter form the direct sale shows.
#include "data/money.h"
#include <QString>
#include <QStringList>

namespace print {

// "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos". Without currency the
// cents are not written and 0 is "zero"; with currency 0 is "". dollar: the US dollar's words.
// A negative amount, or one of a trillion or more, raises DbError (a conversion error).
QString valorPorExtenso(data::Money amount, bool currency = true, bool dollar = false);

// "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQÜENTA E SEIS CENTAVOS"; a negative amount is
// written without a sign.
QString EscreveExtenso(data::Money amount);

// The words of the spoken amount: the small-letter text cut at every blank, its last word left
// out and "reais" added at the end; a word keeps a comma that follows it ("mil,").
QStringList spokenWords(const QString& valorPorExtenso);

} // namespace print

#include "billing/tariffs.h"
#include "data/singlerecord.h"
#include "data/textformat.h"
#include <cmath>

namespace billing {

TariffPrices lookupTariff(data::Handles& h, const QString& tipo, const QString& weekDay, bool holiday) {
    data::Table& t = h.TbConfig_valor;
    TariffPrices p;
    if (t.select(data::Filter().eq("Tipo", tipo).eq("diasemana", holiday ? FERIADOS : weekDay)) == 0) return p;
    p.hora1 = data::Money::fromDouble(t.number("1hora"));
    p.hora2 = data::Money::fromDouble(t.number("2hora"));
    p.dia = data::Money::fromDouble(t.number("DIA"));
    p.pernoite = data::Money::fromDouble(t.number("PERNOITE"));
    return p;
}

int readTolerance(data::Handles& h) {
    const QString stored = data::SingleRecord(h.Tbconfig).text("trolerancia");
    return stored.isEmpty() ? 0 : int(std::llround(data::parseDecimal(stored)));
}

void storeTolerance(data::Handles& h, int minutes) {
    data::SingleRecord(h.Tbconfig).write([&](data::Table& t) { t.setNumber("trolerancia", minutes); });
}

} // namespace billing

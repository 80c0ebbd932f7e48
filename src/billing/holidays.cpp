#include "billing/holidays.h"
#include "billing/calendar.h"
#include "data/textformat.h"

namespace billing {

QString holidayOn(data::Handles& h, const QDate& today) {
    const QString day = data::dateText(today).left(2);
    const QString month = monthName(today.month());
    data::Table& f = h.Tbferiados;
    f.select(data::Filter().eq("dia", day).eq("mes", month));
    QString description;
    if (f.hasRecord() && f.text("dia") == day && f.text("mes") == month) description = f.text("descicao");
    f.close();
    f.setFiltered(false);
    return description;
}

} // namespace billing

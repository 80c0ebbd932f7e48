#pragma once
// What the guest's screen shows: the clock line always, and the account the desk has open (the
// room, the entry, the time charge, the consumption and the total), with the exit as now.
#include "data/money.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace billing {

struct GuestView {
    bool account = false;   // an account is open and loaded; otherwise only the clock line
    QString quarto;         // the room type text of the account
    QString entrada;        // the stay's entry
    data::Money valor, consumo, total;
};

// The week-day name, the date text and the time text: "QUINTA 05/03/2026 10:00:00".
QString guestClockLine(const QDateTime& now);
// The account's lines, top to bottom: "FECHAMENTO DE CONTA", "QUARTO: ...", "HORA DE ENTRADA: ...",
// "HORA DE SAIDA: <date> - <time>", "VALOR QUARTO: R$ ...", "VALOR CONSUMO: R$ ...",
// "VALOR TOTAL: R$ ..."; none without an account.
QStringList guestAccountLines(const GuestView& v, const QDateTime& now);

} // namespace billing

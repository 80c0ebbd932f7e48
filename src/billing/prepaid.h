#pragma once
// Prepaid time: one to five more hours for an occupied room, paid now or at the closing.
//
// The hours extend the stay: the room keeps in "tempotermino" the moment up to which time was
// bought, and in "tempo" how many hours were added. Hours are priced on the charge envelope E(m),
// the most the tariff charges any stay of up to m minutes (chargeEnvelope): N hours from minute s
// cost E(s + 60N) - E(s). The envelope never falls, so no hour costs less than nothing, and hours
// bought in several steps cost what they would have cost bought at once.
//
// The closing of a stay with time bought up to minute b, paid P so far and left at minute x
// charges F = max(C(x), E(b), P) for its time, C being the tariff's charge (closingTime), and
// collects F - P. Buying time therefore never makes a stay cheaper than the time actually spent,
// time bought and not used is not given back, and a guest never pays the same hour twice. A stay
// with no time bought is charged C(x), as ever.
//
// Paid now ("Sim"): one "TEMPO ADCIONADO" cash book row of the price. Not paid ("Não"): the stay
// goes on under a new stay code with one "TEMPO PÓS" row of 0, and everything that belonged to the
// old code (its consumption items, its guest list, its open time row, its paid prepaid rows and its
// advance) is moved to the new one in the same act, so the closing finds and charges all of it,
// once. The "TEMPO PÓS" row records the move: "CODIGO" the code moved from, "docquarto" the new
// one; it stays as written, so the old code is never given to another stay.
#include "billing/charge.h"
#include "cash/cashbook.h"
#include "data/money.h"
#include "print/ticket.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace data {
struct Handles;
}

namespace billing {

// The hours list: "1 Hora", "2 Horas" ... "5 Horas", then an empty entry (nothing chosen).
QStringList prepaidHourEntries();
// The payment list, stored as displayed: "Dinheiro", "Cartão Credito", "Cartão Debito", "Cheque",
// "PIX".
QStringList prepaidPaymentEntries();

// A time text of whole hours: 1 -> "01:00:00"; past a day the hours keep counting ("27:00:00").
QString hoursText(int hours);
// `tempo` plus whole hours; an empty or unreadable `tempo` counts as "00:00:00".
QString addHours(const QString& tempo, int hours);

// The price of `hours` more hours from minute `fromMinutes` of the stay: the charge envelope at
// fromMinutes + 60 * hours less the envelope at fromMinutes (the tolerance counts as for the
// closing); never below 0. None when the tariff gives no price for that length (an overnight stay
// past its limit).
std::optional<data::Money> prepaidPrice(int fromMinutes, int hours, bool overnight, const TariffPrices& prices,
                                        int tolerance);

// The prepaid time paid for the stay: its "TEMPO ADCIONADO" rows marked paid.
data::Money prepaidPaid(data::Handles& h, const QString& codigoqaurto);

// What the closing takes into account of a stay's prepaid time.
struct PrepaidTime {
    data::Money paid;                    // the "TEMPO ADCIONADO" rows of the stay code, paid
    std::optional<int> coveredMinutes;   // from the entry to the end of the time bought
};
// Reads the paid prepaid rows of the stay and the end of its time bought ("tempotermino" of the
// room, a date-time text; empty: none), measured from the stay's entry "emtrada".
PrepaidTime loadPrepaidTime(data::Handles& h, const QString& codigoqaurto, const QString& emtrada,
                            const QString& tempotermino);
// The minutes the stay counts as spent: the elapsed minutes, or the minutes covered by time bought
// when later (what decides the tolerance state and the overnight limit).
std::optional<int> billedMinutes(std::optional<int> elapsed, const PrepaidTime& prepaid);

// The time charge of a stay at its closing.
struct ClosingTime {
    data::Money final;   // the stay's whole time charge: prepaid rows + the closing's time part
    data::Money due;     // the closing's time part: final less what was prepaid, never below 0
};
// After `elapsed` minutes: final = max(stayCharge(elapsed), chargeEnvelope(covered minutes), paid),
// the envelope counting only with time bought; without time bought (and nothing paid) it is
// stayCharge(elapsed) itself. None when the tariff gives no price for either length.
std::optional<ClosingTime> closingTime(int elapsed, const PrepaidTime& prepaid, bool overnight,
                                       const TariffPrices& prices, int tolerance);

// The day's tariff row the price comes from, as the session knows it.
struct TariffDay {
    QString weekDay;
    bool holiday = false;
};

// The fields of the stay the "Não" case writes (as typed; the window fills them from the room).
struct PrepaidStayFields {
    QString numeropessoas, obs, nome2, rg1, rg2, veiculo, placa;
};

// The quote the window shows: read afresh from the room holding the stay.
struct PrepaidQuote {
    bool found = false;             // the stay's room is still occupied by this stay
    QString quarto, tempo;
    PrepaidStayFields stay;         // the guest's fields as the stay has them
    QDateTime until;                // the end of the time bought once these hours are added
    std::optional<data::Money> price;
};
PrepaidQuote quotePrepaid(data::Handles& h, const QString& codigoqaurto, int hours, const TariffDay& day,
                          const QDateTime& now);

struct PrepaidAct {
    QString codigoqaurto;           // the stay the time is added to
    bool payNow = true;             // "Pagar Agora?": "Sim"
    int hours = 0;                  // 1 to 5; 0: nothing chosen
    int payment = -1;               // the position in prepaidPaymentEntries() ("Sim" only)
    data::Money price;              // the price the operator was shown and collects ("Sim" only)
    QString shownCode;              // the new code shown ("Não"; replaced when already in use)
    PrepaidStayFields stay;         // "Não" only
    TariffDay day;
    cash::RowStamp stamp;
};

enum class PrepaidOutcome {
    Added,          // recorded
    NoHours,        // no hours chosen: nothing written
    NoPayment,      // paid now without a payment type: nothing written
    StayGone,       // the room no longer holds this stay open: nothing written
    ShiftClosed,    // the desk's shift is no longer the open one: nothing written
    PriceUnknown,   // the tariff gives no price for this length: nothing written
    PriceChanged,   // the price is no longer the one shown (see PrepaidResult::price): nothing written
};

struct PrepaidResult {
    PrepaidOutcome outcome = PrepaidOutcome::Added;
    QString codigoqaurto;   // the stay's code afterwards (the new one for "Não")
    QString quarto;         // the room's name
    QString numero;         // its board slot
    QDateTime until;        // the end of the time bought
    data::Money price;      // what was recorded, or the price now when it changed
};

// One unit of work: checks the hours, the payment, the shift, that the room still holds the stay
// open and that the price is still the one shown; then records the row and extends the stay (and
// for "Não" moves the stay to its new code).
PrepaidResult addPrepaidTime(data::Handles& h, const PrepaidAct& a);

// What the operator is told for an act not recorded ("" for a recorded one).
QString prepaidRefusal(const PrepaidResult& r);

// "Termino: :" and the end of the time bought, as the window and the ticket show it.
QString untilText(const QDateTime& until);

// The ticket of a recorded addition (the printer fills in the company).
print::Ticket prepaidTicket(const PrepaidAct& a, const PrepaidResult& r);

} // namespace billing

#pragma once
// The open account of a stay: the room record's values the account window shows, its
// consumption items, the totals, and the few writes the window makes (items, the overnight flag,
// and what leaving keeps). Every write is one unit of work.
#include "billing/charge.h"
#include "billing/prepaid.h"
#include "data/handles.h"
#include "data/money.h"
#include "shell/gridmodel.h"
#include <QColor>
#include <QString>

namespace billing {

// The room record of the stay, as the account window shows it.
struct AccountRoom {
    bool found = false;
    QString nome, tipo, emtrada, placa, obs, numeropessoas, tempo, tempocorrido, diaria, pernoite;
    QString tempotermino;      // the end of the prepaid time bought, if any
    data::Money valorinicio;   // the deposit
    bool overnight() const { return pernoite == "sim"; }
    QString tariffMode() const { return overnight() ? "PERNOITE" : "HORA"; }
};

// Selects the room by its stay code ("codigoqaurto"); the rooms handle is left with its filter off.
AccountRoom loadAccountRoom(data::Handles& h, const QString& codigoqaurto);

// The consumption items of the stay, in table order, for the item list.
std::vector<shell::GridModel::Column> itemColumns();
struct Consumption {
    data::Money total;   // the sum of the items' "Total"
    int count = 0;
    QString countText() const { return QString::number(count) + " Itens"; }
};
// Loads the stay's items into `items` and adds them up; the items handle is left filtered on the
// stay, as the account window lists them.
Consumption loadConsumption(data::Handles& h, const QString& codigoqaurto, shell::GridModel& items);

// The sum of the stay's items' "Total", as the account adds it up; the items handle is left with
// its filter off.
data::Money consumptionOf(data::Handles& h, const QString& codigoqaurto);

// What is left to pay of `grand` once the deposit is taken off, never below 0.
inline data::Money dueAfterDeposit(data::Money grand, data::Money deposit) {
    return grand > deposit ? grand - deposit : data::Money();
}

struct Totals {
    data::Money subtotal, grand, change, due;
};
// Subtotal = time charge + consumption; grand total = subtotal - discount; change = deposit - grand
// total when there is a deposit, else 0; due = what is left to pay once the deposit (the advance of
// the reservation the stay was opened from, already in the cash book) is taken off, never below 0.
Totals accountTotals(data::Money time, data::Money consumption, data::Money discount, data::Money deposit);

// What the account shows so that the desk can explain the bill to the guest: the totals the
// closing collects (accountTotals, the time being what is left of it once the prepaid time is
// taken off), the time already bought (until when, and how much of it was paid) and the advance
// of the reservation the stay was opened from.
struct AccountFigures {
    Totals totals;
    QString paidUntil;          // "Tempo pago até 14:30" ("... até 06/03 01:30" on a later day);
                                // "Tempo comprado até ..." when none of it was paid yet; empty: none
    data::Money prepaidPaid;    // what was paid for the time bought
    data::Money deposit;        // the advance, already in the cash book
    bool showsPrepaid() const { return !paidUntil.isEmpty() || !prepaidPaid.isZero(); }
    bool showsDeposit() const { return !deposit.isZero(); }
};
// `time` is the closing's time part (closingTime's `due`); `tempotermino` the room's end of the
// time bought (a date-time text, empty when none); `now` decides whether that end shows its day.
AccountFigures accountFigures(data::Money time, data::Money consumption, data::Money discount, data::Money deposit,
                              const PrepaidTime& prepaid, const QString& tempotermino, const QDateTime& now);

// A discount is never negative nor more than the time charge and the consumption together.
bool discountFits(data::Money discount, data::Money time, data::Money consumption);
// What the operator is told when it does not fit.
QString discountRefusal();

// What the account hands to the closing: the mode ("CONTA", or "SOMENTE CONSUMO", which collects
// only the consumption: its grand total is the consumption, with no discount), the texts, and the
// amounts as numbers. The time is what is charged (0 within the tolerance).
struct ClosingRequest {
    QString modo;
    QString obs, entrada, quarto, cliente, tempo, codigoqaurto, tarifacao, motivoDesconto;
    QString tipo;   // the room type, as the guest's screen names the room
    data::Money time, consumption, discount, grand, change;
    data::Money deposit;    // the stay's advance, booked when it was taken: the closing collects the rest
    data::Money received;   // the cash received
    data::Money prepaid;    // prepaid time already paid, taken off the time charge
    // What the guest is asked to pay now: the grand total less the deposit, never below 0.
    data::Money due() const { return dueAfterDeposit(grand, deposit); }
};

// The item grid's row colour: green once printed ("impresso"), red while not.
QColor itemColour(const QString& imprimil);

// The item operations of the account window, on the item row `rowid` of "itensProdutos".
enum class ItemChange {
    More,            // "Mais": one more
    Less,            // "Menos": one less, or the item deleted at quantity 1
    Delete,          // the delete picture
    DeleteKey,       // the Delete key: quantity below 2 deletes the item, else one less
    ExcluirProduto,  // the menu entry: one less from quantity 2 up; quantity 1 stays
};
void changeItem(data::Handles& h, qint64 rowid, ItemChange change);
// The double click: "imprimil" between "impresso" and empty.
void togglePrinted(data::Handles& h, qint64 rowid);

// The overnight toggle: "pernoite" of the stay's room set to "sim" or "nao". Returns the room as
// stored afterwards.
AccountRoom setOvernight(data::Handles& h, const QString& codigoqaurto, bool overnight);

// Leaving the window keeps exactly three fields of the room: persons, observation and deposit.
void leaveAccount(data::Handles& h, const QString& codigoqaurto, const QString& numeropessoas, const QString& obs,
                  data::Money valorinicio);

} // namespace billing

#pragma once
// The e-mail relay of the cash closing: at each confirmed closing the house's e-mail address and
// the closing figures go as one GET request to "<address>/email.php" on the relay, which mails
// them. Here are the request's rules; src/cash/ui/relaysender.h sends it.
#include "cash/cashclosing.h"
#include "data/money.h"
#include <QString>
#include <QUrl>

namespace cash {

// What a confirmed closing relays.
struct RelayFigures {
    QString email;   // the house's e-mail address (company record, "cidade"); empty sends nothing
    data::Money diferenca, entrada, caixa, total, quartos, produtos, saidas, descontos;
    QString operador;    // the operator who closes
    QString documento;   // the shift document number
};

// What a confirmed closing relays: the house's address `email` and the closing's figures as the
// operator confirmed them (the difference is total minus counted, the entry the opening float).
RelayFigures relayFigures(const ShiftClosing& c, const QString& email);

// True when the relay address can be used: an "http" or "https" URL with a host, and neither a
// query nor a fragment. Anything else (an empty address included) counts as not configured.
bool isRelayAddress(const QString& endereco);

// What the program says once, at start-up, about the relay setting: nothing for an empty address
// (no relay, the default: closings are not mailed and nothing is logged about it, at start or at
// any closing) nor for a usable one; for an address that is set but cannot be used, one line for
// the event log naming the setting.
QString relaySettingProblem(const QString& endereco);

// The request: the address, the path "/email.php" (after any path the address has), and the query
// email, diferenca, entrada, caixa, total, quartos, produtos, saidas, operador, descontos,
// operador (again), documento, in that order. Money goes as "R$ ###,###,##0.00"; every value is
// percent-encoded (all but letters, digits and "-._~"), so the relay reads back exactly the text.
// The address must pass isRelayAddress.
QUrl relayUrl(const QString& endereco, const RelayFigures& f);

} // namespace cash

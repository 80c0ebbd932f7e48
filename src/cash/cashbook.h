#pragma once
// The cash book "CAIXA": the words its text fields hold, the fields every writer stamps, the one
// rule by which a row counts in the drawer, and the one reading of its paid flag and payment type.
// Every writer and reader takes them from here.
#include "data/money.h"
#include "data/sums.h"
#include "data/table.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cash {

// Entry kind, "tipoentrada".
namespace entry {
inline const QString HORAS = QStringLiteral("HORAS");                       // a stay's time charge
inline const QString CONSUMO = QStringLiteral("CONSUMO");                   // one product line
inline const QString TEMPO_ADCIONADO = QStringLiteral("TEMPO ADCIONADO");   // prepaid time, paid
inline const QString TEMPO_POS = QStringLiteral("TEMPO PÓS");               // prepaid time, unpaid
inline const QString ENTRADA_DE_CAIXA = QStringLiteral("ENTRADA DE CAIXA"); // opening float, entries
inline const QString SAIDA_DE_CAIXA = QStringLiteral("SAIDA DE CAIXA");     // withdrawals, exits
// The cleaning of a room a guest moved out of, recorded on its own (value 0; moves no money).
inline const QString LIMPEZA = QStringLiteral("LIMPEZA");
// A reservation's advance payment, money in, booked in the shift it is taken in (advance.h).
inline const QString ADIANTAMENTO = QStringLiteral("ADIANTAMENTO");
} // namespace entry

// A reservation's advance in the books:
//   - taken: one "ADIANTAMENTO" row ("tipoentrada" and "Descriminacao"), "pago" "Sim", paid by one
//     of the upper-case words (DINHEIRO, PIX, DEBITO, CREDITO, CHEQUE), "valor" and "Total" the
//     advance, "documento" the shift it was taken in, "docquarto" the reservation's link
//     (advanceLink: "RESERVA " and the reservation's rowid, which never names a stay: stay codes
//     carry twelve characters after the room's name), "CODIGO" "ADIANTAMENTO" until a stay is
//     opened from the reservation, then that stay's code (it follows the stay when its code changes);
//   - given back (a cancelled reservation, or the part of an advance larger than the bill at the
//     closing of its stay): one "SAIDA DE CAIXA" row of the shift it is given back in, described
//     "SAIDA ADIANTAMENTO", paid "SAIDA DE CAIXA", stored positive, "docquarto" the same link and
//     "CODIGO" the stay's code (given back at a closing) or "SAIDA DE CAIXA" (on cancelling);
//   - deducted: the closing of the stay collects only bill - advance. Its time row keeps the whole
//     bill in "valor"; the advance comes off its "Total" first, and what the time part cannot take
//     off the consumption rows' "Total" in their order ("valor" and "quantidade" stay those of the
//     product). So, for a closed stay, its advance rows - what was given back + the closing's rows
//     = the bill (the time row's "valor"), and no row is negative.
// The reservation says what the house holds for it in "valorentrada": the advance while it is
// held, also when a cancelled reservation kept it; 0 once it was given back.

// Payment type, "tipopagamento": the words the writers store. Readers never compare them: they
// read a row's payment through paymentKind() below.
namespace payment {
inline const QString DINHEIRO = QStringLiteral("DINHEIRO");
inline const QString PIX = QStringLiteral("PIX");
inline const QString DEBITO = QStringLiteral("DEBITO");
inline const QString CREDITO = QStringLiteral("CREDITO");
inline const QString CHEQUE = QStringLiteral("CHEQUE");
inline const QString NAO_PAGO = QStringLiteral("NAO PAGO");
inline const QString SAIDA_DE_CAIXA = QStringLiteral("SAIDA DE CAIXA");
// The prepaid-time window stores its choice as displayed.
inline const QString Dinheiro = QStringLiteral("Dinheiro");
inline const QString CartaoCredito = QStringLiteral("Cartão Credito");
inline const QString CartaoDebito = QStringLiteral("Cartão Debito");
inline const QString Cheque = QStringLiteral("Cheque");
} // namespace payment

// Paid flag, "pago": the forms the writers store. Readers never compare them: they read a row's
// flag through paidMeaning() below.
namespace paid {
inline const QString Sim = QStringLiteral("Sim");
inline const QString SIM = QStringLiteral("SIM");
inline const QString Nao = QStringLiteral("Nao");
inline const QString NaoAcentuado = QStringLiteral("Não");
} // namespace paid

// Overnight flag, "pernoite".
namespace overnight {
inline const QString SIM = QStringLiteral("SIM");
inline const QString NAO = QStringLiteral("NAO");
} // namespace overnight

// "Quarto" of rows without a room.
namespace marker {
inline const QString ENTRADA_DE_CAIXA = QStringLiteral("ENTRADA DE CAIXA");
inline const QString SAIDA_DE_CAIXA = QStringLiteral("SAIDA DE CAIXA");
inline const QString VENDA_DIRETA = QStringLiteral("VENDA DIRETA");
} // namespace marker

// What a row means to the drawer: the amount it put in (positive) or took out (negative).
//
// Rows keep the sign they were written with: an exit of values is stored negative, a withdrawal
// positive, everything else positive. Adding them as stored makes a withdrawal of 30,00 raise the
// drawer by 30,00 instead of lowering it. Every total of the drawer (the cash closing and the cash
// queries) adds rows through this function instead, so that they all agree to the cent:
//   - money out, "SAIDA DE CAIXA" (exits of values and withdrawals): minus its absolute value;
//   - money in, every other entry kind (time, prepaid time, products, advances of reservations,
//     the opening float, entries of values): added as stored. A stay's time row holds the time charge less the discount,
//     which is below zero when the discount also covers part of the consumption: the stay's rows
//     still add up to what the guest paid.
// Only paid rows (paidMeaning below) are in the drawer: an unpaid row is money owed, which the
// totals show apart ("NAO PAGO") and never add to what the drawer should hold.
data::Money drawerAmount(const QString& tipoentrada, data::Money storedTotal);

// ---- The one reading of the stored flags
//
// Each stored text has one meaning, whichever writer stored it and in which form, and every
// reader (the cash closing, the shift summary, the cash query, their tickets and page reports, and
// the filters they hand to the engine) reads it through these functions: a row is paid or not by
// its "pago", of a payment kind by its "tipopagamento". The engine's filters select exactly the
// stored forms listed here, so that a sum of the engine and the desk's own reading of the same rows
// agree. A new writer that stores a form of its own adds it here and nowhere else.

enum class PaidMeaning { Paid, Unpaid };
// Unpaid: "Nao", "Não" and their other letter cases; paid: every other form ("Sim", "SIM", ...),
// an empty flag included.
PaidMeaning paidMeaning(const QString& pago);
// The stored forms of "pago" read as unpaid.
const QStringList& unpaidForms();
// Narrows `f` to the rows of that meaning.
data::Filter& wherePaid(data::Filter& f, PaidMeaning m);

enum class PaymentKind { Dinheiro, Pix, Debito, Credito, Cheque, NaoPago, Saque, Outros };
// "DINHEIRO" and "Dinheiro"; "PIX"; "DEBITO" and "Cartão Debito"; "CREDITO" and "Cartão Credito";
// "CHEQUE" and "Cheque"; "NAO PAGO"; "SAIDA DE CAIXA" (money taken out); anything else Outros.
PaymentKind paymentKind(const QString& tipopagamento);
// The stored forms of "tipopagamento" read as `k` (none for Outros, which is every other text).
QStringList paymentForms(PaymentKind k);

// The drawer rule as the engine applies it in its sums (data::sumMoney): money out by entry kind.
data::MoneyOut drawerMoneyOut();

// The change handed back, shown while the amount received is typed (the closing of a stay and the
// direct sale): received - total, as the screen shows money ("7,30", "-3,00").
QString changeText(data::Money received, data::Money total);

// What every writer stamps on its row. The windows fill it from the clock, the main window's
// PaneL_USUARIO (the operator) and its Label_caixadoc (the current shift document number).
struct RowStamp {
    QDateTime now;
    QString operador;
    QString documento;
};

// Sets "DATA" (today), "HORA" (now, hh:nn:ss), "OPERADOR", "documento" and "quantidade" on the
// row being inserted or edited (quantidade is 1 for every row that is not a product line).
void stampRow(data::Table& caixa, const RowStamp& stamp, int quantidade = 1);

// Appends the opening float row of a shift and posts it (TbCaixa must be open).
void appendOpeningRow(data::Table& caixa, const RowStamp& stamp, double amount);

} // namespace cash

/*
 * Records money moved in or out of the register outside stays and sales, and builds the texts
 * shown or printed for it. Each public recording function checks the amount first, and for
 * withdrawals also the reason, before anything is read. It then hands off to appendMove, which
 * opens a unit of work, confirms the stamp's shift is still the open one and writes a single paid
 * cash book row. moveRefusal turns each outcome that was not recorded into the operator's message.
 * withdrawalTicket builds the printout from the same Withdrawal used to record it.
 */
#include "cash/cashmoves.h"
#include "cash/shift.h"
#include "data/bounds.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"

namespace cash {

QString moveRefusal(MoveOutcome outcome) {
    // Each enumerator has its case. Recorded breaks out to the empty string.
    switch (outcome) {
    case MoveOutcome::NoAmount: return "Digite um valor";
    case MoveOutcome::NoReason: return "Digite o motivo do saque";
    case MoveOutcome::OutOfBounds:
        // Entries, exits and withdrawals alike: the amount, whatever its sign, at most this.
        return "Valor fora do limite: digite no máximo " + data::Money::fromCents(data::bounds::kMaxAmountCents).screen();
    case MoveOutcome::ShiftClosed: return "CAIXA FECHADO ABRA O CAIXA";
    case MoveOutcome::Recorded: break;
    }
    return {};
}

QString entryExitCaption(data::Money amount) {
    // Zero and negative amounts both give the exit caption.
    return amount > data::Money() ? "ENTRADA DE VALORES" : "SAIDA DE VALORES";
}

namespace {

// Appends one row of money moved in or out of the register, checked against the desk's shift
// inside the unit of work.
MoveOutcome appendMove(data::Handles& h, const RowStamp& stamp, const QString& tipoentrada,
                       const QString& descriminacao, const QString& tipopagamento, data::Money amount) {
    // The open-shift check runs inside the unit, so a shift closed on another desk after the
    // operator typed is caught before the row is written.
    data::UnitOfWork work(h.TbCaixa.database());
    if (!isCurrentShift(h.tbcaixaAbertura, stamp.documento)) return MoveOutcome::ShiftClosed;
    const QString time = data::timeText(stamp.now.time());
    data::Table& c = h.TbCaixa;
    data::HandleScope keep(c);
    data::openOn(c, data::Filter());
    c.insert();
    stampRow(c, stamp);
    c.setText("tipoentrada", tipoentrada);
    c.setText("Descriminacao", descriminacao);
    // The row belongs to no room, so "Quarto" and "CODIGO" take the kind text.
    c.setText("Quarto", tipoentrada);
    c.setText("CODIGO", tipoentrada);
    c.setText("tipopagamento", tipopagamento);
    c.setNumber("valor", amount.toDouble());
    c.setNumber("Total", amount.toDouble());
    // Marked paid, so shiftFigures counts it in the drawer and not in naoPago.
    c.setText("pago", paid::SIM);
    c.setText("pernoite", overnight::NAO);
    // Entry and exit times are both the stamp's time.
    c.setText("ENTRADA", time);
    c.setText("SAIDA", time);
    c.post();
    work.commit();
    return MoveOutcome::Recorded;
}

} // namespace

MoveOutcome recordEntryOrExit(data::Handles& h, const RowStamp& stamp, data::Money amount) {
    // The checks run in order: zero first gives NoAmount, then the bounds in either sign. The sign
    // then picks the kind, and a negative amount is stored as typed.
    if (amount.isZero()) return MoveOutcome::NoAmount;
    if (!data::bounds::amountInRange(amount, data::bounds::Sign::Either)) return MoveOutcome::OutOfBounds;
    if (amount > data::Money())
        return appendMove(h, stamp, entry::ENTRADA_DE_CAIXA, "ENTRADA ", payment::CREDITO, amount);
    return appendMove(h, stamp, entry::SAIDA_DE_CAIXA, "SAIDA ", payment::SAIDA_DE_CAIXA, amount);
}

MoveOutcome recordWithdrawal(data::Handles& h, const Withdrawal& w) {
    // A zero or negative amount is NoAmount before the bounds are checked. The reason is checked
    // last, so a bad amount is reported ahead of a missing reason.
    if (w.amount <= data::Money()) return MoveOutcome::NoAmount;
    if (!data::bounds::amountInRange(w.amount, data::bounds::Sign::NonNegative)) return MoveOutcome::OutOfBounds;
    if (w.motivo.trimmed().isEmpty()) return MoveOutcome::NoReason;
    return appendMove(h, w.stamp, entry::SAIDA_DE_CAIXA, "SAIDA " + w.motivo, payment::SAIDA_DE_CAIXA, w.amount);
}

print::Ticket withdrawalTicket(const Withdrawal& w) {
    print::Ticket t;
    t.head = print::registroHead(w.stamp.now);
    // The title is padded with 8 blanks before it and 12 after.
    t.title = {QString(8, QChar(' ')) + "RETIRADA DO CAIXA" + QString(12, QChar(' '))};
    t.body = {print::separator(),        "DOCUMENTO: " + w.stamp.documento, " OPERADOR: " + w.stamp.operador,
              " MOTIVO: " + w.motivo,    print::separator(),                " VALOR R$: " + w.amount.ticket()};
    return t;
}

} // namespace cash

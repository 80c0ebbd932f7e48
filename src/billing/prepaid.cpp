/*
 * Prices, quotes and records extra prepaid hours for an occupied room, and works out what the
 * closing charges for a stay that bought time. quotePrepaid and addPrepaidTime both read the room
 * through readStay and price through priceOf, so the quote the window shows and the act it records
 * start from the same minute and tariff. addPrepaidTime refuses when the price now differs from
 * the one shown. Inside one unit of work it first moves an unpaid stay to its new code, then
 * appends the cash row, then extends the room row. loadPrepaidTime and closingTime read back what
 * the act wrote: the paid "TEMPO ADCIONADO" rows and "tempotermino".
 */
#include "billing/prepaid.h"
#include "billing/tariffs.h"
#include "cash/shift.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/sums.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "stay/accountopening.h"
#include "stay/elapsed.h"
#include "stay/roomstatus.h"

namespace billing {

QStringList prepaidHourEntries() { return {"1 Hora", "2 Horas", "3 Horas", "4 Horas", "5 Horas", QString()}; }

QStringList prepaidPaymentEntries() {
    return {cash::payment::Dinheiro, cash::payment::CartaoCredito, cash::payment::CartaoDebito, cash::payment::Cheque,
            cash::payment::PIX};
}

QString hoursText(int hours) { return QString::number(hours).rightJustified(2, '0') + ":00:00"; }

QString addHours(const QString& tempo, int hours) {
    // "hh:mm:ss" with any number of hours; anything else counts as nothing prepaid yet.
    const QStringList parts = tempo.trimmed().split(':');
    qint64 seconds = 0;
    if (parts.size() == 3) {
        bool okH = false, okM = false, okS = false;
        const qint64 h = parts[0].toLongLong(&okH);
        const int m = parts[1].toInt(&okM);
        const int s = parts[2].toInt(&okS);
        // Any part out of range, negative or not a number makes the whole text count as zero, not
        // just that part.
        if (okH && okM && okS && h >= 0 && m >= 0 && m < 60 && s >= 0 && s < 60) seconds = h * 3600 + m * 60 + s;
    }
    seconds += qint64(hours) * 3600;
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, '0'); };
    // For example, "01:30:15" plus 2 hours is 5415 + 7200 = 12615 seconds, which prints as
    // "03:30:15".
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

namespace {

int minutesBetween(const QDateTime& from, const QDateTime& to) {
    const stay::ElapsedTime e = stay::elapsedBetween(from, to);
    // Folds the elapsed hours and minute into one minute count, so 2 h 15 gives 135.
    return int(e.hours * 60 + e.minute);
}

} // namespace

std::optional<data::Money> prepaidPrice(int fromMinutes, int hours, bool overnight, const TariffPrices& prices,
                                        int tolerance) {
    const auto before = chargeEnvelope(fromMinutes, overnight, prices, tolerance);
    // Both ends use the same envelope, so purchases add up. One hour at minute 0 and then one at
    // minute 60 cost E(60)-E(0) + E(120)-E(60), which is E(120)-E(0), the same as two hours bought
    // at once.
    const auto after = chargeEnvelope(fromMinutes + 60 * hours, overnight, prices, tolerance);
    // A missing price at either end gives no price at all, never a partial one.
    if (!before || !after) return std::nullopt;
    return *after - *before;
}

namespace {

data::Filter paidPrepaidRows(const QString& codigo) {
    data::Filter f = data::Filter().eq("CODIGO", codigo).eq("tipoentrada", cash::entry::TEMPO_ADCIONADO);
    // Only paid rows of the prepaid kind under this stay code are summed, so unpaid rows and
    // "TEMPO PÓS" rows never count as paid.
    return cash::wherePaid(f, cash::PaidMeaning::Paid);
}

} // namespace

data::Money prepaidPaid(data::Handles& h, const QString& codigoqaurto) {
    // With no grouping fields, the single total is read from the first entry returned.
    return data::sumMoney(h.TbCaixa, paidPrepaidRows(codigoqaurto), "Total", {}).front().total;
}

PrepaidTime loadPrepaidTime(data::Handles& h, const QString& codigoqaurto, const QString& emtrada,
                            const QString& tempotermino) {
    PrepaidTime p;
    // An empty code gives nothing paid and no covered minutes, so the closing charges the plain
    // stay time.
    if (codigoqaurto.isEmpty()) return p;
    p.paid = prepaidPaid(h, codigoqaurto);
    const auto entry = data::tryParseDateTime(emtrada);
    const auto until = data::tryParseDateTime(tempotermino);
    // coveredMinutes stays empty when either text fails to parse or the end is not after the
    // entry, which is how an empty "tempotermino" means no time bought.
    if (entry && until && *until > *entry) p.coveredMinutes = minutesBetween(*entry, *until);
    return p;
}

std::optional<int> billedMinutes(std::optional<int> elapsed, const PrepaidTime& prepaid) {
    // When either value is missing, the elapsed value is returned as it is, even when it is empty.
    if (!elapsed || !prepaid.coveredMinutes) return elapsed;
    // For example, 70 minutes spent against 180 covered bills 180.
    return std::max(*elapsed, *prepaid.coveredMinutes);
}

std::optional<ClosingTime> closingTime(int elapsed, const PrepaidTime& prepaid, bool overnight,
                                       const TariffPrices& prices, int tolerance) {
    std::optional<data::Money> final = stayCharge(elapsed, overnight, prices, tolerance);
    // Without a stay charge there is no closing time at all, whatever was prepaid.
    if (!final) return std::nullopt;
    if (prepaid.coveredMinutes) {
        // The hours were priced on the envelope up to the end of the time bought.
        const auto bought = chargeEnvelope(*prepaid.coveredMinutes, overnight, prices, tolerance);
        if (!bought) return std::nullopt;
        final = std::max(*final, *bought);
    }
    // The same envelope priced every prepaid hour, so what was paid is at most its value at the end
    // of the time bought; it is more only when the tariff changed since (another week day).
    final = std::max(*final, prepaid.paid);
    // Because final was raised to at least the amount paid, due is never negative.
    return ClosingTime{*final, *final - prepaid.paid};
}

QString untilText(const QDateTime& until) {
    // An invalid date leaves the text as "Termino: :" with nothing after it.
    return "Termino: :" + (until.isValid() ? data::timeText(until.time()) : QString());
}

namespace {

// The room holding the stay open, as the act needs it.
struct StayRoom {
    // Kept so addPrepaidTime edits this exact room row after the checks.
    qint64 rowid = 0;
    QString nome, numero, tipo, emtrada, tempo, tempotermino, pernoite;
    PrepaidStayFields fields;
};

std::optional<StayRoom> readStay(data::Handles& h, const QString& codigo) {
    if (codigo.isEmpty()) return std::nullopt;
    // None when no room is occupied by this stay code, for example when it was closed or moved on
    // another desk.
    return data::readOne(h.Tbquarto, stay::occupiedBy(codigo), [](const data::Table& q) {
        return StayRoom{q.rowid(),
                        q.text("Nome"),
                        q.text("numero"),
                        q.text("tipo"),
                        q.text("emtrada"),
                        q.text("tempo"),
                        q.text("tempotermino"),
                        q.text("pernoite"),
                        {q.text("numeropessoas"), q.text("OBS"), q.text("nome2"), q.text("rg1"), q.text("rg2"),
                         q.text("veiculo"), q.text("placa")}};
    });
}

struct Pricing {
    QDateTime until;
    // Empty when the entry time cannot be read or the tariff has no price for the length; until is
    // always set.
    std::optional<data::Money> price;
};

// The hours start where the time bought ends, or now when it ended or there is none.
Pricing priceOf(data::Handles& h, const StayRoom& s, int hours, const TariffDay& day, const QDateTime& now) {
    Pricing p;
    const auto bought = data::tryParseDateTime(s.tempotermino);
    // If bought time runs until 15:00 and it is now 14:20, 2 hours end at 17:00. If it ran only
    // until 13:00, they end at 16:20.
    const QDateTime start = bought && *bought > now ? *bought : now;
    p.until = start.addSecs(qint64(hours) * 3600);
    const auto entry = data::tryParseDateTime(s.emtrada);
    if (!entry) return p;
    // Measured in minutes from the entry to the start. Only the text "sim" in "pernoite" counts as
    // overnight, and the tariff is looked up afresh for the room type and day.
    p.price = prepaidPrice(minutesBetween(*entry, start), hours, s.pernoite == "sim",
                           lookupTariff(h, s.tipo, day.weekDay, day.holiday), readTolerance(h));
    return p;
}

} // namespace

PrepaidQuote quotePrepaid(data::Handles& h, const QString& codigoqaurto, int hours, const TariffDay& day,
                          const QDateTime& now) {
    PrepaidQuote q;
    const auto s = readStay(h, codigoqaurto);
    if (!s) return q;
    // Set before the hours check, so the window can show the room and guest fields with no hours
    // chosen yet.
    q.found = true;
    q.quarto = s->nome;
    q.tempo = s->tempo;
    q.stay = s->fields;
    // With no hours chosen, until stays invalid and price stays empty.
    if (hours < 1) return q;
    const Pricing p = priceOf(h, *s, hours, day, now);
    q.until = p.until;
    q.price = p.price;
    return q;
}

namespace {

// Every row of `f` gets `field` = `newCode`.
void rekey(data::Table& t, const data::Filter& f, const QString& field, const QString& newCode) {
    std::vector<qint64> rows;
    data::rowsOf(t, f, [&](const data::Table& r) { rows.push_back(r.rowid()); });
    // The row ids are collected first and edited afterwards. The edit changes the very field the
    // filter matches on, so editing while walking the matching rows could lose track of them.
    for (qint64 rowid : rows) data::editAnyRow(t, rowid, [&](data::Table& r) { r.setText(field, newCode); });
}

// What the closing finds of the open stay under the old code goes to the new one: its consumption
// items, its guest list, its open time row, its paid prepaid rows and the advance it was opened
// with. Settled rows (a consumption already paid) keep the code they were paid under, and so do the
// "TEMPO PÓS" rows: each records one move, from its "CODIGO" to its "docquarto", and keeps the code
// moved from in the house.
void moveStay(data::Handles& h, const QString& oldCode, const QString& newCode) {
    rekey(h.TbIteisProduto, data::Filter().eq("quarto", oldCode), "quarto", newCode);
    rekey(h.tbclienteentrada01, data::Filter().eq("registro", oldCode), "registro", newCode);
    const data::Filter stayRows = data::Filter().eq("CODIGO", oldCode);
    data::Filter openTime = data::Filter(stayRows).eq("tipoentrada", cash::entry::HORAS);
    // Only the unpaid "HORAS" row moves, so a time row already paid keeps the old code.
    rekey(h.TbCaixa, cash::wherePaid(openTime, cash::PaidMeaning::Unpaid), "CODIGO", newCode);
    // Prepaid and advance rows move whatever their paid mark. "TEMPO PÓS" is not in this list, so
    // earlier move records stay as written.
    for (const QString& kind : {cash::entry::TEMPO_ADCIONADO, cash::entry::ADIANTAMENTO})
        rekey(h.TbCaixa, data::Filter(stayRows).eq("tipoentrada", kind), "CODIGO", newCode);
}

// The time row of the act: paid now, under the stay's code; not paid, the move from the stay's
// code ("CODIGO") to its new one ("docquarto").
void appendTimeRow(data::Handles& h, const PrepaidAct& a, const StayRoom& s, const QString& code,
                   data::Money price) {
    data::Table& c = h.TbCaixa;
    data::HandleScope keep(c);
    c.open();
    c.insert();
    cash::stampRow(c, a.stamp);
    const QString time = data::timeText(a.stamp.now.time());
    // The index was bounds-checked in addPrepaidTime; QStringList::value would give an empty text
    // out of range.
    c.setText("tipopagamento", a.payNow ? prepaidPaymentEntries().value(a.payment) : cash::payment::NAO_PAGO);
    c.setText("pago", a.payNow ? cash::paid::Sim : cash::paid::NaoAcentuado);
    c.setText("motivo", "");
    c.setNumber("desconto", 0);
    c.setText("ENTRADA", s.emtrada);
    c.setText("SAIDA", time);
    const QString kind = a.payNow ? cash::entry::TEMPO_ADCIONADO : cash::entry::TEMPO_POS;
    c.setText("Descriminacao", kind);
    c.setText("tipoentrada", kind);
    c.setText("datasaida", data::dateText(a.stamp.now.date()) + " - " + time);
    c.setNumber("valor", price.toDouble());
    c.setNumber("Total", price.toDouble());
    c.setText("Quarto", s.nome);
    c.setText("CODIGO", a.codigoqaurto);
    // Only the unpaid row names the new code. "CODIGO" above still holds the old one, so the pair
    // records the move.
    if (!a.payNow) c.setText("docquarto", code);
    c.setText("placa", s.nome);
    c.setText("pernoite", cash::overnight::NAO);
    c.post();
}

} // namespace

PrepaidResult addPrepaidTime(data::Handles& h, const PrepaidAct& a) {
    PrepaidResult r;
    r.codigoqaurto = a.codigoqaurto;
    // The range matches the five hour entries; 0 is the empty "nothing chosen" entry.
    if (a.hours < 1 || a.hours > 5) {
        r.outcome = PrepaidOutcome::NoHours;
        return r;
    }
    if (a.payNow && (a.payment < 0 || a.payment >= prepaidPaymentEntries().size())) {
        r.outcome = PrepaidOutcome::NoPayment;
        return r;
    }
    // Opened before the checks; every early return below leaves without calling commit().
    data::UnitOfWork work(h.Tbquarto.database());
    if (!cash::isCurrentShift(h.tbcaixaAbertura, a.stamp.documento)) {
        r.outcome = PrepaidOutcome::ShiftClosed;
        return r;
    }
    const auto s = readStay(h, a.codigoqaurto);
    if (!s) {
        r.outcome = PrepaidOutcome::StayGone;
        return r;
    }
    r.quarto = s->nome;
    r.numero = s->numero;
    // Priced again from the room as it is now, the same way the quote was, so a change made
    // meanwhile is caught.
    const Pricing p = priceOf(h, *s, a.hours, a.day, a.stamp.now);
    r.until = p.until;
    if (a.payNow) {
        if (!p.price) {
            r.outcome = PrepaidOutcome::PriceUnknown;
            return r;
        }
        r.price = *p.price;
        // r.price already holds the current price, which the refusal text shows to the operator.
        if (r.price != a.price) {
            r.outcome = PrepaidOutcome::PriceChanged;
            return r;
        }
    }
    if (!a.payNow) {
        data::Database& db = h.Tbquarto.database();
        r.codigoqaurto = stay::uniqueStayCode(db, s->nome, a.shownCode, !a.shownCode.isEmpty(), a.stamp.now);
        // The stay's rows are rekeyed before the time row is written, so that row's "docquarto"
        // names the code they now carry.
        moveStay(h, a.codigoqaurto, r.codigoqaurto);
    }
    // For "Não", r.price was never set from the tariff, so the row carries the result's default
    // amount.
    appendTimeRow(h, a, *s, r.codigoqaurto, r.price);
    const QString tempo = addHours(s->tempo, a.hours);
    const QString termino = data::dateTimeText(p.until);
    data::editAnyRow(h.Tbquarto, s->rowid, [&](data::Table& q) {
        // Paid now, only the hours and the end change. Unpaid, the room also takes the new code
        // and the guest fields typed in the window.
        if (a.payNow) {
            stay::applyPrepaidHours(q, tempo, termino);
        } else {
            const PrepaidStayFields& f = a.stay;
            stay::applyPrepaidStay(q, {r.codigoqaurto, f.obs, f.numeropessoas, f.nome2, f.rg1, f.rg2, f.veiculo,
                                       f.placa, tempo, termino});
        }
    });
    // A single commit covers the move, the cash row and the room edit together.
    work.commit();
    return r;
}

QString prepaidRefusal(const PrepaidResult& r) {
    switch (r.outcome) {
    case PrepaidOutcome::NoHours: return "Escolha um tempo";
    case PrepaidOutcome::NoPayment: return "Escolha o tipo de pagamento";
    case PrepaidOutcome::StayGone:
        return "ESTA CONTA JÁ FOI FECHADA OU O QUARTO MUDOU EM OUTRO TERMINAL. Nada foi gravado.";
    case PrepaidOutcome::ShiftClosed: return "CAIXA FECHADO ABRA O CAIXA";
    case PrepaidOutcome::PriceUnknown:
        return "A TARIFA DO QUARTO NÃO DÁ VALOR PARA ESTE TEMPO. Nada foi gravado.";
    case PrepaidOutcome::PriceChanged:
        return "O VALOR DESTE TEMPO AGORA É R$ " + r.price.screen() + ". Confira com o hóspede e confirme de novo. "
               "Nada foi gravado.";
    // Added, and any other outcome, gives an empty text.
    default: return {};
    }
}

print::Ticket prepaidTicket(const PrepaidAct& a, const PrepaidResult& r) {
    print::Ticket t;
    t.head = print::registroHead(a.stamp.now);
    t.title = {"        ADCIONAR MAIS TEMPO            "};
    t.body = {"Quarto " + r.quarto,
              print::separator(),
              " Pago: " + QString(a.payNow ? "Sim" : "Não"),
              " Tempo: " + prepaidHourEntries().value(a.hours - 1),
              " Pagamento: " + (a.payNow ? prepaidPaymentEntries().value(a.payment) : QString()),
              " OPERADOR: " + a.stamp.operador,
              untilText(r.until),
              print::separator(),
              " VALOR R$: " + r.price.ticket()};
    return t;
}

} // namespace billing

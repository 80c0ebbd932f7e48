#include "billing/closing.h"
#include "billing/pix.h"
#include "billing/prepaid.h"
#include "cash/advance.h"
#include "cash/shift.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "print/qrcode.h"
#include "sales/stock.h"
#include "settings/empresa.h"
#include "stay/roomstatus.h"
#include <algorithm>
#include <optional>

namespace billing {

QStringList paymentEntries() {
    return {"PAGAMENTO EM DINHEIRO", "PAGAMENTO NO PIX", "PAGAMENTO NO CARTÃO DEBITO", "PAGAMENTO NO CARTÃO CREDITO",
            QString()};
}

QString paymentType(int position) {
    switch (position) {
    case 0: return cash::payment::DINHEIRO;
    case 1: return cash::payment::PIX;
    case 2: return cash::payment::DEBITO;
    case 3: return cash::payment::CREDITO;
    default: return {};
    }
}

QString closingRefusal(ClosingOutcome outcome) {
    switch (outcome) {
    case ClosingOutcome::StayGone:
        return "ESTA CONTA JÁ FOI FECHADA OU O QUARTO MUDOU EM OUTRO TERMINAL. Nada foi gravado.";
    case ClosingOutcome::ShiftClosed: return "CAIXA FECHADO ABRA O CAIXA";
    case ClosingOutcome::AccountChanged:
        return "O CONSUMO DESTA CONTA MUDOU EM OUTRO TERMINAL. Volte à conta e confira o total. Nada foi gravado.";
    case ClosingOutcome::PrepaidChanged:
        return "O TEMPO PAGO DESTA CONTA MUDOU EM OUTRO TERMINAL. Volte à conta e confira o total. Nada foi gravado.";
    case ClosingOutcome::DiscountTooLarge: return discountRefusal();
    case ClosingOutcome::AdvanceChanged:
        return "O ADIANTAMENTO DESTA CONTA MUDOU EM OUTRO TERMINAL. Volte à conta e confira o total. Nada foi gravado.";
    default: return {};
    }
}

namespace {

QString overnightFlag(const ClosingRequest& r) {
    return r.tarifacao == "PERNOITE" ? cash::overnight::SIM : cash::overnight::NAO;
}

struct Item {
    qint64 rowid;
    QString nome, codigo, obs;
    double valor, total;
    qint64 quantidade;
};

data::Filter itemsOf(const QString& codigoqaurto) { return data::Filter().eq("quarto", codigoqaurto); }

std::vector<Item> stayItems(data::Table& t, const QString& codigoqaurto) {
    std::vector<Item> out;
    data::rowsOf(t, itemsOf(codigoqaurto), [&](const data::Table& i) {
        out.push_back({i.rowid(), i.text("Nome"), i.text("codigo"), i.text("obs"), i.number("Valor"), i.number("Total"),
                       i.integer("Quantidade")});
    });
    return out;
}

// The stay's room as the closing found it: what the consumption rows and the board take from it.
struct StayRoom {
    qint64 rowid = 0;
    QString numero, emtrada, nome, codigo;
};

struct Checked {
    std::optional<ClosingOutcome> refused;
    StayRoom room;
    cash::StayAdvance advance;
};

// The room of the stay, still open, with the consumption the operator is collecting and, for the
// full closing, the advance shown. Otherwise the refusal.
Checked checkStay(data::Handles& h, const ClosingAct& act, const std::vector<Item>& items, bool full) {
    if (!cash::isCurrentShift(h.tbcaixaAbertura, act.stamp.documento)) return {ClosingOutcome::ShiftClosed, {}};
    const ClosingRequest& r = act.request;
    if (r.codigoqaurto.isEmpty()) return {ClosingOutcome::StayGone, {}};
    const std::optional<StayRoom> room =
        data::readOne(h.Tbquarto, stay::occupiedBy(r.codigoqaurto), [](const data::Table& q) {
            return StayRoom{q.rowid(), q.text("numero"), q.text("emtrada"), q.text("Nome"), q.text("codigo")};
        });
    if (!room) return {ClosingOutcome::StayGone, {}};
    if (!discountFits(r.discount, r.time, r.consumption)) return {ClosingOutcome::DiscountTooLarge, {}};
    data::Money recorded;
    for (const Item& i : items) recorded += data::Money::fromDouble(i.total);
    if (recorded != r.consumption) return {ClosingOutcome::AccountChanged, {}};
    if (prepaidPaid(h, r.codigoqaurto) != r.prepaid) return {ClosingOutcome::PrepaidChanged, {}};
    // The advance is taken off the full closing only.
    const cash::StayAdvance advance = full ? cash::stayAdvance(h, r.codigoqaurto) : cash::StayAdvance();
    if (advance.amount != (full ? r.deposit : data::Money())) return {ClosingOutcome::AdvanceChanged, {}};
    return {std::nullopt, *room, advance};
}

// How the stay's advance comes off the closing's rows: off the time row first, then off the
// consumption rows in order, never below 0; what the bill cannot take is given back.
struct AdvanceShare {
    data::Money time;                 // off the time row
    std::vector<data::Money> items;   // off each consumption row
    data::Money back;                 // given back
};

AdvanceShare shareAdvance(data::Money advance, data::Money timePart, const std::vector<Item>& items) {
    AdvanceShare s;
    auto take = [&](data::Money room) {
        const data::Money taken = room <= data::Money() ? data::Money() : std::min(advance, room);
        advance -= taken;
        return taken;
    };
    s.time = take(timePart);
    for (const Item& i : items) s.items.push_back(take(data::Money::fromDouble(i.total)));
    s.back = advance;
    return s;
}

// The stay's own open time row completed with the payment. False when the stay has none.
//
// The row keeps the closing's figures: "valor" the grand total, "desconto" the discount and
// "Total" the time part less the discount and less the share of a reservation's advance it takes
// (`advance`), the time part being what was left to pay of the stay's time charge after its
// prepaid hours (closingTime's `due`). So for a stay with no advance a reader of the books
// recomputes the stay's final time charge from its rows alone:
//     F = sum of the stay's paid "TEMPO ADCIONADO" "Total" + HORAS "Total" + HORAS "desconto",
// and checkStayTimeRows says whether a closed stay's rows add up so.
bool recordTime(data::Handles& h, const ClosingAct& act, data::Money advance) {
    const ClosingRequest& r = act.request;
    data::Table& c = h.TbCaixa;
    data::HandleScope keep(c);
    data::Filter open = data::Filter().eq("CODIGO", r.codigoqaurto).eq("tipoentrada", cash::entry::HORAS);
    if (!data::openOnFirst(c, cash::wherePaid(open, cash::PaidMeaning::Unpaid))) return false;
    const QString date = data::dateText(act.stamp.now.date());
    const QString time = data::timeText(act.stamp.now.time());
    c.edit();
    cash::stampRow(c, act.stamp);
    c.setText("tipopagamento", paymentType(act.payment));
    c.setText("limpesainicio", time);
    c.setText("motivo", r.motivoDesconto);
    c.setNumber("desconto", r.discount.toDouble());
    c.setText("docquarto", r.codigoqaurto);
    c.setText("SAIDA", time);
    c.setText("Descriminacao", "HORAS: ");
    c.setText("tipoentrada", cash::entry::HORAS);
    c.setText("datasaida", date + " - " + time);
    c.setNumber("valor", r.grand.toDouble());
    c.setNumber("Total", (r.time - r.discount - advance).toDouble());
    c.setText("Quarto", r.quarto);
    c.setText("OBS", r.obs);
    c.setText("pago", cash::paid::Sim);
    c.setText("CODIGO", r.codigoqaurto);
    c.setText("placa", r.cliente);
    c.setText("Modelo", r.cliente);
    c.setText("pernoite", overnightFlag(r));
    c.setText("responsavelchecar", act.stamp.operador);
    c.post();
    return true;
}

// One "CONSUMO" row per item (its "Total" less the part of the advance it takes, `advance`, when
// given), the stock lowered by each, and the items removed from the account; each row takes the
// entry, name and code of the stay's room.
int recordConsumption(data::Handles& h, const ClosingAct& act, const std::vector<Item>& items, const StayRoom& room,
                      const std::vector<data::Money>& advance = {}) {
    data::Table& c = h.TbCaixa;
    data::HandleScope keepCash(c);
    c.open();
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& i = items[k];
        const data::Money total = data::Money::fromDouble(i.total) - (k < advance.size() ? advance[k] : data::Money());
        c.insert();
        cash::stampRow(c, act.stamp, 0);
        c.setText("tipopagamento", paymentType(act.payment));
        c.setNumber("desconto", 0);
        c.setText("ENTRADA", room.emtrada);
        c.setText("SAIDA", data::timeText(act.stamp.now.time()));
        c.setText("Descriminacao", i.nome);
        c.setNumber("valor", i.valor);
        c.setInteger("quantidade", i.quantidade);
        c.setNumber("Total", total.toDouble());
        c.setText("Quarto", room.nome);
        c.setText("OBS", i.obs);
        c.setText("tipoentrada", cash::entry::CONSUMO);
        c.setText("CODIGO", room.codigo);
        c.setText("pernoite", overnightFlag(act.request));
        c.setText("placa", "");
        c.setText("pago", cash::paid::Sim);
        c.post();
    }
    data::Table& accountItems = h.TbIteisProduto;
    data::HandleScope keepItems(accountItems);
    data::openOn(accountItems, itemsOf(act.request.codigoqaurto));
    for (const Item& i : items) {
        sales::lowerStock(h, i.codigo, i.quantidade);
        data::removeRow(accountItems, i.rowid);
    }
    return int(items.size());
}

// Both closings: the checks, then the time row and the room for the full one, the consumption for both.
ClosingResult closeStay(data::Handles& h, const ClosingAct& act, bool full) {
    data::UnitOfWork work(h.Tbquarto.database());
    ClosingResult res;
    const std::vector<Item> items = stayItems(h.TbIteisProduto, act.request.codigoqaurto);
    const Checked checked = checkStay(h, act, items, full);
    if (checked.refused) {
        res.outcome = *checked.refused;
        return res;
    }
    const StayRoom& room = checked.room;
    res.numero = room.numero;
    const ClosingRequest& r = act.request;
    const AdvanceShare share = shareAdvance(checked.advance.amount, r.time - r.discount, items);
    const bool timed = !full || recordTime(h, act, share.time);
    // Without its time row the advance comes off the consumption only.
    const AdvanceShare applied = timed ? share : shareAdvance(checked.advance.amount, data::Money(), items);
    res.items = recordConsumption(h, act, items, room, applied.items);
    res.advanceBack = applied.back;
    if (!res.advanceBack.isZero())
        cash::appendAdvanceReturn(h, act.stamp,
                                  {checked.advance.link, room.nome, r.cliente, r.codigoqaurto, res.advanceBack, {}});
    if (full)
        data::editAnyRow(h.Tbquarto, room.rowid, [&](data::Table& q) { stay::applySendToCleaning(q, act.stamp.now); });
    res.outcome = timed ? ClosingOutcome::Closed : ClosingOutcome::ClosedWithoutTime;
    work.commit();
    return res;
}

} // namespace

ClosingResult closeAccount(data::Handles& h, const ClosingAct& act) { return closeStay(h, act, true); }

ClosingResult closeConsumption(data::Handles& h, const ClosingAct& act) { return closeStay(h, act, false); }

data::Money collectedTime(const ClosingRequest& r) {
    return r.modo == "SOMENTE CONSUMO" ? data::Money() : r.time;
}

GuestView closingGuestView(const ClosingRequest& r) {
    return {true, r.tipo, r.entrada, collectedTime(r), r.consumption, r.grand};
}

print::BillReport billReport(data::Handles& h, const ClosingRequest& r, const QString& operador, const QDateTime& now) {
    const QString moment = data::dateText(now.date()) + " - " + data::timeText(now.time());
    print::BillReport b;
    b.operador = " OPERADOR: " + operador;
    b.tempoQuarto = "Tempo no Quarto : " + r.tempo;
    b.data = moment;
    b.quarto = r.quarto;
    b.entrada = "Entrada: " + r.entrada;
    b.saida = "Saida: " + moment;
    b.quartoValor = collectedTime(r).ticket();
    b.consumo = r.consumption.ticket();
    b.total = r.grand.ticket();
    data::rowsOf(h.TbIteisProduto, itemsOf(r.codigoqaurto), [&](const data::Table& it) {
        b.items.push_back({it.text("Nome"), it.text("Quantidade"), data::Money::fromDouble(it.number("Total")).ticket()});
    });
    return b;
}

namespace {
// The house's PIX record when the payment picked is PIX, there is an amount to pay and the house
// has a key that reads with a name and a city (pixReady).
std::optional<PixAccount> pixAtClosing(data::Handles& h, int payment, data::Money amount) {
    if (paymentType(payment) != cash::payment::PIX || amount <= data::Money()) return std::nullopt;
    PixAccount house = settings::loadPixAccount(h.TbEmpresa);
    if (!pixReady(house)) return std::nullopt;
    return house;
}
} // namespace

QString closingPixPayload(data::Handles& h, const ClosingRequest& r, int payment) {
    const auto house = pixAtClosing(h, payment, r.due());
    return house ? pixPayload(pixCharge(*house, r.due(), r.codigoqaurto)) : QString();
}

print::Ticket billTicket(data::Handles& h, const ClosingRequest& r, const QString& operador, const QDateTime& now,
                         int payment) {
    print::Ticket t;
    t.head = print::boldHead(now);
    t.preface = {" OPERADOR: " + operador};
    const QString line37 = QString(37, QChar('_')) + " ";
    QStringList& b = t.body;
    b << print::kDoubleStrike + "   Quarto:" + r.quarto;
    b << "Verificador: " + operador;
    b << line37;
    data::rowsOf(h.tbclienteentrada01, data::Filter().eq("registro", r.codigoqaurto), [&](const data::Table& cl) {
        b << (cl.text("tipo") == "Bom" ? "B" : "M") + QString("-Nome: ") + cl.text("nome");
        b << "Doc.: " + cl.text("documento");
        b << "Obs: " + cl.text("obs");
        b << line37;
    });
    b << print::separator() << "           CUPOM NAO FISCAL           " << "         FEHAMENTO DE CONTA           "
      << print::separator();
    b << "Veiculo Placa: " + r.cliente << "Descrição: " + r.cliente;
    data::rowsOf(h.TbIteisProduto, itemsOf(r.codigoqaurto), [&](const data::Table& it) {
        b << "   Item.: " + it.text("Nome");
        b << "   Qt.: " + it.text("Quantidade") + " - Un.R$: " + data::Money::fromDouble(it.number("Valor")).ticket() +
                 "- T.R$: " + data::Money::fromDouble(it.number("Total")).ticket();
        b << print::separator();
    });
    b << "    HORA QUARTO:   R$: " + collectedTime(r).ticket() << "    CONSUMO:       R$: " + r.consumption.ticket()
      << "    DESCONTO:      R$: " + r.discount.ticket() << print::separator()
      << "    TOTAL:         R$: " + r.grand.ticket() << print::separator();
    if (!r.deposit.isZero())
        b << "    ENTRADA:       R$: " + r.deposit.ticket() << "    A PAGAR:       R$: " + r.due().ticket()
          << print::separator();
    if (const auto house = pixAtClosing(h, payment, r.due())) {
        t.picture = print::qrRaster(pixPayload(pixCharge(*house, r.due(), r.codigoqaurto)));
        t.pictureAt = int(b.size());
        b << "PIX: " + house->key;
    }
    b << QString() << "   -  OBRIGADO PELA PREFERENCIA -" << "              -  PAGO -";
    return t;
}

} // namespace billing

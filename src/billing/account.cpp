/*
 * Reads and writes a stay's account in the rooms table and the consumption items table.
 * loadAccountRoom, setOvernight and leaveAccount all find the room through selectRoom, with a
 * HandleScope around the rooms handle while they use it. Item sums are built as Money from each
 * row's "Total", and changeItem recomputes "Total" from the unit "Valor" times the new quantity.
 * changeItem, setOvernight and leaveAccount each run in a UnitOfWork. accountTotals,
 * accountFigures and discountFits only compute from the amounts they are given.
 */
#include "billing/account.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "stay/roomstatus.h"

namespace billing {

namespace {

// The stay's occupied room: after a room change the room it left keeps the stay code until its
// cleaning, and the account is that of the room the guest is in.
bool selectRoom(data::Table& q, const QString& codigo) {
    // The occupied room is tried first, so a room that still carries the code only matches when no
    // occupied room does.
    return data::openOnFirst(q, stay::occupiedBy(codigo)) || data::openOnFirst(q, data::Filter().eq("codigoqaurto", codigo));
}

AccountRoom readRoom(data::Table& q) {
    AccountRoom r;
    r.found = true;
    r.nome = q.text("Nome");
    r.tipo = q.text("tipo");
    r.emtrada = q.text("emtrada");
    r.placa = q.text("placa");
    r.obs = q.text("OBS");
    r.numeropessoas = q.text("numeropessoas");
    r.tempo = q.text("tempo");
    r.tempocorrido = q.text("tempocorrido");
    r.diaria = q.text("diaria");
    r.tempotermino = q.text("tempotermino");
    r.pernoite = q.text("pernoite");
    r.valorinicio = data::Money::fromDouble(q.number("valorinicio"));
    return r;
}

} // namespace

AccountRoom loadAccountRoom(data::Handles& h, const QString& codigo) {
    data::Table& q = h.Tbquarto;
    data::HandleScope keep(q);
    // With no matching room, a default AccountRoom comes back with found false and empty fields.
    return selectRoom(q, codigo) ? readRoom(q) : AccountRoom();
}

std::vector<shell::GridModel::Column> itemColumns() {
    // Money fields read as decimal text with a comma; shown with the screen pattern.
    auto asMoney = [](const QString& stored) {
        // Text that does not parse counts as 0.
        const auto v = data::tryParseDecimal(stored);
        return data::Money::fromDouble(v.value_or(0)).screen();
    };
    return {{"Nome", "Produto"}, {"Valor", "Valor", asMoney}, {"Quantidade", "Qtd"}, {"Total", "Total", asMoney},
            {"imprimil", "imprimil"}};
}

Consumption loadConsumption(data::Handles& h, const QString& codigo, shell::GridModel& items) {
    data::Table& t = h.TbIteisProduto;
    t.select(data::Filter().eq("quarto", codigo));
    Consumption c;
    // Count and total come from the same pass over the filtered rows, before the grid loads them.
    for (t.first(); !t.eof(); t.next()) {
        c.total += data::Money::fromDouble(t.number("Total"));
        ++c.count;
    }
    items.load(t);
    return c;
}

data::Money consumptionOf(data::Handles& h, const QString& codigo) {
    data::Money total;
    data::rowsOf(h.TbIteisProduto, data::Filter().eq("quarto", codigo),
                 [&](const data::Table& t) { total += data::Money::fromDouble(t.number("Total")); });
    return total;
}

QColor itemColour(const QString& imprimil) {
    if (imprimil == "impresso") return QColor(0, 110, 40);
    if (imprimil.isEmpty()) return QColor(130, 0, 0);
    // Any other text gives a default-constructed, invalid QColor.
    return {};
}

Totals accountTotals(data::Money time, data::Money consumption, data::Money discount, data::Money deposit) {
    Totals t;
    t.subtotal = time + consumption;
    t.grand = t.subtotal - discount;
    // Example: grand 100 and deposit 30 give change -70 and due 70. With no deposit, change is 0
    // and due is the whole grand total.
    t.change = deposit.isZero() ? data::Money() : deposit - t.grand;
    t.due = dueAfterDeposit(t.grand, deposit);
    return t;
}

AccountFigures accountFigures(data::Money time, data::Money consumption, data::Money discount, data::Money deposit,
                              const PrepaidTime& prepaid, const QString& tempotermino, const QDateTime& now) {
    AccountFigures f;
    f.totals = accountTotals(time, consumption, discount, deposit);
    f.prepaidPaid = prepaid.paid;
    f.deposit = deposit;
    if (const auto until = data::tryParseDateTime(tempotermino)) {
        // An end on today's date shows only "14:30". Any other date shows "06/03 01:30".
        const QString at = until->date() == now.date() ? until->toString("HH:mm") : until->toString("dd/MM HH:mm");
        f.paidUntil = (prepaid.paid.isZero() ? "Tempo comprado até " : "Tempo pago até ") + at;
    } else if (!prepaid.paid.isZero()) {
        f.paidUntil = "Tempo pago";
    }
    return f;
}

bool discountFits(data::Money discount, data::Money time, data::Money consumption) {
    // Example: time 50 and consumption 20 allow discounts from 0 to 70.
    return discount >= data::Money() && discount <= time + consumption;
}

QString discountRefusal() { return "O DESCONTO NÃO PODE SER MAIOR QUE O TOTAL DA CONTA. Nada foi gravado."; }

void changeItem(data::Handles& h, qint64 rowid, ItemChange change) {
    data::Table& t = h.TbIteisProduto;
    data::UnitOfWork work(h.TbIteisProduto.database());
    if (!t.isOpen()) t.open();
    // An unknown rowid returns before commit, and so does ExcluirProduto at quantity 1.
    if (!t.locate(rowid)) return;
    const qint64 qty = t.integer("Quantidade");
    qint64 next = qty;
    bool remove = false;
    switch (change) {
    case ItemChange::More: next = qty + 1; break;
    case ItemChange::Less: remove = qty <= 1; next = qty - 1; break;
    case ItemChange::Delete: remove = true; break;
    // Quantity 1 removes the row. Quantity 3 becomes 2.
    case ItemChange::DeleteKey: remove = qty < 2; next = qty - 1; break;
    case ItemChange::ExcluirProduto:
        if (qty < 2) return;
        next = qty - 1;
        break;
    }
    if (remove) {
        t.remove();
    } else {
        const data::Money valor = data::Money::fromDouble(t.number("Valor"));
        t.edit();
        t.setInteger("Quantidade", next);
        // Example: Valor 4.50 at quantity 3 stores a Total of 13.50.
        t.setNumber("Total", (valor * next).toDouble());
        t.post();
    }
    work.commit();
}

void togglePrinted(data::Handles& h, qint64 rowid) {
    data::editRow(h.TbIteisProduto, rowid, [](data::Table& t) {
        t.setText("imprimil", t.text("imprimil") == "impresso" ? QString() : QString("impresso"));
    });
}

AccountRoom setOvernight(data::Handles& h, const QString& codigo, bool overnight) {
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    data::HandleScope keep(q);
    AccountRoom r;
    // When no room matches, the work is still committed and a record with found false is returned.
    if (selectRoom(q, codigo)) {
        q.edit();
        q.setText("pernoite", overnight ? "sim" : "nao");
        q.post();
        // It is read after post, so the caller gets the flag as stored.
        r = readRoom(q);
    }
    work.commit();
    return r;
}

void leaveAccount(data::Handles& h, const QString& codigo, const QString& numeropessoas, const QString& obs,
                  data::Money valorinicio) {
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    data::HandleScope keep(q);
    // Only persons, observation and deposit are written. Nothing happens when the stay has no
    // room.
    if (selectRoom(q, codigo)) {
        q.edit();
        q.setText("numeropessoas", numeropessoas);
        q.setText("OBS", obs);
        q.setNumber("valorinicio", valorinicio.toDouble());
        q.post();
    }
    work.commit();
}

} // namespace billing

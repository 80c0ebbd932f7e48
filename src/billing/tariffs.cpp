/*
 * Reads and maintains the tariff rows per room type and day in "config_valores", the tolerance in
 * "config", and extra values attached to rooms. lookupTariff and readTolerance feed the pricing.
 * listTariffs, storeTariffField, clearTariffs and createTariffRows back the tariff grid, working
 * on the same TbConfig_valor handle that listTariffs leaves filtered on a type. Acts that write
 * several rows run inside a unit of work that is committed only at their end.
 */
#include "billing/tariffs.h"
#include "data/bounds.h"
#include "data/dberror.h"
#include "data/reader.h"
#include "data/singlerecord.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include <cmath>

namespace billing {

TariffPrices lookupTariff(data::Handles& h, const QString& tipo, const QString& weekDay, bool holiday) {
    // On a holiday the "FERIADOS" row is searched and the week day given is ignored.
    const data::Filter f = data::Filter().eq("Tipo", tipo).eq("diasemana", holiday ? FERIADOS : weekDay);
    return data::readOne(h.TbConfig_valor, f, [](const data::Table& t) {
               TariffPrices p;
               p.hora1 = data::Money::fromDouble(t.number("1hora"));
               p.hora2 = data::Money::fromDouble(t.number("2hora"));
               p.dia = data::Money::fromDouble(t.number("DIA"));
               p.pernoite = data::Money::fromDouble(t.number("PERNOITE"));
               return p;
           }).value_or(TariffPrices());
}

int readTolerance(data::Handles& h) {
    const QString stored = data::SingleRecord(h.Tbconfig).text("trolerancia");
    // std::llround rounds the stored figure to the nearest whole minute, halves away from zero.
    return stored.isEmpty() ? 0 : int(std::llround(data::parseDecimal(stored)));
}

void storeTolerance(data::Handles& h, int minutes) {
    data::SingleRecord(h.Tbconfig).write([&](data::Table& t) { t.setNumber("trolerancia", minutes); });
}

QStringList tariffDays() { return {"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", FERIADOS}; }

QStringList roomTypes(data::Handles& h) {
    QStringList names;
    data::rowsOf(h.TbTipoquarto, data::Filter(), [&](const data::Table& t) { names << t.text("nome"); });
    return names;
}

std::vector<shell::GridModel::Column> tariffColumns() {
    // A stored figure no amount can hold is shown as stored.
    auto asMoney = [](const QString& stored) {
        // Text that cannot be read counts as 0 here; only a figure no Money can hold falls back to
        // the stored text.
        const std::optional<data::Money> m = data::Money::tryFromDouble(data::tryParseDecimal(stored).value_or(0));
        return m ? m->screen() : stored;
    };
    return {{"Tipo", "Tipo", {}, true},          {"diasemana", "Dia/Semana", {}, true},
            {"1hora", "2 h", asMoney, true},     {"2hora", "30 MIN", asMoney, true},
            {"DIA", "Diaria", asMoney, true},    {"PERNOITE", "Pernoite", asMoney, true}};
}

int listTariffs(data::Handles& h, const QString& tipo, shell::GridModel& grid) {
    data::Table& t = h.TbConfig_valor;
    // select returns the number of rows found; the handle stays filtered on the type for the grid.
    const int n = t.select(data::Filter().eq("Tipo", tipo));
    grid.load(t);
    return n;
}

QString storeTariffField(data::Handles& h, qint64 rowid, const QString& field, const QString& text) {
    static const QStringList prices{"1hora", "2hora", "DIA", "PERNOITE"};
    // An emptied price is stored empty, as the file keeps an empty amount; it reads as 0.
    const bool price = prices.contains(field, Qt::CaseInsensitive) && !text.trimmed().isEmpty();
    std::optional<data::Money> amount;
    if (price) {
        amount = data::bounds::typedAmount(text, data::bounds::Sign::NonNegative);
        // A rejected amount returns before any write, so the stored value stays.
        if (!amount)
            return QString::fromUtf8("\"%1\" não é um valor válido. Digite o valor em reais, %2. O valor gravado foi mantido.")
                .arg(text.trimmed(), data::bounds::amountRangeText(data::bounds::Sign::NonNegative));
    }
    const bool found = data::editRow(h.TbConfig_valor, rowid, [&](data::Table& t) {
        if (amount) t.setNumber(field, amount->toDouble());
        else t.setText(field, text);
    });
    // editRow reports false when the row id no longer exists.
    if (!found) return QString::fromUtf8("Esta linha de valores não existe mais: foi excluída em outro terminal.");
    return {};
}

void clearTariffs(data::Handles& h, const QString& tipo) {
    data::Table& t = h.TbConfig_valor;
    data::UnitOfWork work(t.database());
    // Removes the current row once for each row the select counted.
    for (int n = t.select(data::Filter().eq("Tipo", tipo)); n > 0; --n) t.remove();
    work.commit();
}

namespace {

// The days of the type with no row, read through the tariff handle (left filtered on the type).
QStringList missingDays(data::Table& t, const QString& tipo) {
    QStringList missing = tariffDays();
    t.select(data::Filter().eq("Tipo", tipo));
    // removeAll drops every match, so several rows for one day do no harm; a day spelled
    // differently leaves that day missing.
    for (t.first(); !t.eof(); t.next()) missing.removeAll(t.text("diasemana"));
    return missing;
}

} // namespace

QStringList missingTariffDays(data::Handles& h, const QString& tipo) { return missingDays(h.TbConfig_valor, tipo); }

int createTariffRows(data::Handles& h, const QString& tipo) {
    data::Table& t = h.TbConfig_valor;
    data::UnitOfWork work(t.database());
    // Decided inside the unit of work, so the check and the inserts belong to the same act.
    const QStringList missing = missingDays(t, tipo);
    for (const QString& day : missing) {
        t.insert();
        t.setText("Tipo", tipo);
        t.setText("diasemana", day);
        for (const char* price : {"1hora", "2hora", "DIA", "PERNOITE"}) t.setNumber(price, 0);
        t.post();
    }
    work.commit();
    // Returns 0 when the type already had every day.
    return int(missing.size());
}

void attachExtra(data::Handles& h, qint64 extraRowid, const QString& quarto) {
    data::Table& extras = h.TbValorExtra;
    data::Table& items = h.TbValorExtraItens;
    data::UnitOfWork work(items.database());
    data::HandleScope keepExtras(extras);
    data::HandleScope keepItems(items);
    data::openOn(extras, data::Filter());
    // An extra that no longer exists throws before any item is inserted.
    if (!extras.locate(extraRowid)) throw data::DbError("Valoresextras: Record not found");
    data::openOn(items, data::Filter());
    items.insert();
    // The three fields are copied as text from the extra.
    for (const char* field : {"descricao", "valor", "tipo"}) items.setText(field, extras.text(field));
    items.setText("quarto", quarto);
    items.post();
    work.commit();
}

bool removeExtra(data::Handles& h, qint64 itemRowid) { return data::removeRow(h.TbValorExtraItens, itemRowid); }

} // namespace billing

/*
 * Builds test preconditions through the same data and rule calls the application uses: rows added
 * in one unit of work, the open-shift record, check-in requests and openings, consumption entries,
 * and a trigger that makes chosen writes fail. openStay builds on stayRequest, and addItems reads
 * the product through the shared handle before handing it to sales::addConsumption. FailingWrites
 * creates its trigger in the constructor and drops it in the destructor, so the writes fail
 * exactly as long as the object lives. It picks file or server syntax from db.onServer().
 */
#include "scenario.h"
#include "data/schema.h"
#include "data/unitofwork.h"
#include <QRegularExpression>
#include "testsupport.h"
#include <gtest/gtest.h>
#include <exception>

namespace testsupport {

void addRows(data::Database& db, const char* table, const std::vector<FieldTexts>& rows) {
    // Every row is posted inside this one unit of work and made lasting only by the commit after
    // the loop.
    data::UnitOfWork work(db);
    data::Table t(db, table);
    t.open();
    for (const FieldTexts& r : rows) {
        t.insert();
        // Only the fields named in the map are set; the rest keep what insert gave the new row.
        for (const auto& [field, value] : r) t.setText(field, value);
        t.post();
    }
    work.commit();
}

void openShift(data::Handles& h, const QString& documento) {
    setSettings(h.tbcaixaAbertura, {{"estatus", "ABERTO"}, {"documento", documento}});
}

stay::OpeningRequest stayRequest(const QString& room, const QString& numero, const QDateTime& at,
                                 const QString& plate, const QString& operador, const QString& shift) {
    stay::OpeningRequest r;
    r.nome = room;
    r.numero = numero;
    r.statusWhenShown = stay::status::LIVRE;
    r.values.now = at;
    r.values.documento = plate;
    r.values.codigoqaurto = stay::stayCode(room, at, "");
    r.stamp = {at, operador, shift};
    return r;
}

QString openStay(data::Database& db, data::Handles& h, const stay::OpeningRequest& r) {
    QString given;
    // ASSERT_EQ may only sit in a function returning void, hence the lambda: a refused opening
    // records a fatal failure and leaves only the lambda, and openStay still returns whatever was
    // written to given.
    [&] { ASSERT_EQ(stay::openAccount(db, h, r, &given), stay::OpeningOutcome::Done) << r.nome.toStdString(); }();
    return given;
}

QString openStay(data::Database& db, data::Handles& h, const QString& room, const QString& numero,
                 const QDateTime& at, const QString& plate, const QString& operador, const QString& shift) {
    return openStay(db, h, stayRequest(room, numero, at, plate, operador, shift));
}

sales::AddOutcome addItems(data::Handles& h, const QString& code, const QString& productName, qint64 units) {
    auto& p = h.TbProdutos;
    // The filter narrows the shared handle to the named product so the reads below take its row;
    // setFiltered(false) afterwards gives later users of h.TbProdutos every row again.
    p.select(data::Filter().eq("Nome", productName));
    const sales::ProductValues v{p.text("codigo"), p.text("Nome"), p.text("tipo"), data::Money::fromDouble(p.number("Valor"))};
    p.setFiltered(false);
    return sales::addConsumption(h, code, v, units, true);
}

FailingWrites::FailingWrites(data::Database& db, const QString& when) : db_(db) {
    // On a file, when is pasted verbatim into the file's trigger syntax, and table_ stays empty
    // because the file's drop does not name a table.
    if (!db_.onServer()) {
        db_.exec(QString("CREATE TRIGGER broken %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END").arg(when).toStdString());
        return;
    }
    // The same trigger in the server's words: "BEFORE <event> ON <table> [WHEN <condition>]",
    // the table and the columns of NEW and OLD named as the schema spells them.
    static const QRegularExpression shape("^\\s*(BEFORE\\s+\\w+)\\s+ON\\s+(\\w+)(?:\\s+WHEN\\s+(.*))?$",
                                          QRegularExpression::CaseInsensitiveOption);
    // Example: "BEFORE UPDATE ON quantos WHEN NEW.x > 0" gives "BEFORE UPDATE", "quantos" and
    // "NEW.x > 0"; without WHEN the third capture is empty and no WHEN clause is added.
    const QRegularExpressionMatch m = shape.match(when);
    if (!m.hasMatch()) throw data::DbError("a failing write the server cannot take: " + when);
    const data::TableDef& t = data::table(m.captured(2));
    QString condition = m.captured(3);
    static const QRegularExpression column("\\b(NEW|OLD)\\.(\\w+)", QRegularExpression::CaseInsensitiveOption);
    QString spelled;
    qsizetype from = 0;
    // Each NEW.col or OLD.col becomes NEW."Col" with the schema's spelling, quoted so the server
    // keeps its case; a column the table does not define is quoted as written. With a field
    // spelled X, "NEW.x > 0" becomes NEW."X" > 0.
    for (auto it = column.globalMatch(condition); it.hasNext();) {
        const QRegularExpressionMatch c = it.next();
        const data::FieldDef* f = t.field(c.captured(2));
        spelled += condition.mid(from, c.capturedStart() - from) + c.captured(1) + ".\"" +
                   (f ? f->name : c.captured(2)) + "\"";
        from = c.capturedEnd();
    }
    condition = spelled + condition.mid(from);
    table_ = t.name;
    // CREATE OR REPLACE lets each FailingWrites reuse a function an earlier one left behind, since
    // the destructor drops only the trigger.
    db_.exec("CREATE OR REPLACE FUNCTION broken() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN RAISE EXCEPTION 'disco cheio'; END$$");
    db_.exec(QString("CREATE TRIGGER broken %1 ON \"%2\" FOR EACH ROW %3 EXECUTE FUNCTION broken()")
                 .arg(m.captured(1), t.name, condition.isEmpty() ? QString() : "WHEN (" + condition + ")")
                 .toStdString());
}

FailingWrites::~FailingWrites() {
    // A destructor must not let an exception out, so a failed drop becomes a non-fatal test
    // failure instead.
    try {
        db_.exec(db_.onServer() ? QString("DROP TRIGGER broken ON \"%1\"").arg(table_).toStdString()
                                : std::string("DROP TRIGGER broken"));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the failing trigger could not be dropped: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "the failing trigger could not be dropped";
    }
}

} // namespace testsupport

#pragma once
// Scenario builders: the few acts a test needs before the one it checks, written once.
#include "data/database.h"
#include "data/handles.h"
#include "sales/consumption.h"
#include "stay/accountopening.h"
#include <QDateTime>
#include <QString>
#include <vector>
#include <map>

namespace testsupport {

// The register open on the shift `documento`, as the start-up finds it after an opening: the shift
// record says "ABERTO" with that document.
void openShift(data::Handles& h, const QString& documento);

// A check-in request for `room` (board slot `numero`) at `at`, with the stay code the window
// shows, the plate or document `plate`, and the cash book row of `operador` on `shift`. Change
// what else the test needs before handing it to openStay.
stay::OpeningRequest stayRequest(const QString& room, const QString& numero, const QDateTime& at,
                                 const QString& plate, const QString& operador, const QString& shift);

// Opens the stay of the request as the check-in window does; a refused opening is a fatal failure
// of the test (wrap the call in ASSERT_NO_FATAL_FAILURE to stop there). Returns the stay code given.
QString openStay(data::Database& db, data::Handles& h, const stay::OpeningRequest& r);
QString openStay(data::Database& db, data::Handles& h, const QString& room, const QString& numero,
                 const QDateTime& at, const QString& plate, const QString& operador, const QString& shift);

// Adds `units` of the product named `productName` (as stored in "Produtos", at its price now) to
// the account of the stay `code`, as the account window's item entry does.
sales::AddOutcome addItems(data::Handles& h, const QString& code, const QString& productName, qint64 units);

// Appends rows to a table in one unit of work, each given as its fields' texts (the others left
// as a new row has them).
using FieldTexts = std::map<QString, QString>;
void addRows(data::Database& db, const char* table, const std::vector<FieldTexts>& rows);

// While it lives, every write that `when` names ("BEFORE INSERT ON CAIXA", "BEFORE UPDATE ON
// quantos WHEN ...") fails as on a full disk; the writes work again once it goes.
class FailingWrites {
public:
    FailingWrites(data::Database& db, const QString& when);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    data::Database& db_;
    QString table_;   // on a server, the table the trigger is on
};

[[nodiscard]] inline FailingWrites failWrites(data::Database& db, const QString& when) { return FailingWrites(db, when); }

} // namespace testsupport

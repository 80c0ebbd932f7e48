/*
 * Decodes and encodes the "ACESSO1" flag string and answers access checks by reading an operator
 * row afresh by its rowid. Every check goes through flagGranted, so a text that is too short, or
 * any character other than "1", refuses.
 */
#include "access/access.h"

namespace operators {

bool flagGranted(const QString& acesso1, int position) {
    // Positions count from 1. With "1101", position 3 reads index 2, which is "0", so it is
    // refused; position 5 is past the end and is refused too.
    if (position < 1 || position > acesso1.size()) return false;
    return acesso1.at(position - 1) == QLatin1Char('1');
}

Flags decodeFlags(const QString& acesso1) {
    Flags f{};
    for (int p = 1; p <= kPositions; ++p) f[p - 1] = flagGranted(acesso1, p);
    return f;
}

QString encodeFlags(const Flags& flags) {
    QString s;
    s.reserve(kPositions);
    for (bool b : flags) s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString allRights() { return QString(kPositions, QLatin1Char('1')); }

bool goToRow(data::Table& t, qint64 rowid) {
    // A filtered handle may hide the row, so it is closed and unfiltered before it is reopened and
    // located.
    if (t.filtered()) {
        t.close();
        t.setFiltered(false);
    }
    if (!t.isOpen()) t.open();
    if (rowid <= 0) return false;
    return t.locate(rowid);
}

QString rightsOf(data::Database& db, qint64 operatorRowid) {
    if (operatorRowid <= 0) return {};
    data::Table t(db, "OPERADOR");
    if (!goToRow(t, operatorRowid)) return {};
    return t.text("ACESSO1");
}

bool granted(data::Database& db, qint64 operatorRowid, int position) {
    return operatorRowid > 0 && flagGranted(rightsOf(db, operatorRowid), position);
}

} // namespace operators

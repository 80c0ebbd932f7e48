/*
 * Holds the desk's session values. Each setter emits its change signal after the fields are
 * assigned, so listeners read the new values.
 */
#include "shell/session.h"

namespace shell {

void Session::logIn(qint64 rowid, const QString& nome) {
    operatorRowid_ = rowid;
    operatorName_ = nome;
    emit operatorChanged();
}

// Logging out is a login as nobody, with rowid 0 and an empty name, so operatorChanged fires here
// too.
void Session::logOut() { logIn(0, QString()); }

void Session::setRegister(bool open, const QString& documento) {
    registerKnown_ = true;
    registerOpen_ = open;
    shiftDocument_ = documento;
    emit registerChanged();
}

void Session::setCompany(const CompanyValues& c) {
    company_ = c;
    emit companyChanged();
}

void Session::setDay(const QDate& day, const QString& weekDay) {
    day_ = day;
    weekDay_ = weekDay;
    emit dayChanged();
}

void Session::setHoliday(const QString& description) {
    holiday_ = description;
    emit dayChanged();
}

} // namespace shell

#pragma once
// What this desk is working with: the logged-in operator, the current shift, the company values,
// the day and its holiday. Windows change it; the main window's labels show it; rules take the
// values they need from it as plain arguments.
#include <QDate>
#include <QObject>
#include <QString>

namespace shell {

// The company as tickets print it.
struct CompanyValues {
    QString nome;
    QString cnpj;
    QString endereco;
    QString bairro;
    QString telefone;
};

class Session : public QObject {
    Q_OBJECT
public:
    // The operator found at the last login (rowid 0 and an empty name: nobody).
    qint64 operatorRowid() const { return operatorRowid_; }
    const QString& operatorName() const { return operatorName_; }
    bool loggedIn() const { return !operatorName_.isEmpty(); }
    void logIn(qint64 rowid, const QString& nome);
    void logOut();

    // The register as last read on this desk. Until it has been read, it counts as closed.
    bool registerKnown() const { return registerKnown_; }
    bool registerOpen() const { return registerKnown_ && registerOpen_; }
    const QString& shiftDocument() const { return shiftDocument_; }
    void setRegister(bool open, const QString& documento);
    // A shift opened here: open, with its number.
    void shiftOpened(const QString& documento) { setRegister(true, documento); }

    const CompanyValues& company() const { return company_; }
    void setCompany(const CompanyValues& c);

    // Today as the tariffs see it: the date, its week-day name and the holiday's description
    // (empty on an ordinary day).
    const QDate& day() const { return day_; }
    const QString& weekDay() const { return weekDay_; }
    const QString& holiday() const { return holiday_; }
    bool isHoliday() const { return !holiday_.isEmpty(); }
    void setDay(const QDate& day, const QString& weekDay);
    void setHoliday(const QString& description);

signals:
    void operatorChanged();
    void registerChanged();
    void companyChanged();
    void dayChanged();

private:
    qint64 operatorRowid_ = 0;
    QString operatorName_;
    bool registerKnown_ = false;
    bool registerOpen_ = false;
    QString shiftDocument_;
    CompanyValues company_;
    QDate day_;
    QString weekDay_;
    QString holiday_;
};

} // namespace shell

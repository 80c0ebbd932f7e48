#pragma once
// Date, time, number and money texts as the desk shows and stores them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace data {

QString dateText(const QDate& d);            // "05/03/2026"
QString timeText(const QTime& t);            // "07:08:09"
QString dateTimeText(const QDateTime& dt);   // "05/03/2026 07:08:09"

std::optional<QDate> tryParseDate(const QString& text);          // day/month/year
std::optional<QDateTime> tryParseDateTime(const QString& text);  // date text, blank, time text (time optional)
// As above, raising DbError "'<text>' is not a valid date" (or "... date and time").
QDate parseDate(const QString& text);
QDateTime parseDateTime(const QString& text);

// Decimal text with a comma ("1.234,56", "12,5", "12.5" are all accepted).
std::optional<double> tryParseDecimal(const QString& text);
double parseDecimal(const QString& text);    // raises "'x' is not a valid floating point value"
QString decimalText(double v);               // shortest text with a comma: 12,5  10  0,01

// Money patterns, rounded to cents, never "-0,00".
QString money(double v);          // "###,##0.00"   screen totals
QString moneyTicket(double v);    // "##,##0.00"    tickets
QString moneyReport(double v);    // "R$ ###,###,##0.00"
QString moneyPlain(double v);     // "0.00": a money field's plain text, "1500,00"

// Keeps the first n code points of a text.
QString leftChars(const QString& s, int n);

} // namespace data

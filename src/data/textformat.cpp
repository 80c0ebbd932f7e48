/*
 * Converts dates, times, decimals and money to and from the desk's day/month/year and
 * comma-decimal texts. Each parser has a try form that returns an empty optional on bad input, and
 * a throwing form built on it. The date-time parser reuses the date parser, and all money texts
 * share one routine that rounds to cents first.
 */
#include "data/textformat.h"
#include "data/dberror.h"
#include <QRegularExpression>
#include <cmath>

namespace data {

QString dateText(const QDate& d) { return d.toString("dd/MM/yyyy"); }
QString timeText(const QTime& t) { return t.toString("HH:mm:ss"); }
QString dateTimeText(const QDateTime& dt) { return dateText(dt.date()) + " " + timeText(dt.time()); }

std::optional<QDate> tryParseDate(const QString& text) {
    // The common form "dd/MM/yyyy" without a regular expression.
    if (text.size() == 10 && text[2] == '/' && text[5] == '/') {
        // A non-digit yields a large negative value, so any field it touches sums below zero and
        // is rejected below. For example, a letter in the last year position leaves the year at
        // most 9990 - 100000.
        auto digit = [&](int i) { return text[i].isDigit() ? text[i].unicode() - '0' : -100000; };
        int d = digit(0) * 10 + digit(1), m = digit(3) * 10 + digit(4);
        int y = digit(6) * 1000 + digit(7) * 100 + digit(8) * 10 + digit(9);
        if (d < 0 || m < 0 || y < 0) return std::nullopt;
        QDate date(y, m, d);
        if (!date.isValid()) return std::nullopt;
        return date;
    }
    // Other forms allow blanks around the text and a one- or two-digit day and month; a two-digit
    // year is added to 2000, so 99 gives 2099.
    static const QRegularExpression re(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})\s*$)");
    auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int y = m.captured(3).toInt();
    if (m.captured(3).size() == 2) y += 2000;
    QDate d(y, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<QDateTime> tryParseDateTime(const QString& text) {
    // The first non-blank word must be a date; with no time the result is midnight, and missing
    // seconds count as zero.
    static const QRegularExpression re(R"(^\s*(\S+)(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)");
    auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    auto d = tryParseDate(m.captured(1));
    if (!d) return std::nullopt;
    QTime t(0, 0, 0);
    if (!m.captured(2).isEmpty()) {
        t = QTime(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).isEmpty() ? 0 : m.captured(4).toInt());
        if (!t.isValid()) return std::nullopt;
    }
    return QDateTime(*d, t);
}

QDate parseDate(const QString& text) {
    if (auto d = tryParseDate(text)) return *d;
    throw DbError(QString("'%1' is not a valid date").arg(text));
}

QDateTime parseDateTime(const QString& text) {
    if (auto d = tryParseDateTime(text)) return *d;
    throw DbError(QString("'%1' is not a valid date and time").arg(text));
}

std::optional<double> tryParseDecimal(const QString& text) {
    QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    if (s.contains(',')) {
        s.remove('.');
        s.replace(',', '.');
    }
    bool ok = false;
    double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

double parseDecimal(const QString& text) {
    if (auto v = tryParseDecimal(text)) return *v;
    throw DbError(QString("'%1' is not a valid floating point value").arg(text));
}

QString decimalText(double v) {
    // Fifteen significant digits; an exponent form such as 1e+20 is redone as fixed text with two
    // decimals.
    QString s = QString::number(v, 'g', 15);
    if (s.contains('e')) s = QString::number(v, 'f', 2);
    s.replace('.', ',');
    if (s == "-0") s = "0";
    return s;
}

namespace {
QString grouped(double v, bool thousands = true) {
    // Rounding happens before the sign is taken, so -0.004 gives 0 cents and no minus sign; 1234.5
    // gives 123450 cents, grouped as 1.234,50.
    qint64 cents = std::llround(v * 100.0);
    bool neg = cents < 0;
    if (neg) cents = -cents;
    QString ip = QString::number(cents / 100);
    QString out;
    int n = ip.size();
    for (int i = 0; i < n; ++i) {
        out += ip[i];
        int left = n - 1 - i;
        if (thousands && left > 0 && left % 3 == 0) out += '.';
    }
    out += ',' + QString::number(cents % 100).rightJustified(2, '0');
    return (neg && cents != 0 ? "-" : "") + out;
}
} // namespace

QString money(double v) { return grouped(v); }
QString moneyTicket(double v) { return grouped(v); }
QString moneyReport(double v) { return "R$ " + grouped(v); }
QString moneyPlain(double v) { return grouped(v, false); }

QString leftChars(const QString& s, int n) {
    // A surrogate pair counts once, so with n = 1 and a pair at the start the cut falls after two
    // units.
    if (n <= 0) return {};
    int count = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (count == n) return s.left(i);
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
        ++count;
    }
    return s;
}

} // namespace data

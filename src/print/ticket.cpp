/*
 * Builds a receipt ticket's text lines in their fixed frame and finds the company and picture
 * lines among them. companyLine and pictureLine count lines in the order ticketLines appends them,
 * so that order must stay in step across all three.
 */
#include "print/ticket.h"
#include "data/textformat.h"
#include <algorithm>

namespace print {

QString blankControls(QString text) {
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = ' ';
    return text;
}

QString separator() { return QString(38, QChar('_')); }

QString moment(const QDateTime& at) { return data::dateText(at.date()) + " - " + data::timeText(at.time()); }

QString registroHead(const QDateTime& at) { return "Registro: " + moment(at); }

QString boldHead(const QDateTime& at) { return kDoubleStrike + "   " + moment(at); }

QStringList ticketLines(const Ticket& t) {
    QStringList lines;
    if (t.head) lines << *t.head;
    lines << t.preface;
    lines << separator();
    lines << "   " + t.company.nome;
    lines << "   " + t.company.cnpj + " " + t.company.telefone;
    lines << separator();
    lines << t.title;
    lines << t.body;
    for (int i = 0; i < t.feed; ++i) lines << QString();
    return lines;
}

// Counts the optional head, the preface and the first separator: a head and two preface lines give
// index 4.
qsizetype companyLine(const Ticket& t) { return (t.head ? 1 : 0) + t.preface.size() + 1; }

qsizetype pictureLine(const Ticket& t) {
    // The body ends where the feed begins.
    const qsizetype bodyStart = ticketLines(t).size() - t.feed - t.body.size();
    // Out-of-range positions are clamped: with a 5-line body, pictureAt 10 puts the picture before
    // the first feed line.
    return bodyStart + std::clamp<qsizetype>(t.pictureAt, 0, t.body.size());
}

} // namespace print

/*
 * Spells money amounts in Portuguese words in two independent ways. valorPorExtenso pads the whole
 * part to four groups of three digits, spells each group with groupWords and joins them largest
 * first with their scale words, then adds the currency word and the cents. EscreveExtenso builds a
 * list of capital words from the right, spelling each group with capitalGroup and putting the
 * scale and joining words at the group boundaries. spokenWords cuts a small-letter text into
 * words. Each table is indexed by one digit 0-9, and an empty entry gives no word.
 */
#include "print/extenso.h"
#include "data/dberror.h"
#include <array>

namespace print {

namespace {

const std::array<const char*, 10> kUnits = {"", "um", "dois", "tres", "quatro", "cinco", "seis", "sete", "oito", "nove"};
const std::array<const char*, 10> kTeens = {"", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
                                            "dezoito", "dezenove"};
const std::array<const char*, 10> kTens = {"", "dez", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                           "oitenta", "noventa"};
const std::array<const char*, 10> kHundreds = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                               "seiscentos", "setecentos", "oitocentos", "novecentos"};

// A group of three digits ("001" .. "999", "000" gives "").
QString groupWords(const QString& g) {
    // Hundreds, tens and units digits; the string must hold exactly three digits.
    const int c = g[0].digitValue(), d = g[1].digitValue(), u = g[2].digitValue();
    QString tens, units;
    // Tens of 11-19 take the teens table: "015" gives only the units "quinze", while "010" keeps
    // the tens "dez" because u is 0.
    if (d != 1 || u == 0) {
        tens = QString::fromUtf8(kTens[d]);
        units = QString::fromUtf8(kUnits[u]);
    } else {
        units = QString::fromUtf8(kTeens[u]);
    }
    QString hundreds;
    // A bare hundred is "cem": "100" gives "cem", but "101" gives "cento e um".
    if (c == 1 && tens.isEmpty() && units.isEmpty()) hundreds = "cem";
    else hundreds = QString::fromUtf8(kHundreds[c]);
    QString out = hundreds;
    // " e " goes only between two words that are both present: "120" gives "cento e vinte", "020"
    // gives "vinte".
    if (!hundreds.isEmpty() && (!tens.isEmpty() || !units.isEmpty())) out += " e ";
    out += tens;
    if (!tens.isEmpty() && !units.isEmpty()) out += " e ";
    return out + units;
}

} // namespace

QString valorPorExtenso(data::Money amount, bool currency, bool dollar) {
    if (amount.isZero()) return currency ? QString() : QString("zero");
    const qint64 cents = amount.cents();
    // The whole part must fit the twelve digits below, so up to 99 999 999 999 999 cents.
    if (cents < 0 || cents >= 100000000000000LL)
        throw data::DbError(QString("'%1' is not a valid integer value").arg(amount.ticket()));
    // For 1234.56 the cents are 123456, so digits is "000000001234" and decimals is "56".
    const QString digits = QString::number(cents / 100).rightJustified(12, '0');
    const QString decimals = QString::number(cents % 100).rightJustified(2, '0');

    QString billions = groupWords(digits.mid(0, 3));
    QString millions = groupWords(digits.mid(3, 3));
    QString thousands = groupWords(digits.mid(6, 3));
    const QString units = groupWords(digits.mid(9, 3));
    if (!thousands.isEmpty()) thousands += " mil";
    // A group of "001" takes the singular scale word: "um milhão", but "dois milhões".
    if (!millions.isEmpty()) millions += digits.mid(3, 3) == "001" ? " milhão" : " milhões";
    if (!billions.isEmpty()) billions += digits.mid(0, 3) == "001" ? " bilhão" : " bilhões";

    // Joined largest first. After the billions or the millions, ", " when that part or any part
    // after it holds " e "; after the thousands, ", " when the units hold " e "; else " e ".
    const QString e = " e ";
    const QStringList parts = {billions, millions, thousands, units};
    QString text;
    int previous = -1;
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty()) continue;
        if (previous >= 0) {
            // For 1234.56 the thousands "um mil" hold no " e " but the units "duzentos e trinta e
            // quatro" do, so ", " joins them. For 2 001 000 no part holds " e ", which gives "dois
            // milhões e um mil".
            bool comma = parts[previous].contains(e) && previous < 2;
            for (int j = previous + 1; j < parts.size(); ++j) comma = comma || parts[j].contains(e);
            text += comma ? ", " : " e ";
        }
        text += parts[i];
        previous = i;
    }
    if (!currency) return text;

    // Whole millions or billions take "de": 2 000 000 gives "dois milhões de reais". Otherwise the
    // currency word is added only when some group was written, in the singular when the whole part
    // is 1.
    const bool onlyBillions = !billions.isEmpty() && millions.isEmpty() && thousands.isEmpty() && units.isEmpty();
    const bool onlyMillions = billions.isEmpty() && !millions.isEmpty() && thousands.isEmpty() && units.isEmpty();
    if (onlyBillions || onlyMillions) text += dollar ? " de dolares americanos" : " de reais";
    else if (!text.isEmpty()) text += cents / 100 == 1 ? (dollar ? " dolar americano" : " real")
                                                       : (dollar ? " dolares americanos" : " reais");
    if (decimals != "00") {
        const QString word = decimals == "01" ? (dollar ? " cent" : " centavo") : (dollar ? " cents" : " centavos");
        const QString centWords = groupWords("0" + decimals) + word;
        // Below one unit the cents stand alone, so 0.50 gives "cinquenta centavos"; 1.01 gives "um
        // real e um centavo".
        if (cents > 100) text += " e " + centWords;
        else text = centWords;
    }
    return text;
}

namespace {

const std::array<const char*, 10> kUNITS = {"", "UM", "DOIS", "TRÊS", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"};
const std::array<const char*, 10> kTEENS = {"", "ONZE", "DOZE", "TREZE", "QUATORZE", "QUINZE", "DEZESSEIS",
                                            "DEZESSETE", "DEZOITO", "DEZENOVE"};
const std::array<const char*, 10> kTENS = {"", "", "VINTE", "TRINTA", "QUARENTA", "CINQÜENTA", "SESSENTA", "SETENTA",
                                           "OITENTA", "NOVENTA"};
const std::array<const char*, 10> kHUNDREDS = {"", "CENTO", "DUZENTOS", "TREZENTOS", "QUATROCENTOS", "QUINHENTOS",
                                               "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

// The words of one group of digits (hundreds optional), in reading order.
QStringList capitalGroup(int c, int d, int u) {
    QStringList w;
    // Each word carries the "E" that joins it to a following nonzero digit: (2,3,4) gives
    // "DUZENTOS E", "TRINTA E", "QUATRO", and (0,1,5) gives "QUINZE".
    if (c == 1) w << (d == 0 && u == 0 ? "CEM" : "CENTO E");
    else if (c > 1) w << QString::fromUtf8(kHUNDREDS[c]) + (d == 0 && u == 0 ? "" : " E");
    if (d == 1) w << (u == 0 ? QString("DEZ") : QString::fromUtf8(kTEENS[u]));
    else if (d > 1) w << QString::fromUtf8(kTENS[d]) + (u != 0 ? " E" : "");
    if (d != 1 && u != 0) w << QString::fromUtf8(kUNITS[u]);
    return w;
}

} // namespace

QString EscreveExtenso(data::Money amount) {
    // The absolute value is used, so the sign is dropped.
    const qint64 cents = amount.cents() < 0 ? -amount.cents() : amount.cents();
    const qint64 whole = cents / 100;
    const int dec = int(cents % 100);
    if (whole == 1 && dec == 0) return "UM REAL";
    // Built from the right: the currency word, the cents, the word at the comma, then the groups
    // of three integer digits with the words at their boundaries.
    QStringList words = {dec == 0 ? "REAIS" : dec == 1 ? "CENTAVO" : "CENTAVOS"};
    auto prepend = [&](const QStringList& w) { words = w + words; };
    // The cents words go before the currency word; with a whole part of 0 no "REAIS" is added, so
    // 0.50 gives "CINQÜENTA CENTAVOS".
    prepend(capitalGroup(0, dec / 10, dec % 10));
    if (whole == 1) prepend({"REAL E"});
    else if (whole != 0 && dec != 0) prepend({"REAIS E"});

    std::vector<int> groups;   // units group first
    // The groups are stored lowest first, so 1234 gives [234, 1]. A whole part of 0 still gives
    // one group of 0, which adds no words.
    for (qint64 rest = whole;;) {
        groups.push_back(int(rest % 1000));
        rest /= 1000;
        if (rest == 0) break;
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g == 1) {
            // For 2 000 000 the groups are [0, 0, 2]. Both lower groups are 0, so "DE" is
            // prepended here, and the result is "DOIS MILHÕES DE REAIS".
            if (groups[1] == 0 && groups.size() > 2) prepend({groups[0] == 0 ? "DE" : "E"});
            else prepend({groups[0] == 0 ? "MIL" : "MIL E"});
        } else if (g == 2) {
            QStringList w;
            w << (whole / 1000000 == 1 ? QString::fromUtf8("MILHÃO") : QString::fromUtf8("MILHÕES"));
            if (groups[1] != 0) w << "E";
            prepend(w);
        } else if (g > 2) {
            prepend({groups[g - 1] == 0 ? "MIL" : "MIL E"});
        }
        const int v = groups[g];
        // A group of 0 gives an empty list, so nothing is prepended for it.
        prepend(capitalGroup(v / 100, v / 10 % 10, v % 10));
    }
    return words.join(' ');
}

// Only a blank ends a word, so the text after the last blank is never added. "dois reais" gives
// "dois" and then the appended "reais"; two blanks in a row give an empty word.
QStringList spokenWords(const QString& text) {
    QStringList words;
    QString word;
    for (QChar ch : text) {
        if (ch == ' ') {
            words << word;
            word.clear();
        } else {
            word += ch;
        }
    }
    words << "reais";
    return words;
}

} // namespace print

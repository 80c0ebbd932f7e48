/*
 * Adds up the cash book table "CAIXA" into per-shift and per-kind totals, the stay codes whose
 * rows are out of the ordinary, units sold per item, and the rowids of advance and prepaid rows.
 * sumCashBook picks the route: on a server, grouped queries let the server add up; on a file,
 * passOverFile reads every row once and adds up in memory under the same grouping and the same
 * tests. It then rereads codes only for the few stays that need them. ReadTransaction brackets a
 * scope with beginRead and endRead.
 */
#include "data/books.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

namespace data {

ReadTransaction::ReadTransaction(Database& db) : db_(db) { db_.beginRead(); }

// endRead runs in a destructor, where an escaping exception during another exception's unwinding
// would end the program, so it is swallowed.
ReadTransaction::~ReadTransaction() {
    try {
        db_.endRead();
    } catch (...) {
        // Nothing was written: a failed end leaves nothing to undo.
    }
}

namespace {

// Amounts become whole cents on the engine's side, a missing Total counting as 0, so sums are
// exact integers: 19.99 becomes 1999.
const std::string kCents = "CAST(ROUND(COALESCE(\"Total\",0)*100) AS BIGINT)";
// Compared as text by MAX and MIN; a missing DATA leaves only a space before HORA.
const std::string kStamp = "COALESCE(\"DATA\",'') || ' ' || \"HORA\"";

// "(?first, ?first+1, ...)" for `n` values.
std::string parameters(int first, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += (i ? ", ?" : "?") + std::to_string(first + int(i));
    return "(" + out + ")";
}

void bindAll(Statement& st, int first, const std::vector<QString>& values) {
    for (size_t i = 0; i < values.size(); ++i) st.bindText(first + int(i), values[i]);
}

// A stamp as the engine compares it ("2026-03-05 10:00:00"); "" where the group has none.
QString stampText(const Statement& st, int col) { return st.columnKind(col) == 5 ? QString() : st.columnText(col); }

// On the server: the groups of every shift and kind, added up by the server.
std::vector<ShiftKindSum> cashSumsByShiftAndKind(Database& db, const QString& openingText,
                                              const std::vector<QString>& unpaidForms) {
    // ?1 appears twice: a row is an opening only when both its kind and its description equal the
    // opening word.
    const std::string opening = "(\"tipoentrada\" = ?1 AND \"Descriminacao\" = ?1)";
    const std::string sign = "CASE WHEN \"Total\" < 0 THEN 1 ELSE 0 END";
    const std::string unpaid =
        "CASE WHEN \"pago\" IN " + parameters(2, unpaidForms.size()) + " THEN 1 ELSE 0 END";
    // Each result row is one group of shift, kind, sign and paid state, becoming one ShiftKindSum;
    // the opening columns count, date and total only the opening rows within that group.
    Statement& st = db.prepare(
        "SELECT \"documento\", \"tipoentrada\", " + sign + ", " + unpaid + ", COALESCE(SUM(" + kCents + "),0), COUNT(*), MAX(" + kStamp +
        "), SUM(CASE WHEN " + opening + " THEN 1 ELSE 0 END), MIN(CASE WHEN " + opening + " THEN " + kStamp +
        " END), COALESCE(SUM(CASE WHEN " + opening + " THEN " + kCents + " ELSE 0 END),0) FROM \"CAIXA\" GROUP BY "
        "\"documento\", \"tipoentrada\", " + sign + ", " + unpaid);
    st.bindText(1, openingText);
    bindAll(st, 2, unpaidForms);
    std::vector<ShiftKindSum> out;
    while (st.step()) {
        ShiftKindSum s;
        s.documento = st.columnText(0);
        s.tipoentrada = st.columnText(1);
        s.negative = st.columnInt(2) != 0;
        s.unpaid = st.columnInt(3) != 0;
        s.total = Money::fromCents(st.columnInt(4));
        s.rows = st.columnInt(5);
        s.latest = stampText(st, 6);
        s.openings = st.columnInt(7);
        s.openingAt = stampText(st, 8);
        s.openingTotal = Money::fromCents(st.columnInt(9));
        out.push_back(std::move(s));
    }
    st.reset();
    return out;
}

// On the server: the stay codes out of the ordinary.
std::vector<StayCodeRows> unusualStayCodes(Database& db, const QString& horas, const std::vector<QString>& unpaidForms,
                                           const std::vector<QString>& prepaidKinds) {
    // Only time rows and prepaid rows are read; ?1 both marks time rows and heads the list of
    // kinds.
    const std::string time = "\"tipoentrada\" = ?1";
    const std::string unpaid = "\"pago\" IN " + parameters(2, unpaidForms.size());
    const std::string timeRows = "SUM(CASE WHEN " + time + " THEN 1 ELSE 0 END)";
    const std::string openRows = "SUM(CASE WHEN " + time + " AND " + unpaid + " THEN 1 ELSE 0 END)";
    const std::string paidRows = "SUM(CASE WHEN " + time + " AND NOT " + unpaid + " THEN 1 ELSE 0 END)";
    const std::string prepaidRows = "SUM(CASE WHEN " + time + " THEN 0 ELSE 1 END)";
    const std::string negative = "SUM(CASE WHEN NOT " + time + " AND \"Total\" < 0 THEN 1 ELSE 0 END)";
    std::string kinds = "?1";
    // Prepaid kinds are numbered after the unpaid forms: with two unpaid forms they start at ?4.
    const int firstKind = 2 + int(unpaidForms.size());
    for (size_t i = 0; i < prepaidKinds.size(); ++i) kinds += ", ?" + std::to_string(firstKind + int(i));
    // HAVING drops the ordinary stay, one with exactly one time row, that one paid, and no
    // negative prepaid row.
    Statement& st = db.prepare("SELECT \"CODIGO\", " + timeRows + ", " + openRows + ", " + paidRows + ", " +
                               prepaidRows + ", " + negative + " FROM \"CAIXA\" WHERE \"tipoentrada\" IN (" + kinds +
                               ") GROUP BY \"CODIGO\" HAVING " + timeRows + " <> 1 OR " + paidRows + " <> 1 OR " +
                               negative + " > 0");
    st.bindText(1, horas);
    bindAll(st, 2, unpaidForms);
    bindAll(st, firstKind, prepaidKinds);
    std::vector<StayCodeRows> out;
    while (st.step())
        out.push_back({st.columnText(0), st.columnInt(1), st.columnInt(2), st.columnInt(3), st.columnInt(4),
                       st.columnInt(5)});
    st.reset();
    return out;
}

std::map<QString, qint64> unitsSoldOnServer(Database& db, const QString& consumo) {
    Statement& st = db.prepare("SELECT \"Descriminacao\", COALESCE(SUM(\"quantidade\"),0) FROM \"CAIXA\" WHERE "
                               "\"tipoentrada\" = ?1 GROUP BY \"Descriminacao\"");
    st.bindText(1, consumo);
    std::map<QString, qint64> out;
    while (st.step()) out[st.columnText(0)] += st.columnInt(1);
    st.reset();
    return out;
}

std::vector<qint64> rowsOfKindOnServer(Database& db, const QString& kind) {
    // Rowids come back in ascending order.
    Statement& st = db.prepare("SELECT rowid FROM \"CAIXA\" WHERE \"tipoentrada\" = ?1 ORDER BY rowid");
    st.bindText(1, kind);
    std::vector<qint64> out;
    while (st.step()) out.push_back(st.columnInt(0));
    st.reset();
    return out;
}

// Lets column bytes be compared with std::string without building a QString.
std::string_view view(QByteArrayView v) { return {v.data(), size_t(v.size())}; }

// The in-memory counterpart of one result row of cashSumsByShiftAndKind; stamps are kept as date
// and time apart so that later can compare them.
struct Group {
    std::string kind;
    bool negative = false;
    bool unpaid = false;
    qint64 cents = 0, rows = 0;
    std::string latestDate, latestTime;
    qint64 openings = 0, openingCents = 0;
    std::string openingDate, openingTime;
};

// A time or prepaid row, in the pass: its code kept as a hash (codes are read as text again only for
// the few that turn out unusual, so that half a million stays cost no half a million texts).
struct CodeRow {
    std::size_t hash;
    qint64 rowid;
    bool time, open, paid, negative;
};

// Date decides first, time only on an equal date; an equal stamp is not later, so the first row
// seen keeps its place.
bool later(std::string_view date, std::string_view time, const std::string& d, const std::string& t) {
    return date > d || (date == d && time > t);
}

// The stay codes out of the ordinary among the rows of the pass: those rows whose hash is shared
// by other than one paid time row, read again by their rowids and told apart by their code.
std::vector<StayCodeRows> unusualAmong(Database& db, std::vector<CodeRow>& rows) {
    // Sorting brings rows with equal hashes together so each run can be judged at once.
    std::sort(rows.begin(), rows.end(), [](const CodeRow& a, const CodeRow& b) { return a.hash < b.hash; });
    Statement& codeOf = db.prepare("SELECT \"CODIGO\" FROM \"CAIXA\" WHERE rowid = ?");
    std::map<QString, StayCodeRows> unusual;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        while (end < rows.size() && rows[end].hash == rows[i].hash) ++end;
        // A run of one paid time row is a code with exactly that row and nothing else, which the
        // final test would drop, so its code is never read; a code with a paid time row and a
        // prepaid row makes a run of two and is read.
        const bool ordinary = end - i == 1 && rows[i].time && rows[i].paid;
        for (; !ordinary && i < end; ++i) {
            codeOf.bindInt(1, rows[i].rowid);
            const QString codigo = codeOf.step() ? codeOf.columnText(0) : QString();
            codeOf.reset();
            // Keyed by the code text, so two codes that share a hash are counted apart.
            StayCodeRows& c = unusual[codigo];
            c.codigo = codigo;
            c.timeRows += rows[i].time;
            c.openTimeRows += rows[i].open;
            c.paidTimeRows += rows[i].paid;
            c.prepaidRows += !rows[i].time;
            c.negativePrepaid += !rows[i].time && rows[i].negative;
        }
        i = end;
    }
    std::vector<StayCodeRows> out;
    for (auto& [codigo, c] : unusual)
        if (c.timeRows != 1 || c.paidTimeRows != 1 || c.negativePrepaid > 0) out.push_back(std::move(c));
    return out;
}

// One pass over the file's cash book, adding up as the server's queries above do.
CashBookSums passOverFile(Database& db, const CashBookWords& w) {
    // One statement over every row; all adding up happens below as rows arrive.
    Statement& st = db.prepare("SELECT rowid, \"documento\", \"tipoentrada\", \"Descriminacao\", \"CODIGO\", "
                               "\"pago\", \"DATA\", \"HORA\", \"Total\", \"quantidade\" FROM \"CAIXA\"");
    const std::string opening = w.opening.toStdString(), horas = w.horas.toStdString(),
                      consumo = w.consumo.toStdString(), advance = w.advance.toStdString();
    std::vector<std::string> unpaidForms;
    for (const QString& f : w.unpaid) unpaidForms.push_back(f.toStdString());
    std::vector<std::string> prepaid;
    for (const QString& k : w.prepaid) prepaid.push_back(k.toStdString());
    std::unordered_map<std::string, std::vector<Group>> shifts;
    std::vector<CodeRow> codeRows;
    std::unordered_map<std::string, qint64> sold;
    CashBookSums out;
    std::string lastDocumento;
    std::vector<Group>* groups = nullptr;
    while (st.step()) {
        const std::string_view documento = view(st.columnBytes(1));
        // Rows of one shift often follow each other, so the group list is looked up only when
        // documento changes; the pointer stays good as other shifts are added, since unordered_map
        // does not move its elements.
        if (!groups || documento != lastDocumento) {
            lastDocumento.assign(documento);
            groups = &shifts[lastDocumento];
        }
        const std::string_view kind = view(st.columnBytes(2));
        // Rounded to cents as kCents does on the server, so both routes give the same totals.
        const qint64 cents = std::llround(st.columnDouble(8) * 100);
        const bool negative = cents < 0;
        const std::string_view pago = view(st.columnBytes(5));
        const bool unpaid = std::find(unpaidForms.begin(), unpaidForms.end(), pago) != unpaidForms.end();
        Group* g = nullptr;
        // A shift's list holds one group per kind, sign and paid state, so a linear search stays
        // short.
        for (Group& e : *groups)
            if (e.negative == negative && e.unpaid == unpaid && e.kind == kind) g = &e;
        if (!g) {
            groups->push_back({std::string(kind), negative, unpaid});
            g = &groups->back();
        }
        g->cents += cents;
        ++g->rows;
        const std::string_view date = view(st.columnBytes(6)), time = view(st.columnBytes(7));
        // The first row of a group sets its stamp; later rows replace it only when strictly later,
        // as MAX does.
        if (g->rows == 1 || later(date, time, g->latestDate, g->latestTime)) {
            g->latestDate.assign(date);
            g->latestTime.assign(time);
        }
        if (kind == opening && view(st.columnBytes(3)) == opening) {
            // Keeps the earliest opening, as MIN does: the stored stamp is replaced when it is
            // later than this row's.
            if (g->openings == 0 || later(g->openingDate, g->openingTime, std::string(date), std::string(time))) {
                g->openingDate.assign(date);
                g->openingTime.assign(time);
            }
            ++g->openings;
            g->openingCents += cents;
        }
        const bool time_ = kind == horas;
        // Time and prepaid rows feed the stay-code check; a prepaid row's rowid is also kept in
        // scan order.
        if (time_ || std::find(prepaid.begin(), prepaid.end(), kind) != prepaid.end()) {
            // Only the hash of CODIGO is kept; open and paid split time rows by whether pago is
            // one of the unpaid forms.
            codeRows.push_back({std::hash<std::string_view>()(view(st.columnBytes(4))), st.columnInt(0), time_,
                                time_ && unpaid, time_ && !unpaid, negative});
            if (!time_) out.prepaidRows.push_back(st.columnInt(0));
        } else if (kind == consumo) {
            sold[std::string(view(st.columnBytes(3)))] += st.columnInt(9);
        } else if (kind == advance) {
            out.advanceRows.push_back(st.columnInt(0));
        }
    }
    st.reset();
    auto text = [](const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
    for (const auto& [documento, list] : shifts)
        for (const Group& g : list)
            out.shifts.push_back({text(documento), text(g.kind), g.negative, g.unpaid, Money::fromCents(g.cents), g.rows,
                                  text(g.latestDate + " " + g.latestTime), g.openings,
                                  g.openings ? text(g.openingDate + " " + g.openingTime) : QString(),
                                  Money::fromCents(g.openingCents)});
    // Runs after the main statement is reset, since unusualAmong prepares and steps its own
    // statement on the same database.
    out.unusualCodes = unusualAmong(db, codeRows);
    for (const auto& [what, units] : sold) out.unitsSold[text(what)] += units;
    return out;
}

} // namespace

CashBookSums sumCashBook(Database& db, const CashBookWords& w) {
    // A database not on a server is read in one pass rather than through several grouped queries.
    if (!db.onServer()) return passOverFile(db, w);
    CashBookSums out;
    out.shifts = cashSumsByShiftAndKind(db, w.opening, w.unpaid);
    out.unusualCodes = unusualStayCodes(db, w.horas, w.unpaid, w.prepaid);
    out.unitsSold = unitsSoldOnServer(db, w.consumo);
    out.advanceRows = rowsOfKindOnServer(db, w.advance);
    // One query per prepaid kind; rowids are appended kind by kind, each kind in rowid order.
    for (const QString& kind : w.prepaid) {
        const std::vector<qint64> rows = rowsOfKindOnServer(db, kind);
        out.prepaidRows.insert(out.prepaidRows.end(), rows.begin(), rows.end());
    }
    return out;
}

} // namespace data

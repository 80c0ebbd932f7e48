/*
 * Builds the monitor's cleaning list and room counts by reading two handles the reader owns. The
 * cash book handle is opened filtered by the shift's document, read row by row into memory,
 * closed, then sorted. Each row's time text is turned into seconds and judged against
 * kCleaningLimit.
 */
#include "app/monitor.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "stay/roomstatus.h"
#include <algorithm>
#include <optional>

namespace app {

namespace {

// The seconds of a time text "h:mm:ss" or "h:mm"; nothing when it is not one.
std::optional<int> seconds(const QString& text) {
    // "1:05:30" splits into three parts and gives 3600 + 300 + 30 = 3930; "0:16" gives 960.
    const QStringList parts = text.trimmed().split(':');
    // Two parts mean "h:mm"; the seconds then stay 0.
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        // Hours take one to six digits, and minutes and seconds one or two. Signs, blanks and
        // empty parts are refused.
        if (p.isEmpty() || p.size() > (i == 0 ? 6 : 2)) return std::nullopt;
        for (QChar c : p)
            if (c < '0' || c > '9') return std::nullopt;
        v[i] = p.toInt();
    }
    // Minutes and seconds above 59 are refused; hours have no upper bound beyond their digits.
    if (v[1] > 59 || v[2] > 59) return std::nullopt;
    return v[0] * 3600 + v[1] * 60 + v[2];
}

} // namespace

QString judgeCleaning(const QString& tempo) {
    // Parsed once, on the first call: "00:15:00" is 900 seconds, so "0:15" (900) is "Bom" and
    // "0:16" (960) is "Mal".
    static const int limit = *seconds(kCleaningLimit);
    const std::optional<int> s = seconds(tempo);
    return s && *s <= limit ? QStringLiteral("Bom") : QStringLiteral("Mal");
}

MonitorReader::MonitorReader(data::Database& db) : cash_(db, "CAIXA"), rooms_(db, "quantos") {}

CleaningList MonitorReader::cleaningList(const QString& documento) {
    CleaningList out;
    if (documento.isEmpty()) return out;
    struct Found {
        CleaningRow row;
        std::optional<QDate> date;
    };
    std::vector<Found> found;
    // Only the rows of this shift's document are read.
    data::openOn(cash_, data::Filter().eq("documento", documento));
    for (cash_.first(); !cash_.eof(); cash_.next()) {
        const QString tempo = cash_.text("tempolimpesa");
        // A row whose time is empty or only blanks is not a finished cleaning, so it is neither
        // listed nor counted.
        if (tempo.trimmed().isEmpty()) continue;
        Found f;
        f.row.quarto = cash_.text("Quarto");
        f.row.data = cash_.text("DATA");
        f.row.operador = cash_.text("OPERADOR");
        f.row.responsavel = cash_.text("responsavellimpesa");
        f.row.tempo = tempo;
        f.row.estatus = judgeCleaning(tempo);
        f.date = data::tryParseDate(f.row.data);
        found.push_back(std::move(f));
    }
    cash_.close();
    // Newest date first, as calendar dates; one date keeps cash book order; rows without a date
    // come last.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // When either date is missing, a comes first only if a has a date and b does not. Two
        // undated rows compare equal, so the stable sort keeps them in cash book order.
        if (!a.date || !b.date) return a.date.has_value() && !b.date.has_value();
        return *a.date > *b.date;
    });
    out.rows.reserve(found.size());
    for (Found& f : found) {
        (f.row.estatus == "Bom" ? out.good : out.bad) += 1;
        out.rows.push_back(std::move(f.row));
    }
    return out;
}

RoomCounts MonitorReader::countRooms() {
    RoomCounts c;
    // The handle is closed and opened again before each count, so every count starts from a fresh
    // read of the rooms.
    rooms_.close();
    rooms_.open();
    for (rooms_.first(); !rooms_.eof(); rooms_.next()) {
        const QString estatus = rooms_.text("estatus");
        // A status other than these four, maintenance included, falls through and adds to no
        // count.
        if (estatus == stay::status::LIVRE) ++c.livre;
        else if (estatus == stay::status::LIMPANDO) ++c.limpando;
        else if (estatus == stay::status::RESERVADO) ++c.reservado;
        else if (estatus == stay::status::OCULPADO) ++c.oculpado;
    }
    rooms_.close();
    return c;
}

} // namespace app

/*
 * Describes a room record's status changes as field writers, plus a few lookups on the rooms and
 * cash tables. Each apply function puts the given row into edit and sets fields; none of them
 * saves the row or commits, so the caller's unit of work decides. The three opening actions share
 * applyOpeningCommon, and the hold variants add status and time fields. A room change pairs
 * readStayForChange on the old row with applySendToCleaning on it and applyRoomChangeArrival on
 * the new one.
 */
#include "stay/roomstatus.h"
#include "cash/cashbook.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include <QStringList>

namespace stay {

data::Filter occupiedBy(const QString& codigoqaurto) {
    return data::Filter().eq("codigoqaurto", codigoqaurto).eq("estatus", status::OCULPADO);
}

// Follows a stay code across room changes until some room holds it in OCULPADO. Each step looks
// for the code's cash row of type TEMPO_POS and moves on to its docquarto. The seen list stops a
// cycle. No such row, or an empty docquarto, ends with an empty result. Example: code A is not
// occupied, A's row names B, and B is occupied, so B is returned.
QString openStayCode(data::Handles& h, const QString& codigoqaurto) {
    QString code = codigoqaurto;
    QStringList seen;
    while (!code.isEmpty() && !seen.contains(code)) {
        if (data::countOf(h.Tbquarto, occupiedBy(code)) > 0) return code;
        seen << code;
        // Stay codes are never given twice, so a code moved from has at most one move.
        code = data::readOne(h.TbCaixa, data::Filter().eq("CODIGO", code).eq("tipoentrada", cash::entry::TEMPO_POS),
                             [](const data::Table& c) { return c.text("docquarto"); })
                   .value_or(QString());
    }
    return {};
}

namespace {

void set(data::Table& t, std::initializer_list<std::pair<const char*, QString>> fields) {
    for (const auto& [name, value] : fields) t.setText(name, value);
}

void empty(data::Table& t, std::initializer_list<const char*> fields) {
    for (const char* name : fields) t.setText(name, QString());
}

// The fields the three actions of the account-opening window write alike.
void applyOpeningCommon(data::Table& room, const OpeningValues& v) {
    // Puts the row in edit before setting fields. The document goes into placa, rg1 and rg2 alike,
    // and the counted and remaining times start at zero.
    room.edit();
    set(room, {{"codigoqaurto", v.codigoqaurto},
               {"tarifacao", "0"},
               {"OBS", v.obs},
               {"telefone", v.telefone},
               {"numeropessoas", v.numeropessoas},
               {"entrada2", data::dateText(v.now.date())},
               {"placa", v.documento},
               {"tempo", "00:00:00"},
               {"pago", "Não"},
               {"rg1", v.documento},
               {"rg2", v.documento},
               {"restante", "00:00:00"},
               {"tempoestatus", "Não Pago"}});
}

// Reserve and maintenance from the account-opening window differ only in the status.
void applyOpeningHold(data::Table& room, const OpeningValues& v, const char* estatus) {
    // Unlike a check-in, emtrada takes only the time here, and pernoite is written "Sim" where
    // applyCheckIn writes "sim".
    applyOpeningCommon(room, v);
    set(room, {{"pernoite", v.pernoite ? "Sim" : "Não"},
               {"emtrada", data::timeText(v.now.time())},
               {"naotocar", "tocar"},
               {"naotocar2", "tocar"},
               {"estatus", estatus},
               {"diaria", "0"}});
}

} // namespace

// Maps a status to its picture column name as spelled in the table; any other status gives an
// empty name.
QString pictureColumn(const QString& estatus) {
    if (estatus == status::LIVRE) return "livre";
    if (estatus == status::OCULPADO) return "oculpado";
    if (estatus == status::LIMPANDO) return "limpando";
    if (estatus == status::MANUTENCAO) return "manuntecao";
    if (estatus == status::RESERVADO) return "reservado";
    return {};
}

void applyRegister(data::Table& room, const QString& nome, const QString& numero, const QString& tipo) {
    room.edit();
    set(room, {{"Nome", nome}, {"numero", numero}, {"tipo", tipo}, {"estatus", status::LIVRE}});
}

// The next slot key follows the count: with 4 rooms it is NUMERO5.
QString numeroForRoomCount(int roomCount) { return "NUMERO" + QString::number(roomCount + 1); }

void applyCheckIn(data::Table& room, const OpeningValues& v) {
    applyOpeningCommon(room, v);
    set(room, {{"pernoite", v.pernoite ? "sim" : "Não"},
               {"emtrada", data::dateTimeText(v.now)},
               {"estatus", status::OCULPADO}});
}

void applyReserve(data::Table& room, const OpeningValues& v) { applyOpeningHold(room, v, status::RESERVADO); }

void applyOpeningMaintenance(data::Table& room, const OpeningValues& v) {
    applyOpeningHold(room, v, status::MANUTENCAO);
}

// Only a free room goes into maintenance, and only a room in maintenance is released.
bool canPutIntoMaintenance(const QString& estatus) { return estatus == status::LIVRE; }
bool canRelease(const QString& estatus) { return estatus == status::MANUTENCAO; }

void applyMaintenanceOn(data::Table& room, const QString& reason) {
    room.edit();
    set(room, {{"estatus", status::MANUTENCAO}, {"obs2", reason}});
}

void applyMaintenanceOff(data::Table& room) {
    room.edit();
    set(room, {{"estatus", status::LIVRE}, {"obs2", QString()}});
}

void applySendToCleaning(data::Table& room, const QDateTime& now) {
    room.edit();
    // Clears the stay's fields but not codigoqaurto, so the code stays on the room until
    // applyCleaningDone. emtrada is emptied and then set again to the moment the room left.
    empty(room, {"emtrada", "pernoite", "OBS", "telefone", "valorinicio", "numeropessoas", "entrada2", "placa",
                 "Modelo", "tempocorrido", "tempotermino", "restante", "tempo", "quarto", "tempoestatus",
                 "statusvencido", "diaria"});
    set(room, {{"saida", data::dateText(now.date()) + " - " + data::timeText(now.time())},
               {"estatus", status::LIMPANDO},
               {"emtrada", data::dateTimeText(now)}});
}

// The values are taken in the member order of StayCarriedOver, since this is brace initialisation.
StayCarriedOver readStayForChange(const data::Table& r) {
    return {r.text("codigoqaurto"), r.text("pernoite"), r.text("telefone"), r.text("numeropessoas"),
            r.text("placa"),        r.text("pago"),     r.text("tempo"),    r.text("emtrada"),
            r.text("tempoestatus"), r.text("OBS"),           r.text("tempotermino")};
}

// Turns any line-break style into CRLF and ends every line with one; a trailing break adds no
// empty line. Example: "a\nb\n" gives "a\r\nb\r\n"; empty text gives empty text.
QString asLines(const QString& text) {
    if (text.isEmpty()) return {};
    QString t = text;
    t.replace("\r\n", "\n").replace('\r', '\n');
    QStringList lines = t.split('\n');
    if (lines.last().isEmpty()) lines.removeLast();   // a final line break ends the last line
    QString out;
    for (const QString& l : lines) out += l + "\r\n";
    return out;
}

// OBS becomes the old observation, then " Motivo Troca " and the reason, both as CRLF lines. The
// elapsed time restarts at 00:00, while tempo and tempotermino come over unchanged.
void applyRoomChangeArrival(data::Table& room, const StayCarriedOver& s, const QString& reason) {
    room.edit();
    set(room, {{"codigoqaurto", s.codigoqaurto},
               {"pernoite", s.pernoite},
               {"OBS", asLines(s.obs) + " Motivo Troca " + asLines(reason)},
               {"telefone", s.telefone},
               {"numeropessoas", s.numeropessoas},
               {"placa", s.placa},
               {"pago", s.pago},
               {"tempo", s.tempo},
               // The entry date field takes the stay's entry date and time, as the stay goes on
               // from its check-in.
               {"entrada2", s.emtrada},
               {"emtrada", s.emtrada},
               {"tempoestatus", s.tempoestatus},
               {"tempotermino", s.tempotermino},
               {"restante", "00:00:00"},
               {"estatus", status::OCULPADO},
               {"tempocorrido", "00:00"}});
}

// Frees the room and only now drops the stay code it kept through cleaning, recording when the
// cleaning finished.
void applyCleaningDone(data::Table& room, const QDateTime& now) {
    room.edit();
    set(room, {{"tempolimpesa", data::timeText(now.time())}, {"estatus", status::LIVRE}});
    empty(room, {"emtrada", "codigoqaurto", "tempocorrido", "quarto"});
}

void applyPrepaidHours(data::Table& room, const QString& tempo, const QString& tempotermino) {
    room.edit();
    set(room, {{"tempo", tempo}, {"tempotermino", tempotermino}, {"tempocorrido", "00:00"}});
}

// Unlike the opening writers, the elapsed time starts at 00:01.
void applyPrepaidStay(data::Table& room, const PrepaidStayValues& v) {
    room.edit();
    set(room, {{"codigoqaurto", v.codigoqaurto},
               {"tempocorrido", "00:01"},
               {"tarifacao", "0"},
               {"OBS", v.obs},
               {"numeropessoas", v.numeropessoas},
               {"estatus", status::OCULPADO},
               {"pago", "Não pago"},
               {"nome2", v.nome2},
               {"rg1", v.rg1},
               {"rg2", v.rg2},
               {"veiculo", v.veiculo},
               {"placa", v.placa},
               {"restante", "00:00:00"},
               {"tempoestatus", "Não Pago"},
               {"tempo", v.tempo},
               {"tempotermino", v.tempotermino}});
}

// Any room with this slot key counts, whatever its status.
bool hasRoomNumbered(data::Handles& h, const QString& numero) {
    return data::readOne(h.Tbquarto, data::Filter().eq("numero", numero), [](const data::Table& q) { return q.rowid(); })
        .has_value();
}

} // namespace stay

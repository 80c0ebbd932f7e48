/*
 * Stores, lists and deletes reservations in the TbReserva handle, and opens a stay from one.
 * storeReservation checks the form, then reads the stored row inside a unit of work. It lets
 * advanceMove decide what money is booked or handed back, writes the row, and appends the matching
 * cash rows before a single commit. openStayFromReservation takes the unit first, then checks the
 * shift, the reservation, its advance and the room, passes the room to recordOpening and marks the
 * reservation hosted. Each refusal is an enum value that savingRefusal, deletingRefusal or
 * openingRefusal turns into desk text.
 */
#include "stay/reservations.h"
#include "cash/advance.h"
#include "cash/shift.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"
#include <cstdlib>

namespace stay {

namespace {

// "placa" of the rooms holds 20 characters: a reservation is compared with what it could hold.
constexpr int kPlacaWidth = 20;

// Copies one stored row into a Reservation. The advance is read as a number and turned into Money.
Reservation read(const data::Table& t) {
    Reservation r;
    r.rowid = t.rowid();
    r.data = t.text("data");
    r.hora = t.text("hora");
    r.cliente = t.text("cliente");
    r.documento = t.text("documento");
    r.telefone = t.text("telefone");
    r.numeropessoas = t.text("numeropessoas");
    r.quarto = t.text("quarto");
    r.entrada = t.text("entrada");
    r.saida = t.text("saida");
    r.tempo = t.text("tempo");
    r.tipo = t.text("tipo");
    r.valorentrada = data::Money::fromDouble(t.number("valorentrada"));
    r.confirmado = t.text("confirmado");
    r.hospedado = t.text("hospedado");
    r.cancelado = t.boolean("cancelado");
    return r;
}

// Sim adds `yes` as a condition and Nao adds `no`. Any other Choice adds no condition, so that
// field is not filtered.
void addChoice(data::Filter& f, const char* field, Choice c, const QString& yes, const QString& no) {
    if (c == Choice::Sim) f.eq(field, yes);
    if (c == Choice::Nao) f.eq(field, no);
}

data::Filter queryFilter(const ReservationQuery& q) {
    data::Filter f;
    // The date bounds are inclusive on both ends, comparing the texts dateText produces.
    f.ge("data", data::dateText(q.from)).le("data", data::dateText(q.to));
    addChoice(f, "hospedado", q.hospedados, hosted::SIM, hosted::NAO);
    addChoice(f, "cancelado", q.cancelados, "True", "False");
    // "0" is the stored mark for a confirmed reservation, matching what storeReservation writes.
    addChoice(f, "confirmado", q.confirmados, "0", "1");
    return f;
}

// The checks run in order of precedence. A reservation that is both cancelled and hosted shows as
// Cancelled, and a hosted one shows as Hosted even when confirmed.
ReservationMark markOf(const data::Table& t) {
    if (t.boolean("cancelado")) return ReservationMark::Cancelled;
    if (t.text("hospedado") == hosted::SIM) return ReservationMark::Hosted;
    if (t.text("confirmado") == "0") return ReservationMark::Confirmed;
    return ReservationMark::Plain;
}

} // namespace

QStringList tariffNames() { return {"Hora", "Diaria", "Semanal", "Mensal"}; }

QString tariffName(const QString& digit) {
    bool ok = false;
    const int i = digit.toInt(&ok);
    const QStringList names = tariffNames();
    // Only a bare index maps to a name: "2" gives "Semanal". "01" parses to 1 but differs from
    // "1", so it is returned unchanged, as are "7" and "x".
    return ok && i >= 0 && i < names.size() && digit == QString::number(i) ? names[i] : digit;
}

// Whole days between the dates in either order. For example, from the 10th to the 13th gives 3,
// and so does the 13th to the 10th.
int reservationDays(const QDate& a, const QDate& b) { return int(std::abs(a.daysTo(b))); }

std::vector<shell::GridModel::Column> reservationColumns() {
    return {{"data", "Data"},         {"hora", "Hora"},         {"cliente", "Hospede"},
            {"documento", "Documento"}, {"telefone", "Telefone"}, {"quarto", "Quarto"},
            {"entrada", "Entrada"},   {"saida", "Saida"},       {"tempo", QString::fromUtf8("Permanência")},
            {"tipo", "Tipo", tariffName},
            {"valorentrada", "Adiantamento", [](const QString& stored) {
                 // Stored text that is not a decimal shows as zero money.
                 return data::Money::fromDouble(data::tryParseDecimal(stored).value_or(0)).screen();
             }}};
}

// The returned marks run parallel to the grid's rows. A row whose rowid can no longer be located
// on the handle gets Plain.
std::vector<ReservationMark> listReservations(data::Handles& h, const ReservationQuery& q, shell::GridModel& grid) {
    data::Table& t = h.TbReserva;
    data::HandleScope keep(t);
    data::openOn(t, queryFilter(q));
    std::vector<ReservationMark> marks;
    grid.load(t);
    marks.reserve(size_t(grid.rowCount()));
    for (int row = 0; row < grid.rowCount(); ++row) marks.push_back(t.locate(grid.rowid(row)) ? markOf(t) : ReservationMark::Plain);
    return marks;
}

std::optional<Reservation> readReservation(data::Handles& h, qint64 rowid) {
    data::Table& t = h.TbReserva;
    data::HandleScope keep(t);
    data::openOn(t, data::Filter());
    if (rowid <= 0 || !t.locate(rowid)) return std::nullopt;
    return read(t);
}

ReservationAdvance reservationAdvance(data::Handles& h, const Reservation& r) {
    const QString link = cash::advanceLink(r.rowid);
    const data::Money held = cash::advanceHeld(h, link);
    const bool isHosted = r.hospedado == hosted::SIM;
    // The three fields are held, fixed and returnable. The advance is fixed once the reservation
    // is hosted or cash::advanceTaken reports the link taken. It is returnable only when the
    // reservation is not hosted and holds more than zero.
    return {held, isHosted || cash::advanceTaken(h, link), !isHosted && held > data::Money()};
}

namespace {

// What a save does with the advance, decided inside its act.
struct AdvanceMove {
    std::optional<ReservationSaved> refused;
    data::Money book, giveBack;
    data::Money valorentrada;   // what the reservation says it holds afterwards
};

AdvanceMove advanceMove(data::Handles& h, const ReservationForm& f, const std::optional<Reservation>& stored) {
    AdvanceMove m;
    // True only when this save cancels a reservation that was not cancelled already, so saving an
    // already cancelled one again never gives money back.
    const bool cancelling = f.cancelado && !(stored && stored->cancelado);
    const ReservationAdvance advance = stored ? reservationAdvance(h, *stored) : ReservationAdvance();
    // A fixed advance cannot be edited from the form. The only move it allows is a full give-back
    // on cancelling with `devolver`. For example, with 50 held and not hosted, cancelling with 50
    // on the form gives back 50 and stores zero.
    if (advance.fixed) {
        // The form shows what the reservation says it holds.
        m.valorentrada = stored->valorentrada;
        if (f.valorentrada != stored->valorentrada) m.refused = ReservationSaved::AdvanceFixed;
        else if (cancelling && f.devolver && stored->hospedado == hosted::SIM && advance.held > data::Money())
            m.refused = ReservationSaved::AdvanceOfStay;
        else if (cancelling && f.devolver && advance.returnable) {
            m.giveBack = advance.held;
            m.valorentrada = data::Money();
        }
        return m;
    }
    // A new reservation, or one with no fixed advance, stores the form's amount. Zero or less
    // books nothing and needs no payment.
    m.valorentrada = f.valorentrada;
    if (f.valorentrada <= data::Money()) return m;
    // A positive advance is refused on a cancelled reservation, and otherwise needs a payment from
    // cash::advancePayments().
    if (f.cancelado) m.refused = ReservationSaved::CancelledAdvance;
    else if (!cash::advancePayments().contains(f.pagamento)) m.refused = ReservationSaved::NoPayment;
    else m.book = f.valorentrada;
    return m;
}

// What the form itself must hold to be a reservation, whatever is stored.
std::optional<ReservationSaved> formRefusal(const ReservationForm& f) {
    // A guest needs a name or a document, and either one is enough. Blank text counts as empty.
    if (f.cliente.trimmed().isEmpty() && f.documento.trimmed().isEmpty()) return ReservationSaved::NoGuest;
    if (f.quarto.trimmed().isEmpty()) return ReservationSaved::NoRoom;
    if (!f.entrada.isValid() || !f.saida.isValid()) return ReservationSaved::BadDate;
    // Leaving on the arrival day passes; only a departure earlier than the arrival is refused.
    if (f.saida < f.entrada) return ReservationSaved::LeavesBeforeArriving;
    return std::nullopt;
}

} // namespace

ReservationStored storeReservation(data::Handles& h, const ReservationForm& f, qint64 editing) {
    // Form errors are refused before the unit of work is opened.
    if (const auto refused = formRefusal(f)) return {*refused};
    data::Table& t = h.TbReserva;
    data::UnitOfWork work(t.database());
    data::HandleScope keep(t);
    data::openOn(t, data::Filter());
    std::optional<Reservation> stored;
    if (editing > 0) {
        // Editing a row deleted on another desk returns Gone with nothing written.
        if (!t.locate(editing)) return {ReservationSaved::Gone};
        stored = read(t);
    }
    const AdvanceMove move = advanceMove(h, f, stored);
    if (move.refused) return {*move.refused};
    const bool money = !move.book.isZero() || !move.giveBack.isZero();
    // The login and open-shift checks apply only when money moves, so a plain edit saves without
    // either.
    if (money && f.operador.isEmpty()) return {ReservationSaved::NoOperator};
    if (money && !cash::isCurrentShift(h.tbcaixaAbertura, f.shift)) return {ReservationSaved::ShiftClosed};
    if (stored) {
        t.edit();
    } else {
        t.insert();
        // Only a new reservation gets "hospedado" set to not hosted; an edit keeps the stored
        // mark.
        t.setText("hospedado", hosted::NAO);
    }
    t.setBoolean("cancelado", f.cancelado);
    // The date and time are overwritten with `now` on every save, edits included.
    t.setText("data", data::dateText(f.now.date()));
    t.setText("hora", data::timeText(f.now.time()));
    t.setText("cliente", f.cliente.trimmed().toUpper());
    t.setText("documento", f.documento.trimmed().toUpper());
    t.setText("telefone", f.telefone.trimmed());
    t.setText("numeropessoas", f.numeropessoas);
    t.setText("quarto", f.quarto);
    t.setText("entrada", data::dateText(f.entrada));
    t.setText("saida", data::dateText(f.saida));
    // "tempo" is the day count from reservationDays, so arrival and departure on the same day
    // store 0.
    t.setText("tempo", QString::number(reservationDays(f.entrada, f.saida)));
    t.setText("tipo", QString::number(f.tipo));
    t.setNumber("valorentrada", move.valorentrada.toDouble());
    t.setText("confirmado", f.confirmado ? "0" : "1");
    t.post();
    // The rowid is taken after post, so a new reservation already has its own and the cash rows
    // can link to it.
    ReservationStored res{ReservationSaved::Stored, t.rowid(), move.book, move.giveBack};
    if (money) {
        // Reads the row back so the cash rows carry the trimmed, upper-cased texts as stored. The
        // guest shown is the name, or the document when the name is empty.
        const Reservation r = read(t);
        const cash::RowStamp stamp{f.now, f.operador, f.shift};
        cash::AdvanceRow row{cash::advanceLink(res.rowid), r.quarto, r.cliente.isEmpty() ? r.documento : r.cliente,
                             QString(), move.book, f.pagamento};
        if (!move.book.isZero()) cash::appendAdvance(h, stamp, row);
        // The same row is reused for the return with only the amount changed, so both cash rows
        // share link, room, guest and payment.
        row.amount = move.giveBack;
        if (!move.giveBack.isZero()) cash::appendAdvanceReturn(h, stamp, row);
    }
    work.commit();
    return res;
}

QString savingRefusal(ReservationSaved outcome) {
    switch (outcome) {
    case ReservationSaved::Stored: break;
    case ReservationSaved::NoGuest: return QString::fromUtf8("Digite o nome ou o documento do hóspede. Nada foi gravado.");
    case ReservationSaved::NoRoom: return QString::fromUtf8("Escolha o quarto da reserva. Nada foi gravado.");
    case ReservationSaved::BadDate:
        return QString::fromUtf8("Data de entrada ou de saída inválida. Nada foi gravado.");
    case ReservationSaved::LeavesBeforeArriving:
        return QString::fromUtf8("O dia de saída é anterior ao dia de entrada. Nada foi gravado.");
    case ReservationSaved::Gone: return openingRefusal(ReservationOpeningOutcome::ReservationGone);
    case ReservationSaved::NoOperator: return QString::fromUtf8("Faça o login para lançar o adiantamento.");
    case ReservationSaved::ShiftClosed: return "CAIXA FECHADO ABRA O CAIXA";
    case ReservationSaved::NoPayment: return QString::fromUtf8("Escolha o pagamento do adiantamento. Nada foi gravado.");
    case ReservationSaved::AdvanceFixed:
        return QString::fromUtf8("O ADIANTAMENTO DESTA RESERVA JÁ ESTÁ NO CAIXA E NÃO MUDA. Nada foi gravado.");
    case ReservationSaved::CancelledAdvance:
        return QString::fromUtf8("UMA RESERVA CANCELADA NÃO RECEBE ADIANTAMENTO. Nada foi gravado.");
    case ReservationSaved::AdvanceOfStay:
        return QString::fromUtf8("ESTA RESERVA JÁ VIROU CONTA: O ADIANTAMENTO É DA CONTA E SAI NO FECHAMENTO. Nada foi gravado.");
    }
    return {};
}

ReservationDeleted deleteReservation(data::Handles& h, qint64 rowid) {
    data::UnitOfWork work(h.TbReserva.database());
    // The reservation and its cash rows are both checked inside the unit, so they cannot change
    // between the check and the delete.
    if (rowid <= 0 || !readReservation(h, rowid)) return ReservationDeleted::Gone;
    // Its rows keep their link for ever: a rowid set free could be given to a new reservation.
    if (data::countOf(h.TbCaixa, data::Filter().eq("docquarto", cash::advanceLink(rowid))) > 0)
        return ReservationDeleted::HasAdvance;
    // Gone is also returned when the row disappears at the removal itself.
    if (!data::removeAnyRow(h.TbReserva, rowid)) return ReservationDeleted::Gone;
    work.commit();
    return ReservationDeleted::Deleted;
}

QString deletingRefusal(ReservationDeleted outcome) {
    if (outcome != ReservationDeleted::HasAdvance) return {};
    return QString::fromUtf8("ESTA RESERVA TEM ADIANTAMENTO NO CAIXA E NÃO PODE SER EXCLUÍDA: CANCELE-A. Nada foi gravado.");
}

bool heldFor(const QString& placa, const Reservation& r) {
    if (placa.isEmpty()) return false;
    auto held = [&](const QString& identification) {
        // A room's "placa" holds at most 20 characters, so each identification is cut to 20 before
        // it is compared. A 25-character document matches the placa that holds its first 20. An
        // empty placa or identification never matches.
        return !identification.isEmpty() && data::leftChars(identification, kPlacaWidth) == placa;
    };
    return held(r.documento) || held(r.cliente);
}

QString roomStatus(data::Handles& h, const QString& nome) {
    return data::readOne(h.Tbquarto, data::Filter().eq("nome", nome), [](const data::Table& q) {
               return q.text("estatus");
           }).value_or(QString());
}

ReservationOpeningResult openStayFromReservation(data::Database& db, data::Handles& h, const ReservationOpeningAct& a) {
    using Outcome = ReservationOpeningOutcome;
    ReservationOpeningResult res;
    auto refuse = [&](Outcome o) {
        res.outcome = o;
        return res;
    };
    // The login is checked before the write lock is taken.
    if (a.stamp.operador.isEmpty()) return refuse(Outcome::NoOperator);
    // The write lock first: the reservation, the room and the shift are read inside it, so that
    // no other desk can open a stay from this reservation or take the room in between.
    data::UnitOfWork work(db);
    // The shift is checked against the stamp's `documento`.
    if (!cash::isCurrentShift(h.tbcaixaAbertura, a.stamp.documento)) return refuse(Outcome::ShiftClosed);

    data::Table& t = h.TbReserva;
    data::HandleScope keepReservations(t);
    data::openOn(t, data::Filter());
    if (a.reserva <= 0 || !t.locate(a.reserva)) return refuse(Outcome::ReservationGone);
    const Reservation r = read(t);
    if (r.cancelado) return refuse(Outcome::Cancelled);
    if (r.hospedado == hosted::SIM) return refuse(Outcome::AlreadyHosted);
    const QString link = cash::advanceLink(r.rowid);
    const data::Money advance = cash::advanceHeld(h, link);
    // The advance held now must equal what the window showed. A change made on another desk in the
    // meantime refuses the act.
    if (advance != a.valorentrada) return refuse(Outcome::AdvanceChanged);

    data::Table& q = h.Tbquarto;
    data::HandleScope keepRooms(q);
    if (a.quarto.isEmpty() || !data::openOnFirst(q, data::Filter().eq("nome", a.quarto)))
        return refuse(Outcome::RoomNotAvailable);
    res.estatus = q.text("estatus");
    // The room is free when it is "LIVRE", or when it is "RESERVADO" for this same reservation, as
    // heldFor shows by its "placa".
    const bool free = res.estatus == status::LIVRE || (res.estatus == status::RESERVADO && heldFor(q.text("placa"), r));
    if (!free) return refuse(Outcome::RoomNotAvailable);
    // missingTariff returns refusal text. Any non-empty text refuses the act and is passed back in
    // tariffRefusal.
    res.tariffRefusal = missingTariff(h, q.text("tipo"), a.stamp.now.date());
    if (!res.tariffRefusal.isEmpty()) return refuse(Outcome::NoTariff);

    OpeningRequest o;
    o.act = OpeningAct::CheckIn;
    o.nome = q.text("Nome");
    o.numero = q.text("numero");
    o.statusWhenShown = res.estatus;
    o.values.codigoqaurto = stayCode(o.nome, a.stamp.now, QString());
    o.codeWhole = stayCodeIsWhole(o.nome, QString());
    o.values.obs = a.obs;
    o.values.telefone = r.cliente;
    // An empty head count becomes "0". The document falls back to the guest name when the
    // reservation has none.
    o.values.numeropessoas = r.numeropessoas.isEmpty() ? QString("0") : r.numeropessoas;
    o.values.documento = r.documento.isEmpty() ? r.cliente : r.documento;
    o.values.pernoite = a.pernoite;
    o.values.now = a.stamp.now;
    o.stamp = a.stamp;
    // recordOpening writes the stay. The callback adds the reservation's tariff, its advance as
    // the opening value, and its document as "Modelo".
    res.codigo = recordOpening(db, h, o, [&](data::Table& room) {
        room.setText("tarifacao", QString::number(a.tipo));
        room.setNumber("valorinicio", advance.toDouble());
        room.setText("Modelo", r.documento);
    });
    // The advance is handed to the new stay only when positive, under the stay code recordOpening
    // returned.
    if (advance > data::Money()) cash::handAdvanceToStay(h, link, res.codigo);

    // Marking the reservation hosted in the same unit makes a second opening from it return
    // AlreadyHosted.
    t.edit();
    t.setText("hospedado", hosted::SIM);
    t.post();
    work.commit();
    res.outcome = Outcome::Done;
    return res;
}

QString openingRefusal(ReservationOpeningOutcome outcome) {
    switch (outcome) {
    case ReservationOpeningOutcome::Done: break;
    case ReservationOpeningOutcome::NoOperator: return QString::fromUtf8("Faça o login para abrir a conta.");
    case ReservationOpeningOutcome::ShiftClosed: return "CAIXA FECHADO ABRA O CAIXA";
    case ReservationOpeningOutcome::ReservationGone:
        return QString::fromUtf8("Esta reserva foi excluída em outro terminal. Nada foi gravado.");
    case ReservationOpeningOutcome::Cancelled: return "HOSPEDAGEM CANCELADA";
    case ReservationOpeningOutcome::AlreadyHosted: return QString::fromUtf8("JÁ HOSPEDADO");
    case ReservationOpeningOutcome::RoomNotAvailable: return QString::fromUtf8("QUARTO NÃO DISPONIVEL");
    case ReservationOpeningOutcome::NoTariff:
        return QString::fromUtf8("O tipo deste quarto não tem tarifa para hoje. Nada foi gravado.");
    case ReservationOpeningOutcome::AdvanceChanged:
        return QString::fromUtf8("O ADIANTAMENTO DESTA RESERVA MUDOU EM OUTRO TERMINAL. Confira a reserva. Nada foi gravado.");
    }
    return {};
}

ReservedTile reservedTile(data::Database& db, const QString& nome, const QString& placa, const QString& emtrada) {
    // Uses its own table handles on the database rather than the shared Handles, so the board's
    // reads move no shared cursor.
    data::Table reservas(db, "reserva");
    std::optional<Reservation> found;
    // Looks only at reservations of this room that are neither cancelled nor hosted. The callback
    // returns false once one held for `placa` is found.
    data::rowsOf(reservas, data::Filter().eq("quarto", nome).eq("cancelado", "False").eq("hospedado", hosted::NAO),
                 [&](const data::Table& t) {
                     Reservation r = read(t);
                     if (heldFor(placa, r)) found = std::move(r);
                     return !found;
                 });
    // A matching reservation shows its guest name, or its document when the name is empty, and its
    // arrival day.
    if (found) return {found->cliente.isEmpty() ? found->documento : found->cliente, found->entrada};
    data::Table rooms(db, "quantos");
    const QString day =
        data::readOne(rooms, data::Filter().eq("nome", nome), [](const data::Table& q) { return q.text("entrada2"); })
            .value_or(QString());
    // With no matching reservation the tile shows the placa and the room's "entrada2" joined with
    // `emtrada`. Trimming leaves only `emtrada` when "entrada2" is empty.
    return {placa, (day + " " + emtrada).trimmed()};
}

} // namespace stay

/*
 * Serves the room-change window: it reads the stay being moved and the free rooms, checks the
 * move, carries it out and builds its ticket. checkRoomChange and changeRoom both run decide
 * inside a unit of work on the rooms' database. decide finds the destination by name and requires
 * it to be LIVRE. It then finds the source by slot number, stay code and OCULPADO, and captures
 * the stay's fields before anything is emptied. checkRoomChange never commits, so it only reports.
 * changeRoom writes the source to cleaning and the destination with the carried stay, then commits
 * both together.
 */
#include "stay/roomchange.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"

namespace stay {

QStringList freeRoomNames(data::Handles& h) {
    QStringList names;
    data::rowsOf(h.Tbquarto, data::Filter().eq("estatus", status::LIVRE),
                 [&](const data::Table& q) { names << q.text("Nome"); });
    return names;
}

// An empty stay code skips the read, so found stays false; the free rooms are listed either way.
RoomChangeHandOver roomChangeHandOver(data::Handles& h, const QString& codigoqaurto) {
    RoomChangeHandOver r;
    if (!codigoqaurto.isEmpty()) data::readOne(h.Tbquarto, occupiedBy(codigoqaurto), [&](const data::Table& q) {
        r.found = true;
        r.codigo = q.text("codigo");
        r.codigoqaurto = q.text("codigoqaurto");
        r.nome = q.text("Nome");
        r.numero = q.text("numero");
        r.pernoite = q.text("pernoite");
        r.obs = q.text("OBS");
        r.telefone = q.text("telefone");
        r.numeropessoas = q.text("numeropessoas");
        r.placa = q.text("placa");
        r.emtrada = q.text("emtrada");
        r.tempo = q.text("tempo");
        r.pago = q.text("pago");
        r.tempoestatus = q.text("tempoestatus");
        return true;
    });
    r.freeRooms = freeRoomNames(h);
    return r;
}

namespace {

// Carries the outcome together with the two rowids, so changeRoom edits both rows by rowid without
// searching again.
struct Decision {
    RoomChangeResult result;
    qint64 source = 0, destination = 0;   // rowids
    StayCarriedOver stay;                 // read from the old room before its fields are emptied
};

// Reads what decides the move; the caller holds the write lock.
Decision decide(data::Handles& h, const RoomChangeAct& a) {
    data::Table& q = h.Tbquarto;
    Decision d;
    RoomChangeResult& r = d.result;
    // The destination is checked first, so a missing or taken destination is reported even when
    // the stay itself is also gone.
    const bool destinationFound =
        !a.destination.isEmpty() && data::readOne(q, data::Filter().eq("nome", a.destination), [&](const data::Table& t) {
            d.destination = t.rowid();
            r.destinationNumero = t.text("numero");
            r.destinationStatus = t.text("estatus");
            return true;
        });
    if (!destinationFound) {
        r.outcome = RoomChangeOutcome::DestinationNotFound;
        return d;
    }
    if (r.destinationStatus != status::LIVRE) {
        r.outcome = RoomChangeOutcome::DestinationTaken;
        return d;
    }
    // Slot number, stay code and OCULPADO must all match. A room that already went to LIMPANDO
    // with the same code, or a changed slot, therefore reads as StayGone.
    const data::Filter source = data::Filter()
                                    .eq("numero", a.sourceNumero)
                                    .eq("codigoqaurto", a.codigoqaurto)
                                    .eq("estatus", status::OCULPADO);
    const bool sourceFound = !a.codigoqaurto.isEmpty() && data::readOne(q, source, [&](const data::Table& t) {
        d.source = t.rowid();
        r.sourceNumero = t.text("numero");
        d.stay = readStayForChange(t);
        return true;
    });
    if (!sourceFound) r.outcome = RoomChangeOutcome::StayGone;
    return d;
}

} // namespace

RoomChangeResult checkRoomChange(data::Handles& h, const RoomChangeAct& a) {
    data::UnitOfWork work(h.Tbquarto.database());
    return decide(h, a).result;   // never committed: the handles go back as they were
}

RoomChangeResult changeRoom(data::Handles& h, const RoomChangeAct& a) {
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    const Decision d = decide(h, a);
    if (d.result.outcome != RoomChangeOutcome::Done) return d.result;
    // The scope puts the rooms handle back after the edits; opening on an empty filter lets
    // editRow reach both rows by rowid.
    data::HandleScope keep(q);
    data::openOn(q, data::Filter());
    // The source is emptied first; the arrival still gets the old fields because d.stay was
    // captured in decide.
    data::editRow(q, d.source, [&](data::Table& t) { applySendToCleaning(t, a.now); });
    data::editRow(q, d.destination, [&](data::Table& t) { applyRoomChangeArrival(t, d.stay, a.reason); });
    // Nothing is committed before this line, so any earlier return leaves both rooms as they were.
    work.commit();
    return d.result;
}

QString roomChangeRefusal(const RoomChangeResult& r, const RoomChangeAct& a) {
    switch (r.outcome) {
    case RoomChangeOutcome::Done: return {};
    case RoomChangeOutcome::DestinationNotFound: return "quarto não localizado";
    // The message names the status the destination was found in.
    case RoomChangeOutcome::DestinationTaken: return roomChangedMessage(a.destination, r.destinationStatus);
    case RoomChangeOutcome::StayGone:
        return QString("A conta do quarto %1 já foi fechada ou mudada em outro terminal. Nada foi gravado.")
            .arg(a.sourceNome);
    }
    return {};
}

print::Ticket roomChangeTicket(const RoomChangeAct& a, const QString& documento, const QString& operador) {
    print::Ticket t;
    t.head = print::registroHead(a.now);
    t.title = {"        MUDANCA DE QUARTO           "};
    t.body = {print::separator(),
              "DOCUMENTO: " + documento,
              " OPERADOR: " + operador,
              print::separator(),
              "QUARTO ORIGEM:" + a.sourceNome,
              "QUARTO DESTINO:" + a.destination};
    // The reason as lines: every line of it ends with a line break, so an empty line follows.
    for (const QString& line : ("MOTIVO:" + asLines(a.reason)).split("\r\n")) t.body << print::blankControls(line);
    return t;
}

} // namespace stay

#include "stay/roomchange.h"
#include "data/handles.h"
#include "data/unitofwork.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"

namespace stay {

QStringList freeRoomNames(data::Handles& h) {
    data::Table& q = h.Tbquarto;
    QStringList names;
    q.select(data::Filter().eq("estatus", status::LIVRE));
    for (q.first(); !q.eof(); q.next()) names << q.text("Nome");
    q.setFiltered(false);
    return names;
}

RoomChangeHandOver roomChangeHandOver(data::Handles& h, const QString& codigoqaurto) {
    data::Table& q = h.Tbquarto;
    RoomChangeHandOver r;
    if (!codigoqaurto.isEmpty() &&
        q.select(occupiedBy(codigoqaurto)) > 0) {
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
    }
    q.setFiltered(false);
    r.freeRooms = freeRoomNames(h);
    return r;
}

namespace {

struct Decision {
    RoomChangeResult result;
    qint64 source = 0, destination = 0;   // rowids
};

// Reads what decides the move; the caller holds the write lock.
Decision decide(data::Handles& h, const RoomChangeAct& a) {
    data::Table& q = h.Tbquarto;
    Decision d;
    RoomChangeResult& r = d.result;
    if (a.destination.isEmpty() || q.select(data::Filter().eq("nome", a.destination)) == 0) {
        r.outcome = RoomChangeOutcome::DestinationNotFound;
        return d;
    }
    d.destination = q.rowid();
    r.destinationNumero = q.text("numero");
    r.destinationStatus = q.text("estatus");
    if (r.destinationStatus != status::LIVRE) {
        r.outcome = RoomChangeOutcome::DestinationTaken;
        return d;
    }
    const data::Filter source = data::Filter()
                                    .eq("numero", a.sourceNumero)
                                    .eq("codigoqaurto", a.codigoqaurto)
                                    .eq("estatus", status::OCULPADO);
    if (a.codigoqaurto.isEmpty() || q.select(source) == 0) {
        r.outcome = RoomChangeOutcome::StayGone;
        return d;
    }
    d.source = q.rowid();
    r.sourceNumero = q.text("numero");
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
    // The stay is read from the old room before its fields are emptied.
    const StayCarriedOver stay = readStayForChange(q);
    q.setFiltered(false);
    data::editRow(q, d.source, [&](data::Table& t) { applySendToCleaning(t, a.now); });
    data::editRow(q, d.destination, [&](data::Table& t) { applyRoomChangeArrival(t, stay, a.reason); });
    work.commit();
    return d.result;
}

QString roomChangeRefusal(const RoomChangeResult& r, const RoomChangeAct& a) {
    switch (r.outcome) {
    case RoomChangeOutcome::Done: return {};
    case RoomChangeOutcome::DestinationNotFound: return "quarto não localizado";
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
    t.body << ("MOTIVO:" + asLines(a.reason)).split("\r\n");
    return t;
}

} // namespace stay

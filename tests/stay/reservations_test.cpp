// Reservations: storing and listing them, turning one into a stay (as a check-in opens one) and what
// the board shows of a reserved room.
#include "billing/closing.h"
#include "billing/prepaid.h"
#include "cash/advance.h"
#include "cash/cashclosing.h"
#include "cash/cashqueries.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "stay/accountopening.h"
#include "stay/cleaning.h"
#include "stay/reservations.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>

using data::Filter;
using data::Money;
using stay::ReservationOpeningOutcome;

// Failure messages show texts as texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kShift = "caixa050303080000";
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0, 0));

// The demonstration house (SUITE 01 to 12, SUITE 09 in maintenance) with the shift open.
struct House : testsupport::TempDb {
    House() : TempDb(true) { testsupport::openShift(*h, kShift); }

    stay::ReservationForm form(const QString& cliente, const QString& documento, const QString& quarto) {
        stay::ReservationForm f;
        f.cliente = cliente;
        f.documento = documento;
        f.telefone = "(11) 5555-0101";
        f.numeropessoas = "2";
        f.quarto = quarto;
        f.entrada = QDate(2026, 3, 6);
        f.saida = QDate(2026, 3, 8);
        f.tipo = 1;
        f.valorentrada = Money::fromCents(5000);
        f.pagamento = "DINHEIRO";
        f.now = kNow;
        f.operador = "MARIA";
        f.shift = kShift;
        return f;
    }
    qint64 reserve(const stay::ReservationForm& f) {
        const stay::ReservationStored s = stay::storeReservation(*h, f, 0);
        EXPECT_EQ(s.outcome, stay::ReservationSaved::Stored);
        return s.rowid;
    }
    qint64 reserve(const QString& cliente, const QString& documento, const QString& quarto) {
        return reserve(form(cliente, documento, quarto));
    }
    stay::ReservationOpeningAct opening(qint64 reserva, const QString& quarto) {
        stay::ReservationOpeningAct a;
        a.reserva = reserva;
        a.quarto = quarto;
        a.obs = "chega tarde";
        a.valorentrada = Money::fromCents(5000);
        a.pernoite = true;
        a.tipo = 1;
        a.stamp = {kNow, "MARIA", kShift};
        return a;
    }
    stay::ReservationOpeningResult open(qint64 reserva, const QString& quarto) {
        return stay::openStayFromReservation(db, *h, opening(reserva, quarto));
    }
    QString room(const QString& nome, const char* field) {
        return data::readOne(h->Tbquarto, Filter().eq("nome", nome), [&](const data::Table& q) { return q.text(field); })
            .value_or("(no room)");
    }
    // Marks a room as the account-opening window's "RESEVAR" does, with `placa` typed.
    void markReserved(const QString& nome, const QString& placa, const QDateTime& at) {
        data::UnitOfWork work(db);
        data::HandleScope keep(h->Tbquarto);
        ASSERT_TRUE(data::openOnFirst(h->Tbquarto, Filter().eq("nome", nome)));
        stay::OpeningValues v;
        v.codigoqaurto = stay::stayCode(nome, at, placa);
        v.documento = placa;
        v.now = at;
        stay::applyReserve(h->Tbquarto, v);
        h->Tbquarto.post();
        work.commit();
    }
    // Gives a room another type, as an older house may hold it.
    void retype(const QString& nome, const QString& tipo) {
        data::UnitOfWork work(db);
        data::HandleScope keep(h->Tbquarto);
        ASSERT_TRUE(data::openOnFirst(h->Tbquarto, Filter().eq("nome", nome)));
        h->Tbquarto.edit();
        h->Tbquarto.setText("tipo", tipo);
        h->Tbquarto.post();
        work.commit();
    }
    std::optional<stay::Reservation> reservation(qint64 rowid) { return stay::readReservation(*h, rowid); }
    // The cash book's rows carrying this stay code, as "tipoentrada|pago".
    QStringList cashRows(const QString& code) {
        QStringList out;
        data::rowsOf(h->TbCaixa, Filter().eq("CODIGO", code),
                     [&](const data::Table& c) { out << c.text("tipoentrada") + "|" + c.text("pago"); });
        return out;
    }
    QString dump() { return testsupport::dumpTables(db, {"quantos", "CAIXA", "reserva", "itensProdutos"}); }
    // The cash book's rows linked to the reservation, as "tipoentrada|tipopagamento|Total|documento|CODIGO".
    QStringList advanceRows(qint64 reserva) {
        QStringList out;
        data::rowsOf(h->TbCaixa, Filter().eq("docquarto", cash::advanceLink(reserva)), [&](const data::Table& c) {
            out << QStringList{c.text("tipoentrada"), c.text("tipopagamento"), c.text("Total"), c.text("documento"),
                               c.text("CODIGO")}
                       .join("|");
        });
        return out;
    }
    // The full closing of the stay `code` in SUITE 02 paid by the payment at `payment`, with the
    // deposit shown.
    billing::ClosingResult close(const QString& code, Money time, Money consumption, Money discount, Money deposit,
                                 const QString& shift, int payment = 0) {
        billing::ClosingAct act;
        act.request.modo = "CONTA";
        act.request.codigoqaurto = code;
        act.request.quarto = "SUITE 02";
        act.request.cliente = "RG555";
        act.request.tarifacao = "HORA";
        act.request.time = time;
        act.request.consumption = consumption;
        act.request.discount = discount;
        act.request.grand = time + consumption - discount;
        act.request.deposit = deposit;
        act.payment = payment;
        act.stamp = {kNow.addSecs(7200), "JOAO", shift};
        return billing::closeAccount(*h, act);
    }
    // "Total" of each row of the shift of the kind, in order.
    QStringList totals(const QString& kind, const QString& shift = kShift) {
        QStringList out;
        data::rowsOf(h->TbCaixa, Filter().eq("tipoentrada", kind).eq("documento", shift),
                     [&](const data::Table& c) { out << c.text("Total"); });
        return out;
    }
};

} // namespace

TEST(Reservations, ANewReservationAndAChangedOneAsStored) {
    House house;
    stay::ReservationForm f = house.form("  ana souza ", " rg555 ", "SUITE 02");
    f.confirmado = false;
    const qint64 id = house.reserve(f);
    auto r = house.reservation(id);
    ASSERT_TRUE(r);
    const std::map<QString, QString> stored = {
        {"data", r->data}, {"hora", r->hora}, {"cliente", r->cliente}, {"documento", r->documento},
        {"telefone", r->telefone}, {"numeropessoas", r->numeropessoas}, {"quarto", r->quarto}, {"entrada", r->entrada},
        {"saida", r->saida}, {"tempo", r->tempo}, {"tipo", r->tipo}, {"confirmado", r->confirmado},
        {"hospedado", r->hospedado}};
    const std::map<QString, QString> expected = {
        {"data", "05/03/2026"}, {"hora", "10:00:00"}, {"cliente", "ANA SOUZA"}, {"documento", "RG555"},
        {"telefone", "(11) 5555-0101"}, {"numeropessoas", "2"}, {"quarto", "SUITE 02"}, {"entrada", "06/03/2026"},
        {"saida", "08/03/2026"}, {"tempo", "2"}, {"tipo", "1"}, {"confirmado", "1"}, {"hospedado", "NAO"}};
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(r->valorentrada, Money::fromCents(5000));
    EXPECT_FALSE(r->cancelado);

    // A change: new dates and days, saved again now, still the same row.
    f = house.form("ANA SOUZA", "RG555", "SUITE 03");
    f.entrada = QDate(2026, 3, 13);
    f.saida = QDate(2026, 3, 20);
    f.tipo = 2;
    f.cancelado = true;
    f.now = kNow.addDays(1);
    const stay::ReservationStored s = stay::storeReservation(*house.h, f, id);
    EXPECT_EQ(s.outcome, stay::ReservationSaved::Stored);
    EXPECT_EQ(s.rowid, id);
    r = house.reservation(id);
    EXPECT_EQ(r->quarto, "SUITE 03");
    EXPECT_EQ(r->tempo, "7");
    EXPECT_EQ(r->tipo, "2");
    EXPECT_EQ(r->data, "06/03/2026");
    EXPECT_EQ(r->confirmado, "0");
    EXPECT_TRUE(r->cancelado);
    EXPECT_EQ(r->hospedado, "NAO");

    // Its advance is in the cash book: it stays, so that the rows keep their link. One without an
    // advance goes.
    EXPECT_EQ(stay::deleteReservation(*house.h, id), stay::ReservationDeleted::HasAdvance);
    EXPECT_TRUE(house.reservation(id));
    f.valorentrada = Money();
    f.cancelado = false;
    const qint64 plain = house.reserve(f);
    ASSERT_EQ(stay::deleteReservation(*house.h, plain), stay::ReservationDeleted::Deleted);
    EXPECT_EQ(stay::deleteReservation(*house.h, plain), stay::ReservationDeleted::Gone);
    EXPECT_EQ(stay::storeReservation(*house.h, f, plain).outcome, stay::ReservationSaved::Gone) << "deleted meanwhile";
    EXPECT_FALSE(house.reservation(plain));
}

// A form that is no reservation is refused with its message before anything is written: new, or
// over a stored reservation, which keeps what it held. A guest known only by the document and a
// stay of a single day are reservations.
TEST(Reservations, AFormThatIsNoReservationIsRefused) {
    struct Case {
        const char* name;
        std::function<void(stay::ReservationForm&)> change;
        stay::ReservationSaved outcome;
    };
    using S = stay::ReservationSaved;
    const Case cases[] = {
        {"no name and no document", [](stay::ReservationForm& f) { f.cliente = "  "; f.documento.clear(); }, S::NoGuest},
        {"no room", [](stay::ReservationForm& f) { f.quarto.clear(); }, S::NoRoom},
        {"empty: no name, no room", [](stay::ReservationForm& f) { f = {.now = f.now}; }, S::NoGuest},
        {"arrival 31/02", [](stay::ReservationForm& f) { f.entrada = QDate(2026, 2, 31); }, S::BadDate},
        {"no departure", [](stay::ReservationForm& f) { f.saida = QDate(); }, S::BadDate},
        {"departure before arrival", [](stay::ReservationForm& f) { f.saida = f.entrada.addDays(-4); },
         S::LeavesBeforeArriving},
        {"only the document", [](stay::ReservationForm& f) { f.cliente.clear(); }, S::Stored},
        {"leaving the day of arrival", [](stay::ReservationForm& f) { f.saida = f.entrada; }, S::Stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        stay::ReservationForm f = house.form("ANA SOUZA", "RG555", "SUITE 02");
        f.valorentrada = Money();
        const qint64 stored = house.reserve(f);
        c.change(f);
        for (const qint64 editing : {qint64(0), stored}) {
            const QString before = house.dump();
            const stay::ReservationStored s = stay::storeReservation(*house.h, f, editing);
            EXPECT_EQ(s.outcome, c.outcome) << editing;
            if (c.outcome == S::Stored) continue;
            EXPECT_EQ(house.dump(), before) << editing;
            EXPECT_FALSE(stay::savingRefusal(c.outcome).isEmpty());
        }
    }
}

// A reservation already turned into a stay stays so when it is changed: it can never open a second
// stay, whatever is changed in it.
TEST(Reservations, AChangeKeepsAReservationTurnedIntoAStayUsed) {
    House house;
    const qint64 id = house.reserve("ANA SOUZA", "RG555", "SUITE 02");
    ASSERT_EQ(house.open(id, "SUITE 02").outcome, ReservationOpeningOutcome::Done);
    stay::ReservationForm f = house.form("ANA SOUZA", "RG555", "SUITE 03");
    f.now = kNow.addSecs(60);
    ASSERT_EQ(stay::storeReservation(*house.h, f, id).outcome, stay::ReservationSaved::Stored);
    EXPECT_EQ(house.reservation(id)->hospedado, "SIM");
    const QString before = house.dump();
    EXPECT_EQ(house.open(id, "SUITE 03").outcome, ReservationOpeningOutcome::AlreadyHosted);
    EXPECT_EQ(house.dump(), before);
}

// The query by the day of the last save (as calendar days, "28/02/2026" before "05/03/2026") and
// the three choices; each row's mark.
TEST(Reservations, TheQueryAndTheMarks) {
    House house;
    auto saved = [&](const QString& cliente, const QDateTime& at, bool confirmado) {
        stay::ReservationForm f = house.form(cliente, "DOC " + cliente, "SUITE 01");
        f.now = at;
        f.confirmado = confirmado;
        return house.reserve(f);
    };
    const qint64 a = saved("A", kNow, true);
    const qint64 b = saved("B", kNow, false);
    const qint64 c = saved("C", kNow, true);
    const qint64 d = saved("D", kNow, false);
    const qint64 e = saved("E", QDateTime(QDate(2026, 2, 28), QTime(18, 0)), false);
    saved("F", QDateTime(QDate(2026, 3, 10), QTime(9, 0)), true);
    stay::ReservationForm cancelled = house.form("C", "DOC C", "SUITE 01");
    cancelled.cancelado = true;
    cancelled.now = kNow;
    ASSERT_EQ(stay::storeReservation(*house.h, cancelled, c).outcome, stay::ReservationSaved::Stored);
    ASSERT_EQ(house.open(d, "SUITE 04").outcome, ReservationOpeningOutcome::Done);

    using stay::Choice;
    using Mark = stay::ReservationMark;
    struct Case {
        const char* name;
        QDate from, to;
        Choice hospedados, cancelados, confirmados;
        std::vector<std::pair<qint64, Mark>> listed;
    };
    const QDate day(2026, 3, 5);
    const Case cases[] = {
        {"still to come", day, day, Choice::Nao, Choice::Nao, Choice::Todos,
         {{a, Mark::Confirmed}, {b, Mark::Plain}}},
        {"everything of the day", day, day, Choice::Todos, Choice::Todos, Choice::Todos,
         {{a, Mark::Confirmed}, {b, Mark::Plain}, {c, Mark::Cancelled}, {d, Mark::Hosted}}},
        {"across the month", QDate(2026, 2, 28), day, Choice::Todos, Choice::Todos, Choice::Todos,
         {{a, Mark::Confirmed}, {b, Mark::Plain}, {c, Mark::Cancelled}, {d, Mark::Hosted}, {e, Mark::Plain}}},
        {"turned into a stay", day, day, Choice::Sim, Choice::Todos, Choice::Todos, {{d, Mark::Hosted}}},
        {"cancelled", day, day, Choice::Todos, Choice::Sim, Choice::Todos, {{c, Mark::Cancelled}}},
        {"not confirmed", QDate(2026, 2, 1), day, Choice::Todos, Choice::Todos, Choice::Nao,
         {{b, Mark::Plain}, {d, Mark::Hosted}, {e, Mark::Plain}}},
        {"confirmed, not cancelled", day, day, Choice::Todos, Choice::Nao, Choice::Sim, {{a, Mark::Confirmed}}},
        {"a day with none", QDate(2026, 3, 6), QDate(2026, 3, 9), Choice::Todos, Choice::Todos, Choice::Todos, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        shell::GridModel grid(stay::reservationColumns());
        const auto marks = stay::listReservations(*house.h, {k.from, k.to, k.hospedados, k.cancelados, k.confirmados}, grid);
        std::vector<std::pair<qint64, Mark>> got;
        for (int row = 0; row < grid.rowCount(); ++row) got.emplace_back(grid.rowid(row), marks.at(size_t(row)));
        EXPECT_EQ(got, k.listed);
    }
    shell::GridModel grid(stay::reservationColumns());
    stay::listReservations(*house.h, {day, day, Choice::Nao, Choice::Nao, Choice::Todos}, grid);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.text(0, 9), "Diaria") << "the tariff by its name";
    EXPECT_EQ(grid.text(0, 8), "2") << "the days";
    EXPECT_FALSE(house.h->TbReserva.isOpen()) << "the handle is put back as it was";
}

// The stay opened from a reservation is the stay a check-in opens: the room occupied with the
// check-in's fields and a stay code of its own, the stay's open time row in the cash book, plus
// the reservation's tariff, advance payment and document; the reservation is used.
TEST(Reservations, OpeningWritesTheStayAsACheckInDoes) {
    House house;
    const qint64 id = house.reserve("ANA SOUZA", "RG555", "SUITE 02");
    // The code of the moment is taken already (a stay of another desk in the same second).
    const QString shown = stay::stayCode("SUITE 02", kNow, "");
    {
        data::UnitOfWork work(house.db);
        auto& c = house.h->TbCaixa;
        data::HandleScope keep(c);
        c.open();
        c.insert();
        c.setText("CODIGO", shown);
        c.post();
        work.commit();
    }
    const stay::ReservationOpeningResult res = house.open(id, "SUITE 02");
    ASSERT_EQ(res.outcome, ReservationOpeningOutcome::Done);
    EXPECT_NE(res.codigo, shown);
    EXPECT_TRUE(res.codigo.startsWith("SUITE 02-")) << res.codigo.toStdString();

    const std::map<QString, QString> roomFields = {
        {"estatus", "OCULPADO"}, {"codigoqaurto", res.codigo}, {"OBS", "chega tarde"}, {"telefone", "ANA SOUZA"},
        {"numeropessoas", "2"}, {"entrada2", "05/03/2026"}, {"emtrada", "05/03/2026 10:00:00"}, {"placa", "RG555"},
        {"rg1", "RG555"}, {"rg2", "RG555"}, {"tempo", "00:00:00"}, {"pago", "Não"}, {"restante", "00:00:00"},
        {"tempoestatus", "Não Pago"}, {"pernoite", "sim"}, {"tarifacao", "1"}, {"valorinicio", "50"},
        {"Modelo", "RG555"}, {"tipo", house.room("SUITE 01", "tipo")}};
    for (const auto& [field, value] : roomFields)
        EXPECT_EQ(house.room("SUITE 02", field.toUtf8().constData()), value) << field.toStdString();

    std::map<QString, QString> row;
    int rows = 0;
    data::rowsOf(house.h->TbCaixa, Filter().eq("CODIGO", res.codigo).eq("tipoentrada", "HORAS"), [&](const data::Table& c) {
        ++rows;
        for (const char* f : {"tipoentrada", "ENTRADA", "SAIDA", "Quarto", "placa", "OPERADOR", "documento", "pago",
                              "valor", "DATA", "HORA", "pernoite"})
            row[f] = c.text(f);
    });
    ASSERT_EQ(rows, 1);
    const std::map<QString, QString> cashFields = {
        {"tipoentrada", "HORAS"}, {"ENTRADA", "05/03/2026 10:00:00"}, {"SAIDA", "00:00:00"}, {"Quarto", "SUITE 02"},
        {"placa", "RG555"}, {"OPERADOR", "MARIA"}, {"documento", kShift}, {"pago", "Nao"}, {"valor", "0"},
        {"DATA", "05/03/2026"}, {"HORA", "10:00:00"}, {"pernoite", "NAO"}};
    EXPECT_EQ(row, cashFields);
    EXPECT_EQ(house.reservation(id)->hospedado, "SIM");
    EXPECT_EQ(house.advanceRows(id), QStringList{"ADIANTAMENTO|DINHEIRO|50|" + kShift + "|" + res.codigo})
        << "the advance taken with the reservation goes to the stay";
}

// Every refusal writes nothing: neither the room, nor the cash book, nor the reservation.
TEST(Reservations, RefusedOpeningsWriteNothing) {
    struct Case {
        const char* name;
        QString room;
        ReservationOpeningOutcome outcome;
        std::function<void(House&, qint64 id)> before;
        std::function<void(stay::ReservationOpeningAct&)> change;
    };
    const Case cases[] = {
        {"cancelled", "SUITE 02", ReservationOpeningOutcome::Cancelled,
         [](House& h, qint64 id) {
             stay::ReservationForm f = h.form("ANA SOUZA", "RG555", "SUITE 02");
             f.cancelado = true;
             stay::storeReservation(*h.h, f, id);
         }},
        {"deleted meanwhile", "SUITE 02", ReservationOpeningOutcome::ReservationGone,
         [](House& h, qint64 id) {
             data::UnitOfWork work(h.db);
             data::removeAnyRow(h.h->TbReserva, id);
             work.commit();
         }},
        {"another advance than the one shown", "SUITE 02", ReservationOpeningOutcome::AdvanceChanged, {},
         [](stay::ReservationOpeningAct& a) { a.valorentrada = Money::fromCents(4000); }},
        {"occupied", "SUITE 02", ReservationOpeningOutcome::RoomNotAvailable,
         [](House& h, qint64) { testsupport::openStay(h.db, *h.h, "SUITE 02", "NUMERO2", kNow, "XYZ", "MARIA", kShift); }},
        {"in maintenance", "SUITE 09", ReservationOpeningOutcome::RoomNotAvailable, {}},
        {"reserved for someone else", "SUITE 02", ReservationOpeningOutcome::RoomNotAvailable,
         [](House& h, qint64) { h.markReserved("SUITE 02", "OUTRO", kNow.addSecs(-600)); }},
        {"reserved with nothing typed", "SUITE 02", ReservationOpeningOutcome::RoomNotAvailable,
         [](House& h, qint64) { h.markReserved("SUITE 02", "", kNow.addSecs(-600)); }},
        {"the room's type has no tariff for the day", "SUITE 02", ReservationOpeningOutcome::NoTariff,
         [](House& h, qint64) { h.retype("SUITE 02", "luxo"); }},
        {"no room chosen", "", ReservationOpeningOutcome::RoomNotAvailable, {}},
        {"a room that is not there", "SUITE 99", ReservationOpeningOutcome::RoomNotAvailable, {}},
        {"the shift closed meanwhile", "SUITE 02", ReservationOpeningOutcome::ShiftClosed, {},
         [](stay::ReservationOpeningAct& a) { a.stamp.documento = "caixa040303080000"; }},
        {"nobody logged in", "SUITE 02", ReservationOpeningOutcome::NoOperator, {},
         [](stay::ReservationOpeningAct& a) { a.stamp.operador.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        const qint64 id = house.reserve("ANA SOUZA", "RG555", "SUITE 02");
        if (c.before) c.before(house, id);
        stay::ReservationOpeningAct a = house.opening(id, c.room);
        if (c.change) c.change(a);
        const QString before = house.dump();
        const bool roomsOpen = house.h->Tbquarto.isOpen(), reservationsOpen = house.h->TbReserva.isOpen();
        const stay::ReservationOpeningResult res = stay::openStayFromReservation(house.db, *house.h, a);
        EXPECT_EQ(res.outcome, c.outcome);
        if (c.outcome == ReservationOpeningOutcome::NoTariff)
            EXPECT_TRUE(res.tariffRefusal.contains("\"luxo\"") && res.tariffRefusal.contains("QUINTA"));
        EXPECT_EQ(house.dump(), before);
        EXPECT_FALSE(stay::openingRefusal(c.outcome).isEmpty());
        EXPECT_EQ(house.h->Tbquarto.isOpen(), roomsOpen) << "the handles put back";
        EXPECT_EQ(house.h->TbReserva.isOpen(), reservationsOpen);
        EXPECT_FALSE(house.h->Tbquarto.filtered());
    }
}

// A room marked reserved on the board opens for the reservation it was marked for: by the guest's
// document or name typed when it was marked.
TEST(Reservations, ARoomReservedForThisReservationOpens) {
    for (const QString placa : {"RG555", "ANA SOUZA"}) {
        SCOPED_TRACE(placa.toStdString());
        House house;
        const qint64 id = house.reserve("ANA SOUZA", "RG555", "SUITE 05");
        house.markReserved("SUITE 05", placa, kNow.addSecs(-3600));
        const stay::ReservationOpeningResult res = house.open(id, "SUITE 05");
        EXPECT_EQ(res.outcome, ReservationOpeningOutcome::Done);
        EXPECT_EQ(res.estatus, "RESERVADO");
        EXPECT_EQ(house.room("SUITE 05", "estatus"), "OCULPADO");
        EXPECT_EQ(house.room("SUITE 05", "codigoqaurto"), res.codigo) << "the reservation's code replaced";
    }
}

TEST(Reservations, AFailureHalfWayKeepsNothing) {
    for (const char* when : {"BEFORE INSERT ON CAIXA", "BEFORE UPDATE ON reserva"}) {
        SCOPED_TRACE(when);
        House house;
        const qint64 id = house.reserve("ANA SOUZA", "RG555", "SUITE 02");
        const QString before = house.dump();
        {
            auto broken = testsupport::failWrites(house.db, when);
            EXPECT_THROW(house.open(id, "SUITE 02"), std::exception);
        }
        EXPECT_EQ(house.dump(), before);
        EXPECT_EQ(house.open(id, "SUITE 02").outcome, ReservationOpeningOutcome::Done) << "and it opens afterwards";
    }
}

// The stay opened from a reservation is closed, paid and cleaned like any stay: the closing finds
// its time row by its code and pays it, the room goes to cleaning and then is free.
TEST(Reservations, AStayOpenedFromAReservationIsClosedAndPaidLikeAnyStay) {
    House house;
    const qint64 id = house.reserve("ANA SOUZA", "RG555", "SUITE 02");
    const stay::ReservationOpeningResult opened = house.open(id, "SUITE 02");
    ASSERT_EQ(opened.outcome, ReservationOpeningOutcome::Done);
    testsupport::addItems(*house.h, opened.codigo, "CERVEJA LONG NECK", 2);

    const billing::ClosingResult closed =
        house.close(opened.codigo, Money::fromCents(4000), Money::fromCents(2400), Money(), Money::fromCents(5000), kShift);
    EXPECT_EQ(closed.outcome, billing::ClosingOutcome::Closed) << "not 'erro de gravação no caixa'";
    EXPECT_EQ(house.cashRows(opened.codigo), (QStringList{"ADIANTAMENTO|Sim", "HORAS|Sim"}));
    const auto paid = data::readOne(house.h->TbCaixa, Filter().eq("docquarto", opened.codigo), [](const data::Table& c) {
        return c.text("valor") + "|" + c.text("Total") + "|" + c.text("tipopagamento");
    });
    EXPECT_EQ(paid.value_or(""), "64|0|DINHEIRO") << "the bill in valor; the advance of 50,00 off the time";
    EXPECT_EQ(house.totals("CONSUMO"), QStringList{"14"}) << "and the 10,00 the time could not take off the consumption";
    EXPECT_EQ(house.room("SUITE 02", "estatus"), "LIMPANDO");

    const stay::CleaningResult cleaned =
        stay::finishCleaning(*house.h, {"SUITE 02", opened.codigo, "CAMAREIRA", kNow.addSecs(9000), "JOAO"});
    EXPECT_EQ(cleaned.outcome, stay::CleaningOutcome::Done);
    EXPECT_EQ(house.room("SUITE 02", "estatus"), "LIVRE");
    EXPECT_EQ(house.open(id, "SUITE 02").outcome, ReservationOpeningOutcome::AlreadyHosted)
        << "the free room does not open the used reservation again";
}

// The advance is taken with the reservation, as a row of its own in the desk's shift, paid as the
// form says; a reservation without one needs no open register. A save that would take it without
// an operator, an open shift or a payment, or into a cancelled reservation, writes nothing.
TEST(Reservations, TheAdvanceIsBookedInTheShiftItIsTaken) {
    {
        House house;
        stay::ReservationForm f = house.form("ANA SOUZA", "RG555", "SUITE 02");
        f.valorentrada = Money::fromCents(4000);
        f.pagamento = "PIX";
        const stay::ReservationStored s = stay::storeReservation(*house.h, f, 0);
        ASSERT_EQ(s.outcome, stay::ReservationSaved::Stored);
        EXPECT_EQ(s.booked, Money::fromCents(4000));
        EXPECT_EQ(house.advanceRows(s.rowid), QStringList{"ADIANTAMENTO|PIX|40|" + kShift + "|ADIANTAMENTO"});
        const auto row = data::readOne(house.h->TbCaixa, Filter().eq("tipoentrada", "ADIANTAMENTO"), [](const data::Table& c) {
            return QStringList{c.text("Descriminacao"), c.text("pago"), c.text("valor"), c.text("OPERADOR"),
                               c.text("Quarto"), c.text("placa"), c.text("DATA"), c.text("HORA")}
                .join("|");
        });
        EXPECT_EQ(row.value_or(""), "ADIANTAMENTO|Sim|40|MARIA|SUITE 02|ANA SOUZA|05/03/2026|10:00:00");
    }
    struct Case {
        const char* name;
        std::function<void(stay::ReservationForm&)> change;
        stay::ReservationSaved outcome;
    };
    const Case cases[] = {
        {"nobody logged in", [](stay::ReservationForm& f) { f.operador.clear(); }, stay::ReservationSaved::NoOperator},
        {"the shift closed", [](stay::ReservationForm& f) { f.shift = "caixa040303080000"; },
         stay::ReservationSaved::ShiftClosed},
        {"no payment", [](stay::ReservationForm& f) { f.pagamento.clear(); }, stay::ReservationSaved::NoPayment},
        {"a payment the closing does not know", [](stay::ReservationForm& f) { f.pagamento = "Dinheiro"; },
         stay::ReservationSaved::NoPayment},
        {"cancelled", [](stay::ReservationForm& f) { f.cancelado = true; }, stay::ReservationSaved::CancelledAdvance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        stay::ReservationForm f = house.form("ANA SOUZA", "RG555", "SUITE 02");
        c.change(f);
        const QString before = house.dump();
        EXPECT_EQ(stay::storeReservation(*house.h, f, 0).outcome, c.outcome);
        EXPECT_EQ(house.dump(), before);
        EXPECT_FALSE(stay::savingRefusal(c.outcome).isEmpty());
        // Without an advance the same save is stored, and nothing goes to the cash book.
        f.valorentrada = Money();
        EXPECT_EQ(stay::storeReservation(*house.h, f, 0).outcome, stay::ReservationSaved::Stored);
        EXPECT_EQ(data::countOf(house.h->TbCaixa, Filter()), 0);
    }
}

// Once taken the advance is fixed: an edit with another amount is refused and writes nothing, one
// that keeps it books nothing more; after the stay was opened from the reservation too. Cancelling
// gives the advance back (an exit of the current shift, the reservation then holds 0) or keeps it
// (the reservation says what the house kept); given back or kept, it is never given back twice.
TEST(Reservations, TheAdvanceIsFixedOnceTakenAndGivenBackOrKeptOnCancelling) {
    const QString kLater = "caixa060303080000";
    struct Case {
        const char* name;
        bool devolver;
        QStringList rows;    // the advance's rows after the cancelling
        Money valorentrada;  // what the reservation says it holds
    };
    const Case cases[] = {
        {"given back", true,
         {"ADIANTAMENTO|DINHEIRO|50|" + kShift + "|ADIANTAMENTO", "SAIDA DE CAIXA|SAIDA DE CAIXA|50|" + kLater + "|SAIDA DE CAIXA"},
         Money()},
        {"kept", false, {"ADIANTAMENTO|DINHEIRO|50|" + kShift + "|ADIANTAMENTO"}, Money::fromCents(5000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        const qint64 id = house.reserve("ANA SOUZA", "RG555", "SUITE 02");
        stay::ReservationForm f = house.form("ANA SOUZA", "RG555", "SUITE 03");
        f.valorentrada = Money::fromCents(6000);
        QString before = house.dump();
        EXPECT_EQ(stay::storeReservation(*house.h, f, id).outcome, stay::ReservationSaved::AdvanceFixed);
        EXPECT_EQ(house.dump(), before);
        f.valorentrada = Money::fromCents(5000);
        ASSERT_EQ(stay::storeReservation(*house.h, f, id).outcome, stay::ReservationSaved::Stored);
        EXPECT_EQ(house.advanceRows(id).size(), 1) << "nothing booked again";

        // Cancelled in a later shift.
        testsupport::openShift(*house.h, kLater);
        f.shift = kLater;
        f.cancelado = true;
        f.devolver = c.devolver;
        const stay::ReservationStored s = stay::storeReservation(*house.h, f, id);
        ASSERT_EQ(s.outcome, stay::ReservationSaved::Stored);
        EXPECT_EQ(s.returned, c.devolver ? Money::fromCents(5000) : Money());
        EXPECT_EQ(house.advanceRows(id), c.rows);
        EXPECT_EQ(house.reservation(id)->valorentrada, c.valorentrada);
        EXPECT_EQ(stay::reservationAdvance(*house.h, *house.reservation(id)).held, c.valorentrada);
        // Saved again, and uncancelled: no money moves, and no new advance can be taken.
        f.valorentrada = c.valorentrada;
        ASSERT_EQ(stay::storeReservation(*house.h, f, id).outcome, stay::ReservationSaved::Stored);
        f.cancelado = false;
        ASSERT_EQ(stay::storeReservation(*house.h, f, id).outcome, stay::ReservationSaved::Stored);
        f.valorentrada = Money::fromCents(5000);
        if (c.devolver) EXPECT_EQ(stay::storeReservation(*house.h, f, id).outcome, stay::ReservationSaved::AdvanceFixed);
        EXPECT_EQ(house.advanceRows(id), c.rows);
    }

    // Turned into a stay, the advance is the stay's: fixed, and not given back by cancelling (which
    // keeps it).
    House house;
    const qint64 id = house.reserve("ANA SOUZA", "RG555", "SUITE 02");
    ASSERT_EQ(house.open(id, "SUITE 02").outcome, ReservationOpeningOutcome::Done);
    stay::ReservationForm f = house.form("ANA SOUZA", "RG555", "SUITE 02");
    f.valorentrada = Money();
    EXPECT_EQ(stay::storeReservation(*house.h, f, id).outcome, stay::ReservationSaved::AdvanceFixed);
    f.valorentrada = Money::fromCents(5000);
    f.cancelado = true;
    f.devolver = true;
    const QString before = house.dump();
    EXPECT_EQ(stay::storeReservation(*house.h, f, id).outcome, stay::ReservationSaved::AdvanceOfStay);
    EXPECT_EQ(house.dump(), before);
    f.devolver = false;
    ASSERT_EQ(stay::storeReservation(*house.h, f, id).outcome, stay::ReservationSaved::Stored);
    EXPECT_EQ(house.advanceRows(id).size(), 1);
}

// The advance comes off the closing of the stay: off the time row first, then off the consumption
// rows; the time row keeps the bill; no row is negative; what the bill cannot take is given back.
// So the advance, what was given back and the closing's rows always add up to the bill.
TEST(Reservations, TheClosingCollectsOnlyTheRest) {
    struct Case {
        const char* name;
        int advance, time, discount;   // cents; the consumption is two beers, 24,00
        QString horas;                 // the time row's "Total"
        QStringList consumo;           // the consumption row's "Total"
        QStringList back;              // what was given back
    };
    const Case cases[] = {
        {"less than the time", 4000, 10000, 0, "60", {"24"}, {}},
        {"less than the time less the discount", 3000, 10000, 6000, "10", {"24"}, {}},
        {"more than the time", 5000, 4000, 0, "0", {"14"}, {}},
        {"the whole bill", 6400, 4000, 0, "0", {"0"}, {}},
        {"more than the bill", 10000, 4000, 0, "0", {"0"}, {"36"}},
        {"no advance", 0, 4000, 0, "40", {"24"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        stay::ReservationForm f = house.form("ANA SOUZA", "RG555", "SUITE 02");
        f.valorentrada = Money::fromCents(c.advance);
        const qint64 id = house.reserve(f);
        stay::ReservationOpeningAct a = house.opening(id, "SUITE 02");
        a.valorentrada = f.valorentrada;
        const stay::ReservationOpeningResult opened = stay::openStayFromReservation(house.db, *house.h, a);
        ASSERT_EQ(opened.outcome, ReservationOpeningOutcome::Done);
        testsupport::addItems(*house.h, opened.codigo, "CERVEJA LONG NECK", 2);
        const Money time = Money::fromCents(c.time), discount = Money::fromCents(c.discount);
        const Money beers = Money::fromCents(2400);

        // A deposit other than the stay's advance is refused, and nothing is written.
        const QString before = house.dump();
        EXPECT_EQ(house.close(opened.codigo, time, beers, discount, Money::fromCents(c.advance + 100), kShift).outcome,
                  billing::ClosingOutcome::AdvanceChanged);
        EXPECT_EQ(house.dump(), before);

        const billing::ClosingResult closed = house.close(opened.codigo, time, beers, discount, Money::fromCents(c.advance), kShift);
        ASSERT_EQ(closed.outcome, billing::ClosingOutcome::Closed);
        EXPECT_EQ(house.totals("HORAS"), QStringList{c.horas});
        EXPECT_EQ(house.totals("CONSUMO"), c.consumo);
        EXPECT_EQ(house.totals("SAIDA DE CAIXA"), c.back);
        EXPECT_EQ(closed.advanceBack, c.back.isEmpty() ? Money() : Money::fromCents(c.back.front().toInt() * 100));
        // Every row of the house, by the drawer's rule, is the bill.
        const cash::ShiftFigures shift = cash::shiftFigures(*house.h, kShift);
        EXPECT_EQ(shift.total, time + beers - discount);
        for (const data::Money m : {shift.quartos, shift.produtos}) EXPECT_GE(m, Money());
        if (!c.back.isEmpty())
            EXPECT_EQ(house.advanceRows(id).last(),
                      "SAIDA DE CAIXA|SAIDA DE CAIXA|" + c.back.front() + "|" + kShift + "|" + opened.codigo);
    }
}

// The advance taken in cash in one shift and the stay closed by card in the next: each shift's
// drawer holds what it took, by the cash closing and by the summary per payment type.
TEST(Reservations, EachShiftReconcilesOnItsOwn) {
    const QString kShiftB = "caixa050303200000";
    House house;
    testsupport::addRows(house.db, "CAIXA", {{{"tipoentrada", "ENTRADA DE CAIXA"}, {"Descriminacao", "ENTRADA DE CAIXA"},
                                              {"tipopagamento", "DINHEIRO"}, {"Total", "100"}, {"documento", kShift}},
                                             {{"tipoentrada", "ENTRADA DE CAIXA"}, {"Descriminacao", "ENTRADA DE CAIXA"},
                                              {"tipopagamento", "DINHEIRO"}, {"Total", "100"}, {"documento", kShiftB}}});
    stay::ReservationForm f = house.form("ANA SOUZA", "RG555", "SUITE 02");
    f.valorentrada = Money::fromCents(4000);
    const qint64 id = house.reserve(f);

    testsupport::openShift(*house.h, kShiftB);
    stay::ReservationOpeningAct a = house.opening(id, "SUITE 02");
    a.valorentrada = f.valorentrada;
    a.stamp.documento = kShiftB;
    const stay::ReservationOpeningResult opened = stay::openStayFromReservation(house.db, *house.h, a);
    ASSERT_EQ(opened.outcome, ReservationOpeningOutcome::Done);
    testsupport::addItems(*house.h, opened.codigo, "CERVEJA LONG NECK", 2);
    ASSERT_EQ(house.close(opened.codigo, Money::fromCents(10000), Money::fromCents(2400), Money(), f.valorentrada, kShiftB,
                          3)
                  .outcome,
              billing::ClosingOutcome::Closed);

    struct Expected {
        QString shift;
        Money total, dinheiro, credito;
    };
    for (const Expected& e : {Expected{kShift, Money::fromCents(14000), Money::fromCents(14000), Money()},
                              Expected{kShiftB, Money::fromCents(18400), Money::fromCents(10000), Money::fromCents(8400)}}) {
        SCOPED_TRACE(e.shift.toStdString());
        const cash::ShiftFigures closing = cash::shiftFigures(*house.h, e.shift);
        const cash::ShiftSummary summary = cash::shiftSummary(*house.h, e.shift);
        EXPECT_EQ(closing.total, e.total);
        EXPECT_EQ(summary.total, e.total);
        EXPECT_EQ(summary.dinheiro, e.dinheiro);
        EXPECT_EQ(summary.credito, e.credito);
    }
}

// A stay that goes on under a new code (prepaid time left unpaid) takes its advance along: the
// closing still finds and deducts it.
TEST(Reservations, TheAdvanceFollowsTheStayToANewCode) {
    House house;
    const qint64 id = house.reserve("ANA SOUZA", "RG555", "SUITE 02");
    const stay::ReservationOpeningResult opened = house.open(id, "SUITE 02");
    ASSERT_EQ(opened.outcome, ReservationOpeningOutcome::Done);
    billing::PrepaidAct p;
    p.codigoqaurto = opened.codigo;
    p.payNow = false;
    p.hours = 1;
    p.stamp = {kNow.addSecs(600), "MARIA", kShift};
    const billing::PrepaidResult moved = billing::addPrepaidTime(*house.h, p);
    ASSERT_EQ(moved.outcome, billing::PrepaidOutcome::Added);
    ASSERT_NE(moved.codigoqaurto, opened.codigo);
    EXPECT_EQ(cash::stayAdvance(*house.h, moved.codigoqaurto).amount, Money::fromCents(5000));
    EXPECT_EQ(cash::stayAdvance(*house.h, opened.codigo).amount, Money());
}

// What the tile of a reserved room shows.
TEST(Reservations, TheTileOfAReservedRoom) {
    struct Case {
        const char* name;
        QString placa;
        std::function<void(House&)> reservations;
        stay::ReservedTile shown;
    };
    const Case cases[] = {
        {"held for a reservation of the register, by its document", "RG555",
         [](House& h) { h.reserve("ANA SOUZA", "RG555", "SUITE 05"); }, {"ANA SOUZA", "06/03/2026"}},
        {"held by the guest's name", "ANA SOUZA", [](House& h) { h.reserve("ANA SOUZA", "RG555", "SUITE 05"); },
         {"ANA SOUZA", "06/03/2026"}},
        {"a reservation without a name shows its document", "RG555", [](House& h) { h.reserve("", "RG555", "SUITE 05"); },
         {"RG555", "06/03/2026"}},
        {"a reservation of another guest", "RG777", [](House& h) { h.reserve("ANA SOUZA", "RG555", "SUITE 05"); },
         {"RG777", "05/03/2026 09:00:00"}},
        {"a reservation of another room", "RG555", [](House& h) { h.reserve("ANA SOUZA", "RG555", "SUITE 06"); },
         {"RG555", "05/03/2026 09:00:00"}},
        {"a cancelled reservation", "RG555",
         [](House& h) {
             stay::ReservationForm f = h.form("ANA SOUZA", "RG555", "SUITE 05");
             f.cancelado = true;
             f.valorentrada = Money();   // a cancelled reservation takes no advance
             h.reserve(f);
         },
         {"RG555", "05/03/2026 09:00:00"}},
        {"no reservation", "RG555", {}, {"RG555", "05/03/2026 09:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        if (c.reservations) c.reservations(house);
        house.markReserved("SUITE 05", c.placa, QDateTime(QDate(2026, 3, 5), QTime(9, 0, 0)));
        const stay::ReservedTile t =
            stay::reservedTile(house.db, "SUITE 05", house.room("SUITE 05", "placa"), house.room("SUITE 05", "emtrada"));
        EXPECT_EQ(t.who, c.shown.who);
        EXPECT_EQ(t.when, c.shown.when);
    }
}

#include "billing/account.h"
#include "billing/closing.h"
#include "data/dberror.h"
#include "data/unitofwork.h"
#include "print/printerport.h"
#include "sales/consumption.h"
#include "stay/accountopening.h"
#include "stay/roomchange.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using data::Filter;
using data::Money;
using stay::RoomChangeOutcome;

// Failure messages show texts as texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kShift = "caixa050303080000";
const QDateTime kEntry(QDate(2026, 3, 5), QTime(14, 0, 0));
const QDateTime kMoved(QDate(2026, 3, 5), QTime(15, 30, 0));

// The demonstration house with the shift open and a stay in SUITE 01 since 14:00 with a beer and
// a chocolate on its account.
struct House : testsupport::TempDb {
    explicit House(bool overnight = false, const QString& obs = "toalha extra") : TempDb(true) {
        testsupport::openShift(*h, kShift);
        stay::OpeningRequest r = testsupport::stayRequest("SUITE 01", "NUMERO1", kEntry, "ABC1D23", "MARIA", kShift);
        r.values.obs = obs;
        r.values.telefone = "ANA SOUZA";
        r.values.numeropessoas = "2";
        r.values.pernoite = overnight;
        code = testsupport::openStay(db, *h, r);
        sales::addConsumption(*h, code, {"003", "CERVEJA LONG NECK", "BEBIDA", Money::fromDouble(12)}, 2, true);
        sales::addConsumption(*h, code, {"020", "CHOCOLATE", "CONVENIENCIA", Money::fromDouble(8)}, 1, true);
    }
    QString code;

    stay::RoomChangeAct act(const QString& destination, const QString& reason = "ar condicionado") const {
        return {code, "SUITE 01", "NUMERO1", destination, reason, kMoved};
    }
    void setRoom(const QString& nome, const std::vector<std::pair<QString, QString>>& fields) {
        h->Tbquarto.select(Filter().eq("nome", nome));
        data::editRow(h->Tbquarto, h->Tbquarto.rowid(), [&](data::Table& q) {
            for (const auto& [f, v] : fields) q.setText(f, v);
        });
        h->Tbquarto.setFiltered(false);
    }
    QString room(const QString& nome, const QString& field) {
        h->Tbquarto.select(Filter().eq("nome", nome));
        const QString v = h->Tbquarto.text(field);
        h->Tbquarto.setFiltered(false);
        return v;
    }
    // Every row of the tables a move could touch, as text: equal before and after means untouched.
    QString dump() { return testsupport::dumpTables(db, {"quantos", "CAIXA", "itensProdutos"}); }
};

} // namespace

// The move against the field tables: the old room goes to cleaning keeping the stay code, the new
// one takes the stay (same entry time, the reason added to the observation) and keeps what is not
// carried over; the cash book is untouched and the items follow the stay to the new room, where
// the account closes.
TEST(RoomChange, MovesTheStayAndItsItemsToTheFreeRoom) {
    struct Case {
        const char* name;
        bool overnight;
        QString obs, reason, destination, expectedObs;
    };
    const Case cases[] = {
        {"a reason of two lines", false, "toalha extra", "ar condicionado\nbarulhento", "SUITE 03",
         "toalha extra\r\n Motivo Troca ar condicionado\r\nbarulhento\r\n"},
        {"overnight, no observation and no reason", true, "", "", "SUITE 12", " Motivo Troca "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house(c.overnight, c.obs);
        // What a stay's running left in the old room, and what the new room has of its own.
        house.setRoom("SUITE 01", {{"Modelo", "GOL"}, {"tempocorrido", "1h30m"}, {"diaria", "90"}, {"quarto", "Hora"},
                                   {"tempotermino", "x"}, {"statusvencido", "y"}, {"valorinicio", "50"}});
        house.setRoom(c.destination, {{"rg1", "RG-ANTIGO"}, {"naotocar", "tocar"}, {"Modelo", "UNO"},
                                      {"saida", "04/03/2026 - 22:00:0"}});
        const QString cashBefore = [&] {
            QString all = house.dump();
            return all.mid(all.indexOf("CAIXA "));
        }();

        const stay::RoomChangeResult r = stay::changeRoom(*house.h, house.act(c.destination, c.reason));
        ASSERT_EQ(r.outcome, RoomChangeOutcome::Done);
        EXPECT_EQ(r.sourceNumero, "NUMERO1");
        EXPECT_EQ(r.destinationNumero, house.room(c.destination, "numero"));
        EXPECT_FALSE(house.h->Tbquarto.filtered());

        const std::map<QString, QString> source = {
            {"estatus", "LIMPANDO"}, {"emtrada", "05/03/2026 15:30:00"}, {"saida", "05/03/2026 - 15:30:0"},
            {"codigoqaurto", house.code}, {"pernoite", ""}, {"OBS", ""}, {"telefone", ""}, {"valorinicio", ""},
            {"numeropessoas", ""}, {"entrada2", ""}, {"placa", ""}, {"Modelo", ""}, {"tempocorrido", ""},
            {"tempotermino", ""}, {"restante", ""}, {"tempo", ""}, {"quarto", ""}, {"tempoestatus", ""},
            {"statusvencido", ""}, {"diaria", ""}};
        for (const auto& [field, value] : source) EXPECT_EQ(house.room("SUITE 01", field), value) << "old room " << field.toStdString();

        const std::map<QString, QString> destination = {
            {"estatus", "OCULPADO"}, {"codigoqaurto", house.code}, {"pernoite", c.overnight ? "sim" : "Não"},
            {"OBS", c.expectedObs}, {"telefone", "ANA SOUZA"}, {"numeropessoas", "2"}, {"placa", "ABC1D23"},
            {"pago", "Não"}, {"tempo", "00:00:00"}, {"entrada2", "05/03/2026 14:00:00"},
            {"emtrada", "05/03/2026 14:00:00"}, {"tempoestatus", "Não Pago"}, {"restante", "00:00:00"},
            {"tempocorrido", "00:00"},
            // not carried over: the new room keeps its own
            {"rg1", "RG-ANTIGO"}, {"naotocar", "tocar"}, {"Modelo", "UNO"}, {"valorinicio", ""},
            {"saida", "04/03/2026 - 22:00:0"}};
        for (const auto& [field, value] : destination)
            EXPECT_EQ(house.room(c.destination, field), value) << "new room " << field.toStdString();

        const QString after = house.dump();
        EXPECT_EQ(after.mid(after.indexOf("CAIXA ")), cashBefore) << "the move writes no cash book row and no item";

        // The account of the stay is the new room's, with the items added before the move.
        const billing::AccountRoom account = billing::loadAccountRoom(*house.h, house.code);
        EXPECT_EQ(account.nome, c.destination);
        EXPECT_EQ(account.emtrada, "05/03/2026 14:00:00");
        billing::ClosingAct close;
        close.request.codigoqaurto = house.code;
        close.request.quarto = c.destination;
        close.request.consumption = billing::consumptionOf(*house.h, house.code);
        close.stamp = {kMoved.addSecs(3600), "MARIA", kShift};
        const billing::ClosingResult closed = billing::closeAccount(*house.h, close);
        EXPECT_EQ(closed.outcome, billing::ClosingOutcome::Closed);
        EXPECT_EQ(closed.numero, house.room(c.destination, "numero"));
        EXPECT_EQ(closed.items, 2);
        auto& caixa = house.h->TbCaixa;
        caixa.select(Filter().eq("tipoentrada", "CONSUMO"));
        for (caixa.first(); !caixa.eof(); caixa.next()) EXPECT_EQ(caixa.text("Quarto"), c.destination);
        caixa.setFiltered(false);
    }
}

// A move that can no longer happen writes nothing: the check before the ticket and the act itself
// give the same answer.
TEST(RoomChange, RefusedMovesWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(House&)> meanwhile;
        QString destination;
        RoomChangeOutcome outcome;
        QString message;
    };
    auto checkInElsewhere = [](House& house) {
        ASSERT_NO_FATAL_FAILURE(testsupport::openStay(house.db, *house.h, "SUITE 03", "NUMERO3", kMoved, "", "OUTRA", kShift));
    };
    const Case cases[] = {
        {"the new room taken by another desk", checkInElsewhere, "SUITE 03", RoomChangeOutcome::DestinationTaken,
         "O quarto SUITE 03 mudou para OCULPADO em outro terminal. Nada foi gravado."},
        {"a room in maintenance", nullptr, "SUITE 09", RoomChangeOutcome::DestinationTaken,
         "O quarto SUITE 09 mudou para MANUTENCAO em outro terminal. Nada foi gravado."},
        {"no such room", nullptr, "SUITE 99", RoomChangeOutcome::DestinationNotFound, "quarto não localizado"},
        {"the stay closed on another desk",
         [](House& house) {
             billing::ClosingAct a;
             a.request.codigoqaurto = house.code;
             a.request.consumption = billing::consumptionOf(*house.h, house.code);
             a.stamp = {kMoved, "OUTRA", kShift};
             ASSERT_EQ(billing::closeAccount(*house.h, a).outcome, billing::ClosingOutcome::Closed);
         },
         "SUITE 03", RoomChangeOutcome::StayGone,
         "A conta do quarto SUITE 01 já foi fechada ou mudada em outro terminal. Nada foi gravado."},
        {"the stay moved on another desk",
         [](House& house) {
             ASSERT_EQ(stay::changeRoom(*house.h, house.act("SUITE 04")).outcome, RoomChangeOutcome::Done);
         },
         "SUITE 03", RoomChangeOutcome::StayGone,
         "A conta do quarto SUITE 01 já foi fechada ou mudada em outro terminal. Nada foi gravado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        if (c.meanwhile) c.meanwhile(house);
        const QString before = house.dump();
        const stay::RoomChangeAct a = house.act(c.destination);
        const stay::RoomChangeResult checked = stay::checkRoomChange(*house.h, a);
        const stay::RoomChangeResult moved = stay::changeRoom(*house.h, a);
        EXPECT_EQ(checked.outcome, c.outcome);
        EXPECT_EQ(moved.outcome, c.outcome);
        EXPECT_EQ(stay::roomChangeRefusal(moved, a), c.message);
        EXPECT_EQ(house.dump(), before);
        EXPECT_FALSE(house.h->Tbquarto.filtered());
    }
}

// The engine failing at either room keeps nothing of the move, and the same move confirmed again
// is recorded whole.
TEST(RoomChange, AFailureAtEitherRoomKeepsNothing) {
    const struct {
        const char* step;
        const char* when;
    } steps[] = {{"the old room", "NEW.estatus = 'LIMPANDO'"}, {"the new room", "NEW.estatus = 'OCULPADO'"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        House house;
        const QString before = house.dump();
        {
            const auto broken = testsupport::failWrites(house.db, QString("BEFORE UPDATE ON quantos WHEN %1").arg(step.when));
            EXPECT_THROW(stay::changeRoom(*house.h, house.act("SUITE 03")), data::DbError);
        }
        EXPECT_EQ(house.dump(), before);

        EXPECT_EQ(stay::changeRoom(*house.h, house.act("SUITE 03")).outcome, RoomChangeOutcome::Done);
        EXPECT_EQ(house.room("SUITE 01", "estatus"), "LIMPANDO");
        EXPECT_EQ(house.room("SUITE 03", "estatus"), "OCULPADO");
        EXPECT_EQ(house.room("SUITE 03", "codigoqaurto"), house.code);
    }
}

// The hand-over reads the occupied room of the stay, not the room it left earlier, and lists the
// free rooms in name order.
TEST(RoomChange, HandOverIsTheOccupiedRoomAndTheFreeRooms) {
    House house;
    ASSERT_EQ(stay::changeRoom(*house.h, house.act("SUITE 07")).outcome, RoomChangeOutcome::Done);
    const stay::RoomChangeHandOver r = stay::roomChangeHandOver(*house.h, house.code);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.nome, "SUITE 07");
    EXPECT_EQ(r.numero, "NUMERO7");
    EXPECT_EQ(r.codigo, house.room("SUITE 07", "codigo"));
    EXPECT_EQ(r.placa, "ABC1D23");
    EXPECT_EQ(r.emtrada, "05/03/2026 14:00:00");
    EXPECT_EQ(r.freeRooms, (QStringList{"SUITE 02", "SUITE 03", "SUITE 04", "SUITE 05", "SUITE 06", "SUITE 08",
                                        "SUITE 10", "SUITE 11", "SUITE 12"}));
    EXPECT_FALSE(stay::roomChangeHandOver(*house.h, "").found);
    EXPECT_FALSE(house.h->Tbquarto.filtered());
}

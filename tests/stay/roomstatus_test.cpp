/*
 * Checks, field by field, what each room-status function writes to one room row. Each case adds a
 * room whose text fields hold their own name plus "-old" and a deposit of 50. It filters the
 * handle to that room, applies the function on the positioned handle without starting an edit,
 * posts, and compares every text field and the deposit with the row as it was. Only the fields the
 * case lists may differ. A second test chains readStayForChange, applySendToCleaning and
 * applyRoomChangeArrival in the order a move uses, and a third pins the exact status texts the
 * maintenance window accepts.
 */
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

using data::Table;
using testsupport::TempDb;

namespace {

using Fields = QMap<QString, QString>;

// Every text field of a room and the deposit, as stored.
Fields readRoom(Table& t) {
    // Takes every Text field and adds valorinicio by name, so the deposit is compared whatever its
    // field type is.
    Fields out;
    for (const auto& f : t.def().fields)
        if (f.type == data::FieldType::Text || f.name == "valorinicio") out[f.name] = t.text(f.name);
    return out;
}

// A room whose every field holds a value of its own, so that any field a change writes, or
// wrongly leaves alone, shows.
void addFilledRoom(Table& t, const QString& nome) {
    // A field left untouched reads back as, for example, "OBS-old", and a field written shows its
    // new value. Nome is then overwritten so the test can select the room, and the deposit gets
    // 50.
    t.insert();
    for (const auto& f : t.def().fields)
        if (f.type == data::FieldType::Text) t.setText(f.name, f.name + "-old");
    t.setText("Nome", nome);
    t.setText("valorinicio", "50");
    t.post();
}

// The expected texts render this instant as "05/03/2026 14:05:09", as "14:05:09" alone, and in
// saida as "05/03/2026 - 14:05:0".
const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 5, 9));

// One set of opening values serves every check-in style case; only pernoite varies. numeropessoas
// is never set here, and the check-in writes "0".
stay::OpeningValues opening(bool pernoite) {
    stay::OpeningValues v;
    v.codigoqaurto = "12050303140509";
    v.obs = "cliente pediu toalhas";
    v.telefone = "JOAO DA SILVA";
    v.documento = "ABC1D23";
    v.pernoite = pernoite;
    v.now = kNow;
    return v;
}

struct Case {
    const char* what;
    std::function<void(Table&)> apply;
    // This lists only the fields the function writes.
    Fields changed;   // every other field must keep its value
};

} // namespace

TEST(RoomTransitions, EachChangeWritesItsFieldsAndNothingElse) {
    const Fields checkIn{{"codigoqaurto", "12050303140509"}, {"tarifacao", "0"}, {"OBS", "cliente pediu toalhas"},
                         {"telefone", "JOAO DA SILVA"},       {"numeropessoas", "0"}, {"entrada2", "05/03/2026"},
                         {"placa", "ABC1D23"},                {"tempo", "00:00:00"}, {"pago", "Não"},
                         {"rg1", "ABC1D23"},                  {"rg2", "ABC1D23"},    {"restante", "00:00:00"},
                         {"tempoestatus", "Não Pago"}};
    // Copies the base and overlays `more`, whose keys win; nesting it builds the reserve and
    // maintenance cases on top of the check-in.
    auto with = [](Fields base, const Fields& more) {
        for (auto it = more.begin(); it != more.end(); ++it) base[it.key()] = it.value();
        return base;
    };
    // These are what reserve and opening maintenance write on top of a check-in: the entry as a
    // time only, both naotocar flags as "tocar", and diaria 0.
    const Fields hold{{"emtrada", "14:05:09"}, {"naotocar", "tocar"}, {"naotocar2", "tocar"}, {"diaria", "0"}};
    // Sending to cleaning empties the stay's fields and stamps the entry and saida from now.
    // codigoqaurto is not listed, so it must keep its value.
    const Fields stayEmptied{{"emtrada", "05/03/2026 14:05:09"}, {"pernoite", ""}, {"OBS", ""}, {"telefone", ""},
                             {"valorinicio", ""}, {"numeropessoas", ""}, {"entrada2", ""}, {"placa", ""},
                             {"Modelo", ""}, {"tempocorrido", ""}, {"tempotermino", ""}, {"restante", ""},
                             {"tempo", ""}, {"quarto", ""}, {"tempoestatus", ""}, {"statusvencido", ""},
                             {"diaria", ""}, {"saida", "05/03/2026 - 14:05:0"}, {"estatus", "LIMPANDO"}};

    // The carried stay began the previous evening, so the arrival is seen to keep its original
    // 20:00 entry and 23:00 end rather than taking now.
    stay::StayCarriedOver carried{"12040303200000", "sim", "ANA", "2", "XYZ9A88", "Não", "01:00:00",
                                  "04/03/2026 20:00:00", "Não Pago", "quarto com vista\r\nsem gelo",
                                  "04/03/2026 23:00:00"};
    stay::StayCarriedOver plain = carried;
    plain.obs.clear();
    stay::StayCarriedOver wordy = carried;
    wordy.obs = QString(90, 'o');

    stay::PrepaidStayValues prepaid{"12050303140509", "pacote 3h", "2", "MARIA", "RG1", "RG2",
                                    "GOL PRATA", "XYZ9A88", "03:00:00", "05/03/2026 17:05:09"};

    // Worked observations: "quarto com vista\r\nsem gelo" with reason "ar
    // condicionado\nbarulhento" becomes the old text, "\r\n Motivo Troca ", the reason with its \n
    // turned into \r\n, and a final "\r\n". An empty observation and reason give just " Motivo
    // Troca ". A 90-character observation ends at 100 characters: 90, plus 2 for "\r\n", plus 8
    // for " Motivo ". The reserve writes "Sim" where the check-in writes "sim", and
    // numeroForRoomCount(12) gives "NUMERO13".
    const Case cases[] = {
        {"check-in, overnight", [&](Table& t) { stay::applyCheckIn(t, opening(true)); },
         with(checkIn, {{"pernoite", "sim"}, {"emtrada", "05/03/2026 14:05:09"}, {"estatus", "OCULPADO"}})},
        {"check-in, by the hour", [&](Table& t) { stay::applyCheckIn(t, opening(false)); },
         with(checkIn, {{"pernoite", "Não"}, {"emtrada", "05/03/2026 14:05:09"}, {"estatus", "OCULPADO"}})},
        {"reserve, overnight box ticked", [&](Table& t) { stay::applyReserve(t, opening(true)); },
         with(with(checkIn, hold), {{"pernoite", "Sim"}, {"estatus", "RESERVADO"}})},
        {"maintenance from the account opening", [&](Table& t) { stay::applyOpeningMaintenance(t, opening(false)); },
         with(with(checkIn, hold), {{"pernoite", "Não"}, {"estatus", "MANUTENCAO"}})},
        {"maintenance window, put", [&](Table& t) { stay::applyMaintenanceOn(t, "Troca do chuveiro"); },
         {{"estatus", "MANUTENCAO"}, {"obs2", "Troca do chuveiro"}}},
        {"maintenance window, free", [&](Table& t) { stay::applyMaintenanceOff(t); },
         {{"estatus", "LIVRE"}, {"obs2", ""}}},
        {"closing and the old room of a change", [&](Table& t) { stay::applySendToCleaning(t, kNow); }, stayEmptied},
        {"room change, new room",
         [&](Table& t) { stay::applyRoomChangeArrival(t, carried, "ar condicionado\nbarulhento"); },
         {{"codigoqaurto", "12040303200000"}, {"pernoite", "sim"}, {"telefone", "ANA"}, {"numeropessoas", "2"},
          {"placa", "XYZ9A88"}, {"pago", "Não"}, {"tempo", "01:00:00"}, {"entrada2", "04/03/2026 20:00:00"},
          {"emtrada", "04/03/2026 20:00:00"}, {"tempoestatus", "Não Pago"}, {"restante", "00:00:00"},
          {"tempotermino", "04/03/2026 23:00:00"},
          {"estatus", "OCULPADO"}, {"tempocorrido", "00:00"},
          {"OBS", "quarto com vista\r\nsem gelo\r\n Motivo Troca ar condicionado\r\nbarulhento\r\n"}}},
        {"room change without observation or reason",
         [&](Table& t) { stay::applyRoomChangeArrival(t, plain, ""); },
         {{"codigoqaurto", "12040303200000"}, {"pernoite", "sim"}, {"telefone", "ANA"}, {"numeropessoas", "2"},
          {"placa", "XYZ9A88"}, {"pago", "Não"}, {"tempo", "01:00:00"}, {"entrada2", "04/03/2026 20:00:00"},
          {"emtrada", "04/03/2026 20:00:00"}, {"tempoestatus", "Não Pago"}, {"restante", "00:00:00"},
          {"tempotermino", "04/03/2026 23:00:00"},
          {"estatus", "OCULPADO"}, {"tempocorrido", "00:00"}, {"OBS", " Motivo Troca "}}},
        {"room change, observation cut to its width",
         [&](Table& t) { stay::applyRoomChangeArrival(t, wordy, "vazamento"); },
         {{"codigoqaurto", "12040303200000"}, {"pernoite", "sim"}, {"telefone", "ANA"}, {"numeropessoas", "2"},
          {"placa", "XYZ9A88"}, {"pago", "Não"}, {"tempo", "01:00:00"}, {"entrada2", "04/03/2026 20:00:00"},
          {"emtrada", "04/03/2026 20:00:00"}, {"tempoestatus", "Não Pago"}, {"restante", "00:00:00"},
          {"tempotermino", "04/03/2026 23:00:00"},
          {"estatus", "OCULPADO"}, {"tempocorrido", "00:00"}, {"OBS", QString(90, 'o') + "\r\n Motivo "}}},
        {"cleaning done", [&](Table& t) { stay::applyCleaningDone(t, kNow); },
         {{"tempolimpesa", "14:05:09"}, {"estatus", "LIVRE"}, {"emtrada", ""}, {"codigoqaurto", ""},
          {"tempocorrido", ""}, {"quarto", ""}}},
        {"prepaid hours paid now", [&](Table& t) { stay::applyPrepaidHours(t, "03:00:00", "05/03/2026 17:05:09"); },
         {{"tempo", "03:00:00"}, {"tempotermino", "05/03/2026 17:05:09"}, {"tempocorrido", "00:00"}}},
        {"prepaid hours to pay at the closing: the stay goes on under its new code, entry kept",
         [&](Table& t) { stay::applyPrepaidStay(t, prepaid); },
         {{"codigoqaurto", "12050303140509"}, {"tempocorrido", "00:01"}, {"tarifacao", "0"}, {"OBS", "pacote 3h"},
          {"numeropessoas", "2"}, {"estatus", "OCULPADO"}, {"pago", "Não pago"}, {"nome2", "MARIA"}, {"rg1", "RG1"},
          {"rg2", "RG2"}, {"veiculo", "GOL PRATA"}, {"placa", "XYZ9A88"}, {"restante", "00:00:00"},
          {"tempoestatus", "Não Pago"}, {"tempo", "03:00:00"}, {"tempotermino", "05/03/2026 17:05:09"}}},
        {"room register, edited room keeps its stay",
         [&](Table& t) { stay::applyRegister(t, "SUITE 40", stay::numeroForRoomCount(12), "LUXO"); },
         {{"Nome", "SUITE 40"}, {"numero", "NUMERO13"}, {"tipo", "LUXO"}, {"estatus", "LIVRE"}}},
    };

    // One database and one handle serve all cases, but each case has its own room, so no case sees
    // another's writes.
    TempDb d;
    Table& q = d.h->Tbquarto;
    q.open();
    int n = 0;
    for (const auto& c : cases) {
        // Rooms are named Q01, Q02 and so on, zero-padded to two digits.
        const QString nome = QString("Q%1").arg(++n, 2, 10, QChar('0'));
        addFilledRoom(q, nome);
        const Fields before = readRoom(q);
        // select returns the number of matching rows; 1 proves the filter found exactly the room
        // just added.
        ASSERT_EQ(q.select(data::Filter().eq("nome", nome)), 1);
        c.apply(q);   // the handle is positioned but not yet editing
        q.post();
        Fields expected = before;
        for (auto it = c.changed.begin(); it != c.changed.end(); ++it) {
            // Each listed field must be one readRoom reads, so a misspelt field in a case fails
            // here instead of never being checked.
            ASSERT_TRUE(expected.contains(it.key())) << it.key().toStdString();
            expected[it.key()] = it.value();
        }
        const Fields after = readRoom(q);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString())
                << c.what << ": field " << it.key().toStdString();
        // Clearing the filter lets the next insert and select work over all rooms.
        q.setFiltered(false);
    }
}

TEST(RoomTransitions, ARoomChangeCarriesTheOldRoomsStayReadBeforeItIsCleaned) {
    TempDb d;
    Table& q = d.h->Tbquarto;
    q.open();
    addFilledRoom(q, "ORIGEM");
    addFilledRoom(q, "DESTINO");
    ASSERT_EQ(q.select(data::Filter().eq("nome", "ORIGEM")), 1);
    // The stay is read before the old room is cleaned; reading it afterwards would carry over the
    // emptied fields.
    const stay::StayCarriedOver s = stay::readStayForChange(q);
    stay::applySendToCleaning(q, kNow);
    q.post();
    ASSERT_EQ(q.select(data::Filter().eq("nome", "DESTINO")), 1);
    stay::applyRoomChangeArrival(q, s, "barulho");
    q.post();
    // The destination takes the source's "-old" values, and its observation gets the reason
    // appended.
    EXPECT_EQ(q.text("codigoqaurto"), "codigoqaurto-old");
    EXPECT_EQ(q.text("placa"), "placa-old");
    EXPECT_EQ(q.text("emtrada"), "emtrada-old");
    EXPECT_EQ(q.text("OBS"), "OBS-old\r\n Motivo Troca barulho\r\n");
    ASSERT_EQ(q.select(data::Filter().eq("nome", "ORIGEM")), 1);
    // The source keeps its stay code through the cleaning, because applySendToCleaning does not
    // clear codigoqaurto.
    EXPECT_EQ(q.text("codigoqaurto"), "codigoqaurto-old") << "the old room keeps the stay code for its cleaning";
    EXPECT_EQ(q.text("estatus"), "LIMPANDO");
}

TEST(RoomTransitions, StatusGatesOfTheMaintenanceWindow) {
    // Only exact upper-case statuses pass: "livre", "manutencao" and the empty status are refused,
    // as is every other status.
    EXPECT_TRUE(stay::canPutIntoMaintenance("LIVRE"));
    for (const char* s : {"OCULPADO", "LIMPANDO", "MANUTENCAO", "RESERVADO", "livre", ""})
        EXPECT_FALSE(stay::canPutIntoMaintenance(s)) << s;
    EXPECT_TRUE(stay::canRelease("MANUTENCAO"));
    for (const char* s : {"LIVRE", "OCULPADO", "manutencao"}) EXPECT_FALSE(stay::canRelease(s)) << s;
}

/*
 * Drives the check-in window through its buttons and keys on a demonstration house and checks what
 * each act leaves behind: the room row (quantos), the cash book (CAIXA), the notices, the dialogs
 * and the main window's Timer1. Each test builds a fresh Desk, which logs an operator in, opens a
 * shift and fetches the window. openRoom then shows the window for one room, and the helpers read
 * the stored rows back. The read helpers clear the handles' filters after reading, because several
 * tests assert that the window leaves Tbquarto and TbCaixa unfiltered. Times come from the
 * fixture's clock, which tests advance to tell apart when the window was opened and when the act
 * was confirmed.
 */
#include "app/TFrm_Principal.h"
#include "data/reader.h"
#include "data/settings.h"
#include "stay/Tfrm_novaCOnta.h"
#include "appfixture.h"
#include <QTest>
#include <gtest/gtest.h>

using data::Filter;
using testsupport::AppFixture;

namespace {

// The demonstration house at 05/03/2026 10:00:00, an operator at the desk and a shift open.
struct Desk : AppFixture {
    Desk() : AppFixture(true) {
        app->session.logIn(0, "MARIA");
        // The shift key opened here is the one every cash row must name in documento; the
        // closed-register test later marks this register closed behind the window's back.
        testsupport::openShift(h(), "caixa050303080000");
        app->Frm_Principal->Speed_VERCAIXA();
        // The window is fetched once per Desk, and every openRoom call reuses it, so a test can
        // show it again for another room after a cancel or a confirm.
        w = &app->window<stay::Tfrm_novaCOnta>();
    }
    stay::Tfrm_novaCOnta* w;

    void openRoom(const QString& nome, const QString& numero, const QString& doc = {}, const QString& obs = {}) {
        // The fifth value is true only when no document is passed, as for every free room here;
        // only the reserved-room test passes the stored plate and note and so sends false.
        w->abrir({numero, nome, doc, obs, doc.isEmpty()});
    }
    QString room(const QString& nome, const char* field) {
        // Rooms are found by name, not by slot key. The filter is cleared afterwards because tests
        // assert Tbquarto.filtered() is false, and a filter left here would be taken for one the
        // window left.
        h().Tbquarto.select(Filter().eq("nome", nome));
        QString v = h().Tbquarto.text(field);
        h().Tbquarto.setFiltered(false);
        return v;
    }
    int cashRows() {
        // Closing and reopening without a filter counts every cash book row, whatever filter or
        // pending state the window left on TbCaixa.
        h().TbCaixa.close();
        h().TbCaixa.setFiltered(false);
        h().TbCaixa.open();
        return h().TbCaixa.recordCount();
    }
    // The last cash book row.
    QString cash(const char* field) {
        auto& c = h().TbCaixa;
        c.close();
        c.setFiltered(false);
        c.open();
        QString v;
        // The last row in the handle's order is taken as the row the act just wrote; with no rows
        // the result is an empty string.
        for (c.first(); !c.eof(); c.next()) v = c.text(field);
        return v;
    }
};

} // namespace

TEST(StayCode, RoomNameMomentWithTheMonthTwiceAndPrefillCutTo20) {
    // "12" + "07" (day) + "03" + "03" (month twice) + "140509" gives "12070303140509"; with an
    // empty prefill nothing is appended.
    EXPECT_EQ(stay::stayCode("12", QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), ""), "12070303140509");
    // "SUITE 01" plus "051111090000" already makes 20 characters, so the prefill "ABC1D23" is cut
    // off entirely. In the next case, "7" plus "020101030405" is 13 characters, and "AB" fits
    // whole.
    EXPECT_EQ(stay::stayCode("SUITE 01", QDateTime(QDate(2026, 11, 5), QTime(9, 0, 0)), "ABC1D23"),
              "SUITE 01051111090000");
    EXPECT_EQ(stay::stayCode("7", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), "AB"), "7020101030405AB");
}

TEST(AccountOpening, CheckInWritesTheRoomAndTheStayRowByEveryWayOfConfirming) {
    enum Way { Button, F5, EnterInObservation };
    for (Way way : {Button, F5, EnterInObservation})
        for (bool overnight : {false, true}) {
            Desk d;
            d.openRoom("SUITE 01", "NUMERO1");
            // The code carries 10:00:01, while the entry times checked below carry 10:00:31 after
            // the 30 s advance. The code is fixed when the window opens; the times are taken when
            // the act is confirmed.
            EXPECT_EQ(d.w->stayCode(), "SUITE 01050303100001");
            // The document is typed in lower case and must come back upper case in placa, rg1 and
            // rg2.
            QTest::keyClicks(d.w->Edit_RG1, "abc1d23");
            d.w->Edit_obs->setText("cliente pediu toalhas");
            d.w->CheckBox_pernoite->setChecked(overnight);
            d.clock.advance(30000);  // confirmed half a minute after the window was shown
            int before = d.cashRows();
            // Only one of the three confirms fires per pass; each must write the same rows,
            // checked field by field below.
            if (way == Button) QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
            if (way == F5) QTest::keyClick(d.w->Edit_RG1, Qt::Key_F5);
            if (way == EnterInObservation) QTest::keyClick(d.w->Edit_obs, Qt::Key_Return);

            // The spellings are matched exactly: OCULPADO, pago "Não" with the accent here but
            // "Nao" in the cash row, and pernoite "sim" in lower case here but "Sim" for reserve
            // and maintenance.
            const struct { const char* field; QString value; } roomFields[] = {
                {"estatus", "OCULPADO"}, {"codigoqaurto", "SUITE 01050303100001"}, {"tarifacao", "0"},
                {"OBS", "cliente pediu toalhas"}, {"telefone", ""}, {"numeropessoas", "0"},
                {"entrada2", "05/03/2026"}, {"emtrada", "05/03/2026 10:00:31"}, {"placa", "ABC1D23"},
                {"rg1", "ABC1D23"}, {"rg2", "ABC1D23"}, {"tempo", "00:00:00"}, {"pago", "Não"},
                {"restante", "00:00:00"}, {"tempoestatus", "Não Pago"}, {"pernoite", overnight ? "sim" : "Não"},
                {"tipo", "STANDARD"}, {"naotocar", ""}};
            for (const auto& f : roomFields) EXPECT_EQ(d.room("SUITE 01", f.field), f.value) << f.field << " way " << way;

            ASSERT_EQ(d.cashRows(), before + 1);
            // The cash row's pernoite stays "NAO" even for an overnight stay. The expected
            // datasaida is 20 characters, so the date and time lose their last digit.
            const struct { const char* field; QString value; } cashFields[] = {
                {"tipopagamento", "DINHEIRO"}, {"motivo", ""}, {"desconto", "0"}, {"DATA", "05/03/2026"},
                {"HORA", "10:00:31"}, {"ENTRADA", "05/03/2026 10:00:31"}, {"SAIDA", "00:00:00"},
                {"tipoentrada", "HORAS"}, {"datasaida", "05/03/2026 - 10:00:3"}, {"valor", "0"}, {"Total", "0"},
                {"Quarto", "SUITE 01"}, {"quantidade", "1"}, {"pago", "Nao"}, {"OPERADOR", "MARIA"},
                {"CODIGO", "SUITE 01050303100001"}, {"placa", "ABC1D23"}, {"documento", "caixa050303080000"},
                {"pernoite", "NAO"}};
            for (const auto& f : cashFields) EXPECT_EQ(d.cash(f.field), f.value) << f.field << " way " << way;

            EXPECT_FALSE(d.w->isVisible());
            // Timer1 is checked active after each way out of the window. The cancel test stops it
            // first, so that a restart can be seen.
            EXPECT_TRUE(d.app->Frm_Principal->Timer1->isActive());
            EXPECT_EQ(d.app->noticeLog, QStringList{"Conta Aberta"});
            EXPECT_FALSE(d.h().Tbquarto.filtered());
            d.h().TbImagem.open();
            // The tile is compared with the stored oculpado image, so the board must already show
            // the new status when the window has closed.
            EXPECT_TRUE(testsupport::tileShows(*d.app, "SUITE 01", d.h().TbImagem.blob("oculpado")))
                << "the tile shows occupied";
        }
}

TEST(AccountOpening, ReserveAndMaintenanceWriteTheTimeOnlyAndTheirOwnFlags) {
    struct Case { bool reserve; bool overnight; QString status; QString pernoite; };
    const Case cases[] = {{true, true, "RESERVADO", "Sim"}, {true, false, "RESERVADO", "Não"},
                          {false, true, "MANUTENCAO", "Sim"}, {false, false, "MANUTENCAO", "Não"}};
    for (const auto& c : cases) {
        Desk d;
        d.openRoom("SUITE 02", "NUMERO2");
        d.w->Edit_RG1->setText("XYZ9A87");
        d.w->CheckBox_pernoite->setChecked(c.overnight);
        // dxButton3 reserves and dxButton5 marks maintenance; neither needs Enter first.
        QTest::mouseClick(c.reserve ? d.w->dxButton3 : d.w->dxButton5, Qt::LeftButton);
        EXPECT_EQ(d.room("SUITE 02", "estatus"), c.status);
        EXPECT_EQ(d.room("SUITE 02", "pernoite"), c.pernoite);
        // Reserve and maintenance write the time alone (10:00:01), with no date, unlike the
        // check-in's full date and time. The cash row is still written: HORAS, value 0, unpaid.
        EXPECT_EQ(d.room("SUITE 02", "emtrada"), "10:00:01");
        EXPECT_EQ(d.room("SUITE 02", "naotocar"), "tocar");
        EXPECT_EQ(d.room("SUITE 02", "naotocar2"), "tocar");
        EXPECT_EQ(d.room("SUITE 02", "diaria"), "0");
        EXPECT_EQ(d.room("SUITE 02", "placa"), "XYZ9A87");
        EXPECT_EQ(d.cash("tipoentrada"), "HORAS");
        EXPECT_EQ(d.cash("ENTRADA"), "10:00:01");
        EXPECT_EQ(d.cash("pago"), "Nao");
        EXPECT_EQ(d.cash("valor"), "0");
        EXPECT_TRUE(d.app->noticeLog.isEmpty()) << "no notice for reserve or maintenance";
        EXPECT_FALSE(d.w->isVisible());
        EXPECT_TRUE(d.app->Frm_Principal->Timer1->isActive());
    }
}

TEST(AccountOpening, AReservedRoomShowsItsPlateAndNoteAndConfirmsUnchanged) {
    Desk d;
    d.openRoom("SUITE 03", "NUMERO3");
    d.w->Edit_RG1->setText("RES0001");
    d.w->Edit_obs->setText("chega às 22h");
    QTest::mouseClick(d.w->dxButton3, Qt::LeftButton);
    d.clock.advance(3600 * 1000);
    // An hour later the window is shown again with the plate and note the reservation stored, so
    // the fifth value is false and the fields come back filled.
    d.openRoom("SUITE 03", "NUMERO3", d.room("SUITE 03", "placa"), d.room("SUITE 03", "OBS"));
    EXPECT_EQ(d.w->Edit_RG1->text(), "RES0001");
    EXPECT_EQ(d.w->Edit_obs->text(), "chega às 22h");
    EXPECT_EQ(d.w->stayCode(), "SUITE 03050303110001") << "the moment's code, the prefill cut off at 20";
    // F5 confirms when pressed on the window itself, not only in the document field.
    QTest::keyClick(d.w, Qt::Key_F5);
    EXPECT_EQ(d.room("SUITE 03", "estatus"), "OCULPADO");
    // A cut code could repeat: the stay gets the compact form, room, seconds since 2000 and a counter.
    EXPECT_EQ(d.room("SUITE 03", "codigoqaurto"), "SUITE 03-DNSJW10") << "826,023,601 s is DNSJW1 in base 36";
    // After confirming, the window's stayCode reports the code actually given, not the one it
    // showed.
    EXPECT_EQ(d.w->stayCode(), d.room("SUITE 03", "codigoqaurto"));
    EXPECT_EQ(d.room("SUITE 03", "OBS"), "chega às 22h");
}

TEST(AccountOpening, EscapeAndCancelLeaveEverythingButTheEmptiedGuestList) {
    for (bool esc : {true, false}) {
        Desk d;
        // A guest list row put in before the window opens shows that opening the window empties
        // tbclienteentrada, and that neither Esc nor Cancel refills it.
        auto& ce = d.h().tbclienteentrada;
        ce.open();
        ce.insert();
        ce.setText("documento", "123");
        ce.post();
        int cashBefore = d.cashRows();
        // Timer1 is stopped first, so its being active after the cancel shows that the window
        // restarted it.
        d.app->Frm_Principal->Timer1->stop();
        d.openRoom("SUITE 04", "NUMERO4");
        ce.open();
        EXPECT_EQ(ce.recordCount(), 0) << "emptied when shown";
        QTest::keyClicks(d.w->Edit_RG1, "abc");
        // Esc in the document field and the dxButton2 cancel must leave the same state: nothing of
        // the typed "abc" is written.
        if (esc) QTest::keyClick(d.w->Edit_RG1, Qt::Key_Escape);
        else QTest::mouseClick(d.w->dxButton2, Qt::LeftButton);
        EXPECT_FALSE(d.w->isVisible());
        EXPECT_TRUE(d.app->Frm_Principal->Timer1->isActive());
        EXPECT_EQ(d.room("SUITE 04", "estatus"), "LIVRE");
        EXPECT_EQ(d.room("SUITE 04", "placa"), "");
        EXPECT_EQ(d.cashRows(), cashBefore);
    }
}

TEST(AccountOpening, ARoomTakenMeanwhileByAnotherDeskIsRefused) {
    Desk d;
    d.openRoom("SUITE 05", "NUMERO5");
    d.w->Edit_RG1->setText("AAA1111");
    {
        // Another workstation books the room on its own connection.
        data::Database other;
        // The second connection opens the same file with the same key and writes through its own
        // handle. It is closed at the end of the block, before the window confirms.
        other.open(d.path, data::databaseKey(d.path));
        data::Table q(other, "quantos");
        q.select(Filter().eq("nome", "SUITE 05"));
        q.edit();
        q.setText("estatus", "OCULPADO");
        q.setText("placa", "OUTRO99");
        q.setText("codigoqaurto", "SUITE 05OUTRO");
        q.post();
    }
    int cashBefore = d.cashRows();
    // The confirm must see the other desk's status: the room keeps that desk's plate and code, no
    // cash row is written and one message names OCULPADO.
    QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(d.room("SUITE 05", "placa"), "OUTRO99");
    EXPECT_EQ(d.room("SUITE 05", "codigoqaurto"), "SUITE 05OUTRO");
    EXPECT_EQ(d.cashRows(), cashBefore);
    ASSERT_EQ(d.dialogs.messages().size(), 1);
    EXPECT_TRUE(d.dialogs.messages()[0].contains("OCULPADO"));
    EXPECT_TRUE(d.app->noticeLog.isEmpty());
    EXPECT_FALSE(d.w->isVisible());
}

TEST(AccountOpening, ARoomGoneIsAnErrorMessageAndNothingIsWritten) {
    Desk d;
    d.openRoom("SUITE 06", "NUMERO6");
    // NUMERO99 is a slot key no room has, so confirming finds no room record; the generic message
    // appears and SUITE 06 stays free.
    d.w->Label_numero->setText("NUMERO99");  // the room's slot changed meanwhile
    int cashBefore = d.cashRows();
    QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{"erro ao criar quarto"});
    EXPECT_EQ(d.room("SUITE 06", "estatus"), "LIVRE");
    EXPECT_EQ(d.cashRows(), cashBefore);
    EXPECT_TRUE(d.app->Frm_Principal->Timer1->isActive());
}

// A room whose type has no tariff for the day: the check-in is refused with the message naming the
// type, nothing is written and the window stays open for the operator to cancel or mark the room.
TEST(AccountOpening, ARoomWithoutATariffForTheDayIsNotOpened) {
    Desk d;
    {
        data::Table q(d.app->db, "quantos");
        // value() throws if SUITE 06 is missing. The lower-case "luxo" matches none of the
        // demonstration house's tariff rows, whose types are upper case.
        data::editAnyRow(q, data::readOne(q, Filter().eq("nome", "SUITE 06"), [](const data::Table& r) { return r.rowid(); }).value(),
                         [](data::Table& r) { r.setText("tipo", "luxo"); });
    }
    d.openRoom("SUITE 06", "NUMERO6");
    const int cashBefore = d.cashRows();
    QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
    ASSERT_EQ(d.dialogs.messages().size(), 1);
    EXPECT_TRUE(d.dialogs.messages()[0].contains("\"luxo\"")) << d.dialogs.messages()[0].toStdString();
    EXPECT_EQ(d.room("SUITE 06", "estatus"), "LIVRE");
    EXPECT_EQ(d.cashRows(), cashBefore);
    // Unlike the other refusals, this one keeps the window open; the maintenance button then still
    // succeeds because it charges nothing.
    EXPECT_TRUE(d.w->isVisible());
    EXPECT_TRUE(d.app->noticeLog.isEmpty());
    QTest::mouseClick(d.w->dxButton5, Qt::LeftButton);
    EXPECT_EQ(d.room("SUITE 06", "estatus"), "MANUTENCAO") << "maintenance charges nothing";
}

// The write failing half way (the room record stored, the cash book refusing its row): the
// operator is told, the window stays open and nothing of the act is left.
TEST(AccountOpening, ACashBookFailureLeavesTheRoomFree) {
    Desk d;
    d.openRoom("SUITE 07", "NUMERO7");
    d.w->Edit_RG1->setText("BBB2222");
    d.app->db.exec("DROP INDEX caixa_documento");
    // RAISE(ABORT) fails every CAIXA insert with the text 'disco cheio', which the message quotes
    // and Tb_erros records in upper case.
    d.app->db.exec("CREATE TRIGGER no_cash BEFORE INSERT ON CAIXA BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(),
              QStringList{QString::fromUtf8("A CONTA NÃO FOI GRAVADA: disco cheio\nNada foi gravado: o quarto continua "
                                            "como estava.")});
    EXPECT_TRUE(d.w->isVisible()) << "the operator may try again or cancel";
    EXPECT_TRUE(d.app->noticeLog.isEmpty()) << "no \"Conta Aberta\"";
    EXPECT_EQ(d.room("SUITE 07", "estatus"), "LIVRE") << "room and cash row are one act";
    EXPECT_EQ(d.room("SUITE 07", "placa"), "");
    EXPECT_EQ(d.room("SUITE 07", "codigoqaurto"), "");
    // Zero, not a before-count: the demonstration house starts with no cash rows, and the failed
    // act must add none.
    EXPECT_EQ(d.cashRows(), 0);
    d.h().Tb_erros.open();
    EXPECT_EQ(d.h().Tb_erros.text("evento"), "DISCO CHEIO");
    // Nothing of the failed act is left pending in a handle: the rooms handle lists every room,
    // and confirming again once the disk has room writes exactly one stay row.
    EXPECT_FALSE(d.h().Tbquarto.filtered());
    // TbCaixa back in Browse means the refused row was cancelled, not left pending for the next
    // act to post.
    EXPECT_EQ(d.h().TbCaixa.state(), data::Table::State::Browse);
    d.app->db.exec("DROP TRIGGER no_cash");
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_F5);
    EXPECT_EQ(d.room("SUITE 07", "estatus"), "OCULPADO");
    // select returns the number of matching rows; exactly one row for the plate means the retry
    // did not also post the failed attempt's row.
    EXPECT_EQ(d.h().TbCaixa.select(Filter().eq("placa", "BBB2222")), 1);
    EXPECT_EQ(d.cashRows(), 1);
}

TEST(AccountOpening, ARegisterClosedMeanwhileRefusesTheActAndWritesNothing) {
    Desk d;
    d.openRoom("SUITE 02", "NUMERO2");
    // The register is marked closed after the window opened, so the check must happen at confirm
    // time; the refusal goes to noticeLog, not to a dialog.
    testsupport::setSettings(d.h().tbcaixaAbertura, {{"estatus", "Fechado"}});   // another desk closed it
    QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(d.room("SUITE 02", "estatus"), "LIVRE");
    EXPECT_EQ(d.cashRows(), 0);
    EXPECT_EQ(d.app->noticeLog, QStringList{"CAIXA FECHADO ABRA O CAIXA"});
    EXPECT_FALSE(d.app->Frm_Principal->registerOpen());
}

TEST(AccountOpening, CustomerHistoryLabel) {
    Desk d;
    d.openRoom("SUITE 08", "NUMERO8");
    // Enter on an empty document shows no label.
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_Return);
    EXPECT_FALSE(d.w->Label_historico->isVisibleTo(d.w)) << "an empty document shows no label";
    QTest::keyClicks(d.w->Edit_RG1, "qwe1r23");
    EXPECT_EQ(d.w->Edit_RG1->text(), "QWE1R23");
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_Return);
    EXPECT_EQ(d.w->Label_historico->text(), "Cliente sem Historico");
    EXPECT_TRUE(d.w->Label_historico->isVisibleTo(d.w));
    // After the lookup, focus moves to the note field; an offscreen run may not make the window
    // active, so that case is let through.
    EXPECT_TRUE(d.w->Edit_obs->hasFocus() || !d.w->isActiveWindow());
    QTest::mouseClick(d.w->dxButton2, Qt::LeftButton);

    for (const char* room : {"SUITE 10", "SUITE 11"}) {
        d.openRoom(room, room == QString("SUITE 10") ? "NUMERO10" : "NUMERO11");
        d.w->Edit_RG1->setText("QWE1R23");
        QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
    }
    d.openRoom("SUITE 12", "NUMERO12");
    QTest::keyClicks(d.w->Edit_RG1, "QWE1R23");
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_Return);
    // Two earlier check-ins with the same document give two registers; the trailing space is part
    // of the matched text.
    EXPECT_EQ(d.w->Label_historico->text(), "Cliente com 2 Registros ");
    QTest::keyClicks(d.w->Edit_RG1, "4");
    EXPECT_FALSE(d.w->Label_historico->isVisibleTo(d.w)) << "typing hides the label";
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_Backspace);
    // Backspace returns the field to the same document, and Enter brings the label back before it
    // is clicked.
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_Return);
    QTest::mouseClick(d.w->Label_historico, Qt::LeftButton);
    EXPECT_TRUE(d.w->Panel1->isVisibleTo(d.w));
    ASSERT_EQ(d.w->historyGrid->model()->rowCount(), 2);
    // Column 2 holds the room; the first row is SUITE 10, the earlier of the two stays.
    EXPECT_EQ(d.w->historyGrid->model()->index(0, 2).data().toString(), "SUITE 10");
    QTest::mouseClick(d.w->dxButton4, Qt::LeftButton);
    EXPECT_FALSE(d.w->Panel1->isVisibleTo(d.w));
    // Opened again, the panel lists the same rows: the lookup left no handle filtered.
    QTest::mouseClick(d.w->Label_historico, Qt::LeftButton);
    EXPECT_EQ(d.w->historyGrid->model()->rowCount(), 2);
    EXPECT_FALSE(d.h().TbCaixa.filtered());
}

// A customer the register marks as a bad payer: his document typed at check-in brings the warning
// once (Enter, then confirming the same document, warns no more), and the check-in goes on.
// Another document, typed after, is warned of again.
TEST(AccountOpening, ABadPayerIsWarnedOfOnceAndTheCheckInGoesOn) {
    Desk d;
    // The rows give one customer in good standing and two bad payers, so each warning can be told
    // apart by its name and rg.
    testsupport::addRows(d.app->db, "cliente",
                         {{{"rg", "12345678909"}, {"nome", "CARLOS DEVEDOR"}, {"estatus", "MAU PAGADOR"}},
                          {{"rg", "55566677788"}, {"nome", "RITA"}, {"estatus", "MAU PAGADOR"}},
                          {{"rg", "11122233344"}, {"nome", "BRUNO EM DIA"}, {"estatus", "BOM"}}});
    const QString carlos = QString::fromUtf8("ATENÇÃO: CLIENTE MARCADO COMO MAU PAGADOR\nCARLOS DEVEDOR (12345678909)");
    const QString rita = QString::fromUtf8("ATENÇÃO: CLIENTE MARCADO COMO MAU PAGADOR\nRITA (55566677788)");

    d.openRoom("SUITE 03", "NUMERO3");
    QTest::keyClicks(d.w->Edit_RG1, "11122233344");
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_Return);
    EXPECT_TRUE(d.dialogs.messages().isEmpty()) << "a customer in good standing";
    d.w->Edit_RG1->clear();
    // The document is typed with dots and a dash yet finds rg 12345678909, while placa below keeps
    // it exactly as typed.
    QTest::keyClicks(d.w->Edit_RG1, "123.456.789-09");
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_Return);
    EXPECT_EQ(d.dialogs.messages(), QStringList{carlos});
    EXPECT_EQ(d.w->Label_historico->text(), "Cliente sem Historico") << "the history is looked up as ever";
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_Return);
    QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
    // dialogs.messages() accumulates over the whole test; still one message means neither the
    // second Enter nor the confirm warned again.
    EXPECT_EQ(d.dialogs.messages(), QStringList{carlos}) << "once for the document typed";
    EXPECT_EQ(d.room("SUITE 03", "estatus"), "OCULPADO") << "nothing refused";
    EXPECT_EQ(d.room("SUITE 03", "placa"), "123.456.789-09");
    EXPECT_EQ(d.app->noticeLog, QStringList{"Conta Aberta"});

    // Confirmed without Enter: the warning comes before the check-in, which goes on.
    d.openRoom("SUITE 04", "NUMERO4");
    QTest::keyClicks(d.w->Edit_RG1, "55566677788");
    QTest::keyClick(d.w->Edit_RG1, Qt::Key_F5);
    // F5 without Enter still looks the customer up and warns before writing; the list now holds
    // both warnings in order.
    EXPECT_EQ(d.dialogs.messages(), (QStringList{carlos, rita}));
    EXPECT_EQ(d.room("SUITE 04", "estatus"), "OCULPADO");
    // Two cash rows, one for each check-in of this test.
    EXPECT_EQ(d.cashRows(), 2);
}

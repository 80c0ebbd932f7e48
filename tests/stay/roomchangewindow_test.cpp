/*
 * Drives the room-change window through the whole application, as an operator at the desk would. A
 * fixture logs JOAO in at a fixed clock, opens the shift and a stay in SUITE 02, and lets the
 * board open that stay's account window. Each test clicks the account's move button, which hides
 * the account, fills the change window from the stay and holds the board's timer. It then presses
 * OK (dxButton5) or CANCELAR (dxButton6) and reads the room rows, board tiles, notice log, dialogs
 * and the ticket file named by the printer port setting. A ticket that fails to print must leave
 * both rooms as they were.
 */
#include "app/TFrm_Principal.h"
#include "billing/TFrm_fechamento.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "print/printerport.h"
#include "sales/consumption.h"
#include "stay/Tfrm_mudarMaquina.h"
#include "stay/accountopening.h"
#include "appfixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using data::Filter;
using data::Money;

namespace {

const QString kShift = "caixa050303080000";

// The demonstration house at 15:30 with JOAO at the desk, the shift open, a stay in SUITE 02
// since 14:00 with two beers on its account, and the account window open on it.
struct Desk : testsupport::AppFixture {
    // The clock starts at 15:30 on the stay's day, so the move and its ticket's "Registro" line
    // carry that time while the stay keeps its 14:00 entry.
    Desk() : AppFixture(true, QDateTime(QDate(2026, 3, 5), QTime(15, 30, 0))) {
        testsupport::loginOperator(*this, "JOAO", "1111");
        testsupport::openShift(h(), kShift);
        app->Frm_Principal->Speed_VERCAIXA();
        app->refreshCompany();
        app->session.setDay(QDate(2026, 3, 5), "QUINTA");
        stay::OpeningRequest r = testsupport::stayRequest("SUITE 02", "NUMERO2", QDateTime(QDate(2026, 3, 5), QTime(14, 0, 0)),
                                                          "ABC1D23", "JOAO", kShift);
        r.values.obs = "toalha extra";
        code = testsupport::openStay(app->db, h(), r);
        sales::addConsumption(h(), code, {"003", "CERVEJA LONG NECK", "BEBIDA", Money::fromDouble(12)}, 2, true);
        // These are references into the application's own windows, not objects the fixture owns.
        account = &app->window<billing::TFrm_fechamento>();
        change = &app->window<stay::Tfrm_mudarMaquina>();
        app->Frm_Principal->checar_quarto("SUITE 02", code);   // the board opens the account
    }
    QString code;
    billing::TFrm_fechamento* account;
    stay::Tfrm_mudarMaquina* change;

    // Filters the shared rooms handle to one room, reads the field, then clears the filter so the
    // board's handle is left listing every room again.
    QString room(const QString& nome, const char* field) {
        h().Tbquarto.select(Filter().eq("Nome", nome));
        const QString v = h().Tbquarto.text(field);
        h().Tbquarto.setFiltered(false);
        return v;
    }
    // The board's Timer1 is stopped while the change window is open and restarted by OK or
    // CANCELAR, so this tells whether the board is held.
    bool boardClockRuns() { return app->Frm_Principal->Timer1->isActive(); }
    // Setting the port to "cupom.txt" makes the ticket a file in the fixture's directory, which
    // the tests read back or check is absent.
    QString ticketPath() const { return dir.filePath("cupom.txt"); }
    // Selects by visible text; a room no longer offered gives findText -1, and setCurrentIndex(-1)
    // leaves nothing selected.
    void choose(const QString& destination) { change->ComboBox1->setCurrentIndex(change->ComboBox1->findText(destination)); }
};

} // namespace

// "Mudar de Quarto" hands the stay over and the account goes; OK without a destination asks for
// one; OK with one prints the ticket first, then moves the stay, refreshes both tiles and lets the
// board run again. The new room's account is the stay's, items included.
TEST(RoomChangeWindow, FromTheAccountToTheNewRoomWithItsTicket) {
    Desk d;
    // The port must be set before OK, because the ticket is printed before the stay moves.
    testsupport::setSettings(d.h().tmimpressao, {{"porta", "cupom.txt"}});
    ASSERT_TRUE(d.account->isVisible());
    QTest::mouseClick(d.account->dxButtonMudar, Qt::LeftButton);
    EXPECT_FALSE(d.account->isVisible());
    ASSERT_TRUE(d.change->isVisible());
    EXPECT_FALSE(d.boardClockRuns()) << "held until OK or CANCELAR";
    EXPECT_EQ(d.change->Label_nome->text(), "SUITE 02");
    EXPECT_EQ(d.change->Label_codigo->text(), d.code);
    EXPECT_EQ(d.change->Label_horaentrada->text(), "05/03/2026 14:00:00");
    EXPECT_EQ(d.change->Label_cliente->text(), "ABC1D23");
    EXPECT_EQ(d.change->Memo_obs->toPlainText(), "toalha extra");
    EXPECT_FALSE(d.change->Gauge1->isVisible());
    QStringList offered;
    for (int i = 0; i < d.change->ComboBox1->count(); ++i) offered << d.change->ComboBox1->itemText(i);
    // Only free rooms are offered, in name order: neither the stay's own SUITE 02 nor SUITE 09 is
    // listed.
    EXPECT_EQ(offered, (QStringList{"SUITE 01", "SUITE 03", "SUITE 04", "SUITE 05", "SUITE 06", "SUITE 07",
                                    "SUITE 08", "SUITE 10", "SUITE 11", "SUITE 12"}));

    // OK with no destination only prompts and writes nothing; the stay's room is still occupied.
    QTest::mouseClick(d.change->dxButton5, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{"Escolha uma quarto de Destino"});
    EXPECT_EQ(d.room("SUITE 02", "estatus"), "OCULPADO");

    d.choose("SUITE 05");
    // The text typed in Memo1 is the reason: it prints as the MOTIVO line and is appended to the
    // new room's observation.
    QTest::keyClicks(d.change->Memo1, "chuveiro frio");
    d.change->CheckBox1->setChecked(true);
    d.clock.set(QDateTime(QDate(2026, 3, 5), QTime(15, 30, 0)));
    QTest::mouseClick(d.change->dxButton5, Qt::LeftButton);

    EXPECT_FALSE(d.change->isVisible());
    EXPECT_TRUE(d.boardClockRuns());
    EXPECT_EQ(d.app->noticeLog.last(), "MUDANCA DE QUARTO FEITA COM SUCESSO");
    EXPECT_EQ(d.room("SUITE 02", "estatus"), "LIMPANDO");
    EXPECT_EQ(d.room("SUITE 02", "OBS"), "") << "the account left nothing in the room being cleaned";
    EXPECT_EQ(d.room("SUITE 05", "estatus"), "OCULPADO");
    // The new observation is the old one, then "\r\n Motivo Troca ", then the reason, then "\r\n".
    EXPECT_EQ(d.room("SUITE 05", "OBS"), "toalha extra\r\n Motivo Troca chuveiro frio\r\n");
    EXPECT_TRUE(testsupport::tileShows(*d.app, "SUITE 02", tool::statusPicture("LIMPANDO")));
    EXPECT_TRUE(testsupport::tileShows(*d.app, "SUITE 05", tool::statusPicture("OCULPADO")));

    // The ticket is a 38-underscore rule between blocks: header, title, shift document and
    // operator, origin, destination and reason, then eight empty lines. It is compared through
    // print::ticketBytes, so the encoding and line endings are those the port writes.
    const QString sep(38, '_');
    const QStringList lines = {"Registro: 05/03/2026 - 15:30:00", sep, "   MOTEL ESTRELA DO VALE",
                               "   12.345.678/0001-90 (41) 3333-4702", sep, "        MUDANCA DE QUARTO           ",
                               sep, "DOCUMENTO: " + kShift, " OPERADOR: JOAO", sep, "QUARTO ORIGEM:SUITE 02",
                               "QUARTO DESTINO:SUITE 05", "MOTIVO:chuveiro frio", "", "", "", "", "", "", "", ""};
    QFile ticket(d.ticketPath());
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    EXPECT_EQ(ticket.readAll(), print::ticketBytes(lines));

    // The board opens the stay in its new room, with the beers added before the move.
    d.app->Frm_Principal->checar_quarto("SUITE 05", d.code);
    // Reopening the stay from the board on SUITE 05 shows the original entry and a total of 24,00,
    // which is two beers at 12,00 added before the move.
    ASSERT_TRUE(d.account->isVisible());
    EXPECT_EQ(d.account->Label_NOME_QAURTO->text(), "SUITE 05");
    EXPECT_EQ(d.account->Edit_dataentread->text(), "05/03/2026 14:00:00");
    EXPECT_EQ(d.account->Panel_total->text(), "24,00");
}

// A ticket that cannot be printed moves nobody; CANCELAR and an unticked "Imprimir" write nothing
// and print nothing; a room taken meanwhile is refused and leaves the list.
TEST(RoomChangeWindow, NothingMovesUnlessEverythingCan) {
    {
        // An empty port makes printing fail. That gives exactly one dialog, leaves the window open
        // with its gauge hidden, moves nobody, and writes one row to Tb_erros.
        SCOPED_TRACE("the port fails");
        Desk d;
        testsupport::setSettings(d.h().tmimpressao, {{"porta", ""}});
        QTest::mouseClick(d.account->dxButtonMudar, Qt::LeftButton);
        d.choose("SUITE 05");
        d.change->CheckBox1->setChecked(true);
        QTest::mouseClick(d.change->dxButton5, Qt::LeftButton);
        ASSERT_EQ(d.dialogs.messages().size(), 1);
        EXPECT_TRUE(d.dialogs.messages()[0].startsWith("O TICKET DA MUDANÇA NÃO FOI IMPRESSO")) << d.dialogs.messages()[0].toStdString();
        EXPECT_TRUE(d.change->isVisible());
        EXPECT_FALSE(d.change->Gauge1->isVisible());
        EXPECT_EQ(d.room("SUITE 02", "estatus"), "OCULPADO");
        EXPECT_EQ(d.room("SUITE 05", "estatus"), "LIVRE");
        d.h().Tb_erros.open();
        EXPECT_EQ(d.h().Tb_erros.recordCount(), 1);
        d.h().Tb_erros.close();
        // "Imprimir" keeps its state between showings.
        QTest::mouseClick(d.change->dxButton6, Qt::LeftButton);
        // After CANCELAR, the window is reopened with a fresh hand-over: the ticked "Imprimir" box
        // survives, while the reason memo starts empty.
        d.change->abrir(stay::roomChangeHandOver(d.h(), d.code));
        EXPECT_TRUE(d.change->CheckBox1->isChecked());
        EXPECT_TRUE(d.change->Memo1->toPlainText().isEmpty());
    }
    {
        // CANCELAR after a destination is chosen still writes nothing, and it releases the board's
        // timer.
        SCOPED_TRACE("CANCELAR");
        Desk d;
        testsupport::setSettings(d.h().tmimpressao, {{"porta", "cupom.txt"}});
        QTest::mouseClick(d.account->dxButtonMudar, Qt::LeftButton);
        d.choose("SUITE 05");
        QTest::mouseClick(d.change->dxButton6, Qt::LeftButton);
        EXPECT_FALSE(d.change->isVisible());
        EXPECT_TRUE(d.boardClockRuns());
        EXPECT_EQ(d.room("SUITE 02", "estatus"), "OCULPADO");
        EXPECT_EQ(d.room("SUITE 05", "estatus"), "LIVRE");
    }
    {
        // Printing is switched off, and then another stay is opened in SUITE 05 straight in the
        // database, after the window listed it as free.
        SCOPED_TRACE("not printed, and a room taken meanwhile");
        Desk d;
        testsupport::setSettings(d.h().tmimpressao, {{"porta", "cupom.txt"}});
        QTest::mouseClick(d.account->dxButtonMudar, Qt::LeftButton);
        d.change->CheckBox1->setChecked(false);
        d.choose("SUITE 05");
        // Another desk checks a guest into SUITE 05 while this window is open.
        const stay::OpeningRequest r = testsupport::stayRequest("SUITE 05", "NUMERO5", d.clock.now(), "", "MARIA", kShift);
        ASSERT_NO_FATAL_FAILURE(testsupport::openStay(d.app->db, d.h(), r));
        QTest::mouseClick(d.change->dxButton5, Qt::LeftButton);
        // The refusal is checked at OK time, not when the list was built. The window stays open,
        // drops SUITE 05 and clears the selection, and SUITE 05 keeps the other stay's code.
        EXPECT_EQ(d.dialogs.messages(),
                  QStringList{"O quarto SUITE 05 mudou para OCULPADO em outro terminal. Nada foi gravado."});
        EXPECT_TRUE(d.change->isVisible());
        EXPECT_EQ(d.change->ComboBox1->findText("SUITE 05"), -1);
        EXPECT_EQ(d.change->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(d.room("SUITE 02", "estatus"), "OCULPADO");
        EXPECT_EQ(d.room("SUITE 05", "codigoqaurto"), r.values.codigoqaurto);

        // A second OK on a room still free goes through, and with the box unticked no ticket file
        // is created.
        d.choose("SUITE 06");
        QTest::mouseClick(d.change->dxButton5, Qt::LeftButton);
        EXPECT_EQ(d.room("SUITE 06", "codigoqaurto"), d.code);
        EXPECT_FALSE(QFile::exists(d.ticketPath())) << "no ticket unless \"Imprimir\" is ticked";
    }
}

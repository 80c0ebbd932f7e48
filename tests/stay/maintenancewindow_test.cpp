/*
 * Drives the maintenance window through its widgets in an AppFixture. The Desk fixture logs in an
 * operator with given rights and opens the window from the settings menu. It reads back rooms,
 * pictures, note counts and the ticket file beside the database. The tests cover the access right,
 * the window's first and remembered state, release and maintenance with their tickets and notices,
 * and each refusal message with nothing written. They also cover print and engine failures and the
 * report's consult, resolve, print and delete buttons.
 */
#include "app/TFrm_Principal.h"
#include "print/printerport.h"
#include "settings/Tfrm_configuracoes.h"
#include "shell/ui/radiogroup.h"
#include "stay/TFrm_manutencao.h"
#include "stay/maintenance.h"
#include "appfixture.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using data::Filter;

namespace {

// The demonstration house (tickets to "impressora.txt" beside the database) with JOÃO at the desk,
// allowed the maintenance window (position 14) and nothing else.
struct Desk : testsupport::AppFixture {
    // The default rights string has a 1 only at position 14, counting from one, the right this
    // window needs.
    explicit Desk(const QString& rights = "0000000000000100") : AppFixture(true) {
        testsupport::loginOperator(*this, "JOÃO", rights);
        app->refreshCompany();
        // Both windows are the application's own instances, held for the whole test.
        w = &app->window<stay::TFrm_manutencao>();
        menu = &app->window<settings::Tfrm_configuracoes>();
    }
    stay::TFrm_manutencao* w;
    settings::Tfrm_configuracoes* menu;

    void openFromMenu() {
        menu->abrir();
        QTest::mouseClick(menu->Button_manutencao, Qt::LeftButton);
    }
    // findText gives -1 for a name not listed, which leaves no room chosen.
    void choose(const QString& nome) { w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(nome)); }
    QString room(const QString& nome, const char* field) {
        // Filters to the one room, reads the field, then clears the filter so the shared table
        // shows every room again.
        h().Tbquarto.select(Filter().eq("Nome", nome));
        const QString v = h().Tbquarto.text(field);
        h().Tbquarto.setFiltered(false);
        return v;
    }
    QByteArray picture(const char* column) {
        // Opened only for the read and closed again.
        h().TbImagem.open();
        const QByteArray b = h().TbImagem.blob(column);
        h().TbImagem.close();
        return b;
    }
    int count(const char* table) {
        data::Table t(app->db, table);
        t.open();
        return t.recordCount();
    }
    QString ticketPath() const { return QDir(dir.path()).filePath("impressora.txt"); }
    // A missing file reads as empty, so an empty result means no ticket was printed.
    QByteArray ticket() {
        QFile f(ticketPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every room's status and note, and every note: equal before and after means nothing written.
    QString tables() {
        QString out;
        auto& q = h().Tbquarto;
        // Closed and reopened without a filter so the snapshot reads every room from the file as
        // it is now.
        q.close();
        q.setFiltered(false);
        q.open();
        for (q.first(); !q.eof(); q.next()) out += q.text("Nome") + "|" + q.text("estatus") + "|" + q.text("obs2") + "\n";
        data::Table m(app->db, "manutencao");
        m.open();
        for (m.first(); !m.eof(); m.next()) out += m.text("quarto") + "|" + m.text("obs") + "|" + m.text("status") + "\n";
        return out;
    }
};

// Encodes each line as Windows-1252 and ends it with CR LF.
QByteArray bytes(const QStringList& lines) {
    QByteArray b;
    for (const QString& l : lines) b += print::toWindows1252(l) + "\r\n";
    return b;
}

// The frame of the window's tickets for the demonstration house, printed at `at`.
QByteArray noteTicket(const QDateTime& at, const QString& heading, const QString& line8, const QString& line9) {
    const QString sep(38, '_');
    QStringList l = {"Registro: " + at.toString("dd/MM/yyyy - HH:mm:ss"), " MANUTENCAO", sep, "   MOTEL ESTRELA DO VALE",
                     "   12.345.678/0001-90 (41) 3333-4702", sep, " " + heading, line8, line9, sep, " OPERADOR: JOÃO", sep};
    for (int i = 0; i < 7; ++i) l << "";
    return bytes(l);
}

} // namespace

// "Manutenção" in the settings menu needs position 14; it closes the menu and opens the window with
// every room listed once, none chosen, the note empty, on "Observações Gerais" the first time and
// on the tab last used afterwards.
TEST(MaintenanceWindow, OpensFromTheSettingsMenuWithItsRight) {
    {
        // Every right but position 14: the menu button shows "SEM ACESSO" and closes the menu
        // without showing the window.
        Desk d("1111111111111011");
        d.openFromMenu();
        EXPECT_EQ(d.dialogs.messages(), QStringList{"SEM ACESSO"});
        EXPECT_FALSE(d.w->isVisible());
        EXPECT_FALSE(d.menu->isVisible());
    }
    Desk d;
    d.openFromMenu();
    ASSERT_TRUE(d.w->isVisible());
    EXPECT_FALSE(d.menu->isVisible());
    EXPECT_EQ(d.w->ComboBox1->count(), 12);
    EXPECT_EQ(d.w->ComboBox1->itemText(0), "SUITE 01");
    EXPECT_EQ(d.w->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(d.w->Edit1->text(), "");
    // The first opening lands on the general notes tab.
    EXPECT_EQ(d.w->PageControl1->tabText(d.w->PageControl1->currentIndex()), "Observações Gerais");

    d.choose("SUITE 09");
    EXPECT_EQ(d.w->Edit1->text(), "Troca do chuveiro") << "choosing a room shows its note";
    // Tab 1 is left current before closing, to check that the window reopens on it.
    d.w->PageControl1->setCurrentIndex(1);
    QTest::mouseClick(d.w->dxButton2656, Qt::LeftButton);
    EXPECT_FALSE(d.w->isVisible());

    d.openFromMenu();
    // Reopening must not add the rooms a second time, and it clears the choice and the note.
    EXPECT_EQ(d.w->ComboBox1->count(), 12) << "opened again, each room still once";
    EXPECT_EQ(d.w->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(d.w->Edit1->text(), "");
    EXPECT_EQ(d.w->PageControl1->tabText(d.w->PageControl1->currentIndex()), "Colocar em Manutenção");
}

// Release and maintenance through the window: the room and its note, its tile's picture, the
// ticket (printed after the record), the notice, and the window closed.
TEST(MaintenanceWindow, ReleasesAndPutsIntoMaintenanceWithTheirTickets) {
    Desk d;
    d.openFromMenu();
    // SUITE 09 starts in maintenance with the note "Troca do chuveiro", shown in Edit1 once
    // chosen.
    d.choose("SUITE 09");
    // Captured just before the click; the ticket's "Registro" line must carry this time.
    QDateTime at = d.clock.now();
    QTest::mouseClick(d.w->dxButton_VALORES, Qt::LeftButton);
    EXPECT_EQ(d.room("SUITE 09", "estatus"), "LIVRE");
    EXPECT_EQ(d.room("SUITE 09", "obs2"), "");
    EXPECT_TRUE(testsupport::tileShows(*d.app, "SUITE 09", d.picture("livre"))) << "the tile was refreshed";
    // The ticket's second body line is the note shown when the room was chosen, though the release
    // empties the room's note.
    EXPECT_EQ(d.ticket(), noteTicket(at, "LIBERACAO DO QUARTO", "QUARTO: SUITE 09", "QUARTO: Troca do chuveiro"));
    EXPECT_EQ(d.app->noticeLog.last(), "QUARTO EM LIBERADO");
    EXPECT_FALSE(d.w->isVisible());

    d.openFromMenu();
    d.choose("SUITE 03");
    QTest::keyClicks(d.w->Edit1, "Pintura da parede");
    at = d.clock.now();
    QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(d.room("SUITE 03", "estatus"), "MANUTENCAO");
    EXPECT_EQ(d.room("SUITE 03", "obs2"), "Pintura da parede");
    EXPECT_TRUE(testsupport::tileShows(*d.app, "SUITE 03", d.picture("manuntecao")));
    EXPECT_EQ(d.ticket(), noteTicket(at, "QUARTO EM MANUTENCAO", "QUARTO: SUITE 03", "QUARTO: Pintura da parede"));
    EXPECT_EQ(d.app->noticeLog.last(), "QUARTO EM MANUTENÇÃO");
    EXPECT_FALSE(d.w->isVisible());
    EXPECT_EQ(d.count("manutencao"), 0) << "neither act writes a note";
    EXPECT_TRUE(d.dialogs.messages().isEmpty());
}

// Every refusal and missing field: its message, nothing written, no ticket.
TEST(MaintenanceWindow, RefusalsAndMissingFieldsWriteNothing) {
    struct Case {
        const char* room;   // nullptr: none chosen
        const char* note;
        // A member pointer applied to each fresh window with ->*.
        QPushButton* stay::TFrm_manutencao::*button;
        const char* local;
        QString message;
        bool closes;
    };
    using W = stay::TFrm_manutencao;
    const Case cases[] = {
        {"SUITE 09", "", &W::dxButton1, "", "QUARTO TEM QUE ESTA LIVRE", false},
        {nullptr, "", &W::dxButton1, "", "QUARTO TEM QUE ESTA LIVRE", false},
        {"SUITE 01", "", &W::dxButton_VALORES, "", "O QUARTO TEM QUE ESTA EM MANUTENCAO", false},
        {nullptr, "Chuveiro", &W::dxButton3, "", "DEscolha o quarto ", false},
        {"SUITE 01", "", &W::dxButton3, "", "Digite a observação ", false},
        {nullptr, "Chuveiro", &W::dxButton4, "", "Escolha o quarto ", false},
        {"SUITE 01", "", &W::dxButton4, "", "quarto sem observação ", false},
        {"SUITE 09", "Troca do box", &W::dxButton4, "", "Registro não localizado", true},
        {nullptr, "", &W::dxButton6, "", "Escolha um local", false},
        {nullptr, "", &W::dxButton6, "COPA", "Digite a observação ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + (c.room ? c.room : "(none)"));
        Desk d;
        d.openFromMenu();
        if (c.room) d.choose(c.room);
        d.w->Edit1->setText(c.note);
        d.w->Edit_local->setText(c.local);
        // Snapshot before the click; an equal one afterwards means nothing was written.
        const QString before = d.tables();
        QTest::mouseClick(d.w->*c.button, Qt::LeftButton);
        EXPECT_EQ(d.dialogs.messages(), QStringList{c.message});
        EXPECT_EQ(d.w->isVisible(), !c.closes);
        EXPECT_EQ(d.tables(), before);
        EXPECT_TRUE(d.ticket().isEmpty());
    }
}

// A ticket that cannot be printed (no port set) is shown and logged; the act stays recorded, once:
// the window closes, or its fields are emptied, so the act is not given twice.
TEST(MaintenanceWindow, APrintFailureIsShownAndTheActIsRecordedOnce) {
    Desk d;
    // An empty port makes the ticket fail to print while the act itself is recorded.
    testsupport::setSettings(d.h().tmimpressao, {{"porta", ""}});
    d.openFromMenu();
    d.choose("SUITE 03");
    d.w->Edit1->setText("Pintura");
    QTest::mouseClick(d.w->dxButton1, Qt::LeftButton);
    EXPECT_EQ(d.room("SUITE 03", "estatus"), "MANUTENCAO");
    ASSERT_EQ(d.dialogs.messages().size(), 1);
    EXPECT_TRUE(d.dialogs.messages()[0].startsWith("QUARTO EM MANUTENÇÃO, MAS O TICKET NÃO FOI IMPRESSO: "))
        << d.dialogs.messages()[0].toStdString();
    // The dialog takes the notice's place, and the failure is logged as one row in "erros".
    EXPECT_FALSE(d.app->noticeLog.contains("QUARTO EM MANUTENÇÃO"));
    EXPECT_FALSE(d.w->isVisible());
    EXPECT_EQ(d.count("erros"), 1);

    // Clears the recorded dialogs so the next check counts only the house note's message.
    d.dialogs.asked.clear();
    d.openFromMenu();
    d.w->Edit_local->setText("COPA");
    d.w->Edit_obs->setText("Pia entupida");
    QTest::mouseClick(d.w->dxButton6, Qt::LeftButton);
    ASSERT_EQ(d.dialogs.messages().size(), 1);
    EXPECT_TRUE(d.dialogs.messages()[0].startsWith("OBSERVAÇÃO GRAVADA, MAS O TICKET NÃO FOI IMPRESSO: "));
    // A house note keeps the window open but empties Edit_local, so clicking again is refused with
    // "Escolha a local" and one note exists.
    EXPECT_TRUE(d.w->isVisible());
    EXPECT_EQ(d.w->Edit_local->text(), "");
    QTest::mouseClick(d.w->dxButton6, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages().last(), "Escolha um local");
    EXPECT_EQ(d.count("manutencao"), 1);
}

// An engine failure while recording: shown, nothing kept, no ticket, the window stays to try again.
TEST(MaintenanceWindow, AnEngineFailureKeepsNothingAndPrintsNothing) {
    Desk d;
    d.openFromMenu();
    d.choose("SUITE 02");
    d.w->Edit1->setText("Frigobar quente");
    const QString before = d.tables();
    {
        // Inserting the note fails while the guard lives; tables() below shows that nothing of the
        // act was kept.
        const auto broken = testsupport::failWrites(d.app->db, "BEFORE INSERT ON manutencao");
        QTest::mouseClick(d.w->dxButton3, Qt::LeftButton);
    }
    ASSERT_EQ(d.dialogs.messages().size(), 1);
    EXPECT_TRUE(d.dialogs.messages()[0].startsWith(QString::fromUtf8("A OBSERVAÇÃO NÃO FOI GRAVADA: ")))
        << d.dialogs.messages()[0].toStdString();
    EXPECT_TRUE(d.dialogs.messages()[0].endsWith(
        QString::fromUtf8("\nNada foi gravado: o quarto e as observações continuam como estavam.")));
    EXPECT_EQ(d.tables(), before);
    EXPECT_TRUE(d.ticket().isEmpty());
    // The window stays open with its fields filled, so the same click can be given again.
    EXPECT_TRUE(d.w->isVisible());

    const QDateTime at = d.clock.now();
    // Without the failure, the same click records the note once and prints its ticket.
    QTest::mouseClick(d.w->dxButton3, Qt::LeftButton);
    EXPECT_EQ(d.room("SUITE 02", "obs2"), "Frigobar quente");
    EXPECT_EQ(d.count("manutencao"), 1);
    EXPECT_EQ(d.ticket(), noteTicket(at, "OBSERVACAO NO QUARTO", "QUARTO: SUITE 02", "QUARTO: Frigobar quente"));
    EXPECT_FALSE(d.w->isVisible());
}

// A room note added and removed, general notes, and the report: open and resolved notes listed,
// one marked resolved, the list printed, one deleted.
TEST(MaintenanceWindow, NotesAndTheirReport) {
    Desk d;
    d.openFromMenu();
    d.choose("SUITE 02");
    d.w->Edit1->setText("Chuveiro queimado");
    // The note's write time in the list ticket's "Data.: ... Hora: ..." form, captured before the
    // click.
    const QString written = d.clock.now().toString("dd/MM/yyyy' Hora: 'HH:mm:ss");
    QTest::mouseClick(d.w->dxButton3, Qt::LeftButton);
    EXPECT_FALSE(d.w->isVisible());
    d.openFromMenu();
    d.choose("SUITE 02");
    EXPECT_EQ(d.w->Edit1->text(), "Chuveiro queimado");
    // dxButton4 removes the room's note; the report later shows that note resolved by JOÃO.
    QTest::mouseClick(d.w->dxButton4, Qt::LeftButton);
    EXPECT_FALSE(d.w->isVisible());
    EXPECT_EQ(d.room("SUITE 02", "obs2"), "");

    d.openFromMenu();
    const QDateTime at = d.clock.now();
    for (auto [local, obs] : {std::pair{"COPA", "Pia entupida"}, std::pair{"GARAGEM", "Portão lento"}}) {
        d.w->Edit_local->setText(local);
        d.w->Edit_obs->setText(obs);
        QTest::mouseClick(d.w->dxButton6, Qt::LeftButton);
        EXPECT_TRUE(d.w->isVisible());
        EXPECT_EQ(d.w->Edit_obs->text(), "");
    }
    // The file holds only the last ticket, so each print replaces the one before.
    EXPECT_EQ(d.ticket(), noteTicket(at, "OBSERVACAO GERAL", "LOCAL: GARAGEM", "QUARTO: Portão lento"));

    // Tab 3 is the report.
    d.w->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(d.w->RadioGroup_situacao->itemIndex(), 0) << "\"Pedente\" preselected";
    QTest::mouseClick(d.w->Button_consultar, Qt::LeftButton);
    const shell::GridModel& list = d.w->notesList();
    ASSERT_EQ(list.rowCount(), 2);
    // Resolving the first open note, COPA, reloads the list under the same filter and leaves
    // GARAGEM.
    QTest::mouseClick(d.w->Button_resolvido, Qt::LeftButton);   // the current note: the first
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(0, 2), "GARAGEM");

    d.w->RadioGroup_situacao->setItemIndex(1);
    QTest::mouseClick(d.w->Button_consultar, Qt::LeftButton);
    ASSERT_EQ(list.rowCount(), 2);
    // The resolved list is in write order: the SUITE 02 note before COPA.
    EXPECT_EQ(list.text(0, 2), "SUITE 02");
    EXPECT_EQ(list.text(0, 5), "JOÃO") << "resolved with the room note";
    EXPECT_EQ(list.text(1, 2), "COPA");
    EXPECT_EQ(list.text(1, 5), "JOÃO");

    QTest::mouseClick(d.w->Button_imprimir, Qt::LeftButton);
    const QByteArray printed = d.ticket();
    EXPECT_TRUE(printed.startsWith(print::toWindows1252(QString(38, '_')) + "\r\n"));
    EXPECT_TRUE(printed.contains(print::toWindows1252("   Quarto: SUITE 02\r\n   Obs.: Chuveiro queimado\r\n   Data.: " + written + "\r\n")));
    EXPECT_TRUE(printed.contains("   Quarto: COPA\r\n"));

    // Row 1 is COPA; deleting it also removes it from the file, leaving SUITE 02 resolved and
    // GARAGEM open.
    d.w->DBGrid1->setCurrentIndex(list.index(1, 0));
    QTest::mouseClick(d.w->Button_excluir, Qt::LeftButton);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(0, 2), "SUITE 02");
    EXPECT_EQ(d.count("manutencao"), 2);
    // With SUITE 02 current, a second delete empties the list.
    QTest::mouseClick(d.w->Button_excluir, Qt::LeftButton);
    EXPECT_EQ(list.rowCount(), 0);
    QTest::mouseClick(d.w->Button_excluir, Qt::LeftButton);   // an empty list: nothing happens
    QTest::mouseClick(d.w->Button_resolvido, Qt::LeftButton);
    // Only GARAGEM remains, and no click raised a dialog.
    EXPECT_EQ(d.count("manutencao"), 1);
    EXPECT_TRUE(d.dialogs.messages().isEmpty());
}

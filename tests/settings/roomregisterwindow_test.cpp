// The room register and the room type register as the operator reaches them: from "Conf. Quartos"
// of the settings menu, with the board still while they are shown, and every room written there
// on the board at once with its status picture.
#include "app/TFrm_Principal.h"
#include "app/ui/app.h"
#include "app/ui/roomboard.h"
#include "appfixture.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "settings/TFrm_cadQuartos.h"
#include "settings/TFrm_tipo_quarto.h"
#include "settings/Tfrm_configuracoes.h"
#include "settings/rooms.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

QStringList boardNames(app::RoomBoard& b) {
    QStringList out;
    for (int i = 0; i < b.roomCount(); ++i) out << b.room(i).nome;
    return out;
}

QStringList gridNames(settings::TFrm_cadQuartos& w) {
    QStringList out;
    for (int r = 0; r < w.rooms()->rowCount(); ++r) out << w.rooms()->text(r, 0);
    return out;
}

QString field(data::Database& db, const QString& nome, const char* name) {
    data::Table q(db, "quantos");
    return data::readOne(q, data::Filter().eq("Nome", nome), [&](const data::Table& t) { return t.text(name); })
        .value_or("(none)");
}

void selectRow(QTableView* grid, int row) {
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

// The demonstration house with the register opened from the menu by an operator allowed it.
struct Register {
    AppFixture f{true};
    settings::TFrm_cadQuartos* w = nullptr;
    app::TFrm_Principal& p() { return *f.app->Frm_Principal; }
    app::RoomBoard& board() { return *p().DBCtrlGrid1; }

    Register() {
        testsupport::loginOperator(f, "ANA", "0000100000000000");
        p().repaintBoard();
        auto& m = f.app->window<settings::Tfrm_configuracoes>();
        m.abrir();
        QTest::mouseClick(m.Button_quartos, Qt::LeftButton);
        w = &f.app->window<settings::TFrm_cadQuartos>();
    }
    void newRoom(const QString& nome, const QString& tipo) {
        QTest::mouseClick(w->Button_novo, Qt::LeftButton);
        w->Edit1->setText(nome);
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(tipo));
        QTest::mouseClick(w->Button_gravar, Qt::LeftButton);
    }
};

} // namespace

TEST(RoomRegisterWindow, OpenedFromTheMenuWithTheBoardStillUntilItCloses) {
    Register r;
    ASSERT_TRUE(r.w->isVisible());
    EXPECT_FALSE(r.f.app->window<settings::Tfrm_configuracoes>().isVisible()) << "the entry closes the menu";
    EXPECT_FALSE(r.p().Timer1->isActive()) << "the board stands still while the register is shown";
    EXPECT_EQ(gridNames(*r.w).size(), 12);
    QTest::mouseClick(r.w->Button_OK, Qt::LeftButton);
    EXPECT_FALSE(r.w->isVisible());
    EXPECT_TRUE(r.p().Timer1->isActive());

    // Refused: "SEM ACESSO", the menu closed and the board running again at once.
    r.f.app->session.logOut();
    testsupport::loginOperator(r.f, "BIA", "0000010000000000");
    auto& m = r.f.app->window<settings::Tfrm_configuracoes>();
    m.abrir();
    QTest::mouseClick(m.Button_quartos, Qt::LeftButton);
    EXPECT_EQ(r.f.dialogs.messages(), QStringList{"SEM ACESSO"});
    EXPECT_FALSE(r.w->isVisible());
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(r.p().Timer1->isActive());
}

TEST(RoomRegisterWindow, ANewRoomIsOnTheBoardAtOnceWithItsStatusPicture) {
    Register r;
    r.newRoom("suite 13", "LUXO");
    EXPECT_FALSE(r.w->Panel1->isVisible());
    EXPECT_TRUE(r.f.dialogs.messages().isEmpty()) << r.f.dialogs.messages().join("|").toStdString();
    EXPECT_EQ(field(r.f.app->db, "SUITE 13", "numero"), "NUMERO13");
    EXPECT_TRUE(gridNames(*r.w).contains("SUITE 13"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(boardNames(r.board()).contains("SUITE 13")) << "the board repaints once the handler is done";
    EXPECT_TRUE(testsupport::tileShows(*r.f.app, "SUITE 13", tool::statusPicture("LIVRE")))
        << "a new room shows the picture of its status";

    // Deleting it takes it off the board too.
    selectRow(r.w->DBGrid1, int(gridNames(*r.w).indexOf("SUITE 13")));
    QTest::mouseClick(r.w->Button_deletar, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(boardNames(r.board()).contains("SUITE 13"));
    EXPECT_FALSE(gridNames(*r.w).contains("SUITE 13"));
}

// A room being cleaned, edited on the panel: it takes the new name and type and stays on the board
// as a room in cleaning, in its own slot.
TEST(RoomRegisterWindow, EditingARoomInCleaningKeepsItInCleaning) {
    Register r;
    {
        data::UnitOfWork work(r.f.app->db);
        data::editAnyRow(r.f.h().Tbquarto, r.w->rooms()->rowid(4), [](data::Table& t) {
            t.setText("estatus", "LIMPANDO");
            t.setText("codigoqaurto", "SUITE 0505032026");
        });
        work.commit();
    }
    selectRow(r.w->DBGrid1, 4);
    QTest::mouseClick(r.w->Button_editar, Qt::LeftButton);
    ASSERT_EQ(r.w->Edit1->text(), "SUITE 05");
    r.w->Edit1->setText("suite 5a");
    r.w->ComboBox1->setCurrentIndex(r.w->ComboBox1->findText("LUXO"));
    QTest::mouseClick(r.w->Button_gravar, Qt::LeftButton);
    EXPECT_TRUE(r.f.dialogs.messages().isEmpty()) << r.f.dialogs.messages().join("|").toStdString();
    EXPECT_FALSE(r.w->Panel1->isVisible());
    for (auto [name, value] : {std::pair{"estatus", "LIMPANDO"}, {"numero", "NUMERO5"}, {"tipo", "LUXO"},
                               {"codigoqaurto", "SUITE 0505032026"}})
        EXPECT_EQ(field(r.f.app->db, "SUITE 5A", name), value) << name;
    QCoreApplication::processEvents();
    EXPECT_TRUE(testsupport::tileShows(*r.f.app, "SUITE 5A", tool::statusPicture("LIMPANDO")));
}

// What the edit panel refuses, with its message, keeps the panel open for the correction and
// writes nothing.
TEST(RoomRegisterWindow, TheEditPanelRefusesWithItsMessages) {
    Register r;
    const QString before = testsupport::dumpTables(r.f.app->db, {"quantos"});
    struct Case {
        QString nome, tipo, message;
        bool panelStays;
    };
    const Case cases[] = {
        {"", "LUXO", "Digite um nome", true},
        {"SUITE 13", "", "Escolha um tipo", true},
        {"suite 01", "LUXO", settings::refusalText(settings::RoomOutcome::Duplicate), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        r.f.dialogs.asked.clear();
        r.newRoom(c.nome, c.tipo);
        EXPECT_EQ(r.f.dialogs.messages(), QStringList{c.message});
        EXPECT_EQ(r.w->Panel1->isVisible(), c.panelStays);
        QTest::mouseClick(r.w->Button_cancelar, Qt::LeftButton);
    }
    // An occupied room is not saved.
    {
        data::Table& q = r.f.h().Tbquarto;
        data::UnitOfWork work(r.f.app->db);
        data::editAnyRow(q, r.w->rooms()->rowid(2), [](data::Table& t) { t.setText("estatus", "OCULPADO"); });
        work.commit();
    }
    const QString occupied = testsupport::dumpTables(r.f.app->db, {"quantos"});
    r.f.dialogs.asked.clear();
    selectRow(r.w->DBGrid1, 2);
    QTest::mouseClick(r.w->Button_editar, Qt::LeftButton);
    EXPECT_EQ(r.w->Panel2->text(), "EDITAR QUARTO");
    EXPECT_EQ(r.w->Edit1->text(), "SUITE 03");
    QTest::mouseClick(r.w->Button_gravar, Qt::LeftButton);
    EXPECT_EQ(r.f.dialogs.messages(), QStringList{"quarto ativo"});
    EXPECT_FALSE(r.w->Panel1->isVisible());
    QTest::mouseClick(r.w->Button_deletar, Qt::LeftButton);
    EXPECT_EQ(r.f.dialogs.messages(), (QStringList{"quarto ativo", "quarto ativo"}));
    EXPECT_EQ(testsupport::dumpTables(r.f.app->db, {"quantos"}), occupied);
    EXPECT_NE(before, occupied);
}

// A name typed in the grid goes through the register's checks: stored in upper case with what
// belongs to the room, or refused with the message and the old name shown again.
TEST(RoomRegisterWindow, NamesEditedInTheGridGoThroughTheSameChecks) {
    Register r;
    selectRow(r.w->DBGrid1, 3);   // SUITE 04
    ASSERT_EQ(settings::addContent(r.f.h(), "SUITE 04", "TV 32"), settings::ContentOutcome::Done);
    const QModelIndex name = r.w->rooms()->index(3, 0);
    EXPECT_TRUE(r.w->rooms()->setData(name, "suite azul"));
    QCoreApplication::processEvents();
    EXPECT_EQ(field(r.f.app->db, "SUITE AZUL", "numero"), "NUMERO4");
    EXPECT_TRUE(gridNames(*r.w).contains("SUITE AZUL"));
    shell::GridModel contents(settings::contentColumns());
    settings::listContents(r.f.h(), contents, "SUITE AZUL");
    EXPECT_EQ(contents.rowCount(), 1);
    EXPECT_TRUE(boardNames(r.board()).contains("SUITE AZUL"));

    const int row = int(gridNames(*r.w).indexOf("SUITE AZUL"));
    EXPECT_FALSE(r.w->rooms()->setData(r.w->rooms()->index(row, 0), "SUITE 01"));
    EXPECT_EQ(r.f.dialogs.messages(), QStringList{settings::refusalText(settings::RoomOutcome::Duplicate)});
    QCoreApplication::processEvents();
    EXPECT_EQ(r.w->rooms()->text(row, 0), "SUITE AZUL");
    EXPECT_EQ(field(r.f.app->db, "SUITE 01", "numero"), "NUMERO1");
}

TEST(RoomRegisterWindow, TheContentsOfTheChosenRoomAndTheirNotes) {
    Register r;
    selectRow(r.w->DBGrid1, 1);   // SUITE 02
    QTest::mouseClick(r.w->Button_novoItem, Qt::LeftButton);
    EXPECT_EQ(r.w->Panel6->text(), "NOVO");
    r.w->Edit2->setText("FRIGOBAR");
    QTest::mouseClick(r.w->Button_confirmar, Qt::LeftButton);
    ASSERT_EQ(r.w->contents()->rowCount(), 1);
    r.w->DBMemo1->setPlainText("troca em 2026");
    selectRow(r.w->DBGrid1, 0);   // another room: the note is stored on the way
    EXPECT_EQ(r.w->contents()->rowCount(), 0);
    selectRow(r.w->DBGrid1, 1);
    ASSERT_EQ(r.w->contents()->rowCount(), 1);
    EXPECT_EQ(r.w->DBMemo1->toPlainText(), "troca em 2026");
    QTest::mouseClick(r.w->Button_editarItem, Qt::LeftButton);
    EXPECT_EQ(r.w->Panel6->text(), "EDTAR REGISTRO");
    EXPECT_EQ(r.w->Edit2->text(), "FRIGOBAR");
    r.w->Edit2->setText("FRIGOBAR 120L");
    QTest::mouseClick(r.w->Button_confirmar, Qt::LeftButton);
    EXPECT_EQ(r.w->contents()->text(0, 0), "FRIGOBAR 120L");
    QTest::mouseClick(r.w->Button_excluirItem, Qt::LeftButton);
    EXPECT_EQ(r.w->contents()->rowCount(), 0);
    QTest::mouseClick(r.w->Button_excluirItem, Qt::LeftButton);   // an empty list: nothing
    EXPECT_TRUE(r.f.dialogs.messages().isEmpty());
}

// The type register: new and renamed types by input box; a type still used asks before it goes,
// and "no" keeps it.
TEST(RoomTypeWindow, ATypeInUseIsDeletedOnlyAfterTheQuestion) {
    Register r;
    QTest::mouseClick(r.w->Button_tipo, Qt::LeftButton);
    auto& t = r.f.app->window<settings::TFrm_tipo_quarto>();
    ASSERT_TRUE(t.isVisible());
    ASSERT_EQ(t.types()->rowCount(), 3);

    r.f.dialogs.answers = {QString("MASTER")};
    QTest::mouseClick(t.Button_novo, Qt::LeftButton);
    EXPECT_EQ(r.f.dialogs.asked.back().title, "NOVO TIPO DE QUARTO");
    ASSERT_EQ(t.types()->rowCount(), 4);
    EXPECT_EQ(t.types()->text(3, 0), "MASTER");

    // Unused: deleted without a question.
    r.f.dialogs.asked.clear();
    selectRow(t.DBGrid1, 3);
    QTest::mouseClick(t.Button_deletar, Qt::LeftButton);
    EXPECT_TRUE(r.f.dialogs.asked.empty());
    EXPECT_EQ(t.types()->rowCount(), 3);

    // "LUXO" is used by rooms and tariff rows: "no" keeps it, "yes" deletes it and nothing else.
    const QString others = testsupport::dumpTables(r.f.app->db, {"quantos", "config_valores"});
    selectRow(t.DBGrid1, 1);
    r.f.dialogs.yesNo = {false};
    QTest::mouseClick(t.Button_deletar, Qt::LeftButton);
    ASSERT_EQ(r.f.dialogs.asked.size(), 1u);
    EXPECT_EQ(r.f.dialogs.asked[0].kind, "question");
    EXPECT_EQ(settings::typeNames(r.f.h()), (QStringList{"STANDARD", "LUXO", "SUPER LUXO"}));
    r.f.dialogs.yesNo = {true};
    QTest::mouseClick(t.Button_deletar, Qt::LeftButton);
    EXPECT_EQ(settings::typeNames(r.f.h()), (QStringList{"STANDARD", "SUPER LUXO"}));
    EXPECT_EQ(testsupport::dumpTables(r.f.app->db, {"quantos", "config_valores"}), others);

    // A rename by input box; cancelling changes nothing.
    selectRow(t.DBGrid1, 0);
    r.f.dialogs.answers = {std::nullopt};
    QTest::mouseClick(t.Button_editar, Qt::LeftButton);
    EXPECT_EQ(settings::typeNames(r.f.h()), (QStringList{"STANDARD", "SUPER LUXO"}));
    r.f.dialogs.answers = {QString("SIMPLES")};
    QTest::mouseClick(t.Button_editar, Qt::LeftButton);
    EXPECT_EQ(r.f.dialogs.asked.back().title, "EDITAR TIPO DE QUARTO");
    EXPECT_EQ(settings::typeNames(r.f.h()), (QStringList{"SIMPLES", "SUPER LUXO"}));
    EXPECT_EQ(field(r.f.app->db, "SUITE 01", "tipo"), "STANDARD") << "a room keeps its type's old name";

    // The register's edit panel offers the types as they are now.
    QTest::mouseClick(t.Button_OK, Qt::LeftButton);
    QTest::mouseClick(r.w->Button_novo, Qt::LeftButton);
    ASSERT_EQ(r.w->ComboBox1->count(), 2);
    EXPECT_EQ(r.w->ComboBox1->itemText(0), "SIMPLES");
    EXPECT_EQ(r.w->ComboBox1->currentIndex(), -1);
}

// Two desks on one file: a room added on the other desk takes its picture there, and this desk's
// board shows it, with that picture, at its next refresh (31 clock ticks).
TEST(RoomRegisterWindow, ARoomAddedOnAnotherDeskIsOnThisBoardWithinOneRefresh) {
    AppFixture here(true);
    app::RoomBoard& board = *here.app->Frm_Principal->DBCtrlGrid1;
    here.app->Frm_Principal->repaintBoard();
    testsupport::FakeClock otherClock(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    testsupport::ScriptedDialogs otherDialogs;
    app::App::Options o;
    o.clock = &otherClock;
    o.dialogs = &otherDialogs;
    o.programDir = here.dir.path();
    o.desktopDir = here.dir.filePath("Desktop2");
    app::App other(o);
    other.connectAndCreate(here.path);

    ASSERT_EQ(settings::createRoom(*other.h, "suite 13", "LUXO").outcome, settings::RoomOutcome::Done);
    QCoreApplication::processEvents();
    EXPECT_FALSE(boardNames(board).contains("SUITE 13")) << "this desk has not refreshed yet";
    for (int tick = 0; tick < 31; ++tick) here.app->Frm_Principal->Timer1Timer();
    const int at = int(boardNames(board).indexOf("SUITE 13"));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(testsupport::tileShows(*here.app, "SUITE 13", tool::statusPicture("LIVRE")))
        << "shown with its status picture";
}

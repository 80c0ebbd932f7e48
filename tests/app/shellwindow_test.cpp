/*
 * Tests the desk's shell: where start-up finds its database and what ends it without a window, the
 * timed start-up and shutdown sequences, board holds that pause the main clock, and how errors,
 * notices and the session reach labels, dialogs and the erros table. StartFixture gives a bare App
 * with a fake clock and scripted dialogs; every other test uses AppFixture's running App. Tests
 * drive timer slots and event handlers directly and read results from widgets, from `noticeLog`,
 * from `dialogs` and from table rows. The fake clock's pauses stand in for waits, so the expected
 * tick counts follow from the sequence's steps.
 */
#include "app/TFrm_Principal.h"
#include "shell/ui/guard.h"
#include "billing/calendar.h"
#include "data/unitofwork.h"
#include "data/engine.h"
#include "data/settings.h"
#include "dbtool.h"
#include "appfixture.h"
#include "access/TfRM_SENHA.h"
#include "access/password.h"
#include "cash/TForm_abri_caixa.h"
#include "cash/shift.h"
#include "stay/Tfrm_novaCOnta.h"
#include <QApplication>
#include <functional>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

// Builds an App with no prepared database: a fake clock fixed at Thursday 5 March 2026 10:00,
// scripted dialogs that record each question asked, and program and desktop folders inside a
// temporary directory.
struct StartFixture {
    QTemporaryDir dir;
    testsupport::FakeClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0))};
    testsupport::ScriptedDialogs dialogs;
    // The "programa" folder does not exist until a test creates it, so a plain start finds no
    // database beside the program and has to ask for one.
    app::App::Options options() {
        app::App::Options o;
        o.clock = &clock;
        o.dialogs = &dialogs;
        o.programDir = dir.filePath("programa");
        o.desktopDir = dir.filePath("Desktop");
        return o;
    }
    // Creates the file with `data::databaseKey(path)`, the same key the tests use elsewhere to
    // reopen a file, so the App can open it. The wrong-key test writes with another key to get a
    // mismatch.
    QString makeDb(const QString& path) {
        tool::createDatabase(path, data::databaseKey(path), false);
        return path;
    }
};

// Returns every erros row as "data|hora|evento", in the table's order. The shared handle is opened
// and then closed again so later steps find it as before.
QStringList eventRows(data::Handles& h) {
    QStringList out;
    h.Tb_erros.open();
    for (h.Tb_erros.first(); !h.Tb_erros.eof(); h.Tb_erros.next())
        out << h.Tb_erros.text("data") + "|" + h.Tb_erros.text("hora") + "|" + h.Tb_erros.text("evento");
    h.Tb_erros.close();
    return out;
}

} // namespace

// With no database beside the program and no queued answer, start asks one file question, whose
// title and filter are checked. It then returns Cancelled and creates no main window.
TEST(Start, MissingDatabaseAndCancelledDialogEndsWithoutAWindow) {
    StartFixture s;
    app::App a(s.options());
    EXPECT_EQ(a.start(), app::App::Start::Cancelled);
    ASSERT_EQ(s.dialogs.asked.size(), 1u);
    EXPECT_EQ(s.dialogs.asked[0].title, "Localizar o Banco de dados");
    EXPECT_EQ(s.dialogs.asked[0].text, "Banco de dados (*.ABS)");
    EXPECT_EQ(a.Frm_Principal, nullptr);
    // Hidden top-level widgets may remain after start, so the check is only that none is visible.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

TEST(Start, APickedFileIsUsedAndTheProgramFolderFileIsPreferred) {
    StartFixture s;
    QString picked = s.makeDb(s.dir.filePath("outro.ABS"));
    {
        // A queued answer is the file the scripted dialog hands back, so start opens this file.
        s.dialogs.answers.push_back(picked);
        // This App is scoped inside braces, so it is destroyed before the second App opens files
        // in the same directory.
        app::App a(s.options());
        ASSERT_EQ(a.start(), app::App::Start::Running);
        EXPECT_EQ(a.databasePath, picked);
        EXPECT_TRUE(a.Frm_Principal->isVisible());
        EXPECT_EQ(a.Frm_Principal->windowTitle(), "Lumi-Varte - Gerenciamento de Motel");
        // Right after start the loading text is still shown, because the start-up sequence runs
        // later from `Timer_iniciraTimer`.
        EXPECT_EQ(a.Frm_Principal->Panel15->text(), "CARREGANDO...");
        EXPECT_TRUE(a.h->Tbquarto.isOpen() && a.h->TbProdutos.isOpen() && a.h->TbIteisProduto.isOpen());
    }
    QDir().mkpath(s.dir.filePath("programa"));
    QString beside = s.makeDb(s.dir.filePath("programa/dados.ABS"));
    // The asked list is cleared so the next check proves that a file beside the program is used
    // without any question.
    s.dialogs.asked.clear();
    app::App b(s.options());
    ASSERT_EQ(b.start(), app::App::Start::Running);
    EXPECT_EQ(b.databasePath, beside);
    EXPECT_TRUE(s.dialogs.asked.empty());
}

// A database written under a different key makes start return Failed. It shows exactly one message
// naming the password mismatch and creates no window.
TEST(Start, AWrongKeyIsAClearMessageAndNoWindow) {
    StartFixture s;
    QDir().mkpath(s.dir.filePath("programa"));
    QString path = s.dir.filePath("programa/dados.ABS");
    tool::createDatabase(path, "outra", false);
    app::App a(s.options());
    EXPECT_EQ(a.start(), app::App::Start::Failed);
    ASSERT_EQ(s.dialogs.messages().size(), 1);
    EXPECT_TRUE(s.dialogs.messages()[0].contains("senha não confere")) << s.dialogs.messages()[0].toStdString();
    EXPECT_EQ(a.Frm_Principal, nullptr);
}

TEST(StartupSequence, SetsTheWeekDayWritesTheDesktopEntryAndHidesTheSplash) {
    AppFixture f;  // Thursday, 5 March 2026
    auto* w = f.app->Frm_Principal.get();
    // The executable path is set so the desktop entry's Exec line can be compared with it.
    f.app->options.executable = f.dir.filePath("lumivarte");
    // Runs the whole start-up sequence in one call. The fake clock's Thursday gives "QUINTA"; the
    // splash is hidden, the board clock starts and the start-up timer stops.
    w->Timer_iniciraTimer();
    EXPECT_EQ(w->Label_diasemana->text(), "QUINTA");
    EXPECT_EQ(w->Gauge1->value(), 100);
    EXPECT_TRUE(w->Panel14->isHidden());
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_FALSE(w->Timer_inciacao->isActive());
    // The entry is written under `options.desktopDir`, with Exec holding the quoted executable
    // path and Path holding its folder.
    QFile entry(f.dir.filePath("Desktop/Lumi_hotel.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains("Exec=\"" + f.dir.filePath("lumivarte") + "\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("Path=" + f.dir.path()));
    // The responsive pauses of the sequence add up to its timed steps.
    EXPECT_EQ(f.clock.ticks(), 1000 /*creation*/ + 4 * 100 + 1000 + 2 * 100 + 100 + 1000 + 1000 + 1000);
}

// The board's clock runs only while nobody holds the board: holds nest, move with their owner,
// and a window handing over to the next one never lets the board move in between.
TEST(BoardHold, TheClockRunsOnlyWhileNoHoldIsAlive) {
    AppFixture f;
    QTimer& clock = *f.app->Frm_Principal->Timer1;
    // The clock is started first so the test can see holds stop it and see it restart once the
    // holds are gone.
    clock.start();
    {
        shell::BoardHold first(*f.app);
        shell::BoardHold second(*f.app);
        // Two holds alive stop the clock; it runs again only after both are gone.
        EXPECT_FALSE(clock.isActive());
        first.release();
        first.release();   // a released hold gives nothing back twice
        EXPECT_FALSE(clock.isActive()) << "the second hold still keeps the board";
        // Moving a hold leaves the source empty (`held()` is false). The moved-to hold keeps the
        // board until its scope ends.
        shell::BoardHold moved = std::move(second);
        EXPECT_FALSE(second.held());
        EXPECT_FALSE(clock.isActive());
    }
    // Every hold from the braced scope was destroyed at its end, so the clock runs again.
    EXPECT_TRUE(clock.isActive());
    // A window holding the board while shown hands it to the window it opens.
    shell::BoardHold handOver(*f.app);
    // `window<T>()` returns the App's instance of that window. Once shown, it takes its own hold,
    // so releasing `handOver` afterwards leaves the board stopped.
    auto* opening = &f.app->window<stay::Tfrm_novaCOnta>();
    opening->abrir({"NUMERO1", "SUITE 01", "", "", false});
    handOver.release();
    EXPECT_FALSE(clock.isActive()) << "the shown window holds the board";
    // Escape closes the check-in window, which drops its hold, and the clock restarts.
    QTest::keyClick(opening, Qt::Key_Escape);
    EXPECT_FALSE(opening->isVisible());
    EXPECT_TRUE(clock.isActive());
}

TEST(Shutdown, OnlyTheCloseButtonEndsTheProgramAndTablesCloseInOrder) {
    AppFixture f;
    auto* w = f.app->Frm_Principal.get();
    w->show();
    // `close()` returns false and the window stays shown, because only the X panel starts
    // shutdown.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible()) << "a close before X is refused";
    // The label is set back to the loading text so that any change made by the early timer call
    // would show.
    w->Panel15->setText("CARREGANDO...");
    w->Timer_inciacaoTimer();
    EXPECT_TRUE(w->isVisible()) << "the shutdown timer does nothing until X";
    // A click on Panel7 (the X) sets "Finalizando Sistema" and starts the shutdown timer. The next
    // timer call sets `flag`, hides the window, stops the board clock and closes the tables.
    QTest::mouseClick(w->Panel7, Qt::LeftButton);
    EXPECT_EQ(w->Panel15->text(), "Finalizando Sistema");
    EXPECT_TRUE(w->Timer_inciacao->isActive());
    w->Timer_inciacaoTimer();
    EXPECT_TRUE(w->flag);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_FALSE(f.h().Tbquarto.isOpen());
    EXPECT_FALSE(f.h().TbProdutos.isOpen());
    EXPECT_EQ(w->Gauge1->value(), 100);
}

TEST(ErrorHandler, LogsTheUpperCasedMessageAndShowsTheDateNoticeOnlyForDates) {
    AppFixture f;
    struct Case { QString message; bool dateNotice; };
    // Every case whose message contains "is not a valid date", in any letter case, expects the
    // date notice; the other cases expect none.
    const Case cases[] = {
        {"UNIQUE constraint failed: quantos.Nome", false},
        {"'31/02/2026 10:00:00' is not a valid date and time", true},
        {"'xx' IS NOT A VALID DATE", true},
        {"Is Not A Valid Datetime", true},
        {QString("á").repeated(700), false},
    };
    for (const auto& c : cases) {
        // `noticeLog` is cleared on each pass so each case is compared only with its own notices.
        f.app->noticeLog.clear();
        // A null parent means no window owns the report; the message is still logged and checked.
        shell::reportError(nullptr, c.message);
        EXPECT_EQ(f.app->noticeLog, c.dateNotice ? QStringList{"Data inválida, proceda a correção."} : QStringList{})
            << c.message.toStdString();
    }
    QStringList rows = eventRows(f.h());
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], "05/03/2026|10:00:01|UNIQUE CONSTRAINT FAILED: QUANTOS.NOME");
    // The 700-character message is upper-cased ('á' to 'Á') and stored cut down to its first 600
    // characters.
    EXPECT_EQ(rows[4].section('|', 2), QString("Á").repeated(600));
}

TEST(ErrorHandler, AnExceptionInAHandlerEndsItThereAndIsLogged) {
    AppFixture f;
    auto* w = f.app->Frm_Principal.get();
    int reached = 0;
    // The handler is connected through `shell::on`. An exception thrown inside it ends that
    // handler and is logged instead of leaving the event loop.
    shell::on(w->Panel5, &shell::ClickLabel::clicked, w, [&] {
        ++reached;
        // Selecting on a field the table lacks throws, so the second increment never runs and
        // `reached` stays at 1.
        f.h().Tbquarto.select(data::Filter().eq("campo_que_nao_existe", "x"));
        ++reached;
    });
    QTest::mouseClick(w->Panel5, Qt::LeftButton);
    EXPECT_EQ(reached, 1);
    QStringList rows = eventRows(f.h());
    ASSERT_EQ(rows.size(), 1);
    // The logged row holds the upper-cased error message.
    EXPECT_TRUE(rows[0].contains("FIELD 'CAMPO_QUE_NAO_EXISTE' NOT FOUND")) << rows[0].toStdString();
}

TEST(Notice, ASecondNoticeDuringTheFirstTakesThePanelAndBothEnd) {
    AppFixture f;
    auto* w = f.app->Frm_Principal.get();
    bool nested = false;
    QStringList seenDuringPause;
    // The hook runs during each pause of the fake clock and records what the notice panel shows at
    // that moment.
    f.clock.duringPause = [&](int) {
        seenDuringPause << (w->Panel_AVISO->isVisibleTo(w) ? w->Panel_AVISO->text() : QString("(hidden)"));
        // `nested` limits this to one nested notice; otherwise every nested pause would start
        // another.
        if (!nested) {
            nested = true;
            f.app->MOSTRAAVISO("SEGUNDO");
        }
    };
    f.app->MOSTRAAVISO("PRIMEIRO");
    // The first pause sees "PRIMEIRO"; the nested notice then takes the panel, so its pause sees
    // "SEGUNDO". Once both end, the panel is hidden but keeps the last text.
    EXPECT_EQ(seenDuringPause, (QStringList{"PRIMEIRO", "SEGUNDO"}));
    EXPECT_FALSE(w->Panel_AVISO->isVisibleTo(w));
    EXPECT_EQ(w->Panel_AVISO->text(), "SEGUNDO");
    EXPECT_EQ(f.app->noticeLog, (QStringList{"PRIMEIRO", "SEGUNDO"}));
}

TEST(Clock, ShowsTimeAndDateAndRepaintsEvery31Ticks) {
    AppFixture f;
    auto* w = f.app->Frm_Principal.get();
    // The counter starts at 30, so the very first tick reaches the repaint point and resets it.
    EXPECT_EQ(w->Label_conta_valor->text(), "30");
    w->Timer1Timer();
    EXPECT_EQ(w->Label_HORA->text(), "10:00");
    EXPECT_EQ(w->RxLabel_data->text(), "05/03/2026");
    EXPECT_EQ(w->Label_conta_valor->text(), "0") << "the first tick already repaints";
    // Thirty ticks after a repaint bring the counter back to 30. The next tick repaints, so
    // repaints come every 31 ticks.
    for (int i = 0; i < 30; ++i) w->Timer1Timer();
    EXPECT_EQ(w->Label_conta_valor->text(), "30");
    w->Timer1Timer();
    EXPECT_EQ(w->Label_conta_valor->text(), "0");
}

TEST(StartupSequence, AFailingStepIsLoggedTheRestRunsAndTheRegisterGateStaysClosed) {
    AppFixture f(true);
    auto* w = f.app->Frm_Principal.get();
    testsupport::loginOperator(f, "MARIA", "1111111111111111");
    // The desktop folder cannot be made (a file stands in its way) and the shift row cannot be read.
    QFile blocker(f.dir.filePath("arquivo"));
    // An empty file named "arquivo" blocks creating the folder "arquivo/Desktop", so writing the
    // desktop entry fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.app->options.desktopDir = f.dir.filePath("arquivo/Desktop");
    f.app->options.executable = f.dir.filePath("lumivarte");
    // Without the caixaabertura table, the step that reads the shift row fails.
    f.app->db.exec("DROP TABLE caixaabertura");
    w->Timer_iniciraTimer();

    EXPECT_EQ(w->Gauge1->value(), 100);
    EXPECT_TRUE(w->Panel14->isHidden());
    EXPECT_EQ(w->Label_diasemana->text(), "QUINTA");
    EXPECT_TRUE(w->Timer1->isActive());
    // The sequence still finishes the gauge, splash, week day and clock. Each of the two failed
    // steps leaves one erros row.
    EXPECT_EQ(eventRows(f.h()).size(), 2) << eventRows(f.h()).join("\n").toStdString();
    EXPECT_FALSE(w->registerOpen()) << "an indicator never refreshed is a closed register";
    f.app->noticeLog.clear();
    // With the register indicator never refreshed, checking a room is refused with the
    // closed-register notice.
    w->checar_quarto("SUITE 01", "");
    EXPECT_EQ(f.app->noticeLog, QStringList{"CAIXA FECHADO ABRA O CAIXA"});
}

TEST(Clock, PastMidnightTheWeekDayAndTheHolidayFollowTheDate) {
    // The fixture starts ten seconds before midnight on a Thursday.
    AppFixture f(false, QDateTime(QDate(2026, 3, 5), QTime(23, 59, 50)));   // Thursday
    auto* w = f.app->Frm_Principal.get();
    data::Table& t = f.h().Tbferiados;
    t.open();
    t.insert();
    // The holiday row holds the day as two-digit text and the month as `billing::monthName(3)`,
    // and is matched against the next day, 6 March.
    t.setText("dia", "06");
    t.setText("mes", billing::monthName(3));
    t.setText("descicao", "Feriado municipal");
    t.post();
    t.close();
    w->Timer_iniciraTimer();
    EXPECT_EQ(w->Label_diasemana->text(), "QUINTA");
    EXPECT_FALSE(w->RxLabel_feriado->isVisibleTo(w));
    // The clock is moved past midnight. The next board tick re-reads the date, so the week day
    // turns to "SEXTA" and the holiday line appears with its description.
    f.clock.set(QDateTime(QDate(2026, 3, 6), QTime(0, 0, 2)));
    w->Timer1Timer();
    EXPECT_EQ(w->Label_diasemana->text(), "SEXTA");
    EXPECT_TRUE(w->RxLabel_feriado->isVisibleTo(w));
    EXPECT_EQ(w->RxLabel_feriado->text(), "Feriado municipal");
}

TEST(ErrorHandler, ADamagedFileIsToldOnceAndNothingMoreIsWrittenIntoIt) {
    AppFixture f;
    // Damage the cash book's page on disk while the program runs.
    int pageSize = 0, cashPage = 0;
    {
        // `prepare` returns a statement held by the database, so each statement is reset after its
        // single step.
        data::Statement& st = f.app->db.prepare("PRAGMA page_size");
        st.step();
        pageSize = sqlite3_column_int(st.raw(), 0);
        st.reset();
        data::Statement& r = f.app->db.prepare("SELECT rootpage FROM sqlite_master WHERE name = 'CAIXA'");
        r.step();
        cashPage = sqlite3_column_int(r.raw(), 0);
        r.reset();
    }
    {
        QFile file(f.path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite pages are numbered from 1, so the page starts at (rootpage - 1) × page_size. With
        // 4096-byte pages and root page 3, the 32 bytes land at 2 × 4096 + 2048 = 10240, mid-page.
        file.seek(qint64(cashPage - 1) * pageSize + pageSize / 2);
        file.write(QByteArray(32, '\x5a'));
    }
    // Freeing SQLite's cached pages makes the next read come from the damaged file on disk.
    sqlite3_db_release_memory(f.app->db.raw());   // what the start-up check read is not kept
    // Each read runs guarded, so its failure is reported the way an event handler's would be.
    auto readCash = [&] {
        shell::runGuarded(nullptr, [&] {
            f.h().TbCaixa.select(data::Filter().eq("placa", "ABC1D23"));
            f.h().TbCaixa.first();
        });
    };
    readCash();
    readCash();
    // Two failed reads mark the database damaged but show only one message. After that, opening a
    // unit of work throws, so no act can write.
    ASSERT_TRUE(f.app->db.damaged()) << eventRows(f.h()).join("\n").toStdString();
    EXPECT_EQ(f.dialogs.messages().size(), 1) << "told once";
    EXPECT_TRUE(f.dialogs.messages().value(0).contains("danificado"));
    EXPECT_THROW(data::UnitOfWork(f.app->db), data::DbError) << "no act writes into it any more";
    data::Database other;
    // A second connection opened without the start-up check shows that nothing, not even the
    // error, was logged into the damaged file.
    other.open(f.path, data::databaseKey(f.path), data::Database::OpenCheck::None);
    data::Table erros(other, "erros");
    erros.open();
    EXPECT_EQ(erros.recordCount(), 0);
}

TEST(Session, LoginShiftAndLogoutChangeWhatTheLabelsShowAndWhatTheNextRowCarries) {
    AppFixture f(true);
    auto& p = *f.app->Frm_Principal;
    auto& s = f.app->session;
    {
        // An operator row with a hashed password and an access string is stored, for the login
        // window to match.
        data::Table& t = f.h().TbOperador;
        t.open();
        t.insert();
        t.setText("NOME", "ANA");
        t.setText("SENHA", operators::hashPassword("segredo"));
        t.setText("ACESSO1", "1111111111111111");
        t.post();
        t.close();
    }
    // Login through the login window.
    f.app->window<operators::TfRM_SENHA>().abrir();
    // Typing the password and pressing Return logs ANA in, which shows in the session and on the
    // user panel.
    QTest::keyClicks(f.app->window<operators::TfRM_SENHA>().Edit1, "segredo");
    QTest::keyClick(f.app->window<operators::TfRM_SENHA>().Edit1, Qt::Key_Return);
    EXPECT_EQ(s.operatorName(), "ANA");
    EXPECT_EQ(p.PaneL_USUARIO->text(), "ANA");

    // The register read at start is closed; the opening window opens a shift.
    p.Speed_VERCAIXA();
    // The register read at start is closed, so the closed image and "Abrir Caixa" show.
    EXPECT_TRUE(p.Image_CAIXA2->isVisibleTo(&p));
    EXPECT_EQ(p.Panel_caixa->text(), "Abrir Caixa");
    QTest::mouseClick(p.Panel_caixa, Qt::LeftButton);
    // The expected document number is derived from the fake clock's current time, taken just
    // before the opening window's confirm button is clicked.
    const QString shift = cash::shiftDocumentNumber(f.clock.now());
    QTest::mouseClick(f.app->window<cash::TForm_abri_caixa>().dxButton1, Qt::LeftButton);
    EXPECT_EQ(s.shiftDocument(), shift);
    EXPECT_EQ(p.Label_caixadoc->text(), shift);
    EXPECT_TRUE(p.Image_CAIXA1->isVisibleTo(&p));
    EXPECT_EQ(p.Panel_caixa->text(), "Fechar Caixa");

    // A check-in now carries the operator and the shift.
    f.app->window<stay::Tfrm_novaCOnta>().abrir({"NUMERO1", "SUITE 01", {}, {}, true});
    f.app->window<stay::Tfrm_novaCOnta>().Edit_RG1->setText("ABC1D23");
    // F5 in the check-in window stores the stay. Its caixa row carries the logged-in operator and
    // the open shift's document.
    QTest::keyClick(f.app->window<stay::Tfrm_novaCOnta>().Edit_RG1, Qt::Key_F5);
    data::Table& c = f.h().TbCaixa;
    ASSERT_EQ(c.select(data::Filter().eq("placa", "ABC1D23")), 1);
    EXPECT_EQ(c.text("OPERADOR"), "ANA");
    EXPECT_EQ(c.text("documento"), shift);
    // The shared caixa handle is unfiltered again for later steps.
    c.setFiltered(false);

    // The shift closed (by any desk): the next read shows it and the gate refuses.
    cash::markClosed(f.h().tbcaixaAbertura);
    // After the shift row is marked closed, `Speed_VERCAIXA` re-reads it: the session reports the
    // register closed and the panel offers to open it.
    p.Speed_VERCAIXA();
    EXPECT_FALSE(s.registerOpen());
    EXPECT_TRUE(p.Image_CAIXA2->isVisibleTo(&p));
    EXPECT_EQ(p.Panel_caixa->text(), "Abrir Caixa");

    // A wrong password logs the operator out.
    f.app->window<operators::TfRM_SENHA>().abrir();
    // A wrong password does not keep the previous login; the operator is logged out and the user
    // panel is cleared.
    QTest::keyClicks(f.app->window<operators::TfRM_SENHA>().Edit1, "errada");
    QTest::keyClick(f.app->window<operators::TfRM_SENHA>().Edit1, Qt::Key_Return);
    EXPECT_FALSE(s.loggedIn());
    EXPECT_EQ(p.PaneL_USUARIO->text(), "");
}

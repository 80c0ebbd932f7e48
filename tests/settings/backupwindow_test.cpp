// The backup window reached from the settings menu, the automatic copies, and the event log window.
#include "app/TFrm_Principal.h"
#include "data/backup.h"
#include "data/reader.h"
#include "data/settings.h"
#include "settings/TFrm_backup.h"
#include "settings/TFrm_errors.h"
#include "settings/Tfrm_configuracoes.h"
#include "settings/backups.h"
#include "settings/ui/autobackup.h"
#include "appfixture.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

// First n bytes of the file, or an empty array when it cannot be opened.
QByteArray head(const QString& path, int n) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// Whole file contents, or an empty array when it cannot be opened; used to prove the live file was
// not touched.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An empty Filter counts every row of the table.
int rowsOf(AppFixture& f, const char* table) {
    data::Table t(f.app->db, table);
    return data::countOf(t, data::Filter());
}

// Inserts a row with only a name. Rows written before and after a copy tell the live file apart
// from a restored one.
void addExpenseCentre(AppFixture& f, const QString& nome) {
    data::Table t(f.app->db, "ccdespesas");
    t.open();
    t.insert();
    t.setText("nome", nome);
    t.post();
}

// The "evento" text of every event-log row, in the order the table yields them.
QStringList events(AppFixture& f) {
    QStringList out;
    data::Table t(f.app->db, "erros");
    data::rowsOf(t, data::Filter(), [&](const data::Table& r) { out << r.text("evento"); });
    return out;
}

// Returns the backup window whether or not the click showed it, so callers can check that it
// stayed hidden.
settings::TFrm_backup& openBackupFromTheMenu(AppFixture& f) {
    auto& m = f.app->window<settings::Tfrm_configuracoes>();
    m.abrir();
    QTest::mouseClick(m.Button_backup, Qt::LeftButton);
    return f.app->window<settings::TFrm_backup>();
}

} // namespace

TEST(BackupWindow, TheMenuOpensItBehindPositionTwelveAndStaysOpen) {
    AppFixture f;
    testsupport::loginOperator(f, "ANA", "1111111111101111");   // all but 12
    auto& m = f.app->window<settings::Tfrm_configuracoes>();
    auto& w = openBackupFromTheMenu(f);
    // The refusal comes as a dialog and the backup window stays hidden.
    EXPECT_EQ(f.dialogs.messages(), QStringList{"SEM ACESSO"});
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(m.isVisible()) << "the backup entry leaves the menu open";

    testsupport::loginOperator(f, "BIA", "0000000000010000");   // only 12
    openBackupFromTheMenu(f);
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(m.isVisible());
    // The window opens on its start panel, with the folder panel hidden inside it.
    EXPECT_EQ(w.Paineis->currentWidget(), w.Panel_inicio);
    EXPECT_FALSE(w.Panel_pastas->isVisibleTo(&w));
}

TEST(BackupWindow, CreatesAnEncryptedCopyAndRefusesTheLiveFileUnderAnySpelling) {
    AppFixture f;
    testsupport::loginOperator(f, "ANA", "1111111111111111");
    auto& w = openBackupFromTheMenu(f);
    QTemporaryDir out;
    QTest::mouseClick(w.Button_criar, Qt::LeftButton);
    EXPECT_EQ(w.Paineis->currentWidget(), w.Panel_criar);
    // Picking a folder shows it as an absolute path on the label.
    w.selectFolder(out.path());
    EXPECT_EQ(w.Label_destino->text(), QDir(out.path()).absolutePath());
    QTest::mouseClick(w.Button_criar_backup, Qt::LeftButton);
    // After a successful copy the window returns to its start panel.
    EXPECT_EQ(f.dialogs.messages(), QStringList{"Backup Realizado com sucesso"});
    EXPECT_EQ(w.Paineis->currentWidget(), w.Panel_inicio);
    const QString copy = QDir(out.path()).filePath("dados.ABS");
    ASSERT_TRUE(QFileInfo::exists(copy));
    // An unencrypted SQLite file begins with this 15-byte header, so its absence shows the copy is
    // not stored in plain form.
    EXPECT_NE(head(copy, 15), QByteArray("SQLite format 3")) << "never a copy in the clear";
    // The copy opens with the live database's key, and a different key fails with DbError.
    EXPECT_NO_THROW(data::checkBackup(copy, data::databaseKey(f.path)));
    EXPECT_THROW(data::checkBackup(copy, "outra senha"), data::DbError);

    // The program's own folder, through a relative spelling and through a link: refused, the live
    // file untouched and nothing written beside it.
    ASSERT_TRUE(QFile::link(f.dir.path(), out.filePath("atalho")));
    const QByteArray before = bytesOf(f.path);
    const QString cwd = QDir::currentPath();
    // Changing the working directory makes "." name the program's folder; the previous directory
    // is put back after the loop.
    QDir::setCurrent(f.dir.path());
    for (const QString& folder : {f.dir.path(), QString("."), out.filePath("atalho")}) {
        f.dialogs.asked.clear();
        // The click handlers are called directly so each spelling runs the whole create path.
        w.CriarClick();
        w.selectFolder(folder);
        w.CriarBackupClick();
        EXPECT_EQ(f.dialogs.messages(), QStringList{"Diretorio de Origem e o mesmo de destino"}) << folder.toStdString();
    }
    QDir::setCurrent(cwd);
    EXPECT_EQ(bytesOf(f.path), before);
    // No file with ".dados" in its name, hidden ones included, was left in the program's folder by
    // the refused attempts.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".dados").size(), 0);

    // A folder that cannot take the copy: the failure with its reason, and no half file.
    f.dialogs.asked.clear();
    // A folder that does not exist: one dialog, whose text starts with the error prefix followed
    // by the reason.
    w.selectFolder(out.filePath("nao-existe"));
    w.CriarBackupClick();
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].startsWith("Erro ao realizar Backup \n"));
}

TEST(BackupWindow, RestoresAPickedCopyIntoTheLiveFileAfterTheOperatorConfirms) {
    AppFixture f;
    testsupport::loginOperator(f, "ANA", "1111111111111111");
    QTemporaryDir out;
    addExpenseCentre(f, "LUZ");
    // makeBackup is called without the window, so the copy holds only the first expense centre.
    ASSERT_TRUE(settings::makeBackup(f.app->db, out.path()).done);
    // Any name ending in ".abs" is offered; other files are not.
    QFile::copy(QDir(out.path()).filePath("dados.ABS"), QDir(out.path()).filePath("sexta.abs"));
    QFile junk(QDir(out.path()).filePath("notas.txt"));
    junk.open(QIODevice::WriteOnly);
    junk.write("x");
    junk.close();
    // Written after the copy, so the count going from 2 back to 1 shows that a restore took place.
    addExpenseCentre(f, "AGUA");
    ASSERT_EQ(rowsOf(f, "ccdespesas"), 2);

    auto& w = openBackupFromTheMenu(f);
    QTest::mouseClick(w.Button_restaurar, Qt::LeftButton);
    w.selectFolder(out.path());
    ASSERT_EQ(w.List_banco->count(), 2);
    // A copy made into the folder picked is offered when the restore panel is shown again.
    QFile::copy(QDir(out.path()).filePath("dados.ABS"), QDir(out.path()).filePath("nova.ABS"));
    // Switching panels and back re-reads the folder, so a copy added in between appears;
    // RestaurarClick below re-reads it too, after a removal.
    QTest::mouseClick(w.Button_criar, Qt::LeftButton);
    QTest::mouseClick(w.Button_restaurar, Qt::LeftButton);
    ASSERT_EQ(w.List_banco->count(), 3);
    QFile::remove(QDir(out.path()).filePath("nova.ABS"));
    w.RestaurarClick();
    ASSERT_EQ(w.List_banco->count(), 2);
    // Listed by name, dados.ABS before sexta.abs.
    EXPECT_EQ(w.List_banco->item(0)->text(), "dados.ABS");
    EXPECT_EQ(w.List_banco->item(1)->text(), "sexta.abs");

    // Nothing picked: the file is not there.
    w.RestaurarBackupClick();
    EXPECT_EQ(f.dialogs.messages(), QStringList{"error no banco de dados"});

    // Picked, and the question answered "no": nothing changes.
    f.dialogs.asked.clear();
    // Picking a row shows that copy's full path on the label.
    w.List_banco->setCurrentRow(1);
    EXPECT_EQ(w.Label_arquivo->text(), QDir(out.path()).filePath("sexta.abs"));
    // No yes/no answer is queued, so the question is answered no: no message and both rows remain.
    w.RestaurarBackupClick();
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
    EXPECT_EQ(rowsOf(f, "ccdespesas"), 2);

    // A queued yes lets the restore run.
    f.dialogs.yesNo = {true};
    w.RestaurarBackupClick();
    EXPECT_EQ(f.dialogs.messages(), QStringList{"Backup Recuperado com sucesso"});
    EXPECT_EQ(rowsOf(f, "ccdespesas"), 1) << "the row written after the copy is gone";
}

TEST(BackupWindow, ABadCopyIsToldAndLeavesTheLiveFileAsItWas) {
    AppFixture f;
    QTemporaryDir out;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(QDir(out.path()).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray before = bytesOf(f.path);
    // An empty file and 8192 bytes of junk are both refused with the error prefix, and the message
    // never contains the database key.
    for (const QString& bad : {write("vazio.ABS", {}), write("lixo.ABS", QByteArray(8192, 'x'))}) {
        const settings::BackupResult r = settings::restoreBackup(f.app->db, bad);
        EXPECT_FALSE(r.done);
        EXPECT_TRUE(r.message.startsWith("Erro ao realizar Backup \n")) << r.message.toStdString();
        EXPECT_FALSE(r.message.contains(data::databaseKey(f.path), Qt::CaseInsensitive));
    }
    // Restoring from the program's own folder, even spelled with "./", is refused as the same
    // source and destination.
    EXPECT_EQ(settings::restoreBackup(f.app->db, f.dir.filePath("./dados.ABS")).message,
              "Diretorio de Origem e o mesmo de destino");
    EXPECT_EQ(bytesOf(f.path), before);
}

TEST(BackupWindow, OkStoresTheAutomaticCopySettings) {
    AppFixture f;
    testsupport::loginOperator(f, "ANA", "1111111111111111");
    auto& w = openBackupFromTheMenu(f);
    EXPECT_FALSE(w.Check_automatico->isChecked()) << "a new house has the automatic copy off";
    w.Check_automatico->setChecked(true);
    f.dialogs.answers = {QString("/srv/copias")};
    // The folder chooser's queued answer is written into the location field.
    QTest::mouseClick(w.Button_local, Qt::LeftButton);
    EXPECT_EQ(w.Edit_local->text(), "/srv/copias");
    QTest::mouseClick(w.Button_OK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    data::Table config(f.app->db, "config");
    data::openOnFirst(config, data::Filter());
    // OK hides the window and stores the choice in the first config row as "Sim" and the folder
    // path.
    EXPECT_EQ(config.text("backup"), "Sim");
    EXPECT_EQ(config.text("local"), "/srv/copias");

    w.abrir();
    EXPECT_TRUE(w.Check_automatico->isChecked());
    w.Check_automatico->setChecked(false);
    // Unchecking and calling OKClick directly stores "Não".
    w.OKClick();
    data::openOnFirst(config, data::Filter());
    EXPECT_EQ(config.text("backup"), QString::fromUtf8("Não"));
}

TEST(AutomaticBackup, WritesDatedCopiesKeepsTheNewestAndLogsAMissingFolder) {
    AppFixture f;
    QTemporaryDir out;
    // Switched off: nothing is written.
    f.app->automaticBackup();
    f.app->backups->wait();
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // Switches the automatic copy on, into the temporary folder.
    settings::saveBackupConfig(f.h().Tbconfig, {true, out.path()});
    QFile keep(QDir(out.path()).filePath("dados.ABS"));   // the operator's own copy stays
    keep.open(QIODevice::WriteOnly);
    keep.close();
    // The number of dated copies kept for this database is 10, so twelve runs must drop the oldest
    // two.
    const int kept = data::keptBackups(f.path);
    ASSERT_EQ(kept, 10);
    for (int i = 0; i < kept + 2; ++i) {
        // The fake clock moves past a minute before each run, so every run falls on a new time.
        f.clock.advance(61 * 1000);
        f.app->automaticBackup();
        f.app->backups->wait();
    }
    // Lets the status update sent from the background work reach the label.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.app->Frm_Principal->Label_status->text(), "BACKUP CONCLUIDO");
    QStringList copies = QDir(out.path()).entryList({"dados-*.ABS"}, QDir::Files, QDir::Name);
    ASSERT_EQ(copies.size(), kept);
    // Listed by name, the last copy is the one named for the current clock time, so name order
    // follows time order.
    EXPECT_EQ(copies.last(), settings::automaticBackupName(f.clock.now()));
    // Pruning matches only "dados-*" names, so the operator's own dados.ABS survives.
    EXPECT_TRUE(QFileInfo::exists(keep.fileName()));
    EXPECT_NO_THROW(data::checkBackup(QDir(out.path()).filePath(copies.last()), data::databaseKey(f.path)));

    // Points the copy at a folder that does not exist: no copy is made, and the event log gets a
    // line starting with the not-done text.
    settings::saveBackupConfig(f.h().Tbconfig, {true, out.filePath("pen-drive")});
    f.app->automaticBackup();
    f.app->backups->wait();
    ASSERT_FALSE(events(f).isEmpty());
    EXPECT_TRUE(events(f).last().startsWith(QString::fromUtf8("BACKUP AUTOMÁTICO NÃO REALIZADO")));
}

TEST(EventLogWindow, EmptyUntilConsultarThenReadPageByPage) {
    AppFixture f;
    testsupport::loginOperator(f, "ANA", "0000000000000000");
    // Two full pages plus 50, so reading needs more than one fetch beyond the first page.
    const int total = settings::TFrm_errors::kPage * 2 + 50;
    for (int i = 0; i < total; ++i) f.app->Trataerros(nullptr, QString("falha %1").arg(i));
    auto& m = f.app->window<settings::Tfrm_configuracoes>();
    m.abrir();
    QTest::mouseClick(m.Button_erros, Qt::LeftButton);
    auto& w = f.app->window<settings::TFrm_errors>();
    ASSERT_TRUE(w.isVisible()) << "no right is needed";
    EXPECT_EQ(w.windowTitle(), "Eventos");
    EXPECT_TRUE(m.isVisible());
    // The list stays empty until Consultar is pressed, even with events stored.
    EXPECT_EQ(w.list().rowCount(), 0);

    QTest::mouseClick(w.Button_consultar, Qt::LeftButton);
    auto& grid = w.list();
    EXPECT_EQ(grid.rowCount(), settings::TFrm_errors::kPage);
    // Events are stored and shown in upper case.
    EXPECT_EQ(grid.text(0, 2), "FALHA 0");
    while (grid.canFetchMore({})) grid.fetchMore({});
    ASSERT_EQ(grid.rowCount(), total);
    EXPECT_EQ(grid.text(total - 1, 2), QString("FALHA %1").arg(total - 1));

    // A long message is kept to its first 600 characters; the key never goes into the log.
    f.app->Trataerros(nullptr, QString(700, 'a'));
    f.app->Trataerros(nullptr, "open failed with key " + data::databaseKey(f.path) + " (Lume.4702)");
    w.ConsultarClick();
    while (grid.canFetchMore({})) grid.fetchMore({});
    ASSERT_EQ(grid.rowCount(), total + 2);
    // 700 characters are cut to the first 600, stored in upper case.
    EXPECT_EQ(grid.text(total, 2), QString(600, 'A'));
    // The key and the parenthesised text after it are both replaced by "***".
    EXPECT_EQ(grid.text(total + 1, 2), "OPEN FAILED WITH KEY *** (***)");
}

// An event longer than its column is read whole: as the cell's tooltip, and under the grid once
// its row is selected.
TEST(EventLogWindow, ALongEventIsReadWhole) {
    AppFixture f;
    QString event;
    // Builds a single event of at least 400 characters, too wide for the event column.
    for (int i = 0; event.size() < 400; ++i) event += QString("PASSO %1 DA FALHA ").arg(i);
    event = event.trimmed();
    f.app->Trataerros(nullptr, "curta");
    f.app->Trataerros(nullptr, event);
    auto& w = f.app->window<settings::TFrm_errors>();
    w.abrir();
    w.ConsultarClick();
    // Lets pending events run before the grid's column width is measured.
    QCoreApplication::processEvents();
    ASSERT_EQ(w.list().rowCount(), 2);
    EXPECT_TRUE(w.Label_evento->text().isEmpty()) << "nothing selected";
    const QModelIndex cell = w.DBGrid1->model()->index(1, 2);
    // Confirms that the column really cuts the text, so the tooltip and the label are what show it
    // whole.
    ASSERT_LT(w.DBGrid1->columnWidth(2), w.DBGrid1->fontMetrics().horizontalAdvance(event)) << "the column cuts it";
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), event);
    EXPECT_EQ(w.DBGrid1->model()->index(0, 2).data(Qt::ToolTipRole).toString(), "CURTA");

    // The label under the grid follows the current row and shows that row's full event.
    w.DBGrid1->setCurrentIndex(cell);
    EXPECT_EQ(w.Label_evento->text(), event);
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
    EXPECT_EQ(w.Label_evento->text(), "CURTA") << "the selected row's, whatever cell";
    // A new reading clears the label even though a row was selected before.
    w.ConsultarClick();
    EXPECT_TRUE(w.Label_evento->text().isEmpty()) << "a new reading: nothing of the row selected before";
}

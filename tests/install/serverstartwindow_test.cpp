// The desk's start with its house on a server: the lumivarte.ini that names the server is found
// where dados.ABS would be, the desk opens the server's house and reads every other setting from
// that same lumivarte.ini, and a server that cannot be reached, or a servidor that is no
// connection string, is a plain message, never a crash, a file made in its place or the password
// on the screen. The cases that open a house run when the tests run on a server.
#include "app/ui/app.h"
#include "data/settings.h"
#include "settings/TFrm_backup.h"
#include "settings/backups.h"
#include "settings/ui/autobackup.h"
#include "fakeclock.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "installeddesk.h"
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr const char* kPassword = "Segredo.42";

struct ServerStart : InstalledDesk {
    app::App::Options options() {
        app::App::Options o = InstalledDesk::options();
        QDir().mkpath(o.programDir);
        return o;
    }
    QString writeIni(const QString& folder, const QByteArray& text) {
        QDir().mkpath(folder);
        QFile f(folder + "/lumivarte.ini");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return f.fileName();
    }
};

QStringList eventTexts(data::Database& db) {
    data::Table erros(db, "erros");
    erros.open();
    QStringList out;
    for (erros.first(); !erros.eof(); erros.next()) out << erros.text("evento");
    return out;
}

} // namespace

TEST(ServerStart, TheIniInTheDataFolderOpensTheServersHouseAndHoldsTheDesksSettings) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    testsupport::TempDb house;   // the house on the server, and another desk on it
    data::Table& rooms = house.h->Tbquarto;
    rooms.open();
    rooms.insert();
    rooms.setText("Nome", "SUITE DO SERVIDOR");
    rooms.post();
    ServerStart s;
    const app::App::Options o = s.options();
    // A file beside nothing: the server is named in the user's data folder, with the password
    // written in the string (allowed by libpq, never shown by the desk).
    const QString ini = s.writeIni(o.dataDir, "[banco]\nservidor=" + house.path.toUtf8() + " password=" + kPassword +
                                                  "\nchave=nao usada\n[impressora]\nmodelo=ESC/POS 58 mm\n"
                                                  "[relay]\nendereco=http://127.0.0.1:9\n");
    app::App a(o);
    ASSERT_EQ(a.start(), app::App::Start::Running) << s.dialogs.messages().join("\n").toStdString();
    EXPECT_EQ(s.asks("openFile"), 0);
    EXPECT_TRUE(a.db.onServer());
    EXPECT_EQ(a.settingsFile, ini);
    EXPECT_EQ(data::printerModel(a.settingsFile), "ESC/POS 58 mm");
    EXPECT_EQ(data::relayAddress(a.settingsFile), "http://127.0.0.1:9");
    EXPECT_FALSE(QFileInfo::exists(o.dataDir + "/dados.ABS")) << "no file is made for a server house";
    a.h->Tbquarto.open();
    ASSERT_EQ(a.h->Tbquarto.recordCount(), 1);
    a.h->Tbquarto.first();
    EXPECT_EQ(a.h->Tbquarto.text("Nome"), "SUITE DO SERVIDOR");

    // The password is on no screen and in no logged event, whatever the message carries.
    EXPECT_FALSE(a.databasePath.contains(kPassword)) << a.databasePath.toStdString();
    a.Trataerros(nullptr, QString("falha ao usar %1 password=%2").arg(a.databasePath, kPassword));
    const QStringList events = eventTexts(house.db);
    ASSERT_FALSE(events.isEmpty());
    for (const QString& e : events) EXPECT_FALSE(e.contains(QString(kPassword).toUpper())) << e.toStdString();
    EXPECT_TRUE(events.last().contains("PASSWORD=***")) << events.last().toStdString();
    for (const QString& m : s.dialogs.messages()) EXPECT_FALSE(m.contains(kPassword)) << m.toStdString();
}

TEST(ServerStart, AServerThatCannotBeReachedIsAPlainMessageWithoutThePassword) {
    ServerStart s;
    const app::App::Options o = s.options();
    // A socket folder with no server in it: refused at once, nothing leaves the machine.
    const QString ini = s.writeIni(o.programDir, "[banco]\nservidor=host=" + s.dir.filePath("sem-servidor").toUtf8() +
                                                     " dbname=casa password=" + kPassword + "\n");
    app::App a(o);
    EXPECT_EQ(a.start(), app::App::Start::Failed);
    EXPECT_EQ(s.asks("openFile"), 0) << "the server was chosen: no file is asked for";
    ASSERT_EQ(s.dialogs.messages().size(), 1);
    const QString m = s.dialogs.messages().front();
    EXPECT_TRUE(m.startsWith("Não foi possível conectar ao servidor do banco de dados")) << m.toStdString();
    EXPECT_TRUE(m.contains(ini)) << "says where the server is chosen: " << m.toStdString();
    EXPECT_FALSE(m.contains(kPassword)) << m.toStdString();
    EXPECT_FALSE(a.db.isOpen());
    EXPECT_FALSE(a.h);
}

TEST(ServerStart, AServidorThatIsNoConnectionStringIsRefusedAndNoFileIsMade) {
    ServerStart s;
    const app::App::Options o = s.options();
    const QString ini = s.writeIni(o.programDir, "[banco]\nservidor=servidor-da-casa\n");
    // Taken for a file, the name would be made in the working folder.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(o.programDir);
    app::App a(o);
    const app::App::Start started = a.start();
    QDir::setCurrent(cwd);
    EXPECT_EQ(started, app::App::Start::Failed);
    ASSERT_EQ(s.dialogs.messages().size(), 1);
    const QString m = s.dialogs.messages().front();
    EXPECT_TRUE(m.contains("não é uma conexão válida") && m.contains(ini)) << m.toStdString();
    EXPECT_EQ(QDir(o.programDir).entryList(QDir::Files), QStringList{"lumivarte.ini"});
}

TEST(ServerStart, TheBackupWindowAndTheAutomaticBackupOfAServerHouseMakeDumps) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    testsupport::TempDb house;
    ServerStart s;
    const app::App::Options o = s.options();
    s.writeIni(o.programDir, "[banco]\nservidor=" + house.path.toUtf8() + " password=" + kPassword + "\n");
    app::App a(o);
    ASSERT_EQ(a.start(), app::App::Start::Running) << s.dialogs.messages().join("\n").toStdString();
    // The window says what a server copy is: the server's dump, not encrypted with a key.
    auto& w = a.window<settings::TFrm_backup>();
    w.abrir();
    EXPECT_EQ(w.Label_nota->text(), settings::backupNote(true));
    EXPECT_FALSE(w.Label_nota->text().contains("criptografada com a mesma senha"));
    w.close();
    const QString folder = s.dir.filePath("copias");
    QDir().mkpath(folder);
    settings::saveBackupConfig(a.h->Tbconfig, {true, folder});
    a.automaticBackup();
    a.backups->wait();
    const QStringList copies = QDir(folder).entryList({"dados-*.dump"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1) << eventTexts(house.db).join("\n").toStdString();
    EXPECT_EQ(copies.front(), settings::automaticBackupName(s.clock.now(), true));
    EXPECT_GT(QFileInfo(QDir(folder).filePath(copies.front())).size(), 0);
}

// A desk given the server's connection directly keeps its settings in the program's folder: a
// relative printer port and the printer model stay there, not in the current folder or at the root.
TEST(ServerStart, AConnectionGivenDirectlyKeepsItsSettingsInTheProgramsFolder) {
    if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server";
    testsupport::TempDb house;
    ServerStart s;
    const app::App::Options o = s.options();
    app::App a(o);
    a.connectAndCreate(house.path);
    ASSERT_TRUE(a.db.onServer());
    const QString ini = QDir(o.programDir).absoluteFilePath("lumivarte.ini");
    EXPECT_EQ(a.settingsFile, ini);
    data::storePrinterModel(a.settingsFile, "ESC/POS 80 mm");
    EXPECT_TRUE(QFileInfo::exists(ini));
    EXPECT_EQ(data::printerModel(ini), "ESC/POS 80 mm");
}

// Where the desk looks for its database file: beside the program, in the user's data folder,
// then the file remembered from an earlier start; the user's folders follow XDG.
#include "app/databasefile.h"
#include "installtest.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Both halves run in one process, so getting different answers after the unset shows that each
// call reads XDG_DATA_HOME and XDG_CONFIG_HOME again; with them gone, the folders fall back to
// .local/share and .config under HOME.
TEST(UserFolders, FollowXdgAndElseTheHomeFolder) {
    QTemporaryDir tmp;
    ScopedEnv env;
    env.set("HOME", tmp.path().toUtf8());
    env.set("XDG_DATA_HOME", tmp.filePath("dados").toUtf8());
    env.set("XDG_CONFIG_HOME", tmp.filePath("conf").toUtf8());
    EXPECT_EQ(app::userDataFolder(), tmp.filePath("dados/lumivarte"));
    EXPECT_EQ(app::userConfigFile(), tmp.filePath("conf/lumivarte/lumivarte.conf"));
    env.unset("XDG_DATA_HOME");
    env.unset("XDG_CONFIG_HOME");
    EXPECT_EQ(app::userDataFolder(), tmp.filePath(".local/share/lumivarte"));
    EXPECT_EQ(app::userConfigFile(), tmp.filePath(".config/lumivarte/lumivarte.conf"));
}

// Each row places files in the three spots and names which path findDatabase must return; the
// first spot that holds a file wins.
TEST(FindDatabase, BesideTheProgramThenTheDataFolderThenTheRememberedFile) {
    struct Case {
        const char* name;
        // remembered writes the path into the config, and rememberedExists creates the file
        // itself, so the two can differ; searchData false passes an empty data folder.
        bool beside, inData, remembered, rememberedExists, searchData;
        const char* expected;   // "beside", "data", "remembered" or "" for none
    };
    const Case cases[] = {
        {"nothing anywhere", false, false, false, false, true, ""},
        {"beside only", true, false, false, false, true, "beside"},
        {"beside wins over the data folder", true, true, true, true, true, "beside"},
        {"the data folder wins over the remembered file", false, true, true, true, true, "data"},
        {"the remembered file", false, false, true, true, true, "remembered"},
        {"a remembered file that is gone", false, false, true, false, true, ""},
        {"a data folder not searched", false, true, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString beside = tmp.filePath("programa/dados.ABS");
        const QString inData = tmp.filePath("dados/lumivarte/dados.ABS");
        const QString elsewhere = tmp.filePath("rede/casa.ABS");
        const QString config = tmp.filePath("conf/lumivarte/lumivarte.conf");
        // The program folder exists in every row, so the rows with nothing beside the program test
        // a missing file, not a missing folder.
        QDir().mkpath(tmp.filePath("programa"));
        if (c.beside) touch(beside);
        if (c.inData) touch(inData);
        if (c.rememberedExists) touch(elsewhere);
        // Only the path is written here. In the "gone" row no file exists at it, so an empty
        // answer shows that findDatabase checks the remembered path exists before returning it.
        if (c.remembered) ASSERT_TRUE(app::rememberDatabase(config, elsewhere));
        // The fields are the program folder, the data folder (an empty QString means it is not
        // searched) and the config file that holds the remembered path.
        app::DatabaseSearch where{tmp.filePath("programa"), c.searchData ? tmp.filePath("dados/lumivarte") : QString(),
                                  config};
        // Maps the row's label to its path. The empty label gives an empty QString, which is what
        // findDatabase must return when no spot matches.
        const QString expected = QString(c.expected) == "beside"       ? beside
                                 : QString(c.expected) == "data"       ? inData
                                 : QString(c.expected) == "remembered" ? elsewhere
                                                                       : QString();
        EXPECT_EQ(app::findDatabase(where), expected);
    }
}

TEST(RememberedDatabase, IsKeptAcrossReadsAndCanBeForgotten) {
    QTemporaryDir tmp;
    const QString config = tmp.filePath("conf/lumivarte/lumivarte.conf");
    // With no config file yet, the remembered path reads as empty.
    EXPECT_EQ(app::rememberedDatabase(config), "");
    EXPECT_FALSE(QFileInfo::exists(config));   // reading creates nothing
    // A relative path is remembered as the full one.
    const QString cwd = QDir::currentPath();
    // The relative name is resolved against tmp. The old folder is restored before ASSERT_TRUE, so
    // a failing assert cannot leave the process in a folder deleted with tmp.
    QDir::setCurrent(tmp.path());
    const bool remembered = app::rememberDatabase(config, "casa com espaço.ABS");
    QDir::setCurrent(cwd);
    ASSERT_TRUE(remembered);
    EXPECT_EQ(app::rememberedDatabase(config), tmp.filePath("casa com espaço.ABS"));
    ASSERT_TRUE(app::rememberDatabase(config, tmp.filePath("outra.ABS")));
    EXPECT_EQ(app::rememberedDatabase(config), tmp.filePath("outra.ABS"));
    // An empty path clears the remembered entry, and it then reads back as "".
    ASSERT_TRUE(app::rememberDatabase(config, {}));
    EXPECT_EQ(app::rememberedDatabase(config), "");
}

TEST(RememberedDatabase, AConfigurationFolderThatCannotBeMadeIsAFalseAnswer) {
    QTemporaryDir tmp;
    // The file named conf makes it impossible to create conf/lumivarte. Writing then returns false
    // instead of failing loudly, and reading still gives "".
    touch(tmp.filePath("conf"));   // a file where the folder should be
    EXPECT_FALSE(app::rememberDatabase(tmp.filePath("conf/lumivarte/lumivarte.conf"), tmp.filePath("a.ABS")));
    EXPECT_EQ(app::rememberedDatabase(tmp.filePath("conf/lumivarte/lumivarte.conf")), "");
}

namespace {
// Takes a full file path, creates its parent folders and truncates any earlier text. The ASSERT
// only ends this helper, not the calling test.
void writeIni(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text);
}
} // namespace

// A lumivarte.ini whose [banco] servidor is set puts the house on that server, found in the same
// places as the file, the program's folder first; empty or absent, the file as always.
TEST(FindHouse, AServerNamedInTheIniTakesThePlaceOfThatFoldersFile) {
    struct Case {
        const char* name;
        const char* iniBeside;   // nullptr: no lumivarte.ini beside the program
        bool besideFile;
        const char* iniInData;
        bool dataFile;
        bool rememberedWithServer;   // a remembered file whose lumivarte.ini names a server
        // The first word sets house.onServer and the last word picks the folder whose
        // lumivarte.ini and dados.ABS are expected. For example, "file data" means not on the
        // server, with dataDir/dados.ABS and dataDir/lumivarte.ini.
        const char* expected;        // "server beside", "server data", "server remembered", "file beside", "file data", ""
    };
    const Case cases[] = {
        {"the server beside the program", "[banco]\nservidor=service=casa\n", false, nullptr, false, false, "server beside"},
        {"the server beside wins over its folder's file", "[banco]\nservidor=service=casa\n", true, nullptr, true, false,
         "server beside"},
        {"the server in the data folder", nullptr, false, "[banco]\nservidor=service=casa\n", false, false, "server data"},
        {"the file beside the program wins over the data folder's server", nullptr, true,
         "[banco]\nservidor=service=casa\n", false, false, "file beside"},
        {"an empty servidor is the file", "[banco]\nservidor=\nchave=x\n", true, nullptr, false, false, "file beside"},
        {"an empty servidor and no file: the data folder is searched", "[banco]\nservidor=  \n", false, nullptr, true,
         false, "file data"},
        {"only other settings: the file", "[impressora]\nmodelo=ESC/POS 80 mm\n", true, nullptr, false, false,
         "file beside"},
        {"the remembered file's server", nullptr, false, nullptr, false, true, "server remembered"},
        {"nothing anywhere", nullptr, false, nullptr, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString program = tmp.filePath("programa"), dataDir = tmp.filePath("dados/lumivarte");
        const QString config = tmp.filePath("conf/lumivarte/lumivarte.conf");
        QDir().mkpath(program);
        if (c.iniBeside) writeIni(program + "/lumivarte.ini", c.iniBeside);
        if (c.besideFile) touch(program + "/dados.ABS");
        if (c.iniInData) writeIni(dataDir + "/lumivarte.ini", c.iniInData);
        if (c.dataFile) touch(dataDir + "/dados.ABS");
        // The server here is reached only through the remembered file. Its folder "rede" is
        // neither beside the program nor the data folder.
        if (c.rememberedWithServer) {
            touch(tmp.filePath("rede/casa.ABS"));
            writeIni(tmp.filePath("rede/lumivarte.ini"), "[banco]\nservidor=service=casa\n");
            ASSERT_TRUE(app::rememberDatabase(config, tmp.filePath("rede/casa.ABS")));
        }
        const app::House house = app::findHouse({program, dataDir, config});
        const QString expected = c.expected;
        if (expected.isEmpty()) {
            EXPECT_EQ(house.database, "");
            continue;
        }
        // The folder is chosen from the label's suffix. Any other non-empty label is the
        // remembered "rede" folder.
        const QString folder = expected.endsWith("beside") ? program
                               : expected.endsWith("data") ? dataDir
                                                           : tmp.filePath("rede");
        EXPECT_EQ(house.onServer, expected.startsWith("server"));
        // A server case yields the connection text itself; a file case yields that folder's
        // dados.ABS.
        EXPECT_EQ(house.database, house.onServer ? QString("service=casa") : folder + "/dados.ABS");
        // The settings file is that folder's lumivarte.ini even when the house is on a server.
        EXPECT_EQ(house.settingsFile, folder + "/lumivarte.ini");
    }
}

// The INI format splits a value at commas; a connection string with several hosts stays whole.
TEST(FindHouse, AConnectionStringWithSeveralHostsIsReadWhole) {
    QTemporaryDir tmp;
    writeIni(tmp.filePath("lumivarte.ini"),
             "[banco]\nservidor=host=recepcao,escritorio port=5432,5433 dbname=casa sslmode=verify-full\n");
    // Only the program folder is given; the data folder and config are empty, so the ini in tmp is
    // the one read.
    const app::House house = app::findHouse({tmp.path(), {}, {}});
    EXPECT_TRUE(house.onServer);
    // The whole value, commas and spaces included, must come back exactly as written.
    EXPECT_EQ(house.database, "host=recepcao,escritorio port=5432,5433 dbname=casa sslmode=verify-full");
}

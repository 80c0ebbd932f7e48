// The program's start as installed: the database found in the user's data folder, a picked
// file remembered for the next starts, Qt's own texts in Portuguese and the program's icon.
#include "app/TFrm_Principal.h"
#include "app/databasefile.h"
#include "app/ui/app.h"
#include "app/ui/appsetup.h"
#include "data/settings.h"
#include "dbtool.h"
#include "fakeclock.h"
#include "scripteddialogs.h"
#include "installeddesk.h"
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An installed program: its folder holds no database and cannot take one.
struct InstalledStart : InstalledDesk {
    QString makeDb(const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        tool::createDatabase(path, data::databaseKey(path), false);
        return path;
    }
};

} // namespace

TEST(InstalledStart, TheDatabaseInTheUsersDataFolderIsOpenedWithoutAsking) {
    InstalledStart s;
    const QString db = s.makeDb(s.dir.filePath("home/.local/share/lumivarte/dados.ABS"));
    app::App a(s.options());
    ASSERT_EQ(a.start(), app::App::Start::Running);
    EXPECT_EQ(a.databasePath, db);
    EXPECT_EQ(s.asks(), 0);
    EXPECT_EQ(app::rememberedDatabase(s.options().configFile), "");   // nothing picked, nothing remembered
}

TEST(InstalledStart, APickedFileIsRememberedAndTheNextStartDoesNotAsk) {
    InstalledStart s;
    const QString db = s.makeDb(s.dir.filePath("rede/casa.ABS"));
    {
        s.dialogs.answers.push_back(db);
        app::App a(s.options());
        ASSERT_EQ(a.start(), app::App::Start::Running);
        EXPECT_EQ(s.asks(), 1);
        EXPECT_EQ(a.databasePath, db);
    }
    EXPECT_EQ(app::rememberedDatabase(s.options().configFile), db);
    app::App b(s.options());
    ASSERT_EQ(b.start(), app::App::Start::Running);
    EXPECT_EQ(b.databasePath, db);
    EXPECT_EQ(s.asks(), 1);
}

TEST(InstalledStart, ACancelledDialogRemembersNothing) {
    InstalledStart s;
    app::App a(s.options());
    EXPECT_EQ(a.start(), app::App::Start::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(s.options().configFile));
}

// A picked file that does not open is not remembered; a remembered one that stopped opening is
// forgotten, so that the operator is asked again instead of meeting the same error at every start.
TEST(InstalledStart, AFileThatDoesNotOpenIsNotRemembered) {
    InstalledStart s;
    const QString wrong = s.dir.filePath("rede/outra.ABS");
    QDir().mkpath(s.dir.filePath("rede"));
    tool::createDatabase(wrong, "outra chave", false);
    {
        s.dialogs.answers.push_back(wrong);
        app::App a(s.options());
        EXPECT_EQ(a.start(), app::App::Start::Failed);
        EXPECT_EQ(app::rememberedDatabase(s.options().configFile), "");
    }
    ASSERT_TRUE(app::rememberDatabase(s.options().configFile, wrong));
    {
        app::App a(s.options());
        EXPECT_EQ(a.start(), app::App::Start::Failed);
        EXPECT_EQ(s.asks(), 1);   // the remembered file was tried without asking
    }
    EXPECT_EQ(app::rememberedDatabase(s.options().configFile), "");
    app::App b(s.options());
    EXPECT_EQ(b.start(), app::App::Start::Cancelled);
    EXPECT_EQ(s.asks(), 2);
}

// The file beside the program still comes first, and is not remembered either.
TEST(InstalledStart, TheFileBesideTheProgramComesFirst) {
    InstalledStart s;
    const QString beside = s.makeDb(s.dir.filePath("usr/bin/dados.ABS"));
    s.makeDb(s.dir.filePath("home/.local/share/lumivarte/dados.ABS"));
    app::App a(s.options());
    ASSERT_EQ(a.start(), app::App::Start::Running);
    EXPECT_EQ(a.databasePath, beside);
    EXPECT_FALSE(QFileInfo::exists(s.options().configFile));
}

TEST(QtTexts, QtsOwnDialogsSpeakPortuguese) {
    auto t = app::qtPortugueseTranslator();
    ASSERT_NE(t, nullptr) << "Qt's pt_BR translations are missing (Debian's qt6-translations-l10n)";
    ASSERT_TRUE(QApplication::installTranslator(t.get()));
    const struct {
        const char* context;
        const char* english;
        const char* portuguese;
    } texts[] = {
        {"QPlatformTheme", "Cancel", "Cancelar"},
        {"QPlatformTheme", "Open", "Abrir"},
        {"QFileDialog", "Look in:", "Procurar em:"},
        {"QFileDialog", "File &name:", "&Nome do arquivo:"},
    };
    for (const auto& x : texts)
        EXPECT_EQ(QCoreApplication::translate(x.context, x.english), QString::fromUtf8(x.portuguese)) << x.english;
    // The file dialog the program shows when it looks for the database.
    QFileDialog d(nullptr, "Localizar o Banco de dados", QString(), "Banco de dados (*.ABS)");
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::ExistingFile);
    EXPECT_EQ(d.labelText(QFileDialog::Reject), "Cancelar");
    EXPECT_EQ(d.labelText(QFileDialog::LookIn), "Procurar em:");
    QApplication::removeTranslator(t.get());
}

TEST(ProgramIcon, IsBuiltInFrom16To256Pixels) {
    const QIcon icon = app::programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int s : {16, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(s, s))) << s;
        EXPECT_EQ(icon.pixmap(s, s).size(), QSize(s, s)) << s;
    }
    // Drawn, not blank: the middle of the large one is not transparent.
    const QImage big = icon.pixmap(256, 256).toImage();
    EXPECT_GT(qAlpha(big.pixel(128, 128)), 200);
}

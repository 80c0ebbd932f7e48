/*
 * Starts the desk program: it answers the info options, sets up the Qt application, then hands the
 * clock, dialogs and folders to App. The event loop runs only when App::start reports Running.
 */
#include "app/TFrm_Principal.h"
#include "app/databasefile.h"
#include "app/programinfo.h"
#include "shell/clock.h"
#include "app/ui/app.h"
#include "app/ui/appsetup.h"
#include "shell/ui/qtdialogs.h"
#include "shell/ui/style.h"
#include <QApplication>

int main(int argc, char** argv) {
    // --help and --version answer before anything needs a screen.
    if (int code = app::handleInfoOptions(argc, argv); code >= 0) return code;
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(app::windowClass());
    QApplication::setDesktopFileName("br.com.lumivarte.Lumivarte");
    QApplication::setWindowIcon(app::programIcon());
    // Closing the last window does not end the program; the loop ends only when quit is called.
    QApplication::setQuitOnLastWindowClosed(false);
    // The translator lives until main returns, as installTranslator keeps only a pointer to it.
    auto qtTexts = app::qtPortugueseTranslator();
    if (qtTexts) QApplication::installTranslator(qtTexts.get());
    shell::style::apply(qapp);

    shell::SystemClock clock;
    shell::QtDialogs dialogs;
    app::App::Options options;
    options.clock = &clock;
    options.dialogs = &dialogs;
    options.programDir = QCoreApplication::applicationDirPath();
    options.dataDir = app::userDataFolder();
    options.configFile = app::userConfigFile();
    options.executable = QCoreApplication::applicationFilePath();
    app::App app(options);
    switch (app.start()) {
    case app::App::Start::Cancelled: return 0;
    case app::App::Start::Failed: return 1;
    case app::App::Start::Running: break;
    }
    dialogs.setParent(app.Frm_Principal.get());
    return qapp.exec();
}

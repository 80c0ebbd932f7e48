#include "app/TFrm_Principal.h"
#include "shell/clock.h"
#include "app/ui/app.h"
#include "shell/ui/qtdialogs.h"
#include "shell/ui/style.h"
#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Gerenciamento de Hotel");
    QApplication::setQuitOnLastWindowClosed(false);
    shell::style::apply(qapp);

    shell::SystemClock clock;
    shell::QtDialogs dialogs;
    app::App::Options options;
    options.clock = &clock;
    options.dialogs = &dialogs;
    options.programDir = QCoreApplication::applicationDirPath();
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

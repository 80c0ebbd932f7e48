#pragma once
// The program's context: the desk every window sees (database, handles, clock, dialogs, session),
// the main window, the data module and the registry of the other windows, each created when it is
// first opened and kept for the whole run. Windows ask it for the main window's services; they
// never reach each other's controls.
class QLabel;
class QTimer;
#include "shell/desk.h"
#include "shell/ui/windowregistry.h"
#include <QObject>
#include <QStringList>
#include <memory>

namespace settings {
class SoundPlayer;
}
namespace settings::ui {
class AutoBackup;
}
namespace shell {
class WindowRegistry;
}

namespace app {

struct House;

class TFrm_Principal;
class TDataModule1;

class App : public shell::Desk {
public:
    struct Options {
        shell::Clock* clock = nullptr;
        shell::Dialogs* dialogs = nullptr;
        QString programDir;     // where "dados.ABS" is looked for first
        QString dataDir;        // then here (the user's data folder); empty: not looked in
        QString configFile;     // where the file picked in the dialog is remembered; empty: not
        QString executable;     // what the desktop entry starts
        QString desktopDir;     // where the desktop entry goes; empty: the user's desktop folder
    };
    enum class Start { Running, Cancelled, Failed };

    explicit App(const Options& options);
    ~App() override;

    // Finds the database file (see app/databasefile.h) or asks for it, connects, creates the main
    // window and shows it. A picked file is remembered once it opened; a remembered file that
    // fails to open is forgotten, so that the next start asks again.
    Start start();
    // Connects to a file and creates the main window without showing anything (tests use this).
    // Every page of the file is checked meanwhile (see data::Database::OpenCheck::Background):
    // when the check refuses the file, the operator is told and nothing is written into it.
    // A connection string in place of the path opens that server; its settings are then read from
    // the lumivarte.ini in the program's folder (or, without one, the user's data folder).
    void connectAndCreate(const QString& databasePath);
    // The same for a house found at the start: its file, or the server its lumivarte.ini names.
    void connectAndCreate(const House& house);

    void MOSTRAAVISO(const QString& text) override;
    // Logs the upper-cased message in "erros"; a date error also shows the notice "Data inválida,
    // proceda a correção.". Nothing goes into a file the engine found damaged.
    void Trataerros(QObject* sender, const QString& message) override;
    bool acesso(int position) override;
    void refreshRegister() override;
    void refreshCompany() override;
    void refreshHoliday() override;
    void holdBoard() override;
    void releaseBoard() override;
    QWidget* mainWindow() override;
    shell::WindowRegistry& windows() override { return *windows_; }
    void showStatus(const QString& text) override;
    void previewReport(const print::ReportLayout& r) override;
    void playSound(const QString& som) override;
    void playWords(const QStringList& words) override;
    void automaticBackup() override;
    void openRoom(const QString& nome, const QString& codigoqaurto) override;

    Options options;
    QStringList noticeLog;   // every notice shown, in order
    std::unique_ptr<settings::SoundPlayer> sounds;
    // The automatic copies of the house, made beside the desk's work.
    std::unique_ptr<settings::ui::AutoBackup> backups;

    // A desk window by its class, created when it does not exist yet.
    template <class W>
    W& window() {
        return windows_->get<W>();
    }

    std::unique_ptr<TFrm_Principal> Frm_Principal;
    std::unique_ptr<TDataModule1> DataModule1;

private:
    // Follows what this desk's acts changed, once each is committed: the board repaints when a
    // room's status or a status picture changed; the register indicator and the company (the
    // tickets, the logo) are read again.
    void follow(const data::Changes& c);
    std::unique_ptr<shell::WindowRegistry> windows_;
    bool boardRepaintQueued_ = false;
    int boardHolds_ = 0;   // holds alive on the board (shell::BoardHold)
    void createWindows();
    bool damageReported_ = false;
    // Tells the operator when the start's check of the file refuses it.
    void watchPageCheck();
    std::unique_ptr<QTimer> pageCheckWatch_;
    // Shown while the start waits for another desk's lock.
    std::unique_ptr<QLabel> lockWaitSplash_;
};

} // namespace app

#pragma once
// The desk as every window sees it: the database and its shared handles, the clock, the dialogs,
// the session, the notice and the error handler, and the few services of the main window a window
// may ask for. The program's context provides it; no window reaches another window's controls.
#include "data/database.h"
#include "data/handles.h"
#include "shell/clock.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include <QStringList>
#include <memory>
#include <utility>

class QObject;
class QWidget;

namespace print {
struct ReportLayout;
}

namespace shell {

class WindowRegistry;

class Desk {
public:
    Desk(Clock& clock, Dialogs& dialogs) : clock(clock), dialogs(dialogs) {}
    virtual ~Desk() = default;
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    Clock& clock;
    Dialogs& dialogs;
    data::Database db;
    std::unique_ptr<data::Handles> h;
    QString databasePath;
    // The lumivarte.ini this desk's settings are read from (printer model, relay, ...): beside the
    // database file, or, on a server, the one that named the server. The readers of
    // data/settings.h take it in place of the database file's path.
    QString settingsFile;
    Session session;

    // The responsive pause.
    void pause(int ms) { clock.pause(ms); }
    QString operatorName() const { return session.operatorName(); }

    // The notice: the text over the main window for one second of responsive pause.
    virtual void MOSTRAAVISO(const QString& text) = 0;
    // The notice of a function whose window comes with a later version of the program.
    void notAvailable(const QString& what) { MOSTRAAVISO(what + " ainda não está disponível"); }
    // The global error handler: logs the message; a date error also shows a notice.
    virtual void Trataerros(QObject* sender, const QString& message) = 0;
    // The access check of position 1..16, read afresh from the current operator's row.
    virtual bool acesso(int position) = 0;
    // Reads the register into the session (the cash indicator follows).
    virtual void refreshRegister() = 0;
    // Reruns the holiday check for today (the session's holiday follows).
    virtual void refreshHoliday() = 0;
    // Reads the company record into the session (the tickets and the logo follow).
    virtual void refreshCompany() = 0;
    // The board's refresh clock runs while nobody holds it (see BoardHold below): every hold
    // taken is released once.
    virtual void holdBoard() = 0;
    virtual void releaseBoard() = 0;
    // Plays a stored sound ("Aguarde.wav") without blocking; a name with no sound plays nothing.
    virtual void playSound(const QString& som) = 0;
    // Plays each word's sound in turn, one second apart.
    virtual void playWords(const QStringList& words) = 0;
    // The desk's windows, opened by id (shell/ui/windowregistry.h).
    virtual WindowRegistry& windows() = 0;
    // The status text of the main window's bar.
    virtual void showStatus(const QString& text) = 0;
    // Shows a laid-out page report in the preview window (not modal).
    virtual void previewReport(const print::ReportLayout& r) = 0;
    // The window other desk windows are centred on (null before it exists).
    virtual QWidget* mainWindow() = 0;
    // Starts the house's automatic backup when "config" switches it on; never waits for it.
    virtual void automaticBackup() = 0;
    // What a click on the room's tile does: the board's dispatcher with its login and register
    // checks, then the window of the room's status.
    virtual void openRoom(const QString& nome, const QString& codigoqaurto) = 0;
};

// Keeps the board still while it lives: the board's refresh clock runs only while no hold is
// alive. A window that must not be disturbed holds the board while it is shown (DeskWindow); a
// window handing over to the next one lets the next take its own hold before it lets go, so the
// board never moves in between.
class BoardHold {
public:
    BoardHold() = default;
    explicit BoardHold(Desk& desk) : desk_(&desk) { desk.holdBoard(); }
    ~BoardHold() { release(); }
    BoardHold(const BoardHold&) = delete;
    BoardHold& operator=(const BoardHold&) = delete;
    BoardHold(BoardHold&& o) noexcept : desk_(o.desk_) { o.desk_ = nullptr; }
    BoardHold& operator=(BoardHold&& o) noexcept {
        if (this != &o) {
            release();
            desk_ = o.desk_;
            o.desk_ = nullptr;
        }
        return *this;
    }
    bool held() const { return desk_ != nullptr; }
    void release() {
        if (desk_) std::exchange(desk_, nullptr)->releaseBoard();
    }

private:
    Desk* desk_ = nullptr;
};

} // namespace shell

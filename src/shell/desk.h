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

class QObject;
class QWidget;

namespace print {
struct ReportLayout;
}

namespace shell {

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
    // A room's status changed: its tile takes the status picture and the board repaints.
    virtual void roomStatusChanged(const QString& numero) = 0;
    // The board's refresh clock, held while an operation must not be disturbed.
    virtual void holdBoard() = 0;
    virtual void releaseBoard() = 0;
    // Plays a stored sound ("Aguarde.wav") without blocking; a name with no sound plays nothing.
    virtual void playSound(const QString& som) = 0;
    // Plays each word's sound in turn, one second apart.
    virtual void playWords(const QStringList& words) = 0;
    // The windows the settings menu opens, each by its own opening steps.
    enum class Window { Empresa, Valores, Impressao, Operador, Imagens, Feriados, Sobre,
                        Manutencao,
                        Despesas, Saque };
    virtual void openWindow(Window w) = 0;
    // Shows a laid-out page report in the preview window (not modal).
    virtual void previewReport(const print::ReportLayout& r) = 0;
    // The window other desk windows are centred on (null before it exists).
    virtual QWidget* mainWindow() = 0;
};

} // namespace shell

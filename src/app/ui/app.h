#pragma once
// The program's context: the database, the shared table handles, the clock, the dialogs and every
// window, created once in the start-up order and kept for the whole run. Windows reach each other
// through it.
#include "app/clock.h"
#include "app/dialogs.h"
#include "data/database.h"
#include "data/handles.h"
#include <QObject>
#include <QStringList>
#include <memory>

namespace stay {
class Tfrm_novaCOnta;
}

namespace app {

class TFrm_Principal;
class TFrm_Operador;
class TfRM_SENHA;
class TFrm_empresa;
class TForm_abri_caixa;
class Tfrm_impressao;
class Tfrm_imagem_tela;
class TDataModule1;

class App {
public:
    struct Options {
        Clock* clock = nullptr;
        Dialogs* dialogs = nullptr;
        QString programDir;     // where "dados.ABS" is looked for
        QString executable;     // what the desktop entry starts
        QString desktopDir;     // where the desktop entry goes; empty: the user's desktop folder
    };
    enum class Start { Running, Cancelled, Failed };

    explicit App(const Options& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    static App* instance();

    // Finds or asks for the database file, connects, creates the windows and shows the main one.
    Start start();
    // Connects to a file and creates the windows without showing anything (tests use this).
    void connectAndCreate(const QString& databasePath);

    // The notice: the text on the main window for one second of responsive pause.
    void MOSTRAAVISO(const QString& text);
    // The responsive pause.
    void pause(int ms) { clock.pause(ms); }
    // The global error handler: logs the upper-cased message in "erros"; a date error also
    // shows the notice "Data inválida, proceda a correção.".
    void Trataerros(QObject* sender, const QString& message);
    // The logged-in operator's name ("" when nobody is logged in).
    QString operatorName() const;
    // The current operator: the rowid of the "OPERADOR" row the last login found (0: nobody). The
    // login window sets it together with PaneL_USUARIO.
    qint64 operatorRowid = 0;
    // The access check of position 1..16: the current operator's "ACESSO1", read afresh; refused
    // while nobody is logged in.
    bool acesso(int position);

    Options options;
    Clock& clock;
    Dialogs& dialogs;
    QString databasePath;
    data::Database db;
    std::unique_ptr<data::Handles> h;
    QStringList noticeLog;   // every notice shown, in order

    // Windows in creation order.
    std::unique_ptr<TFrm_Principal> Frm_Principal;
    // [window slots: each later window is declared here at its place in the creation order]
    std::unique_ptr<TFrm_Operador> Frm_Operador;
    std::unique_ptr<TfRM_SENHA> fRM_SENHA;
    std::unique_ptr<TFrm_empresa> Frm_empresa;
    std::unique_ptr<TForm_abri_caixa> Form_abri_caixa;
    std::unique_ptr<stay::Tfrm_novaCOnta> frm_novaCOnta;
    std::unique_ptr<Tfrm_impressao> frm_impressao;
    std::unique_ptr<Tfrm_imagem_tela> frm_imagem_tela;
    std::unique_ptr<TDataModule1> DataModule1;

private:
    void createWindows();
    bool damageReported_ = false;
};

} // namespace app

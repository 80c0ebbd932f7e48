#pragma once
// The main window: the room board, the top bar with clock and shift, the navigation bar, the
// splash of the start-up and shutdown sequences and the notice panel.
#include "shell/ui/widgets.h"
#include "stay/novaconta.h"
#include <QDate>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTimer>
#include <memory>

namespace app {

class App;
class RoomBoard;
class MonitorPanel;
class MonitorReader;

class TFrm_Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrm_Principal(App& app);
    ~TFrm_Principal() override;

    // Creation step: splash up, start-up tables opened, shutdown timer armed.
    void creationStep();
    QString operatorName() const;

    // The notice panel, stretched over the whole window.
    void showNotice(const QString& text);
    void hideNotice();

    // Start-up sequence (Timer_inicira) and shutdown sequence (Panel7, Timer_inciacao).
    void Timer_iniciraTimer();
    void Panel7Click();
    void Timer_inciacaoTimer();
    // The one-second clock.
    void Timer1Timer();

    // Services of the board other windows call.
    void Speed_VERCAIXA();        // cash indicator refresh: the register into the session
    void Speed_feriado();         // holiday check: today's holiday into the session
    void showWeekDay();           // today and its week-day name into the session
    void Abrir_empresa();         // company loader: the company into the session, the logo shown
    void showLogo(const QByteArray& foto);
    void repaintBoard();          // every tile re-reads its room
    // The monitor panel: the cleaning list of the current shift rebuilt, the rooms recounted by
    // status (both whether the panel is shown or not), and the "Monitor" button's toggle.
    void Speed_ver_Tempo_limpesa();
    void BitBtn_monitor();
    void Panel_bt_monitorClick();
    // The board's dispatcher: what a click on a room opens, after the login and register gates.
    void checar_quarto(const QString& nome, const QString& codigoqaurto);
    // Shows the room with this board slot key with its status picture ("erro quarto" when there is
    // no such room).
    void Mudar_imagem(const QString& numero);
    // Rooms changed status: the tiles read their pictures again and the board repaints.
    void boardChanged();
    bool registerOpen() const;    // the open-register gate: the register as last read here

    // Openers of the windows other parts of the program provide; the board and the navigation
    // bar call these, so each window has one way in.
    void openLogin();                                       // the login window
    void openNovaConta(const stay::NovaContaRequest& r);    // account opening for a room
    void openLimpesa(const QString& nome, const QString& codigoqaurto);   // cleaning window
    void openConta(const QString& codigoqaurto, const QString& obs);      // account window
    void Panel_caixaClick();                                // the cash button
    void Panel_botao4Click();                               // "Menu": the settings menu
    // The requirements of a navigation control or key (see navigation.h): true when they pass;
    // otherwise the login window or the refusal notice has been shown.
    bool pass(const QString& control);

    bool flag = false;

    // Top bar.
    QLabel* Label_diasemana;
    QLabel* Label_HORA;
    QLabel* RxLabel_data;
    shell::ClickLabel* Panel8;           // "-"
    shell::ClickLabel* Panel7;           // "X"
    shell::ClickLabel* Image100;         // company logo
    QLabel* RxLabel_feriado;
    QLabel* Label_caixadoc;
    QLabel* PaneL_USUARIO;
    QLabel* Label_conta_valor;    // hidden second counter
    QLabel* Label_status;
    QLabel* Image_CAIXA1;
    QLabel* Image_CAIXA2;
    // Company data for tickets (hidden).
    QLabel* LabelnOME;
    QLabel* Label_CNPJ;
    QLabel* Label_END;
    QLabel* Edit_bairro;
    QLabel* Edit_telefone;

    // Centre: the board is placed into this area.
    QWidget* boardArea;
    RoomBoard* DBCtrlGrid1;
    MonitorPanel* Panel_monitor;   // right of the board, hidden until "Monitor" shows it

    // Navigation bar.
    QWidget* Panel1;
    shell::ClickLabel* Panel_caixa;
    shell::ClickLabel* Panel5;
    shell::ClickLabel* Panel_botao3;
    shell::ClickLabel* Panel_botao4;
    shell::ClickLabel* Panel_botao5;
    shell::ClickLabel* Panel_botao6;
    shell::ClickLabel* Panel_resumo;     // "Resumo"
    shell::ClickLabel* Panel_bt_monitor;
    shell::ClickLabel* Panel_botao7;

    // Splash and notice.
    shell::ClickLabel* Panel14;
    QLabel* Panel15;
    QProgressBar* Gauge1;
    QLabel* Image2;
    QLabel* Panel_AVISO;

    QTimer* Timer1;
    QTimer* Timer_inicira;
    QTimer* Timer_inciacao;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The labels follow the session.
    void showOperator();
    void showRegister();
    void showDay();
    void showCompany();
    void buildTopBar(QWidget* parent);
    void buildNavigationBar(QWidget* parent);
    void buildSplash();
    void progress(int value, int pauseMs);
    void stretchOverlays();
    void fitNavigationBar();
    void buildBoard();

    App& app_;
    bool startupArmed_ = false;
    std::unique_ptr<MonitorReader> monitorReader_;
};

} // namespace app

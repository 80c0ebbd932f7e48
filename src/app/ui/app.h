#pragma once
// The program's context: the desk every window sees (database, handles, clock, dialogs, session)
// and every window, created once in the start-up order and kept for the whole run. Windows ask
// it for the main window's services; they never reach each other's controls.
#include "shell/desk.h"
#include <QObject>
#include <QStringList>
#include <memory>

namespace billing {
class TFrm_fechamento;
class TForm_gravar_fechamento;
class TFrm_feriados;
class TfrM_CONDIGURACOESVALOES;
}
namespace cash {
class TForm_abri_caixa;
class TFRM_FECHA_CAIXA;
class Tfrm_despesas;
class Tfrm_saque;
class TFrm_EntradaSaida;
}
namespace sales {
class TFrm_produtos;
class TFrm_cons_produtos;
class TFrm_adcionar_produto;
class TFrm_venda;
}
namespace operators {
class TFrm_Operador;
class TfRM_SENHA;
}
namespace print {
class Tfrm_impressao;
class TFrmRelMaster;
}
namespace settings {
class SoundPlayer;
class Tfrm_configuracoes;
class TFrm_sobre;
class TFrm_empresa;
class Tfrm_imagem_tela;
}
namespace stay {
class Tfrm_novaCOnta;
class Tfrm_mudarMaquina;
class Tfrm_limpesa;
class TFrm_manutencao;
}

namespace app {

class TFrm_Principal;
class TDataModule1;

class App : public shell::Desk {
public:
    struct Options {
        shell::Clock* clock = nullptr;
        shell::Dialogs* dialogs = nullptr;
        QString programDir;     // where "dados.ABS" is looked for
        QString executable;     // what the desktop entry starts
        QString desktopDir;     // where the desktop entry goes; empty: the user's desktop folder
    };
    enum class Start { Running, Cancelled, Failed };

    explicit App(const Options& options);
    ~App() override;

    // Finds or asks for the database file, connects, creates the windows and shows the main one.
    Start start();
    // Connects to a file and creates the windows without showing anything (tests use this).
    void connectAndCreate(const QString& databasePath);

    void MOSTRAAVISO(const QString& text) override;
    // Logs the upper-cased message in "erros"; a date error also shows the notice "Data inválida,
    // proceda a correção.". Nothing goes into a file the engine found damaged.
    void Trataerros(QObject* sender, const QString& message) override;
    bool acesso(int position) override;
    void refreshRegister() override;
    void refreshCompany() override;
    void refreshHoliday() override;
    void roomStatusChanged(const QString& numero) override;
    void holdBoard() override;
    void releaseBoard() override;
    QWidget* mainWindow() override;
    void openWindow(Window w) override;
    void previewReport(const print::ReportLayout& r) override;
    void playSound(const QString& som) override;
    void playWords(const QStringList& words) override;

    Options options;
    QStringList noticeLog;   // every notice shown, in order
    std::unique_ptr<settings::SoundPlayer> sounds;

    // Windows in creation order.
    std::unique_ptr<TFrm_Principal> Frm_Principal;
    // [window slots: each later window is declared here at its place in the creation order]
    std::unique_ptr<operators::TFrm_Operador> Frm_Operador;
    std::unique_ptr<operators::TfRM_SENHA> fRM_SENHA;
    std::unique_ptr<settings::TFrm_empresa> Frm_empresa;
    std::unique_ptr<cash::TForm_abri_caixa> Form_abri_caixa;
    std::unique_ptr<cash::TFRM_FECHA_CAIXA> FRM_FECHA_CAIXA;
    std::unique_ptr<stay::Tfrm_mudarMaquina> frm_mudarMaquina;
    std::unique_ptr<stay::Tfrm_novaCOnta> frm_novaCOnta;
    std::unique_ptr<stay::Tfrm_limpesa> frm_limpesa;
    std::unique_ptr<billing::TFrm_fechamento> Frm_fechamento;
    std::unique_ptr<billing::TForm_gravar_fechamento> Form_gravar_fechamento;
    std::unique_ptr<sales::TFrm_produtos> Frm_produtos;
    std::unique_ptr<sales::TFrm_cons_produtos> Frm_cons_produtos;
    std::unique_ptr<sales::TFrm_adcionar_produto> Frm_adcionar_produto;
    std::unique_ptr<sales::TFrm_venda> Frm_venda;
    std::unique_ptr<billing::TFrm_feriados> Frm_feriados;
    std::unique_ptr<billing::TfrM_CONDIGURACOESVALOES> frM_CONDIGURACOESVALOES;
    std::unique_ptr<cash::Tfrm_despesas> frm_despesas;
    std::unique_ptr<print::Tfrm_impressao> frm_impressao;
    std::unique_ptr<print::TFrmRelMaster> FrmRelMaster;
    std::unique_ptr<settings::Tfrm_imagem_tela> frm_imagem_tela;
    std::unique_ptr<settings::Tfrm_configuracoes> frm_configuracoes;
    std::unique_ptr<stay::TFrm_manutencao> Frm_manutencao;
    std::unique_ptr<settings::TFrm_sobre> Frm_sobre;
    std::unique_ptr<cash::Tfrm_saque> frm_saque;
    std::unique_ptr<cash::TFrm_EntradaSaida> Frm_EntradaSaida;
    std::unique_ptr<TDataModule1> DataModule1;

private:
    int boardHolds_ = 0;   // holds alive on the board (shell::BoardHold)
    void createWindows();
    bool damageReported_ = false;
};

} // namespace app

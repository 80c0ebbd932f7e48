#pragma once
// The holiday register: holidays by day and month (they recur every year), queried, entered and
// deleted; "OK" reruns the holiday check so that today's holiday counts at once.
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace billing {

class TFrm_feriados : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_feriados(shell::Desk& desk);

    // Shows the window with every holiday listed.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void ConsultarClick();      // "Consultar"
    void TodosClick();          // "todos" and "Todos Registros"
    void NovoClick();           // "Novo"
    void ConfirmarClick();      // "Confirmar" of the new-holiday panel
    void ExcluirClick();        // "Excluir"
    void OKClick();             // "OK"

    QComboBox* ComboBox_dia;
    QComboBox* ComboBox_mes;
    QPushButton* Button_consultar;
    QPushButton* Button_todos;
    QPushButton* Button_todosRegistros;
    QTableView* DBGrid1;
    QPushButton* Button_novo;
    QPushButton* Button_excluir;
    QPushButton* Button_OK;
    QWidget* Panel_novo;
    QComboBox* ComboBox_novoDia;
    QComboBox* ComboBox_novoMes;
    QLineEdit* Edit_descricao;
    QPushButton* Button_confirmar;
    QPushButton* Button_cancelar;

protected:
    bool handleKey(int key) override;

private:
    shell::GridModel* grid_;
};

} // namespace billing

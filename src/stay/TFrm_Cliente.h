#pragma once
// The customer register: the customers searched by their document (every customer with an empty
// document), added and changed in the edit panel, deleted from the list.
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace stay {

class TFrm_Cliente : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_Cliente(shell::Desk& desk);

    // Shows the window with the list of what the document field holds, the first customer current.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void ConsultarClick();   // "Consultar"
    void NovoClick();        // "Novo"
    void EditarClick();      // "Editar"
    void ExcluirClick();     // "Excluir"
    void ConfirmarClick();   // "CONFIRMAR" of the edit panel
    void CancelarClick();    // "CANCELAR" of the edit panel

    // The current customer's rowid (0: the list is empty).
    qint64 currentRowid() const;
    const shell::GridModel& list() const { return *grid_; }

    QLineEdit* Edit_documento;      // "DOCUMENTO:"
    QPushButton* Button_consultar;
    QTableView* DBGrid1;
    QPushButton* Button_novo;
    QPushButton* Button_editar;
    QPushButton* Button_excluir;
    QPushButton* Button_OK;
    // The edit panel and its title bar.
    QWidget* Panel_cliente;
    QLabel* Panel_cliente_titulo;   // "NOVO CLIENTE" / "EDITAR CLIENTE"
    QLineEdit* Edit_rg;             // "Documento"
    QLineEdit* Edit_nome;           // "Nome"
    QLineEdit* Edit_estatus;        // "Estatus"
    QLineEdit* Edit_ocorrencia;     // "Ocorrência"
    QPushButton* Button_confirmar;
    QPushButton* Button_cancelar;

protected:
    bool handleKey(int key) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void requery(qint64 keepRowid = 0);   // the list of the document field; keepRowid stays current if listed
    void showPanel(const QString& title);
    void hidePanel();

    shell::GridModel* grid_;
    QWidget* content_;
    qint64 editing_ = 0;   // the customer the panel changes; 0: a new one
};

} // namespace stay

#pragma once
// The reservation register: the reservations saved between two days, chosen by whether they were
// turned into a stay, cancelled or confirmed; the edit panel that takes a new reservation or changes
// one; and the opening panel that turns the current reservation into a stay on a room.
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"
#include "stay/reservations.h"
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace shell {
class RadioGroup;
}

namespace stay {

class TFrm_reserva : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_reserva(shell::Desk& desk);

    // Shows the window with the list of the query as its controls stand (both days today the
    // first time), the first reservation current.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void ConsultarClick();          // "Consultar"
    void NovaClick();               // "Nova"
    void EditarClick();             // "Editar"
    void ExcluirClick();            // "Excluir"
    void AbrirContaClick();         // "ABRIR CONTA"
    void ConfirmarClick();          // "CONFIRMAR" of the edit panel
    void CancelarClick();           // "CANCELAR" of the edit panel
    void AbrirConfirmarClick();     // "CONFIRMAR" of the opening panel
    void AbrirCancelarClick();      // "CANCELAR" of the opening panel

    // The current reservation's rowid (0: the list is empty).
    qint64 currentRowid() const;
    const shell::GridModel& list() const { return *grid_; }
    // The mark of each listed row, in the list's order.
    const std::vector<ReservationMark>& marks() const { return marks_; }

    // The query.
    QDateEdit* DateEdit_inicio;
    QDateEdit* DateEdit_fim;
    shell::RadioGroup* RadioGroup_hospedados;
    shell::RadioGroup* RadioGroup_cancelados;
    shell::RadioGroup* RadioGroup_confirmados;
    QPushButton* Button_consultar;
    QTableView* DBGrid1;
    QPushButton* Button_nova;
    QPushButton* Button_editar;
    QPushButton* Button_excluir;
    QPushButton* Button_abrir;      // "ABRIR CONTA"
    QPushButton* Button_OK;

    // The edit panel.
    QWidget* Panel_registro;
    QLabel* Panel_registro_titulo;  // "NOVO REGISTRO" / "EDITAR REGISTRO"
    QLineEdit* Edit_documento;      // "Documento"
    QLineEdit* Edit_nome;           // "Nome"
    QSpinBox* Spin_pessoas;         // "Nº Pessoas"
    QLineEdit* Edit_telefone;       // "Telefone"
    QDoubleSpinBox* Currency_entrada;   // "Entrada:" (the advance payment; fixed once taken)
    QComboBox* Combo_pagamento;     // how the advance is paid: "DINHEIRO" ... "CHEQUE"
    QCheckBox* Check_devolver;      // "Devolver adiantamento": cancelling gives the advance back
    QComboBox* Combo_quarto;        // "Quarto"
    QLabel* Label_obsQuarto;        // under "Observações do Quarto"
    QDateEdit* Date_entrada;        // "Dia Entrada"
    QDateEdit* Date_saida;          // "Dia Saida"
    QLabel* Label_dias;             // the days between them, between "TEMPO" and "DIAS"
    shell::RadioGroup* RadioGroup_tarifa;        // "Tarifação"
    shell::RadioGroup* RadioGroup_confirmado;    // "Esta Confimação?"
    QCheckBox* Check_cancelar;      // "Cancelar"
    QPushButton* Button_confirmar;
    QPushButton* Button_cancelar;

    // The opening panel.
    QWidget* Panel_abertura;
    QComboBox* Combo_abrirQuarto;   // "Quarto"
    QLabel* Label_statusQuarto;     // the chosen room's status
    QLabel* Label_hospede;          // the guest's name
    QLineEdit* Edit_obs;            // "OBSERVAÇÃO"
    QDoubleSpinBox* Currency_abrirEntrada;   // "Entrada:": the advance held, read only
    QCheckBox* Check_pernoite;      // "PERNOITE"
    shell::RadioGroup* RadioGroup_abrirTarifa;   // "Tarifação"
    QPushButton* Button_abrirConfirmar;
    QPushButton* Button_abrirCancelar;

protected:
    bool handleKey(int key) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void requery(qint64 keepRowid = 0);
    ReservationQuery query() const;
    void showPanel(QWidget* panel);
    void hidePanels();
    void fillRooms(QComboBox* rooms, const QString& chosen);
    void showDays();
    void roomChosen();        // the edit panel's room: its note
    void openingRoomChosen(); // the opening panel's room: its status
    void centrePanels();

    shell::GridModel* grid_;
    std::vector<ReservationMark> marks_;
    QWidget* content_;
    qint64 editing_ = 0;      // the reservation the edit panel changes; 0: a new one
    qint64 opening_ = 0;      // the reservation the opening panel turns into a stay
    void showAdvance(const ReservationAdvance& a);   // the edit panel's advance controls
};

} // namespace stay

#pragma once
// The room-change window ("Mudança de Quarto"): moves the open stay of the account window's room
// to a free room, with an optional room-change ticket printed before anything is recorded.
#include "shell/ui/deskwindow.h"
#include "stay/roomchange.h"
#include "shell/ui/windowregistry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace stay {

class Tfrm_mudarMaquina : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_mudarMaquina(shell::Desk& desk);

    // Shows the stay and the free rooms; the reason starts empty, "Imprimir" keeps its state.
    // The board's clock stays held until OK or "CANCELAR".
    using Request = RoomChangeHandOver;
    void abrir(const RoomChangeHandOver& r);

    void dxButton5Click();   // "OK": the move
    void dxButton6Click();   // "CANCELAR"

    QLabel* Panel_codigo;
    QLabel* Label_codigo;
    QLabel* Label_nome;
    QLabel* Label_numero;
    QLabel* Label_pernoite;
    QPlainTextEdit* Memo_obs;
    QLabel* Label_fone1;
    QLabel* Label_n_pessoas;
    QLabel* Label_cliente;
    QLabel* Label_placa;
    QLabel* Label_horaentrada;
    QLabel* Label_tempo;
    QLabel* Label_pago;
    QLabel* Label_Estatus_pago;
    QComboBox* ComboBox1;        // the free rooms
    QPlainTextEdit* Memo1;       // "Motivo da Mudança"
    QCheckBox* CheckBox1;        // "Imprimir"
    QPushButton* dxButton5;      // "OK"
    QPushButton* dxButton6;      // "CANCELAR"
    QProgressBar* Gauge1;

protected:
    bool handleKey(int key) override;

private:
    RoomChangeAct act() const;
    void done();                 // the board's clock again, the window gone
    void listFreeRooms(const QStringList& names);
};

} // namespace stay

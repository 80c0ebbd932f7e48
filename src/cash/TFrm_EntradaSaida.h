#pragma once
// Money into and out of the register: one amount (a minus sign makes it an exit) and "GRAVAR".
// "Retirada" leads to the withdrawal window, which records a withdrawal with its reason and ticket.
#include "shell/ui/deskwindow.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace cash {

class TFrm_EntradaSaida : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_EntradaSaida(shell::Desk& desk);

    // The navigation bar's "Entrada/Saque": shows the window clean (amount 0, caption ".") with
    // the focus on the amount.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void gravar();                  // "GRAVAR" and Enter: records the entry or the exit
    void CurrencyEdit1Change();     // Label2 follows the amount
    void retiradaClick();           // "Retirada": the withdrawal window instead of this one

    QLabel* Label1;                 // "Digite o Valor"
    QDoubleSpinBox* CurrencyEdit1;  // the amount
    QLabel* Label2;                 // "." until the amount changes, then what it records
    QPushButton* dxButton_venda1;   // "GRAVAR"
    QPushButton* Button_retirada;   // "Retirada"

protected:
    bool handleKey(int key) override;
};

} // namespace cash

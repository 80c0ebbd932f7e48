#pragma once
// A withdrawal from the register: the amount, the reason, "Confirmar" records it and, as the print
// settings say ("pergunta6"), prints its ticket. Opens only for operators with the "Saque" right.
#include "cash/cashmoves.h"
#include "shell/ui/deskwindow.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cash {

// The access position of withdrawals ("Saque").
constexpr int kSaquePosition = 15;

class Tfrm_saque : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_saque(shell::Desk& desk);

    // Shows the window when the current operator has the "Saque" right; otherwise the notice
    // "SEM ACESSO" and false.
    using Request = shell::NoRequest;
    bool abrir(const Request& = {});

    void dxButton1Click();       // "Confirmar"
    void dxButton2Click();       // "Cancelar"
    void Speed_PRINTClick();     // prints the withdrawal ticket of what the window holds

    QLabel* Label_HORA;          // "RETIRADA DO CAIXA"
    QLabel* Label1;              // "Valor"
    QDoubleSpinBox* CurrencyEdit1;
    QLabel* Label2;              // "Motivo"
    QLineEdit* Edit_motivo;
    QPushButton* dxButton1;      // "Confirmar"
    QPushButton* dxButton2;      // "Cancelar"
    QPushButton* Speed_PRINT;    // hidden

protected:
    bool handleKey(int key) override;
    void showEvent(QShowEvent* e) override;

private:
    Withdrawal withdrawal() const;
};

} // namespace cash

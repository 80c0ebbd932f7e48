#pragma once
// The window that opens the cash register: the opening float, "Confirmar" and "Cancelar".
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include "shell/ui/deskwindow.h"
#include "cash/ui/windows.h"
#include <QWidget>

namespace cash {


class TForm_abri_caixa : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TForm_abri_caixa(shell::Desk& desk);

    // The main window's cash button: Label1 shows the moment (date text, blank, time text).
    using Request = OpenShiftRequest;
    void abrir(const Request& r);

    void dxButton1Click();       // "Confirmar": opens the shift
    void dxButton2Click();       // "Cancelar": closes, nothing written
    void Speed_imprimirClick();  // prints the opening ticket

    QLabel* Label_HORA;            // "Abertura de Caixa"
    QDoubleSpinBox* CurrencyEdit1; // the opening float
    QPushButton* dxButton1;        // "Confirmar"
    QPushButton* dxButton2;        // "Cancelar"
    QLabel* Label1;                // when the opening is made
    QPushButton* Speed_imprimir;   // "Imprimir", hidden

protected:
    bool handleKey(int key) override;
    void showEvent(QShowEvent* e) override;

private:
    void printOpeningTicket(double amount);
};

} // namespace cash

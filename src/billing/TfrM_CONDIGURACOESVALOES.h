#pragma once
// "Configurações de Valores": the tariff rows of a room type, edited in place, and the tolerance.
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace billing {

class TfrM_CONDIGURACOESVALOES : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TfrM_CONDIGURACOESVALOES(shell::Desk& desk);

    // Reads the tolerance and the room types and shows the window with the grid covered.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void DBLookupComboBox2Click();   // a type chosen
    void LimparClick();              // "Limpar": every row of the type, once the operator says yes
    void OKClick();                  // "OK": stores the tolerance and closes
    void Speed_novovalorClick();     // "Criar Valores": the rows of the eight the type is missing

    QComboBox* DBLookupComboBox2;
    QSpinBox* CurrencyEdit_trolerancia;
    QLabel* Label_tipo;
    QLabel* Label_dia;
    QTableView* DBGrid1;
    QLabel* Panel3;
    QPushButton* Speed_novovalor;
    QPushButton* Button_limpar;
    QPushButton* Button_OK;

protected:
    bool handleKey(int key) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showRows();
    void currentRowChanged();
    shell::GridModel* grid_;
};

} // namespace billing

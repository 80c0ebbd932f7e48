#pragma once
// The cash closing window ("Fechamento do Caixa"): adds up the shift ("ATUALIZAR"), takes the
// counted cash, shows the difference, and closes the register ("CONFIRMAR") or only produces the
// closing report.
#include "cash/cashclosing.h"
#include "shell/ui/deskwindow.h"
#include "shell/ui/windowregistry.h"
#include <memory>

class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace shell {
class RadioGroup;
}

namespace cash {

class RelaySender;

class TFRM_FECHA_CAIXA : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFRM_FECHA_CAIXA(shell::Desk& desk);
    ~TFRM_FECHA_CAIXA() override;

    // Shows the shift as the shift row describes it; nothing is calculated yet.
    using Request = ShiftOpening;
    void abrir(const ShiftOpening& o);

    void dxButton3Click();            // "ATUALIZAR": the calculation
    void dxButton1Click();            // "CONFIRMAR": the closing
    void Speed_imprimirClick();       // the report only
    void CurrencyEdit1Change();       // the difference follows the counted cash, once both are known
    void RadioGroup1Click();

    const ShiftFigures& figures() const { return figures_; }
    RelaySender& relay() { return *relay_; }

    QLabel* Label_HORA;
    QLabel* Panel_documento;
    QLabel* Label_abertura;
    QLabel* Label_usuarioabertura;
    QLabel* Currency_entrada;
    QLabel* Currency_entradas2;
    QLabel* Currency_saidas;
    QLabel* CurrencyEdit_produtos;
    QLabel* Currency_quartos;
    QLabel* Currency_descontos;
    QLabel* CurrencyEdit_receita;
    QDoubleSpinBox* CurrencyEdit1;
    QLabel* Currency_diferenca;
    QTableView* DBGrid1;
    QPlainTextEdit* Memo1;
    shell::RadioGroup* RadioGroup1;
    QPushButton* Speed_imprimir;
    QPushButton* dxButton3;
    QPushButton* dxButton1;
    QPushButton* dxButton2;
    QWidget* Panel3;
    QProgressBar* Gauge1;
    QProgressBar* ProgressBar1;

protected:

private:
    bool readyToClose();              // calculated, and a counted cash above 0
    data::Money counted() const;
    ShiftClosing closing() const;
    void showFigures();               // the figures of figures_ on their labels, and the difference
    void produceReport(const ShiftClosing& c);
    void step(int gauge);             // the gauge, then the responsive one-second pause

    ShiftOpening opening_;
    ShiftFigures figures_;
    // Where the calculation of this showing stands: none yet; figures_ read and being put on the
    // labels under the cover ("ATUALIZAR" pauses between them); done, the figures all shown (the
    // report and the confirmation go on only then).
    enum class Calculation { None, Running, Done };
    Calculation calculation_ = Calculation::None;
    shell::GridModel* rows_;
    std::unique_ptr<RelaySender> relay_;
};

} // namespace cash

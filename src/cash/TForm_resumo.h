#pragma once
// "Resumo de Venda": the current shift's rows and its totals by payment type, with the net total
// the cash closing would reach for the same rows; the printed "RESUMO DO CAIXA".
#include "cash/cashqueries.h"
#include "shell/ui/deskwindow.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableView;

namespace cash {

class TForm_resumo : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TForm_resumo(shell::Desk& desk);

    // "Resumo" on the navigation bar: the shift of the session, read afresh.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void ImprimirClick();   // "Imprimir"
    void VisualizarClick(); // "Visualizar": the rows and totals as a page report, in the preview

    QLabel* Label_HORA;          // "Resumo de Venda"
    QTableView* DBCtrlGrid1;     // the shift's rows
    QLabel* Label_DINHEIRO;
    QLabel* Label_DEBITO;
    QLabel* Label_CREDITO;
    QLabel* Label_QUEQUE;        // "CHEQUE"
    QLabel* Label_PIX;
    QLabel* Label_OUTROS;        // payment types the program does not write
    QLabel* Label_SAQUE;         // money out: exits and withdrawals
    QLabel* Label_NAOPAGO;
    QDoubleSpinBox* CurrencyEdit_Troco;   // the net total
    QPushButton* dxButton1;      // "Imprimir"
    QPushButton* dxButton2;      // "OK"
    QPushButton* Button_exportar;   // "Exportar": the rows to a spreadsheet file
    QPushButton* Button_visualizar; // "Visualizar"

    const ShiftSummary& summary() const { return summary_; }
    shell::GridModel& grid() { return *grid_; }

protected:
    bool handleKey(int key) override;

private:
    shell::GridModel* grid_;
    QString documento_;
    ShiftSummary summary_;
    std::vector<PrintedRow> printed_;   // the rows shown, as the printout lists them
};

} // namespace cash

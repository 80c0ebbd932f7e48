#pragma once
// "Frequência": the quantities of each product sold in a date and time range, computed by this
// desk for itself; the printed "RESUMO DE VENDAS".
#include "cash/cashqueries.h"
#include "shell/ui/deskwindow.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace cash::ui {
class QueryChart;
}

namespace cash {

class TFrm_frequencia : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_frequencia(shell::Desk& desk);

    // "Resumo de Produtos" in the settings menu.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void ConsultarClick();   // "Consultar"
    void ImprimirClick();    // "Imprimir": the products last listed
    void VisualizarClick();  // "Visualizar"

    // The query the controls describe now; raises "'<text>' is not a valid time" for a time that
    // is none.
    FrequencyQuery query() const;

    QDateEdit* Data1;                // "Data Inicial"
    QDateEdit* Data2;                // "Data Final"
    QLineEdit* Edithora1;            // "Hora Inicial", "00:00:01"
    QLineEdit* Edithora2;            // "Hora Final", "23:59:01"
    QPushButton* dxButton4;          // "Consultar"
    QProgressBar* Gauge1;
    QTableView* DBGrid1;             // "Descrição", "Quantidade"
    QWidget* Panel4;                 // "RESUMO DE PRODUTOS VENDIDOS", over the grid until a query
    QPushButton* dxButton_VALORES;   // "Imprimir"
    QPushButton* dxButton2XSDS;      // "OK"
    QPushButton* Button_exportar;    // "Exportar": the products listed to a spreadsheet file
    ui::QueryChart* Chart_produtos;  // the products sold most, beside the grid
    QPushButton* Button_visualizar;  // "Visualizar": the products listed as a page report, in the preview

    const std::vector<ProductFrequency>& result() const { return result_; }
    shell::GridModel& grid() { return *grid_; }

protected:
    bool handleKey(int key) override;

private:
    shell::GridModel* grid_;
    FrequencyQuery last_;
    std::vector<ProductFrequency> result_;
};

} // namespace cash

#pragma once
// The cash query "CAIXA": the cash book rows of a date range, narrowed by room, paid flag,
// overnight flag, operator, entry kind, payment type and customer, with their total; deleting
// one row; the printed statement "DEMONSTRATIVO DO CAIXA". The rows are read a page at a time as
// the grid scrolls, through the window's own handle on the cash book.
#include "cash/cashqueries.h"
#include "data/table.h"
#include "shell/ui/deskwindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cash::ui {
class QueryChart;
}

namespace shell {
class RadioGroup;
}

namespace cash {

class TFrm_caixa : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_caixa(shell::Desk& desk);

    // "Movimentação": the room and operator lists read afresh.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void ConsultarClick();   // "Consultar"
    void DeletarClick();     // "Deletar": the row under the cursor, at once
    void ImprimiClick();     // "Imprimi": the statement of the rows last selected
    void VisualizarClick();  // "Visualizar": every row selected as a page report, in the preview

    // The query the controls describe now.
    CashQuery query() const;

    static constexpr int kPage = 200;

    QDateEdit* Data1;
    QDateEdit* Data2;
    QCheckBox* CheckBox_quarto;          // "Quarto"
    QComboBox* DBLookupComboBox1;        // the rooms by "Nome"
    QComboBox* ComboBox_paga;            // "Sim", "Não"
    shell::RadioGroup* RadioGroup_pernite;   // "Sim", "Não", "Todos"
    QCheckBox* CheckBox1;                // "Operador"
    QComboBox* DBLookupComboBox2;        // every operator by "NOME"
    shell::RadioGroup* RadioGroup1;      // "Todos", "Somente Horas", "Somente Consumo"
    shell::RadioGroup* RadioGroup2;      // "Dinheiro", "C. Credito", "C. Debito", "Pix", "Todos"
    QLabel* LabelLveiculo;               // "Cliente"
    QCheckBox* CheckBox_veiculo;
    QLineEdit* editlLveiculo;
    QPushButton* dxButton4;              // "Consultar"
    QTableView* DBGrid1;
    QDoubleSpinBox* CurrencyEdit_Troco;  // the total of the rows selected
    QWidget* Panel3;                     // covers the grid until the first query
    QPushButton* dxButton1;              // "Deletar"
    QPushButton* dxButton5;              // "Imprimi"
    QPushButton* dxButton2;              // "OK"
    QPushButton* Button_exportar;        // "Exportar": every row selected, to a spreadsheet file
    QPushButton* Button_visualizar;      // "Visualizar"
    ui::QueryChart* Chart_caixa;         // the money per day (per hour over one day) beside the grid

    shell::GridModel& grid() { return *grid_; }

protected:
    bool handleKey(int key) override;

private:
    void run(const CashQuery& q);

    data::Table book_;                   // this window's own handle on "CAIXA"
    shell::GridModel* grid_;
    std::optional<CashQuery> last_;      // the query whose rows the grid shows
    data::Money total_;
};

} // namespace cash

#pragma once
// The closings of a date range ("doccaixa"), optionally of the operator who closed; deleting one
// closing record; the printed "RESUMO DE FECHAMENTO".
#include "cash/cashqueries.h"
#include "data/table.h"
#include "shell/ui/deskwindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;

namespace cash {

class TFrm_fechamentos : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_fechamentos(shell::Desk& desk);

    // "Fechamentos" in the settings menu: the operator list read afresh.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void ConsultarClick();   // "Consultar"
    void ExcluirClick();     // "Excluir": the closing under the cursor, at once
    void ImprimirClick();    // "Imprimir": the closings last listed
    void VisualizarClick();  // "Visualizar"

    ClosingsQuery query() const;

    QDateEdit* Data1;
    QDateEdit* Data2;
    QCheckBox* CheckBox1;            // "Operador"
    QComboBox* ComboBox1;            // every operator's name
    QPushButton* dxButton2;          // "Consultar"
    QTableView* DBGrid1;
    QPushButton* dxButton_VALORES;   // "Excluir"
    QPushButton* dxButton3;          // "Imprimir"
    QPushButton* dxButton1;          // "OK"
    QPushButton* Button_exportar;    // "Exportar": the closings listed to a spreadsheet file
    QPushButton* Button_visualizar;  // "Visualizar": the closings listed as a page report, in the preview

    shell::GridModel& grid() { return *grid_; }

protected:
    bool handleKey(int key) override;

private:
    void run(const ClosingsQuery& q);

    data::Table closings_;           // this window's own handle on "doccaixa"
    shell::GridModel* grid_;
    std::optional<ClosingsQuery> last_;
};

} // namespace cash

#pragma once
// The expenses register: the expenses of a date range (optionally of one cost centre and of one
// paid state) with their total, the editing panel for one expense, and the cost centres. Both
// cost-centre choosers show the same list and the same choice.
#include "cash/expenses.h"
#include "shell/ui/deskwindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace shell {
class RadioGroup;
}

namespace cash {

class Tfrm_despesas : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_despesas(shell::Desk& desk);

    // The settings menu's "Despesas": the cost centres read afresh and the expenses listed.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void listar();                  // "Consulta", a paid filter chosen, a cost centre chosen in the filter
    void NovaDespesaClick();        // "Nova Despesa"
    void EditarDespesaClick();      // "Editar Despesa"
    void ConfirmaClick();           // "Confirma" of the editing panel
    void ExcluirDespesaClick();     // "Excluir Despesa"
    void NovoCcClick();             // "Novo": a cost centre
    void ExcluirCcClick();          // "Excluir": the chosen cost centre

    // The chosen cost centre's name (what an expense stores and the filter compares).
    QString chosenCc() const;
    // Chooses the cost centre at this position of the list, in both choosers (-1: none).
    void chooseCc(int index);

    QLabel* Label9;                     // "DESPESAS"
    QDateEdit* DateTimePicker2;         // "Data Inicial:"
    QDateEdit* DateTimePicker3;         // "Data Final:"
    QComboBox* DBLookupComboBox4;       // the filter's cost centre
    QCheckBox* CheckBox2;               // "Filtrar Por CC"
    shell::RadioGroup* RadioGroup4;     // "Sim", "Não", "Todos"
    QPushButton* dxButton11;            // "Consulta"
    QTableView* DBGrid2;
    QDoubleSpinBox* CurrencyEdit_Troco; // the total listed
    QPushButton* dxButton9;             // "Novo"
    QPushButton* dxButton10;            // "Excluir"
    QPushButton* dxButton3;             // "Nova Despesa"
    QPushButton* dxButton5;             // "Editar Despesa"
    QPushButton* dxButton6;             // "Excluir Despesa"
    QPushButton* dxButton1;             // "OK"

    QWidget* Panel_despesa;             // the editing panel
    QLabel* Panel8;                     // "Nova Despesa" / "Editar Despesa"
    QDateEdit* DateTimePicker1;         // "Data"
    QLineEdit* Edit_desc;               // "Descriminação"
    QDoubleSpinBox* CurrencyEdit_valor; // "Valor"
    QSpinBox* CurrencyEdit_quant;       // "Quantidade"
    QDateEdit* DateEdit1;               // "Vencimento" (may be left empty)
    QComboBox* DBLookupComboBox3;       // the panel's cost centre
    shell::RadioGroup* RadioGroup3;     // "Pago": "Sim", "Não"
    QPushButton* dxButton7;             // "Confirma"
    QPushButton* dxButton8;             // "Cancelar"

    shell::GridModel& grid() { return *grid_; }

protected:
    bool handleKey(int key) override;

private:
    void loadCostCentres(qint64 keepRowid, int fallbackIndex);
    qint64 chosenCcRowid() const;
    qint64 currentExpense() const;      // the rowid under the grid cursor, 0 for none
    QString vencimentoText() const;
    void setVencimento(const QString& text);
    void showPanel(const QString& header);

    shell::GridModel* grid_;
    qint64 editing_ = 0;                // the expense the panel edits
    QString keptCc_;                    // an edited expense's cost centre no longer in the list
    QString storedVencimento_;          // an edited expense's due date as stored ("SAIDA")
    QDate shownVencimento_;             // what DateEdit1 showed for it: unchanged, the stored text is kept
};

} // namespace cash

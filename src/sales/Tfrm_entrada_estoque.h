#pragma once
// The stock entry window: the entries recorded (one per supplier document), "Novo" to build a new
// one on this desk, "Excluir" to delete the current one, and the entry panel that takes the
// document, the supplier, the products received with their quantity and unit cost, the paid state
// and the due date, and records the entry with the stock it brings.
#include "sales/stockentry.h"
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace sales {

class Tfrm_entrada_estoque : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_entrada_estoque(shell::Desk& desk);

    // The settings menu's "Entrada estoque": the entries listed, the panel hidden.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void listar();                      // the entries as stored now
    void Novo();                        // "Novo": an empty entry in the panel
    void Excluir();                     // "Excluir": the current entry, at once
    void AdicionarProdutos();           // "Adcionar Produtos": the product lookup
    void addItem(const ProductValues& product, qint64 quantity);   // from the quantity window
    void removeLine();                  // Delete on the entry's lines
    void Confirmar();                   // "Confirmar"
    void Cancelar();                    // "Cancelar"

    const StockEntry& entry() const { return entry_; }
    shell::GridModel& grid() { return *grid_; }

    QLabel* Label_titulo;
    QTableView* DBGrid1;                // the entries recorded
    QPushButton* dxButton_VALORES1;     // "Novo"
    QPushButton* dxButton1;             // "Excluir"
    QPushButton* dxButton5;             // "OK"
    QPushButton* dxButton8;             // "OK"

    QWidget* Panel1;                    // the entry panel
    QLineEdit* Edit_documento;          // "Documento Nota"
    QLineEdit* Edit_fornecedor;         // "Fornecedor"
    QTableView* DBGrid2;                // the entry's lines
    QPushButton* dxButton6;             // "Adcionar Produtos"
    QComboBox* ComboBox_pago;           // "Pago": "Sim", "Não"
    QDateEdit* DateTimePicker1;         // "Vencimento"
    QLabel* Panel_total;                // the entry's total
    QPushButton* dxButton3;             // "Confirmar"
    QPushButton* dxButton4;             // "Cancelar"

signals:
    // "Adcionar Produtos": the product lookup in the stock-entry mode.
    void productsRequested();

protected:
    bool handleKey(int key) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showLines();
    bool panelShown() const;
    void placePanel();

    StockEntry entry_;
    shell::GridModel* grid_;
    shell::GridModel* lines_;
};

} // namespace sales

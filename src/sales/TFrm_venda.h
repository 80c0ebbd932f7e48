#pragma once
// The direct sale window ("VENDA RÁPIDA"): the counter sale being built on this desk, its total in
// figures and in words, and the payment panel that takes the payment, the change and the buyer,
// prints the sale ticket and records the sale.
#include "sales/sale.h"
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"

class QBoxLayout;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class QVBoxLayout;
class QHBoxLayout;

namespace shell {
class RadioGroup;
}

namespace sales {

class TFrm_venda : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_venda(shell::Desk& desk);

    // Shows the window full screen with an empty sale (a sale left unfinished here is discarded).
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void addItem(const ProductValues& product, qint64 quantity);   // from the quantity window
    void produtos();                     // F2, "F2 - Produtos"
    void excluirTudo();                  // "EXCLUIR TUDO"
    void removeUnit();                   // Delete on the item list
    void abrirFechamento();              // F5, "F5 FECHAR A VENDA": the payment panel
    void cancelarFechamento();           // Esc on the payment panel, "Esc -Cancelar"
    void finalizar();                    // F5 on the panel, Enter in the amount, "F5 - Confirmar"
    void Currency_Edit_trocoChange();    // the change follows the amount received
    void RadioGroup1Click();             // "Funcionários" / "Diversos"
    void Timer1Timer();                  // date, time and week day

    const Sale& sale() const { return sale_; }

    QLabel* Label6;
    QLabel* PanelAVULSO;
    QLabel* Label2;
    QLabel* Label_HORA;
    QLabel* Label_diasemana;
    QTableView* DBGrid2;
    QLabel* Label3;
    QLabel* Panel14;
    QLabel* Panel_total;                 // hidden: the sale total as a number
    QLabel* Label_VALOR_EXT;
    QPushButton* dxButton5;              // "F2 - Produtos"
    QPushButton* dxButton_ESTOQUE20;     // "EXCLUIR TUDO"
    QPushButton* dxButton1;              // "F5 FECHAR A VENDA"
    QPushButton* dxButton3;              // "OK"
    QTimer* Timer1;

    QWidget* Panel_FECHAMENTO;
    QLabel* Label9;
    QLabel* Label8;
    QLabel* Label7;
    QLabel* Panel13;
    QListWidget* abfImageListBox1;
    QLabel* Label1;
    QDoubleSpinBox* Currency_Edit_troco; // the amount received
    QLabel* Label5;
    QLabel* CurrencyEdit_Troco;          // the change
    QDoubleSpinBox* CurrencyEdit2;       // hidden: the total handed to the panel
    shell::RadioGroup* RadioGroup1;
    QListWidget* ListBox_responsavel;
    QLabel* Label4;
    QLineEdit* Edit_cliente;
    QPushButton* dxButton7;              // "F5 - Confirmar"
    QPushButton* dxButton8;              // "Esc -Cancelar"
    QWidget* Panel_AGUARDE;
    QProgressBar* Gauge2;

signals:
    // F2: the product lookup in the counter-sale mode.
    void productsRequested();

protected:
    bool handleKey(int key) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void recalculate();
    void waiting(bool on);
    void gauge(int value);
    bool panelShown() const;

    // The total and the buttons: one row, or the buttons under the total on a narrow screen.
    QBoxLayout* bottom_ = nullptr;
    QVBoxLayout* totals_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    Sale sale_;
    shell::GridModel* grid_;
    QStringList employees_;              // the names listed when the panel opened
};

} // namespace sales

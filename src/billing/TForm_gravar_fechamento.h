#pragma once
// The closing window: takes the payment of a stay handed over by the account window and runs the
// closing (the bill printed first where the print settings say so, then everything recorded in
// one act), or the consumption-only closing. It also prints the account bill ticket.
#include "billing/closing.h"
#include "shell/ui/act.h"
#include "shell/ui/deskwindow.h"

class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace billing {

class TForm_gravar_fechamento : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TForm_gravar_fechamento(shell::Desk& desk);

    // Fills the window from the hand-over and shows it, the payment list on its first entry.
    using Request = ClosingRequest;
    void abrir(const ClosingRequest& r);
    const ClosingRequest& request() const { return request_; }

    void fechar();                    // the closing sequence (F5, Enter in the cash received)
    void imprimirClick();             // "imprimir": the bill report
    void Speed_pintMATRICIALClick();  // the account bill ticket on the receipt printer
    void cancelar();                  // Esc: nothing recorded, the account stays open
    void Currency_Edit_trocoChange(); // the change follows the cash received
    // The PIX QR code of the amount due, shown while the payment is PIX and the house has a key.
    void showPix();
    const QString& pixPayloadShown() const { return pixShown_; }

    QLabel* Panel_cosumo;             // hidden mode
    QLabel* Panel_registro;           // hidden stay code
    QLabel* Panel_QUARTO;
    QLabel* Label_modo;   // shown for a consumption-only closing
    QLabel* Panel_cliente2;           // hidden
    QLabel* Panel_entrada;            // hidden
    QLabel* Edit_veiculo;
    QLabel* Label_tarifa;
    QLabel* Label_tmp;                // hidden
    QPlainTextEdit* Memo_obs;
    QPlainTextEdit* Memo2;
    QLabel* Label_total_quarto;
    QLabel* Label_desconto;
    QLabel* Label_consumo;
    QLabel* Label_total_geral;
    QLabel* Label_entrada;            // the stay's deposit, shown when it has one
    QLabel* Label_apagar;             // "A Pagar": the grand total less the deposit
    QLabel* Label_troco;
    QDoubleSpinBox* Currency_Edit_troco;
    QListWidget* abfImageListBox1;
    QWidget* Panel_pix;               // under the change: the PIX QR code of the amount due
    QLabel* Image_pix;
    QPushButton* dxButton_confirmar;  // "F5 - Confirmar Fechamento"
    QPushButton* dxButton_imprimir;   // "imprimir"
    QPushButton* Speed_pintMATRICIAL; // "Cupom da Conta"
    QPushButton* dxButton_cancelar;   // "Esc Cancelar"
    QWidget* Panel_aguarde;           // "AGUARDEM" with its progress
    QProgressBar* ProgressBar1;
    QWidget* Panel_aguarde2;          // the full-window "AGUARDE.."

signals:
    // For the guest's screen: what this closing collects and the PIX code of that amount now on
    // the screen (empty: none); an empty view once the closing leaves the desk.
    void guestPaymentChanged(const billing::GuestView& v, const QString& pixPayload);
    // The stay was closed: the account window goes.
    void accountClosed(const QString& codigoqaurto);
    // The consumption of the stay was recorded: the account window lists what is left.
    void consumptionClosed(const QString& codigoqaurto);
    // The stay's items changed on another desk: the closing went back, the account lists them anew.
    void accountChanged(const QString& codigoqaurto);

protected:
    // The refusal steps shared by the closing and the consumption-only closing.
    shell::Act<ClosingResult> closingSteps();

    bool handleKey(int key) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    ClosingAct act() const;
    void consumptionOnly();
    bool printBill();                 // false when printing failed (the operator was told)
    void waiting(bool on);
    void progress(int value);

    ClosingRequest request_;
    QString pixShown_;
    QList<QWidget*> depositLines_;    // "Entrada" and "A Pagar" with their captions
};

} // namespace billing

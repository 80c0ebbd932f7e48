#pragma once
// The account window ("CONTA"): the open account of an occupied room, full screen. It shows the
// stay, its consumption items and the totals, computes the time charge, switches the stay between
// hourly and overnight charging, and on leaving keeps persons, observation and deposit.
#include "billing/account.h"
#include "billing/charge.h"
#include "billing/guestview.h"
#include "billing/prepaid.h"
#include "shell/ui/deskwindow.h"
#include "billing/ui/windows.h"
#include "shell/ui/widgets.h"
#include "stay/roomchange.h"
#include <QStringList>

class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTableView;
class QTimer;
class QVBoxLayout;

namespace billing {

class TFrm_fechamento : public shell::DeskWindow {
    Q_OBJECT
public:
    using Request = AccountRequest;

    explicit TFrm_fechamento(shell::Desk& desk);

    // Loads the stay and shows the window.
    void abrir(const Request& r);

    void filtro01Click();            // the load
    void recomputeConsumption();     // hidden button "c"
    // The items, the prepaid time and the charge read again (another desk changed the account);
    // the discount typed stays.
    void refreshAccount();
    // The stay now goes on under another code (its prepaid hours are to be paid at the closing).
    void stayRenamed(const QString& oldCode, const QString& newCode);
    void recomputeTotals();
    void BitBtn2Click();             // the charge computation ("valor")
    void dxButton_pernoiteClick();   // "Vira Pernoite" / "Vira Hora"
    void leave();                    // Esc, "X", "OK"
    void closedByClosing();          // the stay was closed: the window goes, keeping nothing
    void dxButtonMudarClick();       // "Mudar de Quarto": hands the stay to the room change and goes
    void Timer1Timer();              // the tolerance blink
    void itemChange(ItemChange change);   // on the selected item
    void F7();                       // the grand total as spoken words
    // The hand-over to the closing: mode "CONTA" (F5, "F5 Finalizar Conta") or "SOMENTE CONSUMO" (F4).
    ClosingRequest closingRequest(const QString& modo) const;
    // The last hand-over made to the closing.
    const ClosingRequest& lastHandOver() const { return lastHandOver_; }

    // The selected item (its row in the list), -1 when none.
    int selectedItem() const { return selected_; }
    void selectItem(int row);
    const QStringList& spokenAmount() const { return spoken_; }
    // The time charged: nothing while the stay is within the tolerance.
    data::Money timeCharge() const { return tolerance_ ? data::Money() : time_; }
    data::Money grandTotal() const { return grand_; }
    data::Money deposit() const { return deposit_; }
    data::Money change() const { return change_; }

    QLabel* Panel_registro;          // hidden stay code
    QLabel* Label_NOME_QAURTO;
    QPushButton* dxButton_pernoite;
    QPushButton* dxButtonX;
    QLabel* Edit_dataentread;
    QLabel* Label_tmp;
    QLabel* Label_tarifa;
    QLabel* Edit_veiculo;
    QLabel* Panel_quarto;
    QLabel* Label_total_minutos;
    QPlainTextEdit* Memo_obs;
    QWidget* DBCtrlGrid1;            // the item tiles
    QTableView* DBGrid2;             // the item grid
    QLabel* Panel_conta_itens;
    QLabel* CurrencyValor_tempo;
    QLabel* Panel_total;
    QDoubleSpinBox* CurrencyEdit_desconto;
    QLabel* CurrencyEditTotalgera;
    // Shown for a stay opened from a reservation with an advance: the deposit ("Adiantamento",
    // booked in the cash book when it was taken) and what is left to pay ("A Pagar").
    QLabel* CurrencyEdit_entrada;
    QLabel* CurrencyEdit_apagar;
    // Shown for a stay with time bought: until when ("Tempo pago até 14:30") and what was paid.
    QLabel* Label_tempopago;
    QLabel* CurrencyEdit_tempopago;
    QPlainTextEdit* Memo_desconto;
    QLabel* Panel_TOLERANCIA;
    QWidget* Panel_aguarde;
    QProgressBar* ProgressBar1;
    QPushButton* dxButtonFinalizar;  // "F5 Finalizar Conta"
    QPushButton* dxButtonMudar;      // "Mudar de Quarto"
    QPushButton* dxButtonTempo;      // "F6 Mais Tempo"
    QPushButton* dxButtonProdutos;   // "F2 - Produtos"
    QPushButton* dxButtonOK;         // "OK"
    QTimer* Timer1;

signals:
    // F5 / F4: the closing takes over with this request.
    void closingRequested(const billing::ClosingRequest& r);
    // F2, "F2 - Produtos": the product lookup for this stay's account.
    void productsRequested(const QString& codigoqaurto);
    // "Mudar de Quarto": the room change takes over the stay (the board's clock stays held).
    void roomChangeRequested(const stay::RoomChangeHandOver& r);
    // What the guest's screen shows of this account: told at every change of the totals, and
    // empty once the window closes or a stay could not be loaded.
    void guestViewChanged(const billing::GuestView& v);
    // F9: the guest's screen.
    void guestScreenRequested();
    // F6, "F6 Mais Tempo": prepaid hours for this stay.
    void prepaidTimeRequested(const QString& codigoqaurto);

protected:
    bool handleKey(int key) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void progress(int value);
    void rebuildTiles();
    void showTiles();
    void handOver(const QString& modo, bool keepObs = true);
    // The stay's values on one line (as drawn for the 1366 pixel screen) where the window is wide
    // enough for them, else on two, so that the window fits a 1024 pixel screen whole.
    void placeInfo(bool oneRow);
    void reflowInfo();
    ClosingRequest lastHandOver_;

    QString codigo_;
    AccountRoom room_;              // the stay as last loaded: what the labels above show
    PrepaidTime prepaid_;           // its prepaid time as last loaded
    data::Money deposit_;           // its advance as last loaded from the cash book
    data::Money time_;
    data::Money consumption_;
    data::Money change_;
    data::Money grand_;
    bool tolerance_ = false;
    bool loaded_ = false;   // the stay shown was found by the last load
    int selected_ = -1;
    QStringList spoken_;
    shell::GridModel* items_;
    static constexpr int kTiles = 9;
    struct Tile {
        shell::ClickLabel* frame;
        QLabel *name, *price, *qty, *total;
    };
    std::vector<Tile> tiles_;
    QScrollBar* tileScroll_;
    QWidget* toleranceSlot_;
    QVBoxLayout* tilesLayout_;
    static constexpr int kInfoSpacing = 6;
    QHBoxLayout *infoTop_, *infoBottom_;
    std::vector<QWidget*> infoFirst_, infoSecond_;   // captions and values; nullptr: the stretch
    bool oneRowInfo_ = false;
    std::vector<QWidget*> depositLines_;   // "Adiantamento" and "A Pagar" with their captions
    std::vector<QWidget*> prepaidLines_;   // the time bought and what was paid for it
};

} // namespace billing

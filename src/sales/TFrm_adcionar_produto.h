#pragma once
// The quantity window ("Adcionar Produto"): follows the product lookup and asks how many units of
// the chosen product go onto the room's account or the counter sale; for a stock entry it also
// asks what a unit cost.
#include "sales/lookup.h"
#include "shell/ui/deskwindow.h"
#include "shell/ui/widgets.h"
#include <optional>

class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;

namespace sales {

class TFrm_adcionar_produto : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_adcionar_produto(shell::Desk& desk);

    // Shows the chosen product with its picture and stock warning, the focus on the quantity, and
    // starts the blinking.
    using Request = QuantityRequest;
    void abrir(const QuantityRequest& r);

    void add();             // Enter, F5
    void Panel6Click();     // "OK"
    void Timer1Timer();     // the frame's blink

    // The quantity typed: empty counts as 0; nothing when it is not a whole number.
    std::optional<qint64> quantity() const;
    const QuantityRequest& request() const { return request_; }
    // The frame's colour now: "green", "white" or "red".
    QString frameColour() const { return colour_; }

    QLabel* Label3;
    QLabel* DBText1;
    QLabel* Label2;
    QFrame* Panel811;
    QLineEdit* Panel_quantidade;
    QLabel* Label_custo;                // "CUSTO UNITÁRIO": shown for a stock entry only
    QDoubleSpinBox* Currency_custo;     // the unit cost, offered from the product's cost, else its price
    QLabel* Label11;
    QLabel* Image1;
    shell::ClickLabel* Panel6;
    QTimer* Timer1;

signals:
    // The counter sale's product and quantity (mode "VENDA AVULSA"): the sale window holds them.
    void saleItemChosen(const sales::ProductValues& product, qint64 quantity);
    // The stock entry's product, with the unit cost typed as its "valor", and the quantity (mode
    // "ENTRADAPRODUTOS"): the stock entry window holds them.
    void stockItemChosen(const sales::ProductValues& product, qint64 quantity);
    // Units were added to the owner's items (or handed to the counter sale) in this mode.
    void consumptionAdded(const QString& modo, const QString& owner);
    // The stay asked for went on under a new code on another desk; the units went to it there.
    void stayFollowed(const QString& oldCode, const QString& newCode);

protected:
    bool handleKey(int key) override;
    void hideEvent(QHideEvent* e) override;

private:
    void setQuantity(qint64 q);
    void paintFrame(const QString& colour);
    // Adds the quantity to the owner's items; the quantity offered next is `next`.
    void addTo(const QString& owner, bool roomAccount, qint64 next);
    // Hands the product as stored now and the quantity to the counter sale (at its price) or to
    // the stock entry (at the cost typed).
    void handOver();
    // The quantity typed, when it is one to add: else the window says why or offers 1.
    std::optional<qint64> quantityToAdd();
    void added(const QString& owner, qint64 next);

    QuantityRequest request_;
    QString colour_;
};

} // namespace sales

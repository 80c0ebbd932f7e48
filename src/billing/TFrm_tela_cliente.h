#pragma once
// The guest's screen: the clock line over the house's logo, and while the desk has an account
// open, the room, the entry and exit and the amounts in large letters. It refreshes once a second
// and never takes the focus from the desk.
#include "billing/guestview.h"
#include "shell/ui/deskwindow.h"
#include <vector>

class QLabel;
class QTimer;

namespace billing {

// Where the guest's screen opens: on the second screen, borderless and full (at start, when one
// is connected), or as a window of its own over the desk (F9 on the account window).
struct GuestScreenRequest {
    bool secondScreen = false;
};

class TFrm_tela_cliente : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_tela_cliente(shell::Desk& desk);

    using Request = GuestScreenRequest;
    void abrir(const Request& r);

    // The account the desk shows now (an empty view: only the clock line).
    void setView(const GuestView& v);
    // While a closing is on the desk: what it collects, shown in place of the account, and the PIX
    // code of that total (empty: none). An empty view: back to the account.
    void setPayment(const GuestView& v, const QString& pixPayload);
    // The once-a-second refresh.
    void refresh();

    QLabel* Panel2;                  // the clock line; a click closes the window
    std::vector<QLabel*> accountPanels;   // "FECHAMENTO DE CONTA" and the six account lines
    QLabel* Image_logo;
    QWidget* Panel_pix;              // "PAGUE COM PIX" and the code, in place of the logo
    QLabel* Image_pix;
    QTimer* Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GuestView view_;      // the account
    GuestView payment_;   // the closing, which the guest is paying now
};

} // namespace billing

#pragma once
// The guest's screen: the clock line over the house's logo, and while the desk has an account
// open, the room, the entry and exit and the amounts in large letters. It refreshes once a second
// and never takes the focus from the desk. It lays itself out for the size it is given (the
// screen it fills, from 800 x 600 up): the letters and the PIX code grow and shrink together, the
// 768 lines it was drawn for keeping its letters as they were, and the code always whole.
#include "billing/guestview.h"
#include "shell/ui/deskwindow.h"
#include <QImage>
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
    // Borderless over the whole of `area`, as on the guest's own monitor: laid out for that area.
    void showFilling(const QRect& area);

    // The account the desk shows now (an empty view: only the clock line).
    void setView(const GuestView& v);
    // While a closing is on the desk: what it collects, shown in place of the account, and the PIX
    // code of that total (empty: none). An empty view: back to the account.
    void setPayment(const GuestView& v, const QString& pixPayload);
    // The once-a-second refresh.
    void refresh();

    // The sizes of the screen's parts for a window of a given size.
    struct Sizes {
        double scale = 1;     // of the letters, 1 on 768 lines
        int clockHeight = 80; // the clock line's bar
        int clockPx = 34;     // letters of the clock line, the account lines and "PAGUE COM PIX"
        int titlePx = 40;     // letters of "FECHAMENTO DE CONTA"
        int linePx = 34;
        int qrSide = 0;       // the square the PIX code is drawn within (0: no code)
        QSize logo;           // the box the house's logo is drawn within, below the lines
    };
    // `qrModules`: modules a side of the code shown, quiet zone included (0: none). Every line of
    // `lines` fits the width, and the code keeps at least kMinModulePixels a module while the
    // letters can still shrink.
    Sizes sizesFor(const QSize& window, const QStringList& lines, int qrModules) const;
    const Sizes& sizes() const { return sizes_; }
    static constexpr int kMinModulePixels = 3;

    QLabel* Panel2;                  // the clock line; a click closes the window
    std::vector<QLabel*> accountPanels;   // "FECHAMENTO DE CONTA" and the six account lines
    QLabel* Image_logo;
    QWidget* Panel_pix;              // "PAGUE COM PIX" and the code, in place of the logo
    QLabel* Image_pix;
    QTimer* Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Sizes the letters, the code and the logo for the window's size and what it shows.
    void fit();
    QLabel* pixCaption_;
    QString pixPayload_;   // the code shown (empty: none)
    QImage logo_;
    Sizes sizes_;
    bool fitted_ = false;
    GuestView view_;      // the account
    GuestView payment_;   // the closing, which the guest is paying now
};

} // namespace billing

#pragma once
// The cleaning window: frees a room in cleaning and puts its cleaning down to the person chosen.
#include "shell/ui/deskwindow.h"
#include "stay/ui/windows.h"
#include "stay/cleaning.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace stay {

class Tfrm_limpesa : public shell::DeskWindow {
    Q_OBJECT
public:
    using Request = CleaningRequest;

    explicit Tfrm_limpesa(shell::Desk& desk);

    // Fills the list of operators and shows the window; the list takes the focus 100 ms later.
    // The board's clock stays held until the window closes.
    void abrir(const Request& r);

    void dxButton3Click();   // "CONFIRMAR"
    void dxButton4Click();   // "CANCELAR", Esc
    void Timer1Timer();      // the focus on the list

    QLabel* Panel_nome;
    QLabel* Panel_registro;  // hidden stay code
    QListWidget* ListBox1;   // "Responsavel"
    QPushButton* dxButton3;
    QPushButton* dxButton4;
    QTimer* Timer1;

protected:
    bool handleKey(int key) override;

private:
    void leave();
};

} // namespace stay

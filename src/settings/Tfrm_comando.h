#pragma once
// The command window: F1 on the main window, a room number typed, Enter, and the room opens as a
// click on its tile opens it.
#include "shell/ui/deskwindow.h"

class QLineEdit;
class QPushButton;

namespace settings {

class Tfrm_comando : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_comando(shell::Desk& desk);

    // Shows the window with the field emptied and focused.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    // Enter or "Confirmar": the window closes, then the room of the number typed opens; "Quarto
    // não localizado" when no room holds that number.
    void Confirmar();

    QLineEdit* Edit_numero;
    QPushButton* Button_cancelar;
    QPushButton* Button_confirmar;

protected:
    bool handleKey(int key) override;
};

} // namespace settings

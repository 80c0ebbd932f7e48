#pragma once
// The about window: the program's name and version on a white panel, and "OK".
#include "shell/ui/deskwindow.h"
#include <QPushButton>

namespace settings {

class TFrm_sobre : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_sobre(shell::Desk& desk);
    using Request = shell::NoRequest;
    void abrir(const Request& = {}) { showCentred(); }
    QPushButton* Button_OK;

protected:
    bool handleKey(int key) override;
};

} // namespace settings

#pragma once
// The print settings window: which tickets print, ask or stay unprinted, the printer port and the
// rooms' refresh interval, all kept in the single row of "impressao".
#include "shell/ui/radiogroup.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include "shell/ui/deskwindow.h"
#include <QWidget>
#include <array>

namespace print {


class Tfrm_impressao : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_impressao(shell::Desk& desk);

    // Loads the row into the controls and shows the window (the settings menu's "Impressão").
    using Request = shell::NoRequest;
    void abrir(const Request& = {});
    // "OK": stores the controls into the row and closes the window.
    void dxButton1Click();

    shell::RadioGroup* RadioGroup1;   // "pergunta"
    shell::RadioGroup* RadioGroup2;   // "pergunta2"
    shell::RadioGroup* RadioGroup3;
    shell::RadioGroup* RadioGroup4;
    shell::RadioGroup* RadioGroup5;
    shell::RadioGroup* RadioGroup6;
    shell::RadioGroup* RadioGroup7;
    shell::RadioGroup* RadioGroup8;   // "pergunta8"
    QLineEdit* Edit_porta;
    QSpinBox* CurrencyEdit1;   // "atualizacaoquartos", whole numbers
    QPushButton* dxButton1;    // "OK"

protected:

private:
    std::array<shell::RadioGroup*, 8> groups() const;
};

} // namespace print

#pragma once
// The print settings window: which tickets print, ask or stay unprinted, the printer port and the
// rooms' refresh interval, all kept in the single row of "impressao".
#include "print/ui/radiogroup.h"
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
    void showSettings();
    // "OK": stores the controls into the row and closes the window.
    void dxButton1Click();

    print::RadioGroup* RadioGroup1;   // "pergunta"
    print::RadioGroup* RadioGroup2;   // "pergunta2"
    print::RadioGroup* RadioGroup3;
    print::RadioGroup* RadioGroup4;
    print::RadioGroup* RadioGroup5;
    print::RadioGroup* RadioGroup6;
    print::RadioGroup* RadioGroup7;
    print::RadioGroup* RadioGroup8;   // "pergunta8"
    QLineEdit* Edit_porta;
    QSpinBox* CurrencyEdit1;   // "atualizacaoquartos", whole numbers
    QPushButton* dxButton1;    // "OK"

protected:

private:
    std::array<print::RadioGroup*, 8> groups() const;
};

} // namespace print

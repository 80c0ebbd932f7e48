#pragma once
// The print settings window: which tickets print, ask or stay unprinted, the printer port and the
// rooms' refresh interval, all kept in the single row of "impressao"; and the receipt printer's
// profile, kept in lumivarte.ini beside the database ([impressora] modelo). The port is a device,
// a file or a CUPS queue (stored in "porta" as "cups:" and the queue's name). "Página de teste"
// prints a test ticket with the choices as the window shows them, stored or not.
#include "shell/ui/radiogroup.h"
#include <QComboBox>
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
    // "OK": stores the controls into the row (and the profile into the settings file) and closes
    // the window.
    void dxButton1Click();
    // "Página de teste": the test ticket to the port shown, with the profile shown; a message says
    // where it went or why it did not.
    void Button_testeClick();

    shell::RadioGroup* RadioGroup1;   // "pergunta"
    shell::RadioGroup* RadioGroup2;   // "pergunta2"
    shell::RadioGroup* RadioGroup3;
    shell::RadioGroup* RadioGroup4;
    shell::RadioGroup* RadioGroup5;
    shell::RadioGroup* RadioGroup6;
    shell::RadioGroup* RadioGroup7;
    shell::RadioGroup* RadioGroup8;   // "pergunta8"
    QComboBox* ComboBox_destino;   // "Porta, dispositivo ou arquivo" / "Fila CUPS"
    QLineEdit* Edit_porta;
    QComboBox* ComboBox_modelo;    // the printer profiles
    QPushButton* Button_teste;     // "Página de teste"
    QSpinBox* CurrencyEdit1;   // "atualizacaoquartos", whole numbers
    QPushButton* dxButton1;    // "OK"

protected:

private:
    std::array<shell::RadioGroup*, 8> groups() const;
    // "porta" as the controls give it.
    QString chosenPorta() const;
    void destinationChanged();
};

} // namespace print

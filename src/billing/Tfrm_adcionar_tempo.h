#pragma once
// Prepaid time for an occupied room, from the account window (F6): one to five hours, paid now
// with its payment type and price, or to be paid at the closing (the stay goes on under a new
// code, the guest's fields as typed). "CONFIRMAR" records it and, as the print settings say
// ("pergunta7"), prints its ticket.
#include "billing/prepaid.h"
#include "shell/ui/deskwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace billing {

struct PrepaidRequest {
    QString codigoqaurto;   // the stay the hours are for
};

class Tfrm_adcionar_tempo : public shell::DeskWindow {
    Q_OBJECT
public:
    using Request = PrepaidRequest;
    explicit Tfrm_adcionar_tempo(shell::Desk& desk);

    // Shows the window for the stay; "error ao carrega quarto" when no room holds it open.
    bool abrir(const Request& r);

    void payChosen();            // "Pagar Agora?"
    void hoursChosen();          // "Tempo"
    void CONFIRMARClick();
    void CANCELARClick();

    // What the window would record now.
    PrepaidAct act() const;

    QLabel* Panel_QUARTO;
    QLabel* Panel_codigo;        // the stay code
    QLabel* Label_codigo;        // the new code of the "Não" case
    QComboBox* ComboBox_pagar;   // "Sim" / "Não"
    QLabel* Label_tempo;
    QComboBox* ComboBox_tempo;
    QLabel* Label_pagamento;
    QComboBox* ComboBox_pagamento;
    QLabel* Label_total;
    QLabel* CurrencyEdit_total;  // the price, red
    QLabel* Label_termino;
    QWidget* Panel_novo;         // the guest's fields of the "Não" case
    QLineEdit* Edit_pessoas;
    QLineEdit* Edit_nome;
    QLineEdit* Edit_rg1;
    QLineEdit* Edit_rg2;
    QLineEdit* Edit_veiculo;
    QLineEdit* Edit_placa;
    QPlainTextEdit* Memo_obs;
    QPushButton* CONFIRMAR;
    QPushButton* CANCELAR;

signals:
    // Recorded: the stay `oldCode` now goes on as `newCode` (the same code when paid now).
    void timeAdded(const QString& oldCode, const QString& newCode);

protected:
    bool handleKey(int key) override;

private:
    bool payNow() const;
    void showQuote();
    QString codigo_;
    data::Money price_;
};

} // namespace billing

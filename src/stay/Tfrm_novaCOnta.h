#pragma once
// The account-opening window: books a guest into a room, or marks the room reserved or in
// maintenance.
#include "shell/ui/widgets.h"
#include "stay/accountopening.h"
#include "stay/novaconta.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include "shell/ui/deskwindow.h"
#include <QWidget>


namespace stay {

class Tfrm_novaCOnta : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_novaCOnta(shell::Desk& desk);

    // Shows the window for a room: builds the stay code, empties "clienteentrada", resets the
    // persons count and the overnight box.
    using Request = NovaContaRequest;
    void abrir(const NovaContaRequest& r);

    void dxButton1Click();   // "F5 - CONFIRMAR"
    void dxButton2Click();   // "CANCELAR"
    void dxButton3Click();   // "RESEVAR"
    void dxButton5Click();   // "MANUTENÇÃO"
    void lookUpHistory();    // Enter in the document field: the bad payer's warning, the history

    QString stayCode() const { return codigo_; }

    QLabel* Label_nome;
    QLabel* Label_numero;
    QLineEdit* Edit_RG1;
    QLineEdit* Edit_obs;
    QCheckBox* CheckBox_pernoite;
    QSpinBox* Currencypessoas;
    QPushButton* dxButton1;
    QPushButton* dxButton2;
    QPushButton* dxButton3;
    QPushButton* dxButton5;
    shell::ClickLabel* Label_historico;
    QWidget* Panel1;
    QTableView* historyGrid;
    QPushButton* dxButton4;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void run(OpeningAct act);
    void leave();
    // Tells the operator, once for each document typed, that the register marks its customer as a
    // bad payer; the operator goes on as he chooses.
    void warnOfBadPayer();
    void showHistoryPanel();
    bool handleKey(int key) override;

    QString codigo_;
    bool codeWhole_ = true;
    QString statusWhenShown_;
    QString warnedOf_;            // the document the bad payer's warning was last shown for
    shell::GridModel* history_;   // the last lookup's rows, listed by the history panel
};

} // namespace stay

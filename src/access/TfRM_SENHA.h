#pragma once
// The login window: the password alone names the operator. Every way out of it (Enter, "OK",
// "CANCELAR", or a close before the first attempt) is a login attempt, so leaving it with a wrong
// or empty password logs the current operator out. A house with no operator at all is offered
// the creation of its first one, with every right.
#include "shell/ui/deskwindow.h"
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace operators {


class TfRM_SENHA : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TfRM_SENHA(shell::Desk& desk);

    // Shows the window; when "OPERADOR" has no row, first offers to create the first operator.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void SpeedButton1Click();   // the login attempt
    void dxButton4Click();      // "MUDAR SUA SENHA"
    void criarPrimeiroOperador();

    // Set by every login attempt, never cleared during the run.
    bool tentativa = false;

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* dxButton2;     // "OK"
    QPushButton* dxButton11;    // "CANCELAR"
    QPushButton* dxButton4;     // "MUDAR SUA SENHA"
    QPushButton* SpeedButton1;  // hidden "OK"

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void logIn(qint64 rowid, const QString& nome);

};

} // namespace operators

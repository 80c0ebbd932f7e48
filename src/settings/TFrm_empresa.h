#pragma once
// The company window: name, tax number, address, e-mail address, telephones, the logo and the
// house's PIX key with the merchant name and city of its QR codes, kept in the single record of
// "empresa", which every ticket prints from.
#include "shell/ui/deskwindow.h"
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace settings {


class TFrm_empresa : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_empresa(shell::Desk& desk);

    // Loads the company record into the fields and the logo, and shows the window.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});
    void Button_logomarcaClick();   // "Modificar logomarca"
    void Button_OKClick();          // "OK"

    QLabel* Label_logomarca;
    QLabel* Image_logo;
    QPushButton* Button_logomarca;
    QLineEdit* Edit_nome;
    QLineEdit* Edit_cnpj;
    QLineEdit* Edit_ende;
    QLineEdit* Edit_cidade;
    QLineEdit* Edit_telefone;
    QLineEdit* Edit_pixchave;       // the house's PIX key: empty, no PIX code anywhere
    QLineEdit* Edit_pixnome;        // the merchant name of the PIX code
    QLineEdit* Edit_pixcidade;      // the merchant city of the PIX code
    QPushButton* Button_OK;

protected:

private:
    void showLogo(const QByteArray& jpeg);
};

} // namespace settings

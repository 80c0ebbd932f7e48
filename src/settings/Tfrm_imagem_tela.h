#pragma once
// The screen pictures window: the five status pictures of the room board ("imagem", one record)
// and the display language choice.
#include "shell/ui/deskwindow.h"
#include "shell/ui/widgets.h"
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace settings {



class Tfrm_imagem_tela : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_imagem_tela(shell::Desk& desk);

    // Opens "imagem", shows the pictures and the stored language, and shows the window.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});
    // A click on the picture of one column of "imagem" ("oculpado", "manuntecao", "livre",
    // "limpando" or "reservado").
    void pictureClick(const QString& column);
    void Button_OKClick();          // "OK"
    void Button_somClick();         // "Importar Som": a .wav file into the sound store

    QLabel* Label_titulo;
    // objectNames DBImage_oculpado, DBImage_manuntecao, DBImage_livre, DBImage_limpando,
    // DBImage_reservado, in that order.
    std::array<shell::ClickLabel*, 5> DBImage{};
    QComboBox* ComboBox_idioma;
    QPushButton* Button_OK;
    QPushButton* Button_som;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void showPictures();
};

} // namespace settings

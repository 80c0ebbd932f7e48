/*
 * A frameless, always-on-top prompt for a room number. The edit is cleared and focused on every
 * opening, and "Confirmar" or Return in the edit both run Confirmar. Confirmar closes the window,
 * takes and clears the text, and looks the room up with commandRoom. An unknown number shows
 * "Quarto não localizado"; a known room opens only when commandOpens allows it. "Cancelar" and
 * Escape just close.
 */
#include "settings/Tfrm_comando.h"
#include "settings/command.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace settings {

using namespace shell;

Tfrm_comando::Tfrm_comando(shell::Desk& desk)
    : DeskWindow(desk, "frm_comando", QString::fromUtf8("COMANDO RÁPIDO"), true, {},
                 Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(420, 210);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 20, 14);
    v->setSpacing(10);
    auto* title = titleLabel(this, QString::fromUtf8("COMANDO RÁPIDO"), 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto* prompt = captionLabel(this, "DIGITE O NUMERO DO QUARTO", 14);
    prompt->setAlignment(Qt::AlignCenter);
    v->addWidget(prompt);
    Edit_numero = named(new QLineEdit(this), "Edit_numero");
    // Digits only: anything else typed is dropped.
    Edit_numero->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), Edit_numero));
    Edit_numero->setAlignment(Qt::AlignCenter);
    Edit_numero->setStyleSheet("QLineEdit { background: silver; color: black; border: none; font-size: 22px; "
                               "font-weight: bold; }");
    Edit_numero->setFixedHeight(40);
    v->addWidget(Edit_numero);
    auto* buttons = new QHBoxLayout;
    Button_cancelar = named(new QPushButton("Cancelar", this), "Button_cancelar");
    Button_confirmar = named(new QPushButton("Confirmar", this), "Button_confirmar");
    Button_cancelar->setStyleSheet(style::button(style::kDarkRed));
    Button_confirmar->setStyleSheet(style::button(style::kGreen));
    buttons->addWidget(Button_cancelar);
    buttons->addWidget(Button_confirmar);
    v->addLayout(buttons);

    on(Button_cancelar, &QPushButton::clicked, this, [this] { close(); });
    on(Button_confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    on(Edit_numero, &QLineEdit::returnPressed, this, [this] { Confirmar(); });
    routeKeys();
}

void Tfrm_comando::abrir(const Request&) {
    Edit_numero->clear();
    showCentred();
    // Focus is set after the window is shown, so the digits go straight into the edit.
    Edit_numero->setFocus();
}

void Tfrm_comando::Confirmar() {
    // Closing comes first, so the warning or the room window that follows is not hidden under this
    // always-on-top frame.
    close();
    const QString typed = Edit_numero->text();
    // The text is taken before clearing, so the lookup gets the digits typed; the validator also
    // lets an empty string through to here.
    Edit_numero->clear();
    const std::optional<CommandRoom> room = commandRoom(*desk_.h, typed);
    if (!room) {
        desk_.MOSTRAAVISO(QString::fromUtf8("Quarto não localizado"));
        return;
    }
    // A room that is found but refused by commandOpens gets no window and no message.
    if (commandOpens(*room)) desk_.openRoom(room->nome, room->codigoqaurto);
}

bool Tfrm_comando::handleKey(int key) {
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace settings

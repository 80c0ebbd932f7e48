/*
 * A fixed-size about box with a centred text panel. "OK", Escape or Return closes it, and every
 * other key is passed on by returning false.
 */
#include "settings/TFrm_sobre.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QLabel>
#include <QVBoxLayout>

namespace settings {

using namespace shell;

TFrm_sobre::TFrm_sobre(shell::Desk& desk) : DeskWindow(desk, "Frm_sobre", "Sobre", false) {
    setFixedSize(420, 240);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 16);
    auto* panel = new QLabel("LUMI-VARTE\nGerenciamento de Motel\n\nrecepção, quartos, consumo e caixa", this);
    panel->setAlignment(Qt::AlignCenter);
    panel->setStyleSheet(style::aboutPanel());
    v->addWidget(panel, 1);
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    v->addWidget(Button_OK, 0, Qt::AlignHCenter);
    on(Button_OK, &QPushButton::clicked, this, [this] { close(); });
    routeKeys();
}

bool TFrm_sobre::handleKey(int key) {
    // Only these two keys are handled here; any other key returns false.
    if (key != Qt::Key_Escape && key != Qt::Key_Return) return false;
    close();
    return true;
}

} // namespace settings

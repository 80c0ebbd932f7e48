#include "shell/ui/deskwindow.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QHideEvent>
#include <QShowEvent>
#include <QScreen>

namespace shell {

DeskWindow::DeskWindow(Desk& desk, const char* objectName, const QString& title, bool framed,
                       const QString& extraSheet, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), desk_(desk) {
    style::deskWindow(this, objectName, title, framed, extraSheet);
}

void DeskWindow::showCentred() {
    QRect r = frameGeometry();
    if (QWidget* main = desk_.mainWindow(); main && main->isVisible()) r.moveCenter(main->geometry().center());
    else if (QScreen* screen = QGuiApplication::primaryScreen()) r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
    show();
    raise();
    activateWindow();
}

bool DeskWindow::handleKey(int) { return false; }

void DeskWindow::routeKeys() {
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool DeskWindow::pressFocusedButton(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    button->click();
    return true;
}

bool DeskWindow::routeKey(int key) {
    // A handler that failed has consumed its key: the key goes on to no parent, which would run
    // the same failed handler again.
    bool handled = true;
    runGuarded(this, [&] { handled = handleKey(key) || pressFocusedButton(key); });
    return handled;
}

bool DeskWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && routeKey(static_cast<QKeyEvent*>(event)->key())) return true;
    return QWidget::eventFilter(watched, event);
}

// Minimizing and restoring by the window system neither takes nor gives back the board.
void DeskWindow::showEvent(QShowEvent* e) {
    if (holdsBoard_ && !e->spontaneous() && !boardHold_.held()) boardHold_ = BoardHold(desk_);
    QWidget::showEvent(e);
}

void DeskWindow::hideEvent(QHideEvent* e) {
    if (!e->spontaneous()) boardHold_.release();
    QWidget::hideEvent(e);
}

void DeskWindow::keyPressEvent(QKeyEvent* e) {
    if (!routeKey(e->key())) QWidget::keyPressEvent(e);
}

} // namespace shell

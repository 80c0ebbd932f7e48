#include "shell/ui/deskwindow.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QHideEvent>
#include <QShowEvent>
#include <QScreen>
#include <QVariant>
#include <algorithm>

namespace shell {

DeskWindow::DeskWindow(Desk& desk, const char* objectName, const QString& title, bool framed,
                       const QString& extraSheet, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), desk_(desk) {
    style::deskWindow(this, objectName, title, framed, extraSheet);
}

namespace {

const char kDesignedSize[] = "designedSize";
const char kFittedSize[] = "fittedSize";

// The size the window was designed with: its size now, unless that is the size the last fitting
// gave it (a window that sizes itself again, as a report preview does, is designed anew).
QSize designedSize(QWidget& w) {
    const QVariant kept = w.property(kDesignedSize);
    if (kept.isValid() && w.size() == w.property(kFittedSize).toSize()) return kept.toSize();
    w.setProperty(kDesignedSize, w.size());
    return w.size();
}

} // namespace

void fitToScreen(QWidget& w, const QRect& available) {
    const QSize designed = designedSize(w);
    const QSize frame = w.frameGeometry().size() - w.geometry().size();
    const QSize size = designed.boundedTo(available.size() - frame);
    // A window of fixed size keeps its designed size as its largest and may shrink to the screen.
    if (w.minimumSize().boundedTo(size) != w.minimumSize()) w.setMinimumSize(w.minimumSize().boundedTo(size));
    w.resize(size);
    w.setProperty(kFittedSize, w.size());
    QRect r = w.frameGeometry();
    // Its left and top edges on the screen even when its contents keep it wider or taller.
    r.moveLeft(std::max(available.left(), std::min(r.left(), available.right() - r.width() + 1)));
    r.moveTop(std::max(available.top(), std::min(r.top(), available.bottom() - r.height() + 1)));
    w.move(r.topLeft());
}

void DeskWindow::showCentred() {
    QWidget* main = desk_.mainWindow();
    if (main && main->isVisible()) centreOn_ = main->geometry().center();
    else if (QScreen* screen = QGuiApplication::primaryScreen()) centreOn_ = screen->availableGeometry().center();
    if (isVisible()) placeOnScreen();
    show();
    raise();
    activateWindow();
}

// The screen is the one of the point the window is centred on, else the one it is on.
void DeskWindow::placeOnScreen() {
    if (!fitsScreen_) return;
    QScreen* screen = centreOn_ ? QGuiApplication::screenAt(*centreOn_) : nullptr;
    if (!screen) screen = this->screen();
    if (!screen) return;
    if (centreOn_) {
        QRect r(QPoint(), designedSize(*this).boundedTo(screen->availableGeometry().size()));
        r.moveCenter(*centreOn_);
        move(r.topLeft());
        centreOn_.reset();
    }
    fitToScreen(*this, screen->availableGeometry());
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
    if (!e->spontaneous()) placeOnScreen();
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

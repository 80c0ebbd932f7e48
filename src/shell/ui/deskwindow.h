#pragma once
// What every desk window shares: the desk it works on, its name, title, modality and frame,
// showing centred over the main window (shown, never run in a loop of its own), and its keys:
// handleKey() sees every key pressed in the window before its controls do, through the guard;
// Enter that the window leaves presses the focused button, as Space and a click do.
// Every showing bounds the window by the screen it opens on (fitToScreen).
#include "shell/desk.h"
#include "shell/ui/windowregistry.h"
#include <QWidget>
#include <optional>

namespace shell {

// Bounds a top-level window by a screen's free area `available`: the size it was designed with
// (the size of its first showing) while the area holds it, else as much as the area gives, its
// grids shrinking or scrolling; its frame is then moved to lie whole inside the area.
void fitToScreen(QWidget& w, const QRect& available);

class DeskWindow : public QWidget {
public:
    // framed: black with a yellow frame; extraSheet adds rules for the window's controls.
    DeskWindow(Desk& desk, const char* objectName, const QString& title, bool framed, const QString& extraSheet = {},
               Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint);

protected:
    // Shows the window over the main window (or the screen's centre), raised and active.
    void showCentred();
    // A key pressed anywhere in the window; true when the window handled it.
    virtual bool handleKey(int key);
    // Call once the controls exist: their keys go through handleKey() first.
    void routeKeys();
    // The window holds the board still from its showing until it is hidden or closed.
    void holdBoardWhileShown() { holdsBoard_ = true; }
    // Whether each showing fits the window to its screen (on by default); a window that fills a
    // monitor of its own places itself.
    void setFitsScreen(bool fits) { fitsScreen_ = fits; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

    Desk& desk_;

private:
    void placeOnScreen();
    bool routeKey(int key);
    bool pressFocusedButton(int key);
    bool holdsBoard_ = false;
    bool fitsScreen_ = true;
    std::optional<QPoint> centreOn_;   // where showCentred() wants the window's centre
    BoardHold boardHold_;
};

} // namespace shell

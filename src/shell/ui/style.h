#pragma once
// The look of the desk in one place: black backgrounds, white and yellow texts.
#include <QString>

class QApplication;
class QWidget;

namespace shell::style {

void apply(QApplication& app);                 // application-wide palette and sheet
QString panelButton(const char* background, int px = 11);  // a navigation panel
QString dialogWindow();                         // borderless dark windows of the desk
// Names a desk window, gives it its title, makes it block the others while shown and paints it
// black with a yellow frame (framed) or plain; extraSheet adds rules for its controls.
void deskWindow(QWidget* w, const char* objectName, const QString& title, bool framed,
                const QString& extraSheet = {});
QString yellowTitle(int px = 16);
// Grids and lists of the desk windows: dark, the selection in the desk's yellow.
QString gridSheet();
QString whiteText(int px, bool bold);

} // namespace shell::style

#include "shell/ui/style.h"
#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace shell::style {

void apply(QApplication& app) {
    app.setStyle("Fusion");
    QPalette p;
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(24, 24, 24));
    p.setColor(QPalette::AlternateBase, QColor(36, 36, 36));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(40, 40, 40));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(200, 160, 0));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, Qt::black);
    app.setPalette(p);
    app.setStyleSheet(
        "QPushButton { background:#262626; color:white; border:1px solid #666; padding:6px 14px;"
        "  font-weight:bold; }"
        "QPushButton:hover { background:#3a3a3a; border-color:#d8b000; }"
        "QPushButton:focus { border-color:#ffd400; }"
        "QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox { background:#101010; color:white;"
        "  border:1px solid #777; padding:3px; selection-background-color:#c8a000; }"
        "QLineEdit:focus { border-color:#ffd400; }"
        "QHeaderView::section { background:#303030; color:#ffd400; border:1px solid #555; padding:3px; }"
        "QTableView { gridline-color:#444; }"
        "QCheckBox { color:white; }"
        "QToolTip { color:black; background:#ffffe0; border:1px solid #888; }");
}

QString panelButton(const char* background, int px) {
    return QString("QLabel { background:%1; color:white; font-size:%2px; font-weight:bold;"
                   " border:1px outset #555; } QLabel:hover { color:#ffd400; }")
        .arg(background)
        .arg(px);
}

QString dialogWindow() { return "background:black; color:white;"; }

void deskWindow(QWidget* w, const char* objectName, const QString& title, bool framed, const QString& extraSheet) {
    w->setObjectName(objectName);
    if (!title.isEmpty()) w->setWindowTitle(title);
    w->setWindowModality(Qt::ApplicationModal);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QString("#%1 { background:black;%2 } QLabel { color:white; }")
                         .arg(objectName, framed ? " border:2px solid #d8b000;" : "") +
                     extraSheet);
}

QString gridSheet() {
    return "QTableView, QListWidget { background:#101010; color:white; border:1px solid #666;"
           "  selection-background-color:#c8a000; selection-color:black; }";
}

QString yellowTitle(int px) { return QString("color:#ffd400; font-weight:bold; font-size:%1px;").arg(px); }

QString whiteText(int px, bool bold) {
    return QString("color:white; font-size:%1px;%2").arg(px).arg(bold ? " font-weight:bold;" : "");
}

} // namespace shell::style

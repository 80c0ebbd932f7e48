/*
 * Builds the desk's look as Qt style sheet strings. apply sets the Fusion style, a dark palette
 * and an application-wide sheet once. Every other function returns a fragment that callers set on
 * a widget or join with others. Window sheets are concatenations of smaller pieces such as
 * gridSheet, memo, kGroupTitle and kRadioMarks. Later declarations in a sheet win over earlier
 * ones, so the order of those pieces matters wherever two of them style the same control.
 */
#include "shell/ui/style.h"
#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace shell::style {

void apply(QApplication& app) {
    // The style is set before the palette, and the palette before the sheet. Where a sheet rule
    // matches a widget, Qt draws that widget from the rule rather than from the palette roles.
    app.setStyle("Fusion");
    // A default-constructed palette keeps every role not set below at Qt's defaults.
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

// background and px fill the two placeholders: panelButton("#202020", 11) gives a label rule with
// background:#202020 and font-size:11px, whose text turns yellow under the mouse.
QString panelButton(const char* background, int px) {
    return QString("QLabel { background:%1; color:white; font-size:%2px; font-weight:bold;"
                   " border:1px outset #555; } QLabel:hover { color:#ffd400; }")
        .arg(background)
        .arg(px);
}

// Declarations without a selector apply to the widget the sheet is set on and to its children.
QString dialogWindow() { return "background:black; color:white;"; }

// The object name is set first because the sheet's #name selector must match it, and
// WA_StyledBackground makes a plain QWidget paint that background. An empty title keeps the
// window's current title. For example, objectName "frmA" with framed true gives "#frmA {
// background:black; border:2px solid #d8b000; } QLabel { color:white; }" followed by extraSheet,
// whose rules come last and so win over these.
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

// bold only appends the weight: whiteText(14, false) gives "color:white; font-size:14px;", and
// whiteText(14, true) adds " font-weight:bold;".
QString whiteText(int px, bool bold) {
    return QString("color:white; font-size:%1px;%2").arg(px).arg(bold ? " font-weight:bold;" : "");
}

QString yellowText(int px) { return QString("color:#ffd400; font-size:%1px; font-weight:bold;").arg(px); }

QString greyText(int px) { return QString("color:#a0a0a0; font-size:%1px; font-weight:bold;").arg(px); }

QString amountText(int px) { return QString("color:yellow; font-size:%1px; font-weight:bold;").arg(px); }

QString fontSize(int px, bool bold) {
    return QString("font-size:%1px;%2").arg(px).arg(bold ? " font-weight:bold;" : "");
}

QString captionBar() { return "background:#1d1d1d; color:white; font-weight:bold; font-size:13px; padding:4px 6px;"; }

QString waitingSplash() {
    return "background:black; color:#ffd400; font-weight:bold; font-size:16px; border:2px solid #ffd400;";
}

QString boxedAmount(int px) {
    return QString("color:#ffd400; font-weight:bold; font-size:%1px; padding:2px 6px;"
                   " border:1px solid #444; background:#0c0c0c;")
        .arg(px);
}

QString totalBox() {
    return "background:#101010; color:white; font-size:22px; font-weight:bold; border:1px solid #666;"
           " padding:4px 8px;";
}

// Appends to the declarations of totalBox, so the later colour and size replace its white and 22px
// within the same rule.
QString grandTotalBox() { return totalBox() + "color:#ffd400; font-size:28px;"; }

QString bigTotal() {
    return "background:#101010; color:#ffd400; font-size:36px; font-weight:bold; border:1px solid #666;"
           " padding:4px 14px;";
}

QString infoBadge() {
    return "background:#202020; color:white; font-size:14px; font-weight:bold; padding:4px 10px;"
           " border:1px solid #555;";
}

QString alertText() { return "color:#ff5050; font-size:14px; font-weight:bold;"; }

QString roomNameAlert() { return "color:#ff3030; font-size:30px; font-weight:bold;"; }

QString historyBanner() { return "background:#b00000; color:white; font-weight:bold; padding:3px 8px;"; }

QString modeBanner() { return "background:#c00000; color:white; font-size:16px; font-weight:bold; padding:4px;"; }

QString toleranceBanner(bool alert) {
    return QString("background:%1; color:white; font-size:20px; font-weight:bold;").arg(alert ? "#c00000" : "black");
}

QString noticeBanner() { return "background:black; color:#ffd400; font-size:34px; font-weight:bold;"; }

QString holidayBanner() {
    return "color:white; font-weight:bold; font-size:14px; background:rgba(0,0,0,150); padding:2px 6px;";
}

QString letterBar() { return "background:white; color:black; font-size:28px; font-weight:bold; padding-left:12px;"; }

QString queryTitleBar() {
    return "background:#202020; color:#ffd400; font-size:24px; font-weight:bold; border-bottom:2px solid #d8b000;";
}

QString whiteBar() { return "background:white; color:#303030; font-size:16px; font-weight:bold;"; }

QString aboutPanel() { return "background:white; color:black; font-size:16px; font-weight:bold; padding:12px;"; }

QString goldTitleBar() { return "background:#d8b000; color:black; font-size:15px; font-weight:bold;"; }

QString codeBox() { return "background:#202020; color:white; border:1px solid #666; padding:2px 8px;"; }

// The yellow colour, weight and 16px size come from yellowTitle, appended after the box's own
// declarations.
QString boxedTitle() { return "background:#202020; border:1px solid #555; padding:4px;" + yellowTitle(16); }

QString yellowLine() { return "color:#ffd400; font-size:15px;"; }

QString smallCaption() { return "color:white; font-size:11px;"; }

QString dimText() { return "color:silver; font-size:10px;"; }

QString sideCaption() { return "color:#a0a0a0; font-size:11px; font-weight:bold; border-top:1px solid #444;"; }

// For example, panel("#side", "#0c0c0c") gives "#side { background:#0c0c0c; }". The rule only
// reaches widgets the selector matches, so a #name selector needs that object name to be set.
QString panel(const QString& selector, const char* background) {
    return QString("%1 { background:%2; }").arg(selector, background);
}

QString framedPanel(const QString& selector, const char* background, int px, const char* border) {
    // The first arg call fills %1 and %2 together, and the next two calls each replace the lowest
    // placeholder left, %3 then %4. framedPanel("#x", "black", 2, "#d8b000") gives "#x {
    // background:black; border:2px solid #d8b000; }".
    return QString("%1 { background:%2; border:%3px solid %4; }").arg(selector, background).arg(px).arg(border);
}

QString boxFrame(const QString& selector) { return QString("%1 { border:1px solid #666; }").arg(selector); }

QString pictureFrame() { return "background:#181818; border:1px solid #555;"; }

QString imageSlot() { return "border:1px solid #777; background:#101010;"; }

QString logoFrame() { return "background:white; border:2px solid white;"; }

QString darkFill() { return "background:#101010;"; }

QString filler() { return "background:#808080;"; }

// A declaration is added only when its value is given, so a null background, a px or padding of
// zero or less, and bold false are left out. button() is the empty rule "QPushButton { }", and
// button("#0a6a2a", 14, 0, true) gives "QPushButton { background:#0a6a2a; font-size:14px;
// font-weight:bold; }".
QString button(const char* background, int px, int padding, bool bold) {
    QString s = "QPushButton {";
    if (background) s += QString(" background:%1;").arg(background);
    if (px > 0) s += QString(" font-size:%1px;").arg(px);
    if (bold) s += " font-weight:bold;";
    if (padding > 0) s += QString(" padding:%1px;").arg(padding);
    return s + " }";
}

QString lineEdit(int px, int padding) {
    // A padding of zero or less fills %2 with an empty string: lineEdit(14) gives "QLineEdit {
    // font-size:14px; }", and lineEdit(14, 4) adds " padding:4px;".
    return QString("QLineEdit { font-size:%1px;%2 }").arg(px).arg(padding > 0 ? QString(" padding:%1px;").arg(padding) : QString());
}

// A px of zero or less leaves the font size to the surrounding sheets; memo("#666", 13) gives a
// 13px text with a #666 border.
QString memo(const char* border, int px) {
    return QString("QPlainTextEdit { background:#101010; color:white; border:1px solid %1;%2 }")
        .arg(border)
        .arg(px > 0 ? QString(" font-size:%1px;").arg(px) : QString());
}

QString moneyEdit() {
    return "QDoubleSpinBox { background:#101010; color:white; font-size:22px; font-weight:bold;"
           " border:1px solid #777; padding:4px 8px; }";
}

QString quantityEdit() {
    return "QLineEdit { background:#c00000; color:white; font-size:38px; font-weight:bold;"
           " border:none; selection-background-color:#ff8080; }";
}

// Only the exact, case-sensitive strings "green" and "red" get a colour; any other text, the empty
// one included, gives white. The id selector means the rule paints only the widget whose object
// name is Panel811.
QString stockLight(const QString& colour) {
    const char* css = colour == "green" ? "#00a000" : colour == "red" ? "#ff0000" : "#ffffff";
    return QString("#Panel811 { background:%1; }").arg(css);
}

QString optionGroupBox() { return "QGroupBox { border:1px solid #555; } QRadioButton { color:white; font-size:15px; }"; }

QString progressBar() {
    return "QProgressBar { border:1px solid #777; background:#202020; color:white; text-align:center; }"
           "QProgressBar::chunk { background:#d8a800; }";
}

// Zero-height add-line and sub-line parts hide the arrow buttons, and the page areas are left
// unpainted so the groove's background shows through.
QString boardScrollBar() {
    return "QScrollBar:vertical { background:#181818; width:16px; margin:0; border:1px solid #333; }"
           "QScrollBar::handle:vertical { background:#5a5a5a; min-height:30px; border-radius:3px; margin:2px; }"
           "QScrollBar::handle:vertical:hover { background:#c8a000; }"
           "QScrollBar::handle:vertical:disabled { background:#242424; }"
           "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height:0; }"
           "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background:none; }";
}

// The indicator is drawn as a 16px box that fills with yellow when checked.
QString bigCheckBox() {
    return "QCheckBox { font-size:14px; font-weight:bold; }"
           "QCheckBox::indicator { width:16px; height:16px; border:1px solid #bbb; background:#202020; }"
           "QCheckBox::indicator:checked { background:#ffd400; border-color:#ffd400; }";
}

namespace {

// Round option marks: dark, filled with the desk's yellow when chosen.
const char* const kRadioMarks =
    "QRadioButton::indicator { width:12px; height:12px; border-radius:7px; border:1px solid #aaa;"
    " background:#101010; }"
    "QRadioButton::indicator:checked { border-color:#ffd400; background:qradialgradient(cx:0.5,"
    " cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #ffd400, stop:0.5 #ffd400, stop:0.56 #101010); }";

// Shared by expensesSheet and printSettingsSheet, it places the title in the group box's margin,
// 8px from the left edge. The margin-top those sheets give the box leaves room for it.
const char* const kGroupTitle = "QGroupBox::title { subcontrol-origin: margin; left:8px; padding:0 4px; }";

} // namespace

// The mask character is a style hint; the window's own sheet is where it takes effect.
QString passwordSheet() { return "QLineEdit { lineedit-password-character: 42; font-size:18px; padding:4px; }"; }

// gridSheet comes first, and the rules for group boxes, options and check boxes follow it without
// restyling the same controls.
QString expensesSheet() {
    return gridSheet() + "QGroupBox { color:#ffd400; font-weight:bold; border:1px solid #555; margin-top:10px; }" +
           kGroupTitle + "QRadioButton { color:white; font-weight:bold; }" + kRadioMarks +
           "QCheckBox::indicator { width:13px; height:13px; border:1px solid #aaa; background:#101010; }"
           "QCheckBox::indicator:checked { background:#ffd400; border-color:#ffd400; }";
}

QString printSettingsSheet() {
    // The first literal is wrapped in QString so that the following + joins strings, since two
    // plain character pointers cannot be added.
    return QString("QGroupBox { color:#ffd400; font-weight:bold; border:1px solid #555; margin-top:10px;"
                   " padding-top:6px; }") +
           kGroupTitle + "QRadioButton { color:white; }" + kRadioMarks +
           "QRadioButton::indicator:hover { border-color:#ffd400; }";
}

QString operatorSheet() {
    return gridSheet() + "QCheckBox::indicator { width:14px; height:14px; border:1px solid #bbb; background:#111; }"
                         "QCheckBox::indicator:checked { background:#ffd400; border-color:#ffd400; }";
}

QString settingsMenuSheet() {
    return "QPushButton { min-height:38px; font-size:14px; font-weight:bold; }"
           "QPushButton:disabled { color:#666; background:#1a1a1a; }";
}

// QWidget#name limits the background to the one widget with that object name, leaving its children
// to gridSheet and the application sheet.
QString tariffSheet() { return "QWidget#frM_CONDIGURACOESVALOES { background:#3a3a3a; }" + gridSheet(); }

QString previewSheet() {
    return "#Panel_botoes { background:#181818; border-bottom:1px solid #d8b000; }"
           "#Panel_botoes QPushButton { min-width:44px; }"
           "#StatusBar1 { background:#181818; color:#ffd400; border-top:1px solid #555; padding:3px 8px; }";
}

QString saleSheet() {
    return gridSheet() + "QTableView { font-size:17px; }"
                         "QListWidget { font-size:16px; font-weight:bold; }"
                         "QListWidget::item { height:32px; }";
}

// memo("#666", 13) adds the multi-line text rule with a 13px font after the grid's rules.
QString productQuerySheet() { return gridSheet() + "QTableView { font-size:17px; }" + memo("#666", 13); }

QString productsSheet() { return gridSheet() + memo("#666") + "QLineEdit { font-size:14px; }"; }

QString maintenanceSheet() {
    return gridSheet() + "QTabWidget::pane { border:1px solid #666; }"
                         "QTabBar::tab { background:#262626; color:white; padding:6px 12px; font-weight:bold; }"
                         "QTabBar::tab:selected { background:#c8a000; color:black; }"
                         "QGroupBox { color:white; font-weight:bold; border:1px solid #666; margin-top:8px; padding-top:6px; }"
                         "QRadioButton { color:white; }";
}

QString roomChangeSheet() { return memo("#777"); }

QString accountSheet() { return gridSheet() + memo("#666"); }

// Labels are matched by dynamic properties. tile="true" gives the tile box, and a tile whose
// selected property is also "true" gets the red background from the more specific rule. Any label
// with a role property is drawn without background or border, and the role's value picks its font.
QString accountTiles() {
    return "#DBCtrlGrid1 { background:black; border:1px solid #444; }"
           "QLabel[tile=\"true\"] { background:#181818; border:1px solid #555; }"
           "QLabel[tile=\"true\"][selected=\"true\"] { background:#a00000; }"
           "QLabel[role] { background:transparent; border:none; }"
           "QLabel[role=\"name\"] { color:white; font-size:15px; font-weight:bold; }"
           "QLabel[role=\"price\"] { color:#cccccc; font-size:14px; }"
           "QLabel[role=\"qty\"] { color:#ffd400; font-size:15px; font-weight:bold; }"
           "QLabel[role=\"total\"] { color:white; font-size:16px; font-weight:bold; }";
}

QString paymentList() {
    return gridSheet() + "QListWidget { font-size:16px; font-weight:bold; } QListWidget::item { height:34px; }";
}

QString cleaningList() { return gridSheet() + "QListWidget { font-size:16px; } QListWidget::item { height:30px; }"; }

QString monitorButton() {
    return "QLabel { background:black; color:white; font-size:14px; font-weight:bold;"
           " border:1px outset #555; } QLabel:hover { color:#ffd400; }";
}

// The grid gets its own header rule, with smaller padding and 11px text. Because it is set on the
// grid, it takes precedence over the header rule of the application sheet.
QString monitorGrid() {
    return "QTableView { background:black; color:white; border:1px solid #555; gridline-color:#333; }"
           "QHeaderView::section { background:#303030; color:#ffd400; border:1px solid #555;"
           "  padding:1px 3px; font-size:11px; }";
}

// For example, statusFrame("frA", "#008000") gives "QFrame#frA { background:#008000; border:1px
// outset #777; }"; name must be the frame's object name.
QString statusFrame(const QString& name, const char* background) {
    return QString("QFrame#%1 { background:%2; border:1px outset #777; }").arg(name, background);
}

QString statusCaption(const char* colour) {
    return QString("color:%1; font-size:12px; font-weight:bold; background:transparent;").arg(colour);
}

// %1 takes a whole pair of declarations: yellow on black when yellowOnBlack is true, otherwise
// black on white.
QString statusCount(bool yellowOnBlack) {
    return QString("%1 font-size:20px; font-weight:bold; border:1px inset #777;")
        .arg(yellowOnBlack ? "background:black; color:yellow;" : "background:white; color:black;");
}

QString counterBadge(const char* background) {
    return QString("background:%1; color:white; font-size:13px; font-weight:bold;").arg(background);
}

} // namespace shell::style

#pragma once
// The look of the desk in one place: black backgrounds, white and yellow texts.
#include <QColor>
#include <QString>

class QApplication;
class QWidget;

namespace shell::style {

// The desk's colours as the windows name them.
inline constexpr char kYellow[] = "#ffd400";      // titles, amounts, the focus
inline constexpr char kGold[] = "#d8b000";        // window frames
inline constexpr char kGreen[] = "#0a6a2a";       // buttons that confirm
inline constexpr char kDarkRed[] = "#7a0000";     // buttons that leave or delete
inline constexpr char kAlertRed[] = "#c00000";    // a state that needs the operator
inline constexpr char kOpenGreen[] = "#008000";   // an open register, a cleaning in time
inline constexpr char kMonitorTeal[] = "#006060"; // the monitor button while the monitor shows
inline constexpr char kPanelGrey[] = "#202020";   // small title-bar buttons
inline constexpr char kField[] = "#101010";       // fields and panels laid over the black
inline constexpr char kDeepBlack[] = "#0c0c0c";   // side panels
inline constexpr char kOffBlack[] = "#080808";    // the operator's rights panel
inline constexpr char kLine[] = "#444";           // thin lines between panels
inline constexpr char kGuestRed[] = "#b00000";    // the frame of a guest's history
inline constexpr char kTeal[] = "#008080";        // free rooms on the monitor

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

// ---- Texts ----
QString yellowText(int px);                     // a bold yellow value
QString greyText(int px);                       // a bold grey note
QString amountText(int px);                     // a bold amount in plain yellow
QString fontSize(int px, bool bold = false);    // only the size of a control's text
QString captionBar();                           // a white caption on a dark bar
QString waitingSplash();                        // the start's notice while another desk holds the file
QString boxedAmount(int px);                    // a yellow amount in a dark box
QString totalBox();                             // a large white total in a dark box
QString grandTotalBox();                        // the same total in larger yellow figures
QString bigTotal();                             // the sale's very large yellow total
QString infoBadge();                            // a small white text on a grey badge
QString alertText();                            // a red warning line
QString roomNameAlert();                        // the room's name in large red letters
QString historyBanner();                        // the red strip over a guest's history
QString modeBanner();                           // the red strip naming a closing mode
// The tolerance strip of the account: black, or red while the tolerance applies.
QString toleranceBanner(bool alert);
QString noticeBanner();                         // the main window's large yellow notice
QString holidayBanner();                        // the holiday over the main picture
QString letterBar();                            // the initial typed in the product query
QString queryTitleBar();                        // the product query's title
QString whiteBar();                             // a white bar with dark figures
QString aboutPanel();                           // the about box's text
QString goldTitleBar();                         // a black title on the desk's gold
QString codeBox();                              // a stay code in a dark box
QString boxedTitle();                           // a yellow title in a dark box
QString yellowLine();                           // a plain yellow line of text
QString smallCaption();                         // a small white text
QString dimText();                              // a small silver text
QString sideCaption();                          // a small grey caption under a value

// ---- Panels and frames ----
// "<selector> { background:<background>; }": selector is "#name" or a class with a name.
QString panel(const QString& selector, const char* background);
// The same with a border of px pixels in `border`.
QString framedPanel(const QString& selector, const char* background, int px, const char* border);
QString boxFrame(const QString& selector);      // a thin grey box with nothing inside painted
QString pictureFrame();                         // a photo's dark frame
QString imageSlot();                            // a screen picture's slot
QString logoFrame();                            // the company logo on white
QString darkFill();                             // a dark area behind a picture
QString filler();                               // the grey rest of the navigation bar

// ---- Controls ----
// A push button: its background, text size, padding and weight where given.
QString button(const char* background = nullptr, int px = 0, int padding = 0, bool bold = false);
QString lineEdit(int px, int padding = 0);      // a line edit's text size and padding
QString memo(const char* border, int px = 0);   // a dark multi-line text
QString moneyEdit();                            // the desk's money edit
QString quantityEdit();                         // the large red quantity of a sale item
QString stockLight(const QString& colour);      // the stock light of a sale item: green, red or white
QString optionGroupBox();                       // a sale's option group
QString progressBar();                          // the start-up gauge
QString boardScrollBar();                       // the board's scroll bar
QString bigCheckBox();                          // the room change's check box

// ---- Window sheets (added to deskWindow's) ----
QString passwordSheet();
QString expensesSheet();
QString printSettingsSheet();
QString operatorSheet();
QString settingsMenuSheet();
QString tariffSheet();
QString previewSheet();
QString saleSheet();
QString productQuerySheet();
QString productsSheet();
QString maintenanceSheet();
QString roomChangeSheet();
QString accountSheet();
QString accountTiles();                         // the account's item tiles
QString paymentList();                          // the closing's payment list
QString cleaningList();                         // the cleaning's list of staff

// ---- The monitor panel ----
QString monitorButton();
QString monitorGrid();
QString statusFrame(const QString& name, const char* background);
QString statusCaption(const char* colour);
QString statusCount(bool yellowOnBlack);   // a count: yellow on black, or black on white
QString counterBadge(const char* background);
inline const QColor kMonitorSelection(255, 255, 0);   // the selected cleaning's letters
// Grid colours of a cleaning: within the limit green, over it red.
inline const QColor kCleaningInTime(0, 128, 0);
inline const QColor kCleaningLate(192, 0, 0);

// ---- Painted pictures ----
inline const QColor kTileCurrent(30, 28, 8);          // the board's current tile
inline const QColor kTileShadow(70, 70, 70), kTileLight(165, 165, 165);
inline const QColor kTileFrame(255, 212, 0);
inline const QColor kLogoLight(255, 220, 120), kLogoDark(120, 40, 0), kLogoText(255, 215, 90);
// The cash padlock: light and dark of its body, open (green) or closed (red), and its edge.
inline const QColor kPadlockOpenLight(70, 200, 90), kPadlockOpenDark(0, 110, 30);
inline const QColor kPadlockClosedLight(230, 70, 60), kPadlockClosedDark(130, 0, 0), kPadlockClosedHole(140, 0, 0);
inline const QColor kPadlockEdge(20, 20, 20);
inline const QColor kPhotoBackground(28, 28, 28), kPhotoFrame(90, 90, 90), kPhotoText(150, 150, 150);

} // namespace shell::style

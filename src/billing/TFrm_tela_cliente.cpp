#include "billing/TFrm_tela_cliente.h"
#include "print/qrcode.h"
#include "settings/empresa.h"
#include "shell/ui/guard.h"
#include "shell/ui/widgets.h"
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace billing {

using namespace shell;

namespace {

// The screen was drawn for 768 lines; the letters follow the height within these bounds.
constexpr double kReferenceHeight = 768;
constexpr double kMinScale = 0.45;
constexpr double kMaxScale = 1.6;
constexpr int kSideMargin = 10;     // left free on each side of a line and of the code
constexpr int kPixSpacing = 4;      // between "PAGUE COM PIX" and the code
constexpr int kLogoWidth = 600, kLogoHeight = 300;

QFont boldPx(QFont f, int px) {
    f.setPixelSize(std::max(1, px));
    f.setBold(true);
    return f;
}

void setLetters(QLabel* l, int px, const char* colour = nullptr) {
    QString sheet = QString("font-size: %1px; font-weight: bold;").arg(px);
    if (colour) sheet += QString(" color: %1;").arg(colour);
    if (l->styleSheet() != sheet) l->setStyleSheet(sheet);
}

} // namespace

TFrm_tela_cliente::TFrm_tela_cliente(shell::Desk& desk)
    : DeskWindow(desk, "Frm_tela_cliente", QString::fromUtf8("Tela apara visualização do Cliente"), false, {},
                 Qt::Window | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Unlike the desk's other windows it blocks nothing: the desk goes on working beside it.
    setWindowModality(Qt::NonModal);
    setStyleSheet("#Frm_tela_cliente { background: black; } QLabel { color: white; background: black; }");
    resize(1024, 700);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The window takes the size of its screen; what it shows is fitted to it, never the reverse.
    v->setSizeConstraint(QLayout::SetNoConstraint);
    Panel2 = named(new QLabel(this), "Panel2");
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->installEventFilter(this);
    v->addWidget(Panel2);
    for (const char* name : {"Panel1", "Panel_QAURTO", "Panel_entrada", "Panel_saida", "Panel_valor",
                             "Panel_consumo", "Panel_total_geral"}) {
        auto* p = named(new QLabel(this), name);
        p->setAlignment(Qt::AlignCenter);
        p->hide();
        accountPanels.push_back(p);
        v->addWidget(p);
    }
    Panel_pix = named(new QWidget(this), "Panel_pix");
    auto* pix = new QVBoxLayout(Panel_pix);
    pix->setContentsMargins(0, 0, 0, 0);
    pix->setSpacing(kPixSpacing);
    pixCaption_ = new QLabel("PAGUE COM PIX", Panel_pix);
    pixCaption_->setAlignment(Qt::AlignCenter);
    Image_pix = named(new QLabel(Panel_pix), "Image_pix");
    Image_pix->setAlignment(Qt::AlignCenter);
    Image_pix->setMinimumSize(1, 1);
    pix->addWidget(pixCaption_);
    pix->addWidget(Image_pix, 1);
    Panel_pix->hide();
    v->addWidget(Panel_pix, 1);
    Image_logo = named(new QLabel(this), "Image_logo");
    Image_logo->setAlignment(Qt::AlignCenter);
    Image_logo->setMinimumSize(1, 1);
    v->addWidget(Image_logo, 1);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    on(Timer1, &QTimer::timeout, this, [this] { refresh(); });
    Timer1->start();
    refresh();
}

void TFrm_tela_cliente::abrir(const Request& r) {
    // The house's logo, read afresh each time the screen is shown.
    logo_ = settings::decodeLogo(settings::loadEmpresa(desk_.h->TbEmpresa).foto);
    fitted_ = false;
    refresh();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (r.secondScreen && screens.size() > 1) {
        // The guest's screen: borderless and full, never over the desk's own screen.
        // The window belongs to that screen, also where each screen is a display of its own (a
        // geometry alone would leave it on the desk's screen).
        setScreen(screens.at(1));
        showFilling(screens.at(1)->geometry());
        showFullScreen();
        return;
    }
    // A window over the desk, fitted to the desk's screen as every desk window is.
    setWindowFlag(Qt::FramelessWindowHint, false);
    setFitsScreen(true);
    showCentred();
}

void TFrm_tela_cliente::showFilling(const QRect& area) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFitsScreen(false);
    setGeometry(area);
    show();
}

void TFrm_tela_cliente::setView(const GuestView& v) {
    view_ = v;
    refresh();
}

void TFrm_tela_cliente::setPayment(const GuestView& v, const QString& pixPayload) {
    payment_ = v;
    // A code is only ever shown beside the closing whose total it asks for.
    pixPayload_ = v.account && print::qrModules(pixPayload).width > 0 ? pixPayload : QString();
    fitted_ = false;
    Panel_pix->setVisible(!pixPayload_.isEmpty());
    Image_logo->setVisible(pixPayload_.isEmpty());
    refresh();
}

void TFrm_tela_cliente::refresh() {
    const QDateTime now = desk_.clock.now();
    Panel2->setText(guestClockLine(now));
    const QStringList lines = guestAccountLines(payment_.account ? payment_ : view_, now);
    for (size_t i = 0; i < accountPanels.size(); ++i) {
        QLabel* p = accountPanels[i];
        if (int(i) < lines.size()) {
            p->setText(lines.at(int(i)));
            p->show();
        } else {
            // Nothing of an earlier guest stays on the screen.
            p->clear();
            p->hide();
        }
    }
    fit();
}

TFrm_tela_cliente::Sizes TFrm_tela_cliente::sizesFor(const QSize& window, const QStringList& lines,
                                                       int qrModules) const {
    const QFont base = font();
    auto sizesAt = [&](double scale) {
        Sizes l;
        l.scale = scale;
        l.clockHeight = int(std::lround(80 * scale));
        l.clockPx = int(std::lround(34 * scale));
        l.titlePx = int(std::lround(40 * scale));
        l.linePx = l.clockPx;
        return l;
    };
    auto lineHeight = [&](int px) { return QFontMetrics(boldPx(base, px)).height(); };
    // Whether every line fits the width.
    auto fits = [&](const Sizes& l) {
        const int width = window.width() - 2 * kSideMargin;
        for (int i = 0; i < lines.size(); ++i) {
            const int px = i == 0 ? l.clockPx : i == 1 ? l.titlePx : l.linePx;
            if (QFontMetrics(boldPx(base, px)).horizontalAdvance(lines.at(i)) > width) return false;
        }
        return true;
    };
    // The room left below the lines.
    auto roomBelow = [&](const Sizes& l) {
        int used = l.clockHeight;
        if (lines.size() > 1) used += lineHeight(l.titlePx) + (int(lines.size()) - 2) * lineHeight(l.linePx);
        if (qrModules > 0) used += lineHeight(l.clockPx) + kPixSpacing;
        return window.height() - used;
    };
    const int minQr = qrModules * kMinModulePixels;
    auto codeTooSmall = [&](const Sizes& l) {
        return qrModules > 0 && std::min(roomBelow(l), window.width() - 2 * kSideMargin) < minQr;
    };
    double scale = std::clamp(window.height() / kReferenceHeight, kMinScale, kMaxScale);
    Sizes l = sizesAt(scale);
    // The letters shrink until every line is whole and the code keeps its smallest readable size.
    while (scale > kMinScale && (!fits(l) || codeTooSmall(l))) {
        scale = std::max(kMinScale, scale * 0.95);
        l = sizesAt(scale);
    }
    const int width = std::max(0, window.width() - 2 * kSideMargin);
    const int below = std::max(0, roomBelow(l));
    if (qrModules > 0) l.qrSide = std::min({below, width, int(std::lround(320 * scale))});
    // The logo is never drawn larger than it always was.
    l.logo = QSize(std::min(width, int(kLogoWidth * std::min(1.0, scale))),
                   std::min(below, int(kLogoHeight * std::min(1.0, scale))));
    return l;
}

void TFrm_tela_cliente::fit() {
    QStringList lines{Panel2->text()};
    for (QLabel* p : accountPanels)
        if (!p->isHidden()) lines << p->text();
    const int modules = pixPayload_.isEmpty() ? 0 : print::qrModules(pixPayload_).width + 2 * print::kQrQuietZone;
    const Sizes l = sizesFor(size(), lines, modules);
    const bool sameSizes = fitted_ && l.clockPx == sizes_.clockPx && l.titlePx == sizes_.titlePx &&
                           l.clockHeight == sizes_.clockHeight && l.qrSide == sizes_.qrSide &&
                           l.logo == sizes_.logo;
    if (sameSizes) return;
    const bool newCode = !fitted_ || l.qrSide != sizes_.qrSide;
    sizes_ = l;
    fitted_ = true;
    Panel2->setFixedHeight(l.clockHeight);
    setLetters(Panel2, l.clockPx, "#ffd400");
    for (size_t i = 0; i < accountPanels.size(); ++i) setLetters(accountPanels[i], i == 0 ? l.titlePx : l.linePx);
    setLetters(pixCaption_, l.clockPx, "#32bcad");
    if (newCode) {
        const QImage code = pixPayload_.isEmpty() ? QImage() : print::qrImageWithin(pixPayload_, l.qrSide);
        Image_pix->setPixmap(code.isNull() ? QPixmap() : QPixmap::fromImage(code));
    }
    Image_logo->setPixmap(logo_.isNull() || l.logo.isEmpty()
                              ? QPixmap()
                              : QPixmap::fromImage(logo_.scaled(l.logo, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFrm_tela_cliente::resizeEvent(QResizeEvent* e) {
    DeskWindow::resizeEvent(e);
    fit();
}

bool TFrm_tela_cliente::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel2 && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return DeskWindow::eventFilter(watched, event);
}

} // namespace billing

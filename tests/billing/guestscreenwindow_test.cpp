// The guest's screen on the screens a house turns to its guests, from 800 x 600 up: every line
// whole and the PIX code whole, square and readable where it is drawn.
#include "billing/TFrm_tela_cliente.h"
#include "billing/pix.h"
#include "print/qrcode.h"
#include "appfixture.h"
#include "qrread.h"
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

using billing::TFrm_tela_cliente;
using data::Money;

namespace {

// A closing of large amounts (the longest lines) paid by PIX.
struct PixClosing {
    PixClosing() : screen(f.app->window<TFrm_tela_cliente>()) {
        payload = billing::pixPayload({"lua@exemplo.com.br", "MOTEL LUA", "CAMPINAS", Money::fromCents(123456789)});
        screen.setPayment({true, "SUITE PRESIDENCIAL", "05/03/2026 10:00:00", Money::fromCents(123400000),
                           Money::fromCents(56789), Money::fromCents(123456789)},
                          payload);
    }
    // Where the code is drawn in the window: its picture centred in its label.
    QRect codeRect() const {
        QRect r(QPoint(), screen.Image_pix->pixmap().size());
        r.moveCenter(screen.Image_pix->contentsRect().center());
        return r.translated(screen.Image_pix->mapTo(&screen, QPoint()));
    }
    // The code read back from the window as it shows, whole.
    QString readFromWindow() const { return testsupport::zbarRead(screen.grab().toImage()); }
    // Every line shown lies in the window and holds its text whole.
    void expectWholeLines() const {
        std::vector<QLabel*> lines{screen.Panel2};
        for (QLabel* p : screen.accountPanels) lines.push_back(p);
        for (QLabel* l : lines) {
            if (!l->isVisibleTo(&screen)) continue;
            SCOPED_TRACE(l->text().toStdString());
            EXPECT_TRUE(screen.rect().contains(QRect(l->mapTo(&screen, QPoint()), l->size())));
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
            EXPECT_LE(l->fontMetrics().height(), l->height());
        }
    }
    testsupport::AppFixture f;
    TFrm_tela_cliente& screen;
    QString payload;
};

} // namespace

TEST(GuestScreen, FitsTheScreenItFillsWithTheWholeCode) {
    PixClosing c;
    ASSERT_FALSE(c.payload.isEmpty());
    const int modules = print::qrModules(c.payload).width + 2 * print::kQrQuietZone;
    ASSERT_GT(modules, 2 * print::kQrQuietZone);
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        c.screen.showFilling(QRect(QPoint(0, 0), size));
        QCoreApplication::processEvents();
        ASSERT_EQ(c.screen.size(), size) << "the window keeps the size of its screen";
        ASSERT_TRUE(c.screen.Panel_pix->isVisible());
        const QPixmap code = c.screen.Image_pix->pixmap();
        ASSERT_FALSE(code.isNull());
        EXPECT_EQ(code.width(), code.height());
        EXPECT_EQ(code.width() % modules, 0) << "whole pixels a module, quiet zone included";
        EXPECT_GE(code.width() / modules, TFrm_tela_cliente::kMinModulePixels);
        EXPECT_TRUE(c.screen.rect().contains(c.codeRect())) << "the code lies inside the window";
        EXPECT_GE(c.screen.Image_pix->contentsRect().width(), code.width()) << "and inside its place, not cut by it";
        EXPECT_GE(c.screen.Image_pix->contentsRect().height(), code.height());
        EXPECT_EQ(c.readFromWindow(), c.payload);
        c.expectWholeLines();
    }
    // The screen of 768 lines it was drawn for keeps its letters and its code's size.
    c.screen.setGeometry(QRect(0, 0, 1366, 768));
    QCoreApplication::processEvents();
    EXPECT_EQ(c.screen.sizes().clockPx, 34);
    EXPECT_EQ(c.screen.sizes().titlePx, 40);
    EXPECT_EQ(c.screen.sizes().clockHeight, 80);
    EXPECT_LE(c.screen.Image_pix->pixmap().width(), 320);
    EXPECT_GT(c.screen.Image_pix->pixmap().width(), 320 - modules);
}

// Opened as a window over the desk, the screen is never larger than the desk's screen, and the
// code shows whole on it.
TEST(GuestScreen, OpensWithinTheDesksScreen) {
    PixClosing c;
    c.screen.abrir({});
    QCoreApplication::processEvents();
    ASSERT_TRUE(c.screen.isVisible());
    const QRect free = c.screen.screen()->availableGeometry();
    EXPECT_TRUE(free.contains(c.screen.frameGeometry())) << "on a screen of " << free.width() << "x" << free.height();
    EXPECT_TRUE(c.screen.rect().contains(c.codeRect()));
    EXPECT_EQ(c.readFromWindow(), c.payload);
    c.expectWholeLines();
}

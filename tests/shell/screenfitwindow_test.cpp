// Every desk window on the screens a front desk has: on a small one (1024x768) each lies inside
// the screen with every button whole and in sight; on a wide one (1366x768) the windows that had
// to learn to shrink keep the sizes they were designed with. The ctest entries that run these
// tests give the program an offscreen screen of that size and name it in LUMIVARTE_TEST_SCREEN;
// without it (the folder's own entry, on the plain offscreen screen) they are skipped.
#include "shell/ui/windowregistry.h"
#include "appfixture.h"
#include "deskscreen.h"
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>
#include <map>

using testsupport::AppFixture;
using testsupport::screenUnderTest;

namespace {

// Opens the window with the id through the registry's show step and lets it lay itself out.
QWidget& openOnScreen(AppFixture& f, const char* id) {
    QWidget& w = f.app->windows().window(id);
    w.show();
    QApplication::processEvents();
    return w;
}

// Whether a caption is narrower than its text asks (a picture or a wrapped text is never cut).
bool textCut(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return !l->text().isEmpty() && !l->wordWrap() && l->pixmap().isNull() &&
               l->width() < l->minimumSizeHint().width();
    // A radio or check box asks for its mark and its text; a push button at least for its text.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
        return qobject_cast<QPushButton*>(b) ? b->width() < b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'))
                                             : b->width() < b->sizeHint().width();
    return false;
}

// What of the window lies off the screen, hides a button or cuts a caption: empty when nothing
// does.
QStringList whatIsCut(QWidget& w, const QRect& screen) {
    QStringList cut;
    if (!screen.contains(w.frameGeometry()))
        cut << QString("the window %1x%2+%3+%4").arg(w.frameGeometry().width()).arg(w.frameGeometry().height())
                   .arg(w.frameGeometry().x()).arg(w.frameGeometry().y());
    // A layout that needs more than the window has lays its controls over one another.
    for (QLayout* l : w.findChildren<QLayout*>()) {
        QWidget* owner = l->parentWidget();
        if (owner && owner->isVisibleTo(&w) && l->minimumSize().width() > owner->width())
            cut << QString("the layout of %1 needs %2 px of %3").arg(owner->objectName()).arg(l->minimumSize().width())
                       .arg(owner->width());
    }
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&w)) continue;
        const QString name = b->objectName().isEmpty() ? b->text() : b->objectName();
        const QRect inWindow(b->mapTo(&w, QPoint()), b->size());
        const QRect onScreen(b->mapToGlobal(QPoint()), b->size());
        if (!w.rect().contains(inWindow) || !screen.contains(onScreen))
            cut << "button " + name + " off the window";
        else if (b->visibleRegion().boundingRect() != b->rect())
            cut << "button " + name + " cut by its panel";
    }
    for (QWidget* c : w.findChildren<QWidget*>())
        if (c->isVisibleTo(&w) && textCut(c))
            cut << QString("text \"%1\" of %2 cut").arg(c->property("text").toString(), c->objectName());
    return cut;
}

} // namespace

TEST(DeskScreen, EveryRegisteredWindowLiesOnTheScreenWithItsButtonsInSight) {
    const QSize size = screenUnderTest();
    REQUIRE_SCREEN(size);
    AppFixture f(true);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const std::vector<const char*> ids = f.app->windows().names();
    ASSERT_GT(ids.size(), 30u) << "every subsystem registers its windows";
    for (const char* id : ids) {
        QWidget& w = openOnScreen(f, id);
        EXPECT_TRUE(w.isVisible()) << id;
        EXPECT_EQ(whatIsCut(w, available).join("; ").toStdString(), "") << id << " (" << w.width() << "x" << w.height() << ") on " << size.width() << "x" << size.height();
        w.hide();
    }
}

// The windows that were wider than a small screen, at their designed sizes where the screen
// holds them.
TEST(DeskScreen, AWideScreenKeepsTheDesignedSizes) {
    const QSize size = screenUnderTest();
    REQUIRE_SCREEN(size);
    if (size.width() < 1366) GTEST_SKIP() << "a wide screen's test";
    AppFixture f(true);
    const std::map<std::string, QSize> designed = {
        {"FRM_FECHA_CAIXA", QSize(1180, 680)}, {"Frm_caixa", QSize(1180, 700)},
        {"Frm_reserva", QSize(1160, 660)},     {"Frm_frequencia", QSize(1160, 640)},
        {"Form_resumo", QSize(1100, 660)},
    };
    for (const auto& [id, want] : designed) {
        QWidget& w = openOnScreen(f, id.c_str());
        EXPECT_EQ(w.size(), want) << id;
        w.hide();
    }
}

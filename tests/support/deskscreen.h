#pragma once
// The screen a window test runs on when its ctest entry gives the program an offscreen screen of a
// front desk's size (the <folder>_windows_<width>x<height> entries name it in LUMIVARTE_TEST_SCREEN).
#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <gtest/gtest.h>

namespace testsupport {

// The screen the entry asked for, checked against the one the program really has.
inline QSize screenUnderTest() {
    const QByteArray named = qgetenv("LUMIVARTE_TEST_SCREEN");
    if (named.isEmpty()) return {};
    const QList<QByteArray> wh = named.split('x');
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

} // namespace testsupport

// Skips a test outside those entries; inside them, checks the program has that screen.
#define REQUIRE_SCREEN(size)                                                                          \
    do {                                                                                              \
        if (!(size).isValid()) GTEST_SKIP() << "runs under the <folder>_windows_<width>x<height> entries"; \
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(QPoint(), (size)));             \
    } while (0)

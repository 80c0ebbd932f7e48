/*
 * Wall time comes from the computer, and ticks come from one monotonic timer started on first use
 * and shared by every clock. The pause keeps the event loop running.
 */
#include "shell/clock.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace shell {

namespace {
qint64 monotonicMs() {
    static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t.elapsed();
}
} // namespace

SystemClock::SystemClock() : start_(monotonicMs()) {}
QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }
qint64 SystemClock::ticks() const { return monotonicMs(); }

void SystemClock::pause(int ms) {
    const qint64 deadline = ticks() + ms;
    // Each round handles events for about 10 ms, then sleeps at most 5 ms of what is left.
    while (ticks() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        qint64 left = deadline - ticks();
        if (left > 0) QThread::msleep(std::min<qint64>(left, 5));
    }
}

} // namespace shell

#pragma once
#include "shell/clock.h"
#include <functional>

namespace testsupport {

// A clock for tests: time moves only when a test moves it or a pause passes, never by waiting.
class FakeClock : public shell::Clock {
public:
    explicit FakeClock(const QDateTime& start) : now_(start) {}
    QDateTime now() const override { return now_; }
    qint64 ticks() const override { return ticks_; }
    void pause(int ms) override;
    void set(const QDateTime& t) { now_ = t; }
    void advance(qint64 ms) { now_ = now_.addMSecs(ms); ticks_ += ms; }
    // Called once inside every pause, after the time has moved: what "happens meanwhile".
    std::function<void(int ms)> duringPause;
    int pauses = 0;

private:
    QDateTime now_;
    qint64 ticks_ = 0;
};

} // namespace testsupport

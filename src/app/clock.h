#pragma once
// Every "now" of the program and the responsive pause come from one clock.
#include <QDateTime>
#include <functional>

namespace app {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds of a monotonic tick count.
    virtual qint64 ticks() const = 0;
    // Waits until ms milliseconds of the tick count have passed, handling window and timer
    // events the whole time: timers fire and other handlers may run inside the pause.
    virtual void pause(int ms) = 0;
};

// The computer's clock; the pause runs the event loop until its deadline.
class SystemClock : public Clock {
public:
    SystemClock();
    QDateTime now() const override;
    qint64 ticks() const override;
    void pause(int ms) override;

private:
    qint64 start_;
};

// A clock for tests: time moves only when a test moves it or a pause passes, never by waiting.
class FakeClock : public Clock {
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

} // namespace app

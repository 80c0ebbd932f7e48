#pragma once
// Every "now" of the program and the responsive pause come from one clock.
#include <QDateTime>
#include <functional>

namespace shell {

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

} // namespace shell

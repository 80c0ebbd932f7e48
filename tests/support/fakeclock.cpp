/*
 * Each pause counts itself, moves time by its length, then runs the hook.
 */
#include "fakeclock.h"

namespace testsupport {

void FakeClock::pause(int ms) {
    ++pauses;
    advance(ms);
    if (duringPause) {
        auto hook = duringPause;
        hook(ms);
    }
}

} // namespace testsupport

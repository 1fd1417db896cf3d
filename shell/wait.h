#pragma once
// Giving the map page time: wait T milliseconds while events are handled.
#include <functional>

namespace zelmar::shell {

// Handles events until T milliseconds have passed on this call's own stopwatch, blocking in the
// event loop between them, never sleeping: the browser's own work runs on this thread's event
// loop, so a sleep would hold up the very page being waited for. Returns at once when isEnding
// has become true. A wait started inside another (through the event handling) neither
// lengthens nor ends the outer one.
void Wait(unsigned T, const bool& isEnding);

// What a wait runs on: a millisecond clock and the event handling (tests give their own to
// follow the rounds exactly). handleEvents(maxMs) handles what is pending and, when nothing
// is, blocks until an event has been handled or maxMs milliseconds have passed.
struct WaitEnvironment {
    std::function<long long()> nowMs;
    std::function<void(int maxMs)> handleEvents;
};
void Wait(unsigned T, const bool& isEnding, const WaitEnvironment& env);

// Wait, ended as soon as `done` holds: `done` is asked after every round of events and at
// least every kWaitForAskEveryMs. Returns whether `done` held; false after T milliseconds (the
// same upper bound as Wait(T)) or when isEnding has become true.
inline constexpr int kWaitForAskEveryMs = 10;
bool WaitFor(unsigned T, const bool& isEnding, const std::function<bool()>& done);
bool WaitFor(unsigned T, const bool& isEnding, const std::function<bool()>& done,
             const WaitEnvironment& env);

// The environment of the real waits: the monotonic clock and Qt's event loop, blocked in with
// a single-shot timer as the bound.
const WaitEnvironment& eventLoopWaitEnvironment();

// One round of pending events (the "let messages be processed once" of the handlers).
void processPendingEvents();

} // namespace zelmar::shell

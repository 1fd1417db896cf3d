#pragma once
// Giving the map page time: wait T milliseconds while pending events are handled.
#include <functional>

namespace zelmar::shell {

// Loops until T milliseconds have passed on this call's own stopwatch, handling pending events
// and sleeping 10 ms per round; returns at once when isEnding has become true. A wait started
// inside another (through the event handling) neither lengthens nor ends the outer one.
void Wait(unsigned T, const bool& isEnding);

// What a wait runs on: a millisecond clock, the event handling and the sleep (tests give their
// own to follow the rounds exactly).
struct WaitEnvironment {
    std::function<long long()> nowMs;
    std::function<void()> processEvents;
    std::function<void(int ms)> sleepMs;
};
void Wait(unsigned T, const bool& isEnding, const WaitEnvironment& env);

// Wait, ended as soon as `done` holds: each round handles pending events and then asks `done`,
// then sleeps 10 ms, so events run as in Wait. Returns whether `done` held; false after T
// milliseconds (the same upper bound as Wait(T)) or when isEnding has become true.
bool WaitFor(unsigned T, const bool& isEnding, const std::function<bool()>& done);
bool WaitFor(unsigned T, const bool& isEnding, const std::function<bool()>& done,
             const WaitEnvironment& env);

// One round of pending events (the "let messages be processed once" of the handlers).
void processPendingEvents();

} // namespace zelmar::shell

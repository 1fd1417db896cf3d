#pragma once
// Giving the map page time: wait T milliseconds while pending events are handled.
namespace zelmar::shell {

// Loops until T milliseconds have passed on this call's own stopwatch, handling pending events
// and sleeping 10 ms per round; returns at once when isEnding has become true. A wait started
// inside another (through the event handling) neither lengthens nor ends the outer one.
void Wait(unsigned T, const bool& isEnding);

// One round of pending events (the "let messages be processed once" of the handlers).
void processPendingEvents();

} // namespace zelmar::shell

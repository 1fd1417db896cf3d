/*
 * Turns pointer, button, wheel and key requests into XTest events, each flushed as soon as it is
 * queued. Buttons and wheel steps share fakeButton, keys go through fakeKey, and a null display
 * gives false throughout. True means that the request was queued, not that a window reacted to it.
 */
#include "platform/synthetic_input.h"

#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace zelmar::platform {
namespace {

constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;
constexpr int kCurrentScreen = -1; // the screen the pointer is on

bool fakeButton(Display* display, unsigned button, bool press) {
    if (!display)
        return false;
    const bool ok = XTestFakeButtonEvent(display, button, press ? True : False, CurrentTime) != 0;
    XFlush(display);
    return ok;
}

bool fakeKey(Display* display, KeySym keysym, bool press) {
    if (!display)
        return false;
    // Keycodes start at 8, so 0 can only mean that no key carries the keysym.
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0)
        return false;
    const bool ok = XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime) != 0;
    XFlush(display);
    return ok;
}

} // namespace

bool syntheticInputAvailable(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return display && XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
}

bool moveTo(Display* display, int x, int y) {
    if (!display)
        return false;
    const bool ok = XTestFakeMotionEvent(display, kCurrentScreen, x, y, CurrentTime) != 0;
    XFlush(display);
    return ok;
}

bool buttonDown(Display* display, MouseButton button) {
    return fakeButton(display, static_cast<unsigned>(button), true);
}

bool buttonUp(Display* display, MouseButton button) {
    return fakeButton(display, static_cast<unsigned>(button), false);
}

// The chain stops at the first failure, so a failed move never leads to a press at the old
// position.
bool click(Display* display, MouseButton button, int x, int y) {
    return moveTo(display, x, y) && buttonDown(display, button) && buttonUp(display, button);
}

bool wheel(Display* display, int steps) {
    // steps = -3 sends three press and release pairs of button 5; 0 sends nothing and still
    // succeeds on a display.
    const unsigned button = steps > 0 ? kWheelUp : kWheelDown;
    for (int i = 0; i < std::abs(steps); ++i)
        if (!fakeButton(display, button, true) || !fakeButton(display, button, false))
            return false;
    return display != nullptr;
}

bool keyDown(Display* display, KeySym keysym) {
    return fakeKey(display, keysym, true);
}

bool keyUp(Display* display, KeySym keysym) {
    return fakeKey(display, keysym, false);
}

} // namespace zelmar::platform

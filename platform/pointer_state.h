#pragma once
// The pointer as the whole display sees it, whichever window it is over: screen position and
// which buttons are held right now (the "asynchronous" button state).
// The display is Xlib's; declared here so that this header does not bring in Xlib's macros.
struct _XDisplay;

namespace zelmar::platform {

struct PointerState {
    bool valid = false;
    int x = 0, y = 0; // root window (screen) pixels
    bool left = false, middle = false, right = false;
};

PointerState queryPointer(_XDisplay* display);

} // namespace zelmar::platform

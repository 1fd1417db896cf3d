/*
 * Asks the X server for the pointer's position on the default screen and which of the first three
 * buttons are held.
 */
#include "platform/pointer_state.h"

#include <X11/Xlib.h>

namespace zelmar::platform {

PointerState queryPointer(_XDisplay* display) {
    PointerState s;
    if (!display)
        return s;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    // Fails when the pointer is on another screen; s then goes back unfilled.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX,
                       &winY, &mask))
        return s;
    s.valid = true;
    s.x = rootX;
    s.y = rootY;
    s.left = (mask & Button1Mask) != 0;
    s.middle = (mask & Button2Mask) != 0;
    s.right = (mask & Button3Mask) != 0;
    return s;
}

} // namespace zelmar::platform

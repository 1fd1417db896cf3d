#pragma once
// Input made by the program itself, as if from the user's devices (XTest): pointer moves to
// absolute screen pixels, button presses and releases, wheel steps and keys. Each call flushes the
// connection, so the server has the input when the call returns.
#include <X11/Xlib.h>

namespace zelmar::platform {

enum class MouseButton { Left = 1, Middle = 2, Right = 3 };

// True when the display offers the XTest extension.
bool syntheticInputAvailable(Display* display);

bool moveTo(Display* display, int x, int y);
bool buttonDown(Display* display, MouseButton button);
bool buttonUp(Display* display, MouseButton button);
// Move to (x, y), then press and release there.
bool click(Display* display, MouseButton button, int x, int y);
// steps > 0 turns the wheel away from the user (up, button 4), steps < 0 towards (down, button 5);
// each step is one press and release.
bool wheel(Display* display, int steps);
// Presses or releases the key that carries keysym (in any shift level); no modifiers are added.
// False when no key of the keyboard carries it.
bool keyDown(Display* display, KeySym keysym);
bool keyUp(Display* display, KeySym keysym);

} // namespace zelmar::platform

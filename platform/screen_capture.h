#pragma once
// Reading what the screen shows, every window included (our own overlay too while it is shown).
#include <QImage>
#include <QRect>

namespace zelmar::platform {

// The screen pixels of rect (screen coordinates) as a 32-bit image; null when the screen cannot
// be read. Parts outside the screen are black.
QImage captureScreen(const QRect& rect);

} // namespace zelmar::platform

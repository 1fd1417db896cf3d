#pragma once
// Pixel distance between two pointer positions on the overlay.
#include <QPointF>

namespace zelmar::measure {

// Pointer positions are kept as single-precision points; this is one.
struct SinglePoint {
    float X = 0;
    float Y = 0;
};

// Length in pixels from A to B. The differences are truncated to whole pixels before squaring,
// so (10.9, 0)-(0, 0) is 10 and (0.9, 0.9)-(0, 0) is 0.
long double GetMoveLength(SinglePoint A, SinglePoint B);
// Same, for positions taken from pointer events (narrowed to single precision first).
long double GetMoveLength(QPointF A, QPointF B);

} // namespace zelmar::measure

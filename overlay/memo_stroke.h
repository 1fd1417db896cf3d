#pragma once
// The free pen and the eraser: one step of a right-button drag in memo mode, drawn on the view
// and on RootBTM alike.
#include "overlay/memo_shape.h"
#include "overlay/overlay_bitmaps.h"

#include <QPointF>
#include <QRect>

namespace zelmar::overlay {

// A step is taken only once the pointer moved this far on either axis: the line width, at most 7.
inline constexpr int kMaxStrokeThreshold = 7;
// The eraser rubs out a square this wide, whatever the line width.
inline constexpr int kEraserSize = 10;

int StrokeThreshold(int lineWidth);

// The eraser's square around P, in whole pixels.
QRect EraserSquare(QPointF P);

// One pen or eraser step towards P from `last` (the point of the previous step). When the pointer
// has not moved far enough nothing happens and an empty rectangle is returned; otherwise the
// eraser clears its square around P, or the pen draws a solid line from `last` to P in the memo
// colour and width (the line style does not apply to the pen), `last` becomes P, and the view
// rectangle to repaint is returned. joinsPrevious: `last` is where the previous pen step of the
// same stroke ended (its round end is already drawn there).
QRect MemoStrokeStep(OverlayBitmaps& b, QPointF& last, QPointF P, const MemoPen& pen, bool eraser,
                     bool joinsPrevious = false);

} // namespace zelmar::overlay

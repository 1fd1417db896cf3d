#pragma once
// Committing a finished memo (a shape or a text) into the drawings: the memo's picture is turned
// about its centre by the frame's angle and pasted 1:1 onto the view and, shifted by GentenPos,
// onto RootBTM, centred on the frame. The memo's own background (cleared pixels) leaves what lies
// beneath exactly as it was; drawn pixels blend over it by their alpha (a highlighter tints).
#include "overlay/overlay_bitmaps.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace zelmar::overlay {

// The memo picture turned by angleDegrees about its centre, in the sense the frame turns on the
// screen (positive: clockwise). The result is the bounding box of the turned picture, in the
// overlay's bitmap format; the memo's cleared pixels and the corners around the turned picture
// are fully transparent (alpha 0). A whole number of quarter turns moves pixels without
// resampling.
QImage TurnedMemoImage(const QImage& memo, double angleDegrees);

// The pending shape's picture stretched to the frame's current size (rounded half to even), so
// that a frame the user resized commits the shape stretched, not redrawn.
QImage StretchedMemoImage(const QImage& memo, QSizeF frameSize);

// Pastes `memo`, turned by angleDegrees, centred on `frame` (view coordinates: the frame's left,
// its top minus the picture control's top, its width and height) onto b.View and onto b.RootBTM
// (when it exists) at the same place shifted by GentenPos. Returns the view rectangle touched.
QRect PasteMemoImage(OverlayBitmaps& b, const QImage& memo, const QRectF& frame,
                     double angleDegrees);

} // namespace zelmar::overlay

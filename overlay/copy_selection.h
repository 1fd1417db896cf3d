#pragma once
// The copy selection's arithmetic: where its menu opens, which pixels "クリア" erases and which
// screen pixels "コピー" takes. The frame is in overlay coordinates; the picture control may sit
// below a strip at the overlay's top (canvasTop), so view coordinates are the frame's less it.
#include "overlay/overlay_bitmaps.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace zelmar::overlay {

// The menu's top-left corner for a right click at `click` (overlay coordinates): at the click,
// moved left or up just enough to end at the overlay's right or bottom edge.
QPoint CopyMenuPlace(QPointF click, QSize menu, QSize overlay);

// The view pixels under the frame (edges on the nearest pixel).
QRect ClearRectInView(const QRectF& frame, double canvasTop);

// Erases the framed drawings: the rectangle on RootBTM (shifted by GentenPos) and on the view
// set to the clear colour. Returns the view rectangle erased.
QRect ClearFramedArea(OverlayBitmaps& b, const QRectF& frame, double canvasTop);

// The screen rectangle a copy takes: from the overlay's screen position plus the frame's
// position, the frame's size; each rounded half to even.
QRect CaptureRect(QPoint overlayScreenPos, const QRectF& frame);

} // namespace zelmar::overlay

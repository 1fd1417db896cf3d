/*
 * Places the copy menu and turns the selection frame into pixel rectangles, one in view
 * coordinates for erasing and one in screen coordinates for capturing; only the erase changes
 * bitmaps.
 */
#include "overlay/copy_selection.h"

#include "overlay/bitmap_ops.h"

#include <algorithm>

namespace zelmar::overlay {

QPoint CopyMenuPlace(QPointF click, QSize menu, QSize overlay) {
    QPointF at = click;
    // With an 800 wide overlay and a 120 wide menu, a click at 750 gives 680; a menu wider than
    // the overlay gets a negative x.
    if (at.x() + menu.width() > overlay.width())
        at.setX(overlay.width() - menu.width());
    if (at.y() + menu.height() > overlay.height())
        at.setY(overlay.height() - menu.height());
    return {NearestPixel(at.x()), NearestPixel(at.y())};
}

QRect ClearRectInView(const QRectF& frame, double canvasTop) {
    const QRectF r = frame.translated(0, -canvasTop);
    // QRect's corners are inclusive, hence the - 1: edges 10.4 and 20.6 give pixels 10 to 20.
    return QRect(QPoint(NearestPixel(r.left()), NearestPixel(r.top())),
                 QPoint(NearestPixel(r.right()) - 1, NearestPixel(r.bottom()) - 1));
}

QRect ClearFramedArea(OverlayBitmaps& b, const QRectF& frame, double canvasTop) {
    const QRect r = ClearRectInView(frame, canvasTop);
    if (!b.RootBTM.isNull())
        ClearRect(b.RootBTM, r.translated(b.GentenPixel()));
    ClearRect(b.View, r);
    // r itself may reach outside the view, so the returned part is clipped, and empty if nothing
    // overlaps.
    return r & b.View.rect();
}

QRect CaptureRect(QPoint overlayScreenPos, const QRectF& frame) {
    // Width is rounded by itself, not from the rounded edges.
    return {RoundedPixel(overlayScreenPos.x() + frame.x()),
            RoundedPixel(overlayScreenPos.y() + frame.y()), RoundedPixel(frame.width()),
            RoundedPixel(frame.height())};
}

} // namespace zelmar::overlay

#pragma once
// The overlay's two bitmaps: the view (what ImgCanvas shows, as large as the visible map) and the
// route bitmap RootBTM, a larger off-screen copy that keeps drawings scrolled out of view. After a
// map drag or zoom, PaintRoot shifts or rescales RootBTM so that the drawings stay on the map, and
// re-derives the view from it.
#include "overlay/bitmap_ops.h"

#include <QImage>
#include <QPen>
#include <QPointF>
#include <QSize>

#include <functional>

class QPainter;

namespace zelmar::overlay {

// RootBTM is kept to at most this many screen widths and heights when drags grow it. A drag
// beyond that crops RootBTM around the view, equally on both sides, so the drawings farthest
// from what is shown are dropped first; with a 1920 × 1080 screen one bitmap stays under 75 MB.
// (Zooms are already bounded: rescaled bitmaps never exceed twice the screen.)
inline constexpr int kMaxRouteScreens = 3;

enum class PaintRootStep {
    None,        // no request pending (or no route bitmap yet)
    Scroll,      // a drag was applied: move the straight-line display by the drag
    Zoom,        // a zoom was applied: move the straight-line display about the view centre
    ZoomDropped, // the zoom was too large to follow: all drawings were cleared, and the
                 // straight-line display is to be closed
};

class OverlayBitmaps {
public:
    QImage View;       // ImgCanvas's bitmap
    QImage RootBTM;    // null until measuring or memo mode first needs it
    QPointF GentenPos; // the view's top-left corner inside RootBTM

    // GentenPos keeps the fractions of drags and zooms, but pixels of RootBTM are whole: a view
    // pixel p is the RootBTM pixel p + GentenPixel(), each half rounded up. Everything that
    // draws, pastes, erases, fills or copies on RootBTM, and the view re-derived from it, uses
    // this one origin, so a drawing looks the same before and after the next drag.
    QPoint GentenPixel() const;
    // Where the fill starts in RootBTM for a click at a view point: the view pixel it starts at
    // (halves to even), shifted by GentenPixel().
    QPoint RootFillStart(QPointF viewPoint) const;

    bool MapScrooled = false;           // a drag ended with a non-zero offset
    long double MapScrooledLengthX = 0; // positive: the map content moved right
    long double MapScrooledLengthY = 0; // positive: down
    long double TotalMapScrooledLengthX = 0;
    long double TotalMapScrooledLengthY = 0;
    bool MapZoomed = false; // the zoom level changed

    // (Re)creates the view at `size`, cleared.
    void CreateView(QSize size);
    // Creates RootBTM with the view's size, cleared, origin (0, 0), unless it exists already.
    void CreateRootBTM();
    // Pastes the whole view into RootBTM at its origin (a paused or finished route becomes part
    // of the route bitmap).
    void CopyViewToRoot();
    // RootBTM becomes a copy of the view and GentenPos (0, 0) (after the overlay was resized).
    void SetRootFromView();

    // Draws a stroke that must survive a scroll: once on the view with view coordinates, once on
    // RootBTM shifted by its whole-pixel origin, with the same painter settings.
    void DrawOnBoth(const std::function<void(QPainter&)>& draw);
    // One traced road segment on both bitmaps: a solid line in `pen`, at full opacity.
    void DrawRoadSegment(QPointF from, QPointF to, const QPen& pen);

    // Applies the pending drag (first) or zoom request. screen: the screen size in pixels.
    // letEventsRun is called where the large-zoom path lets pending events run; a nested call of
    // PaintRoot from there finds its request already taken and does nothing.
    PaintRootStep PaintRoot(long double OldShukushaku, long double Shukushaku, QSize screen,
                            const std::function<void()>& letEventsRun = {});
    // Wipes all drawings: view and RootBTM cleared, RootBTM back to the view's size, the origin
    // and the drag sums to 0. The one-shot requests are left alone.
    void ImgCanvasClear();

private:
    void scrollStep(QSize screen);
    PaintRootStep zoomStep(long double OldShukushaku, long double Shukushaku, QSize screen,
                           const std::function<void()>& letEventsRun);
    // View := the RootBTM rectangle at the origin.
    void redrawView();
};

// The zoom factor of a redraw: > 1 after zooming in.
inline long double ZoomFactor(long double OldShukushaku, long double Shukushaku) {
    return OldShukushaku / Shukushaku;
}

} // namespace zelmar::overlay

#pragma once
// The free pen and the eraser: one step of a right-button drag in memo mode, drawn on the view
// and on RootBTM alike.
#include "overlay/memo_shape.h"
#include "overlay/overlay_bitmaps.h"

#include <QImage>
#include <QPoint>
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

// What one stroke of a translucent pen has covered so far: an opaque mask of the union of its
// steps, and the pixels of both bitmaps as they were before the stroke reached them. Each step
// tints every covered pixel once from what lay beneath, so a stroke keeps one even tint where
// its steps meet, at turns and where it runs back over itself.
class StrokeCover {
public:
    // The next step starts a new stroke.
    void Reset();

    // Draws the step from `from` to `to` in `pen` (round ends and joins) on both bitmaps, covered
    // once. It goes on with the stroke when `from` is where its last step ended and nothing else
    // changed the bitmaps since; otherwise it starts a new one.
    void Step(OverlayBitmaps& b, QPointF from, QPointF to, const MemoPen& pen);

private:
    bool continues(const OverlayBitmaps& b, QPointF from, const MemoPen& pen) const;
    // Makes the mask and the pixels beneath cover `area` (view coordinates) as well.
    void cover(const OverlayBitmaps& b, const QRect& area);

    bool active_ = false;
    QPointF end_;
    MemoPen pen_;
    QPoint genten_;
    qint64 viewKey_ = 0;
    qint64 rootKey_ = 0;
    QRect area_;       // what the mask holds, view coordinates
    QImage mask_;      // Format_Alpha8: how much of each pixel the stroke covers
    QImage viewUnder_; // the view beneath the stroke (area_)
    QImage rootUnder_; // RootBTM beneath the stroke (area_ shifted by the origin)
};

// One pen or eraser step towards P from `last` (the point of the previous step). When the pointer
// has not moved far enough nothing happens and an empty rectangle is returned; otherwise the
// eraser clears its square around P, or the pen draws a solid line from `last` to P in the memo
// colour and width (the line style does not apply to the pen), `last` becomes P, and the view
// rectangle to repaint is returned. A translucent pen draws through `cover` when one is given,
// so that the steps of one stroke tint each pixel once.
QRect MemoStrokeStep(OverlayBitmaps& b, QPointF& last, QPointF P, const MemoPen& pen, bool eraser,
                     StrokeCover* cover = nullptr);

} // namespace zelmar::overlay

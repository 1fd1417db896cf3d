/*
 * Centres a picture on the view one axis at a time, then copies the overlapping pixels into a
 * fresh view and takes the root bitmap from the result, so the root must come last.
 */
#include "overlay/memo_image.h"

#include "overlay/bitmap_ops.h"

namespace zelmar::overlay {
namespace {

struct Span {
    int sourceStart, length, destination;
};

Span centerSpan(int picture, int view) {
    if (picture < view)
        return {0, picture, (view - picture) / 2};
    // Picture 205 on view 100 starts at 52, losing 52 pixels before and 53 after.
    return {(picture - view) / 2, view, 0};
}

} // namespace

CenterCopy centerCopy(QSize picture, QSize view) {
    const Span x = centerSpan(picture.width(), view.width());
    const Span y = centerSpan(picture.height(), view.height());
    return {QRect(x.sourceStart, y.sourceStart, x.length, y.length),
            QPoint(x.destination, y.destination)};
}

void PlaceMemoImage(OverlayBitmaps& bitmaps, const QImage& picture, QSize viewSize) {
    bitmaps.CreateView(viewSize);
    const QImage source = picture.convertToFormat(kBitmapFormat);
    const CenterCopy copy = centerCopy(source.size(), bitmaps.View.size());
    CopyPixels(bitmaps.View, copy.destination, source, copy.source);
    bitmaps.SetRootFromView();
}

} // namespace zelmar::overlay

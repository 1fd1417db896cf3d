#pragma once
// Laying a saved memo drawing over the drawing area again: centred on each other, cropped
// equally on both sides where the picture is larger.
#include "overlay/overlay_bitmaps.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace zelmar::overlay {

struct CenterCopy {
    QRect source;       // in the picture
    QPoint destination; // top-left in the view
};

// Per axis: a smaller picture is copied whole at (view − picture) / 2; a larger one gives up
// (picture − view) / 2 at the start (halves truncated, so an odd difference loses its extra
// pixel on the right or bottom).
CenterCopy centerCopy(QSize picture, QSize view);

// The view becomes a cleared bitmap of viewSize with the picture's pixels copied in as they are
// (no blending); RootBTM a copy of it, with the origin at (0, 0).
void PlaceMemoImage(OverlayBitmaps& bitmaps, const QImage& picture, QSize viewSize);

} // namespace zelmar::overlay

#pragma once
// The area fill of the memo tools: a row-run fill, not a flood fill. From the clicked pixel it
// walks down and then up the clicked column while the pixels there have the clicked pixel's red,
// green and blue (alpha is ignored), and in each such row fills the run of matching pixels
// connected to that column. The memo colour is written as it is, not blended.
#include <QImage>
#include <QPointF>
#include <QRect>

namespace zelmar::overlay {

// Fills `bitmap` (the overlay's bitmap format) from point P in its own coordinates (rounded half
// to even) with `colour`. Returns the rectangle of rows and columns that were written, empty
// when P lies outside the bitmap.
QRect FillArea(QImage& bitmap, QPointF P, QRgb colour);

} // namespace zelmar::overlay

/*
 * Recolours the pixels around a clicked point row by row, down from the clicked row and then up
 * from the one above it, and gathers the bounds of what was written. A row is entered only if its
 * pixel in the clicked column matches.
 */
#include "overlay/area_fill.h"

#include "measure/rounding.h"
#include "overlay/bitmap_ops.h"

namespace zelmar::overlay {

QRect FillArea(QImage& bitmap, QPointF P, QRgb colour) {
    const std::int64_t x0 = measure::Round(P.x());
    const std::int64_t y0 = measure::Round(P.y());
    const int W = bitmap.width();
    const int H = bitmap.height();
    // Tested in 64 bits, before the narrowing to int could bring a distant point back inside.
    if (x0 < 0 || y0 < 0 || x0 >= W || y0 >= H)
        return {};
    Q_ASSERT(bitmap.format() == kBitmapFormat);
    const int cx = static_cast<int>(x0);
    const int cy = static_cast<int>(y0);
    auto row = [&bitmap](int y) { return reinterpret_cast<QRgb*>(bitmap.scanLine(y)); };
    // Copied before filling, since the first row overwrites the clicked pixel.
    const QRgb target = qRgb(qRed(row(cy)[cx]), qGreen(row(cy)[cx]), qBlue(row(cy)[cx]));
    auto matches = [target](QRgb p) { return (p & 0x00FFFFFFu) == (target & 0x00FFFFFFu); };

    QRect written;
    // One row: rightwards from the start column, then leftwards from the column before it.
    auto fillRow = [&](int y) {
        QRgb* r = row(y);
        int right = cx;
        while (right < W && matches(r[right]))
            r[right++] = colour;
        // Column cx already holds the new colour, so the leftward walk starts beside it.
        int left = cx - 1;
        while (left >= 0 && matches(r[left]))
            r[left--] = colour;
        // Both indexes have stepped one past the run, hence the + 1 and - 1 for QRect's inclusive
        // corners.
        written |= QRect(QPoint(left + 1, y), QPoint(right - 1, y));
    };
    for (int y = cy; y < H && matches(row(y)[cx]); ++y)
        fillRow(y);
    for (int y = cy - 1; y >= 0 && matches(row(y)[cx]); --y)
        fillRow(y);
    return written;
}

} // namespace zelmar::overlay

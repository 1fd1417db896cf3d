/*
 * Turns a memo's picture and blends it into the view and, if present, the root bitmap.
 * PasteMemoImage first has TurnedMemoImage clear the background and rotate, then blends that one
 * result into both bitmaps. StretchedMemoImage is a separate step for callers that need the
 * picture at the frame's size.
 */
#include "overlay/memo_commit.h"

#include "overlay/memo_frame.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace zelmar::overlay {

namespace {

// The memo with its background made fully transparent.
QImage withoutBackground(const QImage& memo) {
    QImage image = memo.convertToFormat(kBitmapFormat);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Only pixels exactly equal to kClearColor are cleared. This must happen before any smooth
        // turning, which would mix the background into its neighbours.
        std::replace(row, row + image.width(), kClearColor, QRgb{0});
    }
    return image;
}

// Blends src onto dst with src's top-left at pos, clipped; only pixels with some alpha in src
// change dst.
void blendOnto(QImage& dst, QPoint pos, const QImage& src) {
    if (dst.isNull())
        return;
    Q_ASSERT(dst.format() == kBitmapFormat && src.format() == kBitmapFormat);
    // Where the picture misses dst altogether, the intersection is empty and the loops do not run.
    const QRect area = QRect(pos, src.size()) & dst.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y - pos.y()));
        QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = s[x - pos.x()];
            if (qAlpha(c) != 0)
                d[x] = BlendOver(c, d[x]);
        }
    }
}

} // namespace

QImage TurnedMemoImage(const QImage& memo, double angleDegrees) {
    QImage image = withoutBackground(memo);
    // Brings the angle into 0 to 360 so that the exact cases below match: -90 becomes 270 and 450
    // becomes 90. A non-finite angle counts as 0.
    double a = std::isfinite(angleDegrees) ? std::fmod(angleDegrees, 360.0) : 0.0;
    if (a < 0)
        a += 360.0;
    if (a == 0)
        return image;
    QTransform turn;
    turn.rotate(a);
    if (a == 90 || a == 180 || a == 270) // exact: pixels are only moved
        return image.transformed(turn).convertToFormat(kBitmapFormat);
    // Resampled in premultiplied form, so that transparent pixels lend no colour to edges.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .transformed(turn, Qt::SmoothTransformation)
        .convertToFormat(kBitmapFormat);
}

QImage StretchedMemoImage(const QImage& memo, QSizeF frameSize) {
    const QSize size = FrameBitmapSize(frameSize);
    if (memo.size() == size)
        return memo.convertToFormat(kBitmapFormat);
    return ScaledBitmap(size, QRectF(QPointF(0, 0), size), memo.convertToFormat(kBitmapFormat));
}

QRect PasteMemoImage(OverlayBitmaps& b, const QImage& memo, const QRectF& frame,
                     double angleDegrees) {
    const QImage turned = TurnedMemoImage(memo, angleDegrees);
    // The turned picture shares the frame's centre: 60 wide in a frame at x = 10 and 100 wide, it
    // starts at 10 + 20 = 30.
    const QPoint at(NearestPixel(frame.x() + (frame.width() - turned.width()) / 2.0),
                    NearestPixel(frame.y() + (frame.height() - turned.height()) / 2.0));
    blendOnto(b.View, at, turned);
    if (!b.RootBTM.isNull())
        blendOnto(b.RootBTM, at + b.GentenPixel(), turned);
    return QRect(at, turned.size()) & b.View.rect();
}

} // namespace zelmar::overlay

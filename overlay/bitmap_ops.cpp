#include "overlay/bitmap_ops.h"

#include "measure/rounding.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zelmar::overlay {

QImage NewClearedBitmap(int w, int h) {
    QImage image(std::max(w, 1), std::max(h, 1), kBitmapFormat);
    image.fill(kClearColor);
    return image;
}

void ClearBitmap(QImage& image) {
    image.fill(kClearColor);
}

void ClearRect(QImage& image, const QRect& r) {
    const QRect area = r & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, kClearColor);
    }
}

QImage NewBitmapAround(int w, int h, QPoint srcPos, const QImage& src) {
    QImage image(std::max(w, 1), std::max(h, 1), kBitmapFormat);
    const QRect kept = QRect(srcPos, src.size()) & image.rect();
    if (kept.isEmpty()) {
        image.fill(kClearColor);
        return image;
    }
    // Clear only what the copy will not cover: the bands above and below, then left and right.
    auto clear = [&image](int x, int y, int cw, int ch) {
        for (int row = y; row < y + ch; ++row)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(row)) + x, cw, kClearColor);
    };
    clear(0, 0, image.width(), kept.top());
    clear(0, kept.bottom() + 1, image.width(), image.height() - kept.bottom() - 1);
    clear(0, kept.top(), kept.left(), kept.height());
    clear(kept.right() + 1, kept.top(), image.width() - kept.right() - 1, kept.height());
    CopyPixels(image, srcPos, src);
    return image;
}

void CopyPixels(QImage& dst, QPoint dstPos, const QImage& src, QRect srcRect) {
    if (dst.isNull() || src.isNull())
        return;
    Q_ASSERT(dst.format() == kBitmapFormat && src.format() == kBitmapFormat);
    // Clip against the source, moving the destination along, then against the destination.
    const QRect inSrc = srcRect & src.rect();
    dstPos += inSrc.topLeft() - srcRect.topLeft();
    const QRect target(dstPos, inSrc.size());
    const QRect clipped = target & dst.rect();
    if (clipped.isEmpty())
        return;
    const QPoint from0 = inSrc.topLeft() + (clipped.topLeft() - target.topLeft());
    const std::size_t bytes = static_cast<std::size_t>(clipped.width()) * 4;
    for (int row = 0; row < clipped.height(); ++row) {
        const uchar* from = src.constScanLine(from0.y() + row) + from0.x() * 4;
        uchar* to = dst.scanLine(clipped.y() + row) + clipped.x() * 4;
        std::memmove(to, from, bytes);
    }
}

void DrawScaled(QImage& dst, const QRectF& target, const QImage& src) {
    if (dst.isNull() || src.isNull())
        return;
    // Cleared pixels take part in the interpolation as fully transparent, so that edges of
    // drawings do not fade towards white and cleared areas come out exactly as the clear colour
    // again (interpolating the nearly transparent white itself loses its colour to rounding).
    QImage from = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* f = reinterpret_cast<QRgb*>(from.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            if (s[x] == kClearColor)
                f[x] = 0;
        }
    }
    const QRect area = target.toAlignedRect() & dst.rect();
    if (area.isEmpty())
        return;
    QImage scaled(area.size(), QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    {
        QPainter p(&scaled);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target.translated(-area.topLeft()), from, QRectF(from.rect()));
    }
    // Replace the destination where anything was drawn; leave it where the result is empty.
    for (int y = 0; y < area.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(area.y() + y)) + area.x();
        for (int x = 0; x < area.width(); ++x) {
            const int a = qAlpha(s[x]);
            if (a == 255)
                d[x] = s[x];
            else if (a != 0)
                d[x] = qUnpremultiply(s[x]);
        }
    }
}

int NearestPixel(long double x) {
    if (std::isnan(x))
        return 0;
    const long double r = std::floor(x + 0.5L);
    if (!(r > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(r < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

} // namespace zelmar::overlay

namespace zelmar::overlay {

int RoundedPixel(long double x) {
    return static_cast<int>(std::clamp<std::int64_t>(
        measure::Round(x), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace zelmar::overlay

#include "overlay/bitmap_ops.h"

#include "measure/rounding.h"
#include "overlay/bitmap_memory.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace zelmar::overlay {

namespace {

QRgb* row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}
const QRgb* row(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// Pixels are looked at in blocks of this many, so that runs of cleared or empty pixels (most of
// a route bitmap) are passed over at the speed of a copy.
constexpr int kBlock = 16;

// One row of src in premultiplied form, cleared pixels made fully transparent so that they take
// part in interpolation as nothing (interpolating the nearly transparent white itself would let
// edges fade towards white). True when the row holds anything else.
bool premultiplyRow(const QRgb* s, QRgb* f, int n) {
    bool content = false;
    int x = 0;
    for (; x + kBlock <= n; x += kBlock) {
        QRgb differs = 0;
        for (int i = 0; i < kBlock; ++i)
            differs |= s[x + i] ^ kClearColor;
        if (differs == 0) {
            std::fill_n(f + x, kBlock, 0u);
            continue;
        }
        content = true;
        for (int i = 0; i < kBlock; ++i)
            f[x + i] = s[x + i] == kClearColor ? 0u : qPremultiply(s[x + i]);
    }
    for (; x < n; ++x) {
        content = content || s[x] != kClearColor;
        f[x] = s[x] == kClearColor ? 0u : qPremultiply(s[x]);
    }
    return content;
}

// Rows [top, bottom) of a scaled picture.
struct Rows {
    int top = 0;
    int bottom = 0;
};

// Two source rows' and two picture rows' margin around what the interpolation reads (the two
// source rows around each sample) keeps the drawn rows a safe superset of those that can differ
// from empty.
constexpr int kRowMargin = 2;

// The rows of a picture `height` rows high, with src drawn smoothly into target, that can hold
// anything: those near a source row with content.
std::vector<Rows> rowsToDraw(const std::vector<char>& rowsWithContent, const QRectF& target,
                             int height) {
    std::vector<Rows> rows;
    const int srcRows = static_cast<int>(rowsWithContent.size());
    const double scale = target.height() / srcRows;
    for (int r = 0; r < srcRows;) {
        if (!rowsWithContent[r]) {
            ++r;
            continue;
        }
        const int first = r;
        while (r < srcRows && rowsWithContent[r])
            ++r;
        const double top = std::floor(target.top() + (first - kRowMargin) * scale) - kRowMargin;
        const double bottom = std::ceil(target.top() + (r + kRowMargin) * scale) + kRowMargin;
        Rows span{static_cast<int>(std::clamp(top, 0.0, double(height))),
                  static_cast<int>(std::clamp(bottom, 0.0, double(height)))};
        if (span.top >= span.bottom)
            continue;
        if (!rows.empty() && span.top <= rows.back().bottom)
            rows.back().bottom = std::max(rows.back().bottom, span.bottom);
        else
            rows.push_back(span);
    }
    return rows;
}

// src smoothly scaled into target on canvas (premultiplied), only in the given rows; the other
// rows are not written. Each row comes out exactly as in one drawing of the whole picture: the
// clip keeps whole rows, and the interpolation is stepped along each row from its left end.
void drawRows(QImage& canvas, const QRectF& target, const QImage& from,
              const std::vector<Rows>& rows) {
    QPainter p(&canvas);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Rows& r : rows) {
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(row(canvas, y), canvas.width(), 0u);
        p.setClipRect(QRect(0, r.top, canvas.width(), r.bottom - r.top));
        p.drawImage(target, from, QRectF(from.rect()));
    }
}

// The scaled picture of src: the canvas's rows that can hold anything, drawn. Returns them.
std::vector<Rows> drawScaledRows(QImage& canvas, const QRectF& target, const QImage& src) {
    const QImage source = src.format() == kBitmapFormat ? src : src.convertToFormat(kBitmapFormat);
    QImage from = NewUninitialisedBitmap(source.width(), source.height(),
                                         QImage::Format_ARGB32_Premultiplied);
    std::vector<char> rowsWithContent(static_cast<std::size_t>(source.height()));
    for (int y = 0; y < source.height(); ++y)
        rowsWithContent[y] = premultiplyRow(row(source, y), row(from, y), source.width());
    const std::vector<Rows> rows = rowsToDraw(rowsWithContent, target, canvas.height());
    drawRows(canvas, target, from, rows);
    return rows;
}

} // namespace

QImage NewClearedBitmap(int w, int h) {
    QImage image = NewUninitialisedBitmap(w, h, kBitmapFormat);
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
    QImage image = NewUninitialisedBitmap(w, h, kBitmapFormat);
    const QRect kept = QRect(srcPos, src.size()) & image.rect();
    if (kept.isEmpty()) {
        image.fill(kClearColor);
        return image;
    }
    // Clear only what the copy will not cover: the bands above and below, then left and right.
    auto clear = [&image](int x, int y, int cw, int ch) {
        for (int r = y; r < y + ch; ++r)
            std::fill_n(row(image, r) + x, cw, kClearColor);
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
    for (int r = 0; r < clipped.height(); ++r) {
        const uchar* from = src.constScanLine(from0.y() + r) + from0.x() * 4;
        uchar* to = dst.scanLine(clipped.y() + r) + clipped.x() * 4;
        std::memmove(to, from, bytes);
    }
}

void DrawScaled(QImage& dst, const QRectF& target, const QImage& src) {
    if (dst.isNull() || src.isNull())
        return;
    const QRect area = target.toAlignedRect() & dst.rect();
    if (area.isEmpty())
        return;
    QImage scaled =
        NewUninitialisedBitmap(area.width(), area.height(), QImage::Format_ARGB32_Premultiplied);
    const std::vector<Rows> rows = drawScaledRows(scaled, target.translated(-area.topLeft()), src);
    // Replace the destination where anything was drawn; leave it where the result is empty.
    for (const Rows& r : rows) {
        for (int y = r.top; y < r.bottom; ++y) {
            const QRgb* s = row(scaled, y);
            QRgb* d = row(dst, area.y() + y) + area.x();
            int x = 0;
            for (; x + kBlock <= area.width(); x += kBlock) {
                QRgb any = 0;
                for (int i = 0; i < kBlock; ++i)
                    any |= s[x + i];
                if (any == 0)
                    continue;
                for (int i = 0; i < kBlock; ++i) {
                    if (qAlpha(s[x + i]) != 0)
                        d[x + i] = qUnpremultiply(s[x + i]);
                }
            }
            for (; x < area.width(); ++x) {
                if (qAlpha(s[x]) != 0)
                    d[x] = qUnpremultiply(s[x]);
            }
        }
    }
}

QImage ScaledBitmap(QSize size, const QRectF& target, const QImage& src) {
    QImage dst = NewUninitialisedBitmap(size.width(), size.height(), kBitmapFormat);
    const QRect area = target.toAlignedRect() & dst.rect();
    if (src.isNull() || area.isEmpty()) {
        dst.fill(kClearColor);
        return dst;
    }
    // The picture is drawn in premultiplied form straight into the new bitmap's memory, then
    // turned into the bitmap format in place: empty pixels become the clear colour.
    const qsizetype stride = dst.bytesPerLine();
    QImage canvas(dst.bits() + area.y() * stride + area.x() * 4, area.width(), area.height(),
                  stride, QImage::Format_ARGB32_Premultiplied);
    const std::vector<Rows> rows = drawScaledRows(canvas, target.translated(-area.topLeft()), src);
    auto clear = [&dst](int x, int y, int cw, int ch) {
        for (int r = y; r < y + ch; ++r)
            std::fill_n(row(dst, r) + x, cw, kClearColor);
    };
    clear(0, 0, dst.width(), area.top());
    clear(0, area.bottom() + 1, dst.width(), dst.height() - area.bottom() - 1);
    clear(0, area.top(), area.left(), area.height());
    clear(area.right() + 1, area.top(), dst.width() - area.right() - 1, area.height());
    int done = 0; // rows of the area finished
    for (const Rows& r : rows) {
        clear(area.x(), area.y() + done, area.width(), r.top - done);
        for (int y = r.top; y < r.bottom; ++y) {
            QRgb* p = row(dst, area.y() + y) + area.x();
            int x = 0;
            for (; x + kBlock <= area.width(); x += kBlock) {
                QRgb any = 0;
                for (int i = 0; i < kBlock; ++i)
                    any |= p[x + i];
                if (any == 0) {
                    std::fill_n(p + x, kBlock, kClearColor);
                    continue;
                }
                for (int i = 0; i < kBlock; ++i)
                    p[x + i] = qAlpha(p[x + i]) == 0 ? kClearColor : qUnpremultiply(p[x + i]);
            }
            for (; x < area.width(); ++x)
                p[x] = qAlpha(p[x]) == 0 ? kClearColor : qUnpremultiply(p[x]);
        }
        done = r.bottom;
    }
    clear(area.x(), area.y() + done, area.width(), area.height() - done);
    return dst;
}

QRgb BlendOver(QRgb s, QRgb d) {
    const int sa = qAlpha(s);
    if (sa == 255)
        return s;
    if (sa == 0)
        return d;
    const int da = qAlpha(d);
    // In units of 1/255²: the source's weight and what shows of the destination.
    const int ws = sa * 255;
    const int wd = da * (255 - sa);
    const int wa = ws + wd; // > 0 because sa > 0
    auto mix = [&](int sc, int dc) { return (sc * ws + dc * wd + wa / 2) / wa; };
    return qRgba(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)),
                 (wa + 127) / 255);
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

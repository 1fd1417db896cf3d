#include "overlay/bitmap_ops.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

TEST(BitmapOps, ClearColourIsExactAndNotFullyTransparent) {
    const QImage image = NewClearedBitmap(3, 2);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(2, 1), 0x01FFFFFFu);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 1);
}

TEST(BitmapOps, ZeroSizeStillGivesABitmap) {
    EXPECT_EQ(NewClearedBitmap(0, 0).size(), QSize(1, 1));
}

struct CopyRow {
    const char* name;
    QPoint dstPos;
    QRect srcRect;
    QPoint markAt; // where the source's marked pixel (1, 1) lands, or (-1, -1) when clipped away
};

TEST(BitmapOps, CopyPixelsClipsBothSidesAndKeepsPixelsExact) {
    QImage src = NewClearedBitmap(4, 4);
    src.setPixel(1, 1, 0x80FF0000u); // half-transparent red must not be blended
    const CopyRow rows[] = {
        {"whole at origin", {0, 0}, src.rect(), {1, 1}},
        {"shifted", {3, 2}, src.rect(), {4, 3}},
        {"destination clips left", {-1, 0}, src.rect(), {0, 1}},
        {"source rect partly outside", {0, 0}, QRect(-2, -2, 6, 6), {3, 3}},
        {"clipped away", {-2, 0}, src.rect(), {-1, -1}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QImage dst(6, 6, kBitmapFormat);
        dst.fill(0xFF000000u);
        CopyPixels(dst, r.dstPos, src, r.srcRect);
        int marks = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (dst.pixel(x, y) == 0x80FF0000u) {
                    ++marks;
                    EXPECT_EQ(QPoint(x, y), r.markAt);
                }
        EXPECT_EQ(marks, r.markAt.x() < 0 ? 0 : 1);
    }
}

TEST(BitmapOps, NewBitmapAroundIsAClearedBitmapWithTheSourceCopiedIn) {
    QImage src(3, 2, kBitmapFormat);
    src.fill(0xFF00FF00u);
    for (const QPoint at : {QPoint(1, 1), QPoint(-1, 0), QPoint(4, 3), QPoint(9, 9)}) {
        SCOPED_TRACE(at.x() * 100 + at.y());
        QImage expected = NewClearedBitmap(5, 4);
        CopyPixels(expected, at, src);
        EXPECT_TRUE(NewBitmapAround(5, 4, at, src) == expected);
    }
}

// What DrawScaled means, done the plain way: the whole source premultiplied with its cleared
// pixels as nothing, one smooth drawing of all of it, and the result put wherever it has anything.
QImage plainlyScaled(QImage dst, const QRectF& target, const QImage& src) {
    QImage from = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (src.pixel(x, y) == kClearColor)
                from.setPixel(x, y, 0);
    const QRect area = target.toAlignedRect() & dst.rect();
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target.translated(-area.topLeft()), from, QRectF(from.rect()));
    }
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (const QRgb c = picture.pixel(x, y); qAlpha(c) != 0)
                dst.setPixel(area.topLeft() + QPoint(x, y), qUnpremultiply(c));
    return dst;
}

// Single marks on isolated rows and at the edges, of opaque, half and faint alpha, and a
// half-transparent stroke: every row that holds anything must come out of the scaling.
QImage markedSource() {
    QImage src = NewClearedBitmap(97, 61);
    const QRgb colours[] = {0xFFFF0000u, 0x800000FFu, 0x0700FF00u};
    int i = 0;
    for (const int y : {0, 1, 17, 30, 31, 59, 60})
        for (const int x : {0, 13, 48, 96})
            src.setPixel(x, y, colours[i++ % 3]);
    QPainter p(&src);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0, 150), 1.5));
    p.drawLine(QPointF(20.5, 40.2), QPointF(70.3, 44.9));
    return src;
}

struct ScaleRow {
    const char* name;
    QSize dstSize;
    QRectF target;
};

TEST(BitmapOps, ScaledDrawingEqualsOneSmoothDrawingOfTheWholePicture) {
    const QImage src = markedSource();
    const ScaleRow rows[] = {
        {"twice", {200, 130}, QRectF(0, 0, 194, 122)},
        {"half", {60, 40}, QRectF(0.5, 0, 48.5, 30.5)},
        {"uneven, off the left and top", {120, 80}, QRectF(-3.3, -2.6, 97 * 1.37, 61 * 1.37)},
        {"uneven down", {40, 30}, QRectF(10.25, 4.75, 97 * 0.23, 61 * 0.23)},
        {"far up", {740, 470}, QRectF(1, 1, 97 * 7.5, 61 * 7.5)},
        {"far down", {20, 20}, QRectF(0, 0, 97 / 9.0, 61 / 9.0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Onto a bitmap with something on it: kept wherever the scaled picture is empty.
        QImage dst(r.dstSize, kBitmapFormat);
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x)
                dst.setPixel(x, y, qRgba(x % 256, y % 256, 90, 255));
        const QImage expected = plainlyScaled(dst, r.target, src);
        ASSERT_FALSE(expected == dst) << "nothing drawn: the row does not test anything";
        DrawScaled(dst, r.target, src);
        EXPECT_TRUE(dst == expected);
        // Onto a new cleared bitmap.
        EXPECT_TRUE(ScaledBitmap(r.dstSize, r.target, src) ==
                    plainlyScaled(NewClearedBitmap(r.dstSize), r.target, src));
    }
}

TEST(BitmapOps, NearestPixel) {
    EXPECT_EQ(NearestPixel(2.4L), 2);
    EXPECT_EQ(NearestPixel(2.5L), 3);
    EXPECT_EQ(NearestPixel(-2.5L), -2);
    EXPECT_EQ(NearestPixel(1e30L), std::numeric_limits<int>::max());
}

} // namespace
} // namespace zelmar::overlay

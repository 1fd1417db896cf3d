#include "overlay/bitmap_ops.h"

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

TEST(BitmapOps, NearestPixel) {
    EXPECT_EQ(NearestPixel(2.4L), 2);
    EXPECT_EQ(NearestPixel(2.5L), 3);
    EXPECT_EQ(NearestPixel(-2.5L), -2);
    EXPECT_EQ(NearestPixel(1e30L), std::numeric_limits<int>::max());
}

} // namespace
} // namespace zelmar::overlay

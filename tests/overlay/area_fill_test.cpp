#include "overlay/area_fill.h"

#include "overlay/bitmap_ops.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kFill = 0x3087CEEBu; // a highlighter colour: written as it is

// A closed square ring from (10, 10) to (90, 90) with a wall hanging from its top edge down to
// row 60 at column 50: right of the wall, above row 61, lies a bay of the inside.
QImage ringWithBay() {
    QImage image = NewClearedBitmap(100, 100);
    QPainter p(&image);
    p.setPen(QColor::fromRgba(kBlack));
    p.drawRect(10, 10, 80, 80);
    p.drawLine(50, 10, 50, 60);
    return image;
}

TEST(FillArea, OnlyRowsReachedThroughTheClickedColumnAreFilled) {
    QImage image = ringWithBay();
    const QRect written = FillArea(image, {30, 50}, kFill);
    EXPECT_EQ(written, QRect(11, 11, 79, 79));
    struct Case {
        QPoint p;
        QRgb want;
        const char* where;
    };
    const Case cases[] = {
        {{30, 50}, kFill, "the clicked pixel"},
        {{11, 11}, kFill, "top-left inside, left of the wall"},
        {{49, 30}, kFill, "just left of the wall"},
        {{70, 30}, kClearColor, "the bay right of the wall"},
        {{89, 60}, kClearColor, "the bay's last row"},
        {{70, 61}, kFill, "below the wall the row runs through"},
        {{89, 89}, kFill, "bottom-right inside"},
        {{50, 30}, kBlack, "the wall"},
        {{10, 50}, kBlack, "the ring"},
        {{5, 5}, kClearColor, "outside"},
        {{95, 50}, kClearColor, "outside, right"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.pixel(c.p), c.want) << c.where;
}

TEST(FillArea, AlphaIsIgnoredAndTheColourIsWrittenUnblended) {
    QImage image = NewClearedBitmap(20, 3);
    // Opaque and almost transparent white match alike; a pale grey stops the run.
    image.setPixel(5, 1, 0xFFFFFFFFu);
    image.setPixel(15, 1, 0xFFFEFEFEu);
    FillArea(image, {10, 1}, kFill);
    EXPECT_EQ(image.pixel(5, 1), kFill);
    EXPECT_EQ(image.pixel(0, 1), kFill);
    EXPECT_EQ(image.pixel(14, 1), kFill);
    EXPECT_EQ(image.pixel(15, 1), 0xFFFEFEFEu);
    EXPECT_EQ(image.pixel(16, 1), kClearColor);
    EXPECT_EQ(image.pixel(0, 0), kFill); // the rows above and below through the column
    EXPECT_EQ(image.pixel(19, 2), kFill);
}

TEST(FillArea, TheColumnTestStopsTheWalkUpAndDown) {
    QImage image = NewClearedBitmap(10, 10);
    image.setPixel(4, 2, kBlack);
    image.setPixel(4, 7, kBlack);
    image.setPixel(8, 5, kBlack);
    FillArea(image, {4, 5}, kFill);
    for (int y = 0; y < 10; ++y) {
        const bool inside = y >= 3 && y <= 6;
        EXPECT_EQ(image.pixel(0, y), inside ? kFill : kClearColor) << y;
    }
    EXPECT_EQ(image.pixel(9, 5), kClearColor); // beyond the black pixel in that row
}

TEST(FillArea, APointOffTheBitmapFillsNothing) {
    QImage image = NewClearedBitmap(10, 10);
    const QImage before = image;
    EXPECT_TRUE(FillArea(image, {-1, 5}, kFill).isEmpty());
    EXPECT_TRUE(FillArea(image, {9.6, 5}, kFill).isEmpty()); // rounds to column 10
    EXPECT_EQ(image, before);
}

// A pointer between pixels must not leave a column unfilled or cut the run short on the left.
TEST(FillArea, AHalfPixelPointFillsTheWholeRun) {
    for (double x : {2.5, 3.5}) {
        QImage image = NewClearedBitmap(8, 1);
        FillArea(image, {x, 0}, kFill);
        for (int col = 0; col < 8; ++col)
            EXPECT_EQ(image.pixel(col, 0), kFill) << x << " column " << col;
    }
}

} // namespace
} // namespace zelmar::overlay

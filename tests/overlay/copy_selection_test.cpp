/*
 * Checks the pixel arithmetic around a framed selection: where the copy menu opens, which pixels a
 * clear erases and which screen rectangle a capture takes. Frames arrive in overlay coordinates,
 * so a clear shifts them to the view and again to RootBTM.
 */
#include "overlay/copy_selection.h"

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

TEST(CopyMenuPlace, TheMenuStaysInsideTheOverlay) {
    const QSize menu(89, 65), overlay(800, 600);
    struct Case {
        QPointF click;
        QPoint at;
        const char* name;
    };
    // Each axis is limited on its own to overlay size minus menu size: 800 - 89 = 711 and 600 - 65
    // = 535.
    const Case cases[] = {
        {{300, 200}, {300, 200}, "inside: at the click"},
        {{780, 200}, {711, 200}, "right edge: shifted left to end at it"},
        {{711, 200}, {711, 200}, "just fits"},
        {{300, 590}, {300, 535}, "bottom edge"},
        {{799, 599}, {711, 535}, "corner"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyMenuPlace(c.click, menu, overlay), c.at) << c.name;
}

// The picture control 40 pixels below the overlay's top (goo map coordinate pages): "クリア"
// erases exactly the framed area, not 40 pixels more below it.
TEST(ClearFramedArea, ErasesExactlyTheFrameBelowTheGooStrip) {
    constexpr QRgb kRed = 0xFFFF0000u;
    OverlayBitmaps b;
    b.CreateView({400, 300});
    b.View.fill(kRed);
    b.RootBTM = NewClearedBitmap(500, 400);
    b.RootBTM.fill(kRed);
    b.GentenPos = {20, 10};
    const QRectF frame(100, 140, 50, 30); // overlay coordinates
    const QRect erased = ClearFramedArea(b, frame, 40);
    EXPECT_EQ(erased, QRect(100, 100, 50, 30));
    int cleared = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const bool in = erased.contains(x, y);
            cleared += in;
            ASSERT_EQ(b.View.pixel(x, y), in ? kClearColor : kRed) << x << "," << y;
        }
    EXPECT_EQ(cleared, 1500);
    // RootBTM is erased at the view position plus GentenPos, so the corners are (100 + 20, 100 +
    // 10) and, 49 and 29 pixels on, (169, 139).
    EXPECT_EQ(b.RootBTM.pixel(120, 110), kClearColor);
    EXPECT_EQ(b.RootBTM.pixel(169, 139), kClearColor);
    EXPECT_EQ(b.RootBTM.pixel(120, 140), kRed);
    EXPECT_EQ(b.RootBTM.pixel(119, 110), kRed);
}

TEST(CaptureRect, TakesTheFrameFromTheOverlaysScreenPlaceRoundedHalfToEven) {
    // 110.5, 70.5 and 80.5 drop to the even neighbour, while 41.5 rises to 42.
    EXPECT_EQ(CaptureRect({10, 20}, QRectF(100.5, 50.5, 80.5, 41.5)), QRect(110, 70, 80, 42));
    EXPECT_EQ(CaptureRect({0, 0}, QRectF(3, 4, 50, 60)), QRect(3, 4, 50, 60));
}

} // namespace
} // namespace zelmar::overlay

#include "overlay/memo_stroke.h"

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

constexpr QRgb kRed = 0xFFFF0000u;

struct Stroke : ::testing::Test {
    OverlayBitmaps b;
    void SetUp() override {
        b.CreateView({200, 200});
        b.RootBTM = NewClearedBitmap(300, 300);
        b.GentenPos = {50, 20};
    }
};

// The pointer must move the line width, but at most 7 pixels, on either axis.
TEST_F(Stroke, AStepNeedsTheWidthButAtMost7Pixels) {
    struct Case {
        int width;
        double move;
        bool drawn;
    };
    const Case cases[] = {
        {20, 6, false},  {20, 6.9, false}, {20, 7, true},
        {3, 2.5, false}, {3, 3, true},     {1, 1, true},
    };
    for (const Case& c : cases) {
        for (const QPointF dir : {QPointF(1, 0), QPointF(0, -1)}) {
            SetUp();
            QPointF last(100, 100);
            const QPointF P = last + dir * c.move;
            const QRect touched = MemoStrokeStep(b, last, P, MemoPen{kRed, c.width}, false);
            EXPECT_EQ(!touched.isEmpty(), c.drawn) << c.width << " " << c.move;
            EXPECT_EQ(last, c.drawn ? P : QPointF(100, 100)) << "the last point moves with a step";
        }
    }
}

TEST_F(Stroke, ThePenDrawsSolidOnBothBitmapsWhateverTheStyle) {
    QPointF last(20, 50);
    MemoStrokeStep(b, last, {120, 50}, MemoPen{kRed, 3, LineStyle::Dash}, false);
    for (int x = 20; x <= 120; x += 5) {
        EXPECT_EQ(b.View.pixel(x, 50), kRed) << x;
        EXPECT_EQ(b.RootBTM.pixel(x + 50, 70), kRed) << x;
    }
    EXPECT_EQ(b.View.pixel(70, 55), kClearColor);
}

// Steps of a translucent pen do not darken where they meet: one even tint along the stroke.
TEST_F(Stroke, AHighlighterStrokeKeepsOneTintWhereItsStepsMeet) {
    const MemoPen highlighter{0x3087CEEBu, 15};
    QPointF last(20, 100);
    MemoStrokeStep(b, last, {60, 100}, highlighter, false);
    MemoStrokeStep(b, last, {100, 100}, highlighter, false, true);
    MemoStrokeStep(b, last, {140, 100}, highlighter, false, true);
    const QRgb mid = b.View.pixel(80, 100);
    EXPECT_NEAR(qAlpha(mid), 0x30, 1); // over the cleared background
    for (int x : {60, 100})
        for (int y : {95, 100, 105})
            EXPECT_EQ(b.View.pixel(x, y), b.View.pixel(80, y)) << x << "," << y;
    // Without the join the round ends pile up.
    QPointF again(20, 150);
    MemoStrokeStep(b, again, {60, 150}, highlighter, false);
    MemoStrokeStep(b, again, {100, 150}, highlighter, false);
    EXPECT_GT(qAlpha(b.View.pixel(60, 150)), qAlpha(b.View.pixel(80, 150)));
}

TEST_F(Stroke, TheEraserClearsA10By10SquareOnBothBitmapsWhateverTheWidth) {
    b.View.fill(kRed);
    b.RootBTM.fill(kRed);
    QPointF last(0, 0);
    const QRect touched = MemoStrokeStep(b, last, {100, 100}, MemoPen{kRed, 20}, true);
    EXPECT_EQ(touched, QRect(95, 95, 10, 10));
    int cleared = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            cleared += b.View.pixel(x, y) == kClearColor;
    EXPECT_EQ(cleared, 100);
    EXPECT_EQ(b.View.pixel(95, 95), kClearColor);
    EXPECT_EQ(b.View.pixel(104, 104), kClearColor);
    EXPECT_EQ(b.View.pixel(105, 104), kRed);
    EXPECT_EQ(b.RootBTM.pixel(145, 115), kClearColor);
    EXPECT_EQ(b.RootBTM.pixel(154, 124), kClearColor);
    EXPECT_EQ(b.RootBTM.pixel(155, 124), kRed);
}

} // namespace
} // namespace zelmar::overlay

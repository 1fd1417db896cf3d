#include "overlay/memo_stroke.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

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

// A translucent pen tints each pixel of a stroke once: where its steps meet, at a right-angle
// turn (the two steps' bodies overlap outside the joint's round end) and along a stroke that runs
// back over itself. The one tint is that of a single straight step drawn alone.
TEST_F(Stroke, AHighlighterStrokeTintsEachPixelOnce) {
    const MemoPen highlighter{0x3087CEEBu, 15};
    OverlayBitmaps alone;
    alone.CreateView({200, 200});
    QPointF from(20, 100);
    StrokeCover single;
    MemoStrokeStep(alone, from, {180, 100}, highlighter, false, &single);
    const QRgb once = alone.View.pixel(100, 100);
    ASSERT_NE(once, kClearColor);
    EXPECT_NEAR(qAlpha(once), 0x30, 1) << "over the cleared background";

    struct Case {
        const char* name;
        std::vector<QPointF> points;
        std::vector<QPoint> inside; // pixels well inside the stroke
    };
    const Case cases[] = {
        {"steps in a row", {{20, 40}, {60, 40}, {100, 40}, {140, 40}}, {{60, 40}, {100, 36}}},
        // (93, 106) lies inside both steps' bodies but outside the turn's round join.
        {"right-angle turn",
         {{20, 100}, {100, 100}, {100, 180}},
         {{93, 106}, {96, 103}, {60, 100}}},
        {"back and forth", {{20, 150}, {120, 150}, {40, 150}, {100, 150}}, {{80, 150}, {50, 146}}},
    };
    for (const Case& c : cases) {
        SetUp();
        StrokeCover cover;
        QPointF last = c.points.front();
        for (std::size_t i = 1; i < c.points.size(); ++i)
            ASSERT_FALSE(
                MemoStrokeStep(b, last, c.points[i], highlighter, false, &cover).isEmpty());
        for (const QPoint p : c.inside) {
            EXPECT_EQ(b.View.pixel(p), once) << c.name << " view " << p.x() << "," << p.y();
            EXPECT_EQ(b.RootBTM.pixel(p + QPoint(50, 20)), once)
                << c.name << " route bitmap " << p.x() << "," << p.y();
        }
    }
}

// A new stroke over an earlier one tints it again, and a stroke never brings back what lay
// beneath before something else drew there between its steps.
TEST_F(Stroke, ANewStrokeOrAChangeBetweenStepsStartsTheCoverAnew) {
    const MemoPen highlighter{0x3087CEEBu, 15};
    StrokeCover cover;
    QPointF last(20, 100);
    MemoStrokeStep(b, last, {120, 100}, highlighter, false, &cover);
    const QRgb once = b.View.pixel(70, 100);
    cover.Reset(); // the next press
    QPointF again(70, 60);
    MemoStrokeStep(b, again, {70, 140}, highlighter, false, &cover);
    EXPECT_GT(qAlpha(b.View.pixel(70, 100)), qAlpha(once)) << "two strokes, two tints";

    SetUp();
    StrokeCover going;
    QPointF at(20, 50);
    MemoStrokeStep(b, at, {100, 50}, highlighter, false, &going);
    // Something else draws where the stroke goes on: the stroke tints it, it does not paint
    // over it with what lay there before.
    const QRect block(90, 80, 20, 20);
    b.DrawOnBoth([&](QPainter& p) { p.fillRect(block, QColor::fromRgba(kRed)); });
    MemoStrokeStep(b, at, {100, 120}, highlighter, false, &going);
    EXPECT_GT(qRed(b.View.pixel(100, 90)), 200) << "the red block beneath was lost";
    EXPECT_LT(qGreen(b.View.pixel(100, 90)), 200) << "the red block beneath was lost";
    EXPECT_GT(qRed(b.RootBTM.pixel(150, 110)), 200) << "the red block beneath was lost";
    EXPECT_NE(b.View.pixel(100, 90), kRed) << "not tinted";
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

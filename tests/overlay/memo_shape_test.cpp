#include "overlay/memo_shape.h"

#include "overlay/bitmap_ops.h"

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

bool drawn(const QImage& image, QPointF p) {
    const QPoint q = p.toPoint();
    return image.rect().contains(q) && qAlpha(image.pixel(q)) > 128;
}

// Whether anything is drawn within `radius` of p.
bool drawnNear(const QImage& image, QPointF p, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (drawn(image, p + QPointF(dx, dy)))
                return true;
    return false;
}

QImage render(MemoTool tool, QSizeF frame, QPointF S, QPointF P, MemoPen pen = {}) {
    QImage bitmap;
    DrawRectMemoShape(bitmap, tool, pen, frame, S, P);
    return bitmap;
}

TEST(ShapeEndPoints, TheLineRunsFromTheDragStartToThePointerInEveryDirection) {
    const QSizeF frame(80, 60);
    struct Case {
        const char* name;
        QPointF S, P, A, B;
    };
    const Case cases[] = {
        {"right and down", {0, 0}, {60, 40}, {10, 10}, {70, 50}},
        {"right and up", {0, 40}, {60, 0}, {10, 50}, {70, 10}},
        {"left and down", {60, 0}, {0, 40}, {70, 10}, {10, 50}},
        {"left and up", {60, 40}, {0, 0}, {70, 50}, {10, 10}},
        {"straight down counts as rightwards", {5, 0}, {5, 40}, {10, 10}, {70, 50}},
    };
    for (const Case& c : cases) {
        const auto [A, B] = ShapeEndPoints(c.S, c.P, frame);
        EXPECT_EQ(A, c.A) << c.name;
        EXPECT_EQ(B, c.B) << c.name;
    }
}

// A drag from (100, 100) to (40, 160): the frame is 80 × 80 at (30, 90 + y0) and the line goes
// from the drag start (70, 10) to the pointer (10, 70) inside it.
TEST(DrawRectMemoShape, ADragDownAndLeftDrawsTheLineFromTheStartToThePointer) {
    constexpr double y0 = 40;
    const QPointF S(100, 100), P(40, 160);
    const QRectF frame = FrameForDrag(S, P, y0);
    EXPECT_EQ(frame, QRectF(30, 90 + y0, 80, 80));
    const QImage line = render(MemoTool::Line, frame.size(), S, P);
    EXPECT_EQ(line.size(), QSize(80, 80));
    EXPECT_TRUE(drawn(line, {69, 11}));
    EXPECT_TRUE(drawn(line, {40, 40}));
    EXPECT_TRUE(drawn(line, {11, 69}));
    EXPECT_FALSE(drawnNear(line, {10, 10}, 3)); // the other diagonal
    EXPECT_FALSE(drawnNear(line, {75, 75}, 3)); // beyond the pointer
    EXPECT_EQ(line.pixel(0, 0), kClearColor);
}

TEST(ArrowHeadPoints, WingsLie15BackAnd10ToTheSide) {
    const auto wings = ArrowHeadPoints({0, 0}, {100, 0});
    ASSERT_TRUE(wings);
    EXPECT_EQ(wings->first, QPointF(85, 10));
    EXPECT_EQ(wings->second, QPointF(85, -10));
    const auto up = ArrowHeadPoints({0, 100}, {0, 0});
    ASSERT_TRUE(up);
    EXPECT_EQ(up->first, QPointF(10, 15));
    EXPECT_EQ(up->second, QPointF(-10, 15));
    EXPECT_FALSE(ArrowHeadPoints({5, 5}, {5, 5}));
}

// A single arrow dragged from left to right points back at where the drag began.
TEST(DrawRectMemoShape, ArrowHeadsSitWhereTheDragBegan) {
    const QSizeF frame(200, 40);
    const QPointF S(100, 100), P(280, 120); // A = (10, 10), B = (190, 30)
    const QPointF A(10, 10), B(190, 30);
    const auto atA = ArrowHeadPoints(B, A);
    const auto atB = ArrowHeadPoints(A, B);
    ASSERT_TRUE(atA && atB);
    const QImage single = render(MemoTool::SingleArrow, frame, S, P);
    EXPECT_TRUE(drawnNear(single, atA->first));
    EXPECT_TRUE(drawnNear(single, atA->second));
    EXPECT_FALSE(drawnNear(single, atB->first));
    EXPECT_FALSE(drawnNear(single, atB->second));
    const QImage both = render(MemoTool::BothArrow, frame, S, P);
    EXPECT_TRUE(drawnNear(both, atA->first));
    EXPECT_TRUE(drawnNear(both, atB->second));
    EXPECT_FALSE(drawnNear(render(MemoTool::Line, frame, S, P), atA->first));
}

// A highlighter arrow tints each pixel once: where the heads meet the line (and each other) the
// tint is the line's own, as the stroke of a pen drawn once is.
TEST(DrawRectMemoShape, AHighlighterArrowTintsWhereItsHeadsMeetTheLineOnce) {
    const MemoPen highlighter{0x3087CEEBu, 15};
    const QSizeF frame(200, 20);
    const QPointF S(0, 0), P(180, 0); // A = (10, 10), B = (190, 10)
    const QRgb line = render(MemoTool::Line, frame, S, P, highlighter).pixel(100, 10);
    ASSERT_NEAR(qAlpha(line), 0x30, 2);
    for (MemoTool tool : {MemoTool::SingleArrow, MemoTool::BothArrow}) {
        const QImage arrow = render(tool, frame, S, P, highlighter);
        EXPECT_EQ(arrow.pixel(100, 10), line);
        // Inside the line and both wings at the tip where the drag began, and at the other end.
        for (const QPoint p : {QPoint(15, 10), QPoint(17, 8), QPoint(17, 12)})
            EXPECT_EQ(arrow.pixel(p), line) << int(tool) << " at " << p.x() << "," << p.y();
        if (tool == MemoTool::BothArrow) {
            EXPECT_EQ(arrow.pixel(183, 10), line);
        }
    }
}

// Heads only on a frame wider or taller than 15 pixels (after resizing with the grips).
TEST(DrawRectMemoShape, NoArrowHeadsOnAFrameOf15By15OrLess) {
    const QPointF S(0, 0), P(10, 10);
    struct Case {
        QSizeF frame;
        bool heads;
    };
    for (const Case c : {Case{{15, 15}, false}, Case{{12, 15}, false}, Case{{16, 15}, true},
                         Case{{15, 15.5}, true}}) {
        for (MemoTool tool : {MemoTool::SingleArrow, MemoTool::BothArrow}) {
            const bool same = render(tool, c.frame, S, P) == render(MemoTool::Line, c.frame, S, P);
            EXPECT_EQ(same, !c.heads) << c.frame.width() << " x " << c.frame.height();
        }
    }
}

// Runs of opaque pixels along a horizontal line at y, from x = from on.
std::vector<std::pair<bool, int>> runs(const QImage& image, int y, int from, int to) {
    std::vector<std::pair<bool, int>> out;
    for (int x = from; x < to; ++x) {
        const bool on = qAlpha(image.pixel(x, y)) == 255;
        if (out.empty() || out.back().first != on)
            out.emplace_back(on, 0);
        ++out.back().second;
    }
    return out;
}

TEST(DrawRectMemoShape, DashesAreMultiplesOfTheLineWidth) {
    // A horizontal line from (10, 10) to (110, 10), 4 pixels wide: rows 8 to 11.
    const QSizeF frame(120, 20);
    const QPointF S(0, 0), P(100, 0);
    using Runs = std::vector<std::pair<bool, int>>;
    struct Case {
        LineStyle style;
        Runs start; // the first runs from x = 10
    };
    const Case cases[] = {
        {LineStyle::Solid, {{true, 100}}},
        {LineStyle::Dash, {{true, 12}, {false, 4}, {true, 12}, {false, 4}}},
        {LineStyle::Dot, {{true, 4}, {false, 4}, {true, 4}, {false, 4}}},
    };
    for (const Case& c : cases) {
        const QImage line = render(MemoTool::Line, frame, S, P, MemoPen{0xFFFF0000u, 4, c.style});
        Runs got = runs(line, 9, 10, 110);
        got.resize(std::min(got.size(), c.start.size()));
        EXPECT_EQ(got, c.start) << static_cast<int>(c.style);
    }
}

TEST(DrawRectMemoShape, EllipseAndRectangleAreOutlinedInsideTheMargin) {
    const QSizeF frame(100, 60);
    const QImage rect = render(MemoTool::Rectangle, frame, {0, 0}, {80, 40});
    EXPECT_TRUE(drawn(rect, {10, 30}));
    EXPECT_TRUE(drawn(rect, {50, 10}));
    EXPECT_TRUE(drawn(rect, {89, 49}));
    EXPECT_FALSE(drawnNear(rect, {50, 30}, 5)); // not filled
    EXPECT_FALSE(drawnNear(rect, {4, 4}, 2));   // not in the margin
    const QImage ellipse = render(MemoTool::Ellipse, frame, {0, 0}, {80, 40});
    EXPECT_TRUE(drawn(ellipse, {10, 30}));
    EXPECT_TRUE(drawn(ellipse, {50, 10}));
    EXPECT_FALSE(drawnNear(ellipse, {12, 12}, 1)); // the corners stay empty
    EXPECT_FALSE(drawnNear(ellipse, {50, 30}, 5));
}

TEST(DrawRectMemoShape, TheFramesBitmapTakesTheRoundedSizeAndTheFreePenLeavesItAlone) {
    EXPECT_EQ(render(MemoTool::Ellipse, {40.5, 41.5}, {0, 0}, {20, 20}).size(), QSize(40, 42));
    QImage kept = NewClearedBitmap(7, 7);
    kept.setPixel(3, 3, 0xFF123456u);
    const QImage before = kept;
    DrawRectMemoShape(kept, MemoTool::Free, {}, {80, 80}, {0, 0}, {60, 60});
    EXPECT_EQ(kept, before);
}

} // namespace
} // namespace zelmar::overlay

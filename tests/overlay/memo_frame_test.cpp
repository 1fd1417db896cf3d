/*
 * Checks the geometry of a memo frame, from the drag that creates it through turning, moving and
 * resizing. A frame is an unturned rectangle plus an angle about its centre, so a screen point has
 * to go through ToFrame before GripAt can judge it. Wheeled, Moved and Resized return the changed
 * frame, which the caller must keep.
 */
#include "overlay/memo_frame.h"

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

// Turning goes through sines and cosines, so turned points are compared with a small tolerance
// instead of exactly.
void expectNear(QPointF got, QPointF want, const char* what) {
    EXPECT_NEAR(got.x(), want.x(), 1e-6) << what;
    EXPECT_NEAR(got.y(), want.y(), 1e-6) << what;
}

TEST(FrameForDrag, ExceedsTheDraggedRectangleBy10OnEverySideInEveryDirection) {
    struct Case {
        QPointF S, P;
        double y0;
        QRectF frame;
    };
    // The drag from (100, 100) to (40, 160) spans 60 by 60 from (40, 100); 10 more on each side
    // gives (30, 90) and 80 by 80. y0 only shifts the frame down.
    const Case cases[] = {
        {{100, 100}, {40, 160}, 0, {30, 90, 80, 80}},
        {{100, 100}, {40, 160}, 40, {30, 130, 80, 80}}, // picture below the goo strip
        {{40, 160}, {100, 100}, 0, {30, 90, 80, 80}},
        {{10, 10}, {13, 10}, 0, {0, 0, 23, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameForDrag(c.S, c.P, c.y0), c.frame);
    EXPECT_EQ(FrameBitmapSize({80.5, 81.5}), QSize(80, 82));
    // A side that rounds to 0 is raised to 1, so the bitmap is not empty.
    EXPECT_EQ(FrameBitmapSize({0.2, 0}), QSize(1, 1));
}

TEST(MemoFrame, WheelNotchesTurnBy5Degrees) {
    MemoFrame f{{0, 0, 50, 50}, 0};
    for (int i = 0; i < 3; ++i)
        f = f.Wheeled(120);
    EXPECT_EQ(f.angle, 15);
    f = f.Wheeled(-120).Wheeled(0); // zero counts as backwards
    EXPECT_EQ(f.angle, 5);
    // A vertical text memo starts at 90 degrees; two notches back leave it at 80.
    EXPECT_EQ((MemoFrame{{0, 0, 50, 50}, 90}).Wheeled(-120).Wheeled(-120).angle, 80);
}

TEST(MemoFrame, GripsAreTheCornersAndTheInsideMoves) {
    // Grip points count from the frame's own top-left corner. A grip also reaches outside the
    // rectangle: (83, -2) still hits the top-right corner at (80, 0).
    const MemoFrame f{{100, 100, 80, 40}, 0};
    EXPECT_EQ(f.GripAt({0, 0}), Corner::TopLeft);
    EXPECT_EQ(f.GripAt({83, -2}), Corner::TopRight);
    EXPECT_EQ(f.GripAt({76, 36}), Corner::BottomRight);
    EXPECT_EQ(f.GripAt({4, 40}), Corner::BottomLeft);
    EXPECT_EQ(f.GripAt({6, 6}), Corner::None);
    EXPECT_EQ(f.GripAt({40, 20}), Corner::None);
    EXPECT_TRUE(f.Contains({40, 20}));
    EXPECT_FALSE(f.Contains({81, 20}));
    EXPECT_EQ(f.Moved({5, -7}).rect, QRectF(105, 93, 80, 40));
}

TEST(MemoFrame, ATurnedFrameMapsScreenPointsIntoItsOwnAxes) {
    const MemoFrame f{{100, 100, 80, 40}, 90}; // centre (140, 120), now 40 wide and 80 tall
    expectNear(f.Bounds().topLeft(), {120, 80}, "bounds");
    EXPECT_NEAR(f.Bounds().width(), 40, 1e-6);
    // Clockwise: the top-left corner goes to the top-right on the screen.
    expectNear(f.Outline()[0], {160, 80}, "top-left corner");
    expectNear(f.ToFrame({160, 80}), {0, 0}, "back into the frame");
    // (158, 82) lies (18, -38) from the centre; turned back by 90 degrees that is (-38, -18), or
    // (2, 2) in the frame.
    EXPECT_EQ(f.GripAt(f.ToFrame({158, 82})), Corner::TopLeft);
}

TEST(MemoFrame, ResizingKeepsTheOppositeCornerInPlace) {
    const MemoFrame plain{{100, 100, 80, 40}, 0};
    EXPECT_EQ(plain.Resized(Corner::BottomRight, {200, 150}).rect, QRectF(100, 100, 100, 50));
    EXPECT_EQ(plain.Resized(Corner::TopLeft, {90, 120}).rect, QRectF(90, 120, 90, 20));
    // Dragged past the opposite corner, the frame keeps a side of one pixel.
    EXPECT_EQ(plain.Resized(Corner::TopLeft, {300, 300}).rect, QRectF(179, 139, 1, 1));

    const MemoFrame turned{{100, 100, 80, 40}, 30};
    const QPointF fixed = turned.Outline()[0]; // top-left stays
    // A new size moves the centre the frame turns about, so the rectangle must shift as well to
    // keep the opposite corner still on the screen.
    const MemoFrame r = turned.Resized(Corner::BottomRight, turned.Outline()[2] + QPointF(10, 10));
    expectNear(r.Outline()[0], fixed, "opposite corner");
    EXPECT_EQ(r.angle, 30);
    EXPECT_GT(r.rect.width(), 80);
}

} // namespace
} // namespace zelmar::overlay

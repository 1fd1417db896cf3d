/*
 * Covers the small decisions made while a route is drawn: which way the pointer is heading, which
 * cursor file suits that heading and mode, how a route marker is captioned, and where pop-up
 * panels go. A heading is judged from the displacement since the last judged position, and a
 * separate check tells whether the pointer has moved far enough for that. The panels share one
 * idea: they sit 30 pixels from the point, down and to the right if there is room, and change
 * sides if there is not.
 */
#include "measure/road_rules.h"

#include <gtest/gtest.h>

namespace zelmar::measure {
namespace {

struct DirectionRow {
    const char* name;
    QPoint pointer; // relative to the last judged position (0, 0)
    int before;
    int after;
    bool changed;
};

TEST(JudgeDirection, LaterTestsOverrideEarlierOnesAndTiesGoRightAndDown) {
    // No vertical movement counts as down even when the old direction was up: (-6, 0) from
    // up-right ends down-left. The changed flag compares only the final direction with the old
    // one, so (8, -8) from up-right reports no change.
    const DirectionRow rows[] = {
        {"straight down first shows down-right", {0, 10}, kUpRight, kDownRight, true},
        {"straight up from down-right", {0, -10}, kDownRight, kUpRight, true},
        {"right by exactly 5 counts as right", {5, 0}, kUpLeft, kDownRight, true},
        {"left by 5 is not left", {-5, 10}, kUpRight, kDownLeft, true},
        {"left and level goes down-left", {-6, 0}, kUpRight, kDownLeft, true},
        // Right test picks up-right, the up test agrees: nothing changes.
        {"up-right again", {8, -8}, kUpRight, kUpRight, false},
        {"down-left after up-right", {-8, 8}, kUpRight, kDownLeft, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const DirectionJudgement j = JudgeDirection(QPoint(0, 0), r.pointer, r.before);
        EXPECT_EQ(j.idoHoko, r.after);
        EXPECT_EQ(j.changed, r.changed);
    }
}

TEST(MovedEnoughToJudge, MoreThanFivePixelsOnEitherAxis) {
    // Exactly 5 on both axes is not enough, although the diagonal is about 7 pixels: the axes are
    // tested separately, not as a distance.
    EXPECT_FALSE(MovedEnoughToJudge({10, 10}, {15, 5}));
    EXPECT_TRUE(MovedEnoughToJudge({10, 10}, {16, 10}));
    EXPECT_TRUE(MovedEnoughToJudge({10, 10}, {10, 4}));
}

TEST(DirectionCursorFile, ByDirectionAndMode) {
    EXPECT_EQ(DirectionCursorFile(kDownRight, 0), QStringLiteral("Data/car_DownRight.cur"));
    EXPECT_EQ(DirectionCursorFile(kUpLeft, 1), QStringLiteral("Data/car_UpLeft.cur"));
    // Modes 2 and 3 have files for right and left only, so up or down makes no difference; modes 0
    // and 1 name both axes. Any caller must expect an empty name, as modes 4 and -1 give none.
    EXPECT_EQ(DirectionCursorFile(kUpRight, 2), QStringLiteral("Data/man_R.cur"));
    EXPECT_EQ(DirectionCursorFile(kDownLeft, 2), QStringLiteral("Data/man_L.cur"));
    EXPECT_EQ(DirectionCursorFile(kDownRight, 3), QStringLiteral("Data/bike_R.cur"));
    EXPECT_EQ(DirectionCursorFile(kUpLeft, 3), QStringLiteral("Data/bike_L.cur"));
    EXPECT_TRUE(DirectionCursorFile(kUpRight, 4).isEmpty()); // rest
    EXPECT_TRUE(DirectionCursorFile(kUpRight, -1).isEmpty());
}

TEST(RouteMarkerText, RowNumberTitleAndPauseCount) {
    EXPECT_EQ(RouteMarkerText(RouteMarker::Start, 0, 0), QStringLiteral("1.出発地点"));
    // The row index counts from zero and is shown plus one, so 4 becomes 5. The pause count
    // appears on this via point but not on the end marker below, which is given 3.
    EXPECT_EQ(RouteMarkerText(RouteMarker::Via, 4, 2), QStringLiteral("5.通過地点(2)"));
    EXPECT_EQ(RouteMarkerText(RouteMarker::End, 19, 3), QStringLiteral("20.到着地点"));
}

TEST(PauseSnapshot, CornerSizeAndScreenRectangle) {
    const QSizeF overlay(800, 600);
    const QSizeF cap(100, 80);
    EXPECT_EQ(ChooseImgCapturePos({100, 100}, overlay, cap), 2);
    EXPECT_EQ(ChooseImgCapturePos({670, 100}, overlay, cap), 2); // 800 - 100 - 30 = 670: still room
    EXPECT_EQ(ChooseImgCapturePos({671, 100}, overlay, cap), 3);
    // Vertical room ends at 600 - 80 - 30 = 490, so 491 moves the panel above the point.
    EXPECT_EQ(ChooseImgCapturePos({100, 491}, overlay, cap), 1);
    EXPECT_EQ(ChooseImgCapturePos({700, 550}, overlay, cap), 0);
    // The position codes mean up-left, up-right, down-right and down-left of the point. Going left
    // or up also subtracts the panel's own size: 300 - 100 - 30 = 170 and 300 - 80 - 30 = 190.
    EXPECT_EQ(ImgCapturePlace(0, {300, 300}, cap), QPointF(170, 190));
    EXPECT_EQ(ImgCapturePlace(1, {300, 300}, cap), QPointF(330, 190));
    EXPECT_EQ(ImgCapturePlace(2, {300, 300}, cap), QPointF(330, 330));
    EXPECT_EQ(ImgCapturePlace(3, {300, 300}, cap), QPointF(170, 330));
    // Panel 45.5 x 23: W = Round(131) = 131, H = Round(106) = 106.
    EXPECT_EQ(PauseSnapshotSize({45.5, 23}), QSize(131, 106));
    // Odd width about a whole pixel: Round(499.5) = 500 (even), Round(630.5) = 630 (even).
    const QRect r = PauseSnapshotRect({565, 400}, QSize(131, 106));
    EXPECT_EQ(r.topLeft(), QPoint(500, 347));
    // One less than the 131 asked for, because each edge is rounded on its own: 630 - 500 = 130.
    // The even height puts its edges on whole pixels, 347 and 453, and stays 106.
    EXPECT_EQ(r.width(), 130);
    EXPECT_EQ(r.height(), 106);
}

TEST(RunningLengthPlace, BesideThePointerInsideTheOverlay) {
    const QSizeF overlay(800, 600);
    const QSizeF panel(60, 20);
    EXPECT_EQ(RunningLengthPlace({100, 100}, panel, overlay), QPointF(130, 130));
    // Past both limits, 710 across and 550 down, the panel changes sides instead of being pushed
    // back: 711 - 60 - 30 = 621 and 551 - 20 - 30 = 501.
    EXPECT_EQ(RunningLengthPlace({711, 551}, panel, overlay), QPointF(621, 501));
    EXPECT_EQ(RunningLengthPlace({710, 549}, panel, overlay),
              QPointF(740, 579)); // 710 >= 710, 550 >= 549
    EXPECT_EQ(RunningLengthPlace({690, 100}, panel, overlay),
              QPointF(720, 130)); // 800 - 60 - 30 = 710 >= 690
}

} // namespace
} // namespace zelmar::measure

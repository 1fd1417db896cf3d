#include "measure/trace_history.h"

#include <gtest/gtest.h>

namespace zelmar::measure {
namespace {

// A leg: start at (10, 10) traced to (40, 10), paused with 60 m committed, resumed at (50, 20)
// and traced to (50, 50), the trace holding 3 positions at the start and 9 at the resume.
TraceHistory tracedLeg() {
    TraceHistory h;
    h.Start({{10, 10}, 0, 3});
    h.AddPoint({20, 10});
    h.AddPoint({30, 10});
    h.AddPoint({40, 10});
    h.Pause();
    h.Resume({{50, 20}, 60, 9});
    h.AddPoint({50, 30});
    h.AddPoint({50, 50});
    return h;
}

void expectAt(const std::optional<TraceUndo>& u, int stretch, QPointF point, long double metres,
              std::size_t traceSize) {
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->stretch, stretch);
    EXPECT_EQ(u->at.point, point);
    EXPECT_EQ(u->at.roadLength, metres);
    EXPECT_EQ(u->at.traceSize, traceSize);
}

TEST(TraceHistory, RunningUndoGoesBackClickByClickDownToTheStart) {
    TraceHistory h = tracedLeg();
    // What was traced since the resume goes; the line goes on from the resume's press point.
    expectAt(h.Undo(false), 1, {50, 20}, 60, 9);
    EXPECT_TRUE(h.Stretch(1).points.empty());
    EXPECT_FALSE(h.Stretch(1).paused);
    // Nothing traced since the resume: the resume goes with it, and the stretch before is
    // taken back, now open again from the start.
    expectAt(h.Undo(false), 0, {10, 10}, 0, 3);
    EXPECT_EQ(h.StretchCount(), 1);
    EXPECT_FALSE(h.Stretch(0).paused);
    // At the leg's start there is nothing left to take back.
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.Undo(false).has_value());
    EXPECT_TRUE(h.Active());
}

TEST(TraceHistory, PausedUndoTakesBackTheStretchBeforeThePauseAndStaysPaused) {
    TraceHistory h = tracedLeg();
    h.Pause();
    expectAt(h.Undo(true), 1, {50, 20}, 60, 9);
    EXPECT_TRUE(h.Stretch(1).paused);
    expectAt(h.Undo(true), 0, {10, 10}, 0, 3);
    EXPECT_TRUE(h.Stretch(0).paused);
    // Resumed after taking back: the new stretch follows the emptied one, and taking it back
    // again reaches past it to nothing.
    h.Resume({{12, 12}, 0, 3});
    h.AddPoint({22, 12});
    expectAt(h.Undo(false), 1, {12, 12}, 0, 3);
    EXPECT_FALSE(h.Undo(false).has_value());
}

TEST(TraceHistory, AResumeWithoutTracingIsNothingToTakeBack) {
    TraceHistory h;
    h.Start({{0, 0}, 0, 0});
    EXPECT_FALSE(h.CanUndo());
    h.Pause();
    h.Resume({{5, 5}, 0, 0});
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.Undo(false).has_value());
    EXPECT_EQ(h.StretchCount(), 2); // nothing was dropped by the refused undo
}

TEST(TraceHistory, FrozenStretchesAreNotTakenBack) {
    TraceHistory h = tracedLeg();
    h.Pause();
    h.Freeze(); // the pause's bitmaps could not be followed
    EXPECT_FALSE(h.CanUndo());
    h.Resume({{60, 60}, 90, 12});
    h.AddPoint({70, 60});
    expectAt(h.Undo(false), 2, {60, 60}, 90, 12);
    EXPECT_FALSE(h.Undo(false).has_value());
    EXPECT_EQ(h.StretchCount(), 3);
}

// Letting the oldest click go keeps the later ones reachable, a frozen floor with them.
TEST(TraceHistory, DroppingTheOldestClickKeepsTheLaterOnesReachable) {
    TraceHistory h = tracedLeg();
    h.Pause();
    h.Resume({{60, 60}, 90, 12});
    h.AddPoint({70, 60});
    h.DropOldest();
    EXPECT_EQ(h.StretchCount(), 2);
    expectAt(h.Undo(false), 1, {60, 60}, 90, 12);
    expectAt(h.Undo(false), 0, {50, 20}, 60, 9);
    EXPECT_FALSE(h.Undo(false).has_value());

    // Frozen at the resume to (60, 60): after the start goes, that stretch is still the floor.
    h = tracedLeg();
    h.Pause();
    h.Resume({{60, 60}, 90, 12});
    h.Freeze();
    h.AddPoint({70, 60});
    h.Pause();
    h.Resume({{80, 60}, 110, 13});
    h.AddPoint({90, 60});
    h.DropOldest();
    expectAt(h.Undo(false), 2, {80, 60}, 110, 13);
    expectAt(h.Undo(false), 1, {60, 60}, 90, 12);
    EXPECT_FALSE(h.Undo(false).has_value());
    // Only the open stretch left: it is never dropped.
    h.Clear();
    h.Start({{0, 0}, 0, 0});
    h.DropOldest();
    EXPECT_EQ(h.StretchCount(), 1);
}

TEST(TraceHistory, PointsFollowDragsAndZoomsAsTheDrawingDoes) {
    struct Row {
        const char* name;
        QPointF d;    // drag
        double k;     // zoom factor (1: none)
        QPointF want; // where the resume point (50, 20) is then
    };
    // A view of 200 × 100: the centre is (100, 50).
    const Row rows[] = {
        {"drag right and up", {30, -20}, 1, {80, 0}},
        {"zoom in twice about the centre", {0, 0}, 2, {0, -10}},
        {"zoom out to half", {0, 0}, 0.5, {75, 35}},
        {"drag, then zoom", {50, 30}, 2, {100, 50}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TraceHistory h = tracedLeg();
        h.Pause();
        h.Shift(r.d);
        h.Zoom(r.k, QSizeF(200, 100));
        EXPECT_EQ(h.Stretch(1).start.point, r.want);
        const std::optional<TraceUndo> u = h.Undo(true);
        ASSERT_TRUE(u.has_value());
        EXPECT_EQ(u->at.point, r.want);
    }
}

TEST(TraceHistory, ClearEndsTheHistory) {
    TraceHistory h = tracedLeg();
    h.Clear();
    EXPECT_FALSE(h.Active());
    EXPECT_FALSE(h.Undo(false).has_value());
    // Points and clicks without a measurement are not kept.
    h.AddPoint({1, 1});
    h.Resume({{2, 2}, 0, 0});
    EXPECT_FALSE(h.Active());
}

} // namespace
} // namespace zelmar::measure

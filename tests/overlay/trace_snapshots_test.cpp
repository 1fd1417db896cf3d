#include "overlay/trace_snapshots.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace zelmar::overlay {
namespace {

const QSize kScreen(640, 480);
const QPen kRoute(QColor(0x87, 0xCE, 0xEB), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
constexpr QRgb kMemo = 0xFFFF0000u;

// A view of 300 × 200 with its route bitmap, as measuring mode leaves it.
OverlayBitmaps freshBitmaps() {
    OverlayBitmaps b;
    b.CreateView(QSize(300, 200));
    b.CreateRootBTM();
    return b;
}
// The same with a drawing from before the measurement, partly under the route.
OverlayBitmaps drawnBitmaps() {
    OverlayBitmaps b = freshBitmaps();
    b.DrawOnBoth([](QPainter& p) { p.fillRect(QRectF(100, 15, 40, 60), QColor(0, 128, 0, 128)); });
    return b;
}

void stretchA(OverlayBitmaps& b) {
    b.DrawRoadSegment({20, 20}, {120, 30}, kRoute);
    b.DrawRoadSegment({120, 30}, {150, 90}, kRoute);
}
void stretchB(OverlayBitmaps& b) {
    b.DrawRoadSegment({150, 90}, {250, 150}, kRoute);
    b.DrawRoadSegment({250, 150}, {260, 190}, kRoute);
}
void memo(OverlayBitmaps& b) {
    b.DrawOnBoth([](QPainter& p) { p.fillRect(QRectF(200, 20, 30, 20), kMemo); });
}

// What happens to the map between the pause and the resume, applied to live bitmaps and copies
// alike, as the overlay form does.
using MapMove = std::function<void(OverlayBitmaps&, TraceSnapshots&)>;

MapMove drag(long double dx, long double dy) {
    return [dx, dy](OverlayBitmaps& b, TraceSnapshots& s) {
        b.MapScrooledLengthX = dx;
        b.MapScrooledLengthY = dy;
        b.MapScrooled = true;
        const PaintRootRequest r = PendingRequest(b);
        b.PaintRoot(1, 1, kScreen);
        s.Follow(r, 1, 1, kScreen);
    };
}
MapMove zoom(long double k) {
    return [k](OverlayBitmaps& b, TraceSnapshots& s) {
        b.MapZoomed = true;
        const PaintRootRequest r = PendingRequest(b);
        b.PaintRoot(k, 1, kScreen);
        s.Follow(r, k, 1, kScreen);
    };
}

void expectSame(const OverlayBitmaps& got, const OverlayBitmaps& want) {
    EXPECT_EQ(got.GentenPos, want.GentenPos);
    EXPECT_EQ(got.View.size(), want.View.size());
    EXPECT_EQ(got.RootBTM.size(), want.RootBTM.size());
    EXPECT_TRUE(got.View == want.View) << "view pixels differ";
    EXPECT_TRUE(got.RootBTM == want.RootBTM) << "route bitmap pixels differ";
}

// Stretch A, pause, the map moved, resume, stretch B, then B and A taken back in turn: each time
// the bitmaps must be exactly those of a route that never had the stretch, moved the same way
// (a smooth zoom included, since the copy is scaled as the whole bitmap is).
TEST(TraceSnapshots, TakingBackLeavesTheBitmapsAsIfNeverTraced) {
    struct Row {
        const char* name;
        MapMove move;
    };
    const Row rows[] = {
        {"no move", [](OverlayBitmaps&, TraceSnapshots&) {}},
        {"drag right and down", drag(40, 25)},
        {"drag left and up, by fractions", drag(-33.5, -12.25)},
        {"zoom in (route bitmap rescaled)", zoom(2)},
        {"zoom out (origin grown back to 0)", zoom(0.5)},
        {"zoom in past the route bitmap's bound (only the view kept)",
         [](OverlayBitmaps& b, TraceSnapshots& s) {
             drag(-60, 10)(b, s);
             zoom(4)(b, s);
         }},
        {"zoom in too far to follow (all dropped)", zoom(8)},
        {"drag, then zoom",
         [](OverlayBitmaps& b, TraceSnapshots& s) {
             drag(-60, 10)(b, s);
             zoom(2)(b, s);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        OverlayBitmaps live = drawnBitmaps();
        TraceSnapshots snaps;
        snaps.Push(live); // the start click
        stretchA(live);
        snaps.MarkPause(live);
        r.move(live, snaps);
        ASSERT_TRUE(snaps.AbsorbPauseDrawings(live));
        snaps.Push(live); // the resume click
        const OverlayBitmaps atResume = live;
        stretchB(live);

        // Reference: the drawing without any route, moved the same way.
        OverlayBitmaps empty = drawnBitmaps();
        TraceSnapshots none;
        r.move(empty, none);

        snaps.RestoreInto(1, live);
        snaps.Truncate(2);
        expectSame(live, atResume);
        snaps.RestoreInto(0, live);
        snaps.Truncate(1);
        expectSame(live, empty);
    }
}

TEST(TraceSnapshots, DrawingsOfThePauseSurviveTakingBack) {
    OverlayBitmaps live = freshBitmaps();
    TraceSnapshots snaps;
    snaps.Push(live);
    stretchA(live);
    snaps.MarkPause(live);
    drag(15, -5)(live, snaps);
    memo(live); // drawn in memo mode during the pause

    ASSERT_TRUE(snaps.AbsorbPauseDrawings(live));
    snaps.RestoreInto(0, live);

    OverlayBitmaps want = freshBitmaps();
    TraceSnapshots none;
    drag(15, -5)(want, none);
    memo(want);
    expectSame(live, want);
}

TEST(TraceSnapshots, AResumeCarriesThePauseDrawingsIntoEarlierCopies) {
    OverlayBitmaps live = freshBitmaps();
    TraceSnapshots snaps;
    snaps.Push(live);
    stretchA(live);
    snaps.MarkPause(live);
    memo(live);
    ASSERT_TRUE(snaps.AbsorbPauseDrawings(live));
    snaps.Push(live); // resumed
    stretchB(live);
    snaps.MarkPause(live);

    snaps.RestoreInto(0, live); // both stretches taken back
    OverlayBitmaps want = freshBitmaps();
    memo(want);
    expectSame(live, want);
}

TEST(TraceSnapshots, AWipeIsFollowedAndAResizeIsRefused) {
    OverlayBitmaps live = freshBitmaps();
    TraceSnapshots snaps;
    snaps.Push(live);
    stretchA(live);
    snaps.MarkPause(live);
    // Going to map operation in the pause wipes the drawings; taking back brings none back.
    live.ImgCanvasClear();
    snaps.FollowClear(live.View.size());
    ASSERT_TRUE(snaps.AbsorbPauseDrawings(live));
    snaps.RestoreInto(0, live);
    expectSame(live, freshBitmaps());

    // The overlay made anew at another size: the copies cannot be laid over it.
    stretchA(live);
    snaps.MarkPause(live);
    live.CreateView(QSize(320, 200));
    live.SetRootFromView();
    EXPECT_FALSE(snaps.AbsorbPauseDrawings(live));
    EXPECT_FALSE(snaps.AllFit(live.View.size()));
    snaps.Reset(live);
    EXPECT_TRUE(snaps.AllFit(live.View.size()));
    EXPECT_TRUE(snaps.AbsorbPauseDrawings(live));
    // A stretch without a copy leaves the bitmaps alone.
    const OverlayBitmaps before = live;
    EXPECT_FALSE(snaps.RestoreInto(snaps.Count(), live));
    expectSame(live, before);
}

TEST(CarryChanges, OnlyChangedPixelsAreCarried) {
    QImage before(3, 1, QImage::Format_ARGB32);
    before.fill(0x01FFFFFFu);
    QImage now = before;
    now.setPixel(1, 0, kMemo);
    QImage into(3, 1, QImage::Format_ARGB32);
    into.fill(0xFF0000FFu);
    ASSERT_TRUE(CarryChanges(before, now, into));
    EXPECT_EQ(into.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(into.pixel(1, 0), kMemo);
    EXPECT_EQ(into.pixel(2, 0), 0xFF0000FFu);
    QImage other(2, 1, QImage::Format_ARGB32);
    EXPECT_FALSE(CarryChanges(before, other, into));
}

} // namespace
} // namespace zelmar::overlay

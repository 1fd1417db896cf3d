#include "overlay/overlay_bitmaps.h"

#include "overlay/area_fill.h"
#include "overlay/copy_selection.h"
#include "overlay/memo_commit.h"
#include "overlay/memo_stroke.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace zelmar::overlay {
namespace {

constexpr QRgb kRed = 0xFFFF0000u;
const QSize kScreen(1920, 1080);

// An overlay with an 800 × 600 view and its route bitmap, as measuring mode leaves it.
class OverlayBitmapsTest : public ::testing::Test {
protected:
    OverlayBitmaps o;
    void SetUp() override {
        o.CreateView(QSize(800, 600));
        o.CreateRootBTM();
    }
    // A 4 × 4 red block centred on view point p, on both bitmaps (survives smooth scaling).
    void dot(QPointF p) {
        o.DrawOnBoth([&](QPainter& painter) {
            painter.fillRect(QRectF(p - QPointF(2, 2), QSizeF(4, 4)), kRed);
        });
    }
    static bool red(const QImage& image, QPoint p) {
        if (!image.rect().contains(p))
            return false;
        const QRgb c = image.pixel(p);
        return qAlpha(c) > 200 && qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
    }
    bool redInView(QPoint p) const { return red(o.View, p); }
    int redCountInView() const {
        int n = 0;
        for (int y = 0; y < o.View.height(); ++y)
            for (int x = 0; x < o.View.width(); ++x)
                n += red(o.View, QPoint(x, y));
        return n;
    }
    void drag(long double dx, long double dy) {
        o.MapScrooledLengthX = dx;
        o.MapScrooledLengthY = dy;
        o.MapScrooled = true;
        ASSERT_EQ(o.PaintRoot(1, 1, kScreen), PaintRootStep::Scroll);
    }
    PaintRootStep zoom(long double k, QSize screen = kScreen) {
        o.MapZoomed = true;
        return o.PaintRoot(k, 1, screen);
    }
    // What must hold after every PaintRoot.
    void expectInvariants() {
        EXPECT_GE(o.GentenPos.x(), 0);
        EXPECT_GE(o.GentenPos.y(), 0);
        EXPECT_GE(o.RootBTM.width(), o.GentenPos.x() + o.View.width());
        EXPECT_GE(o.RootBTM.height(), o.GentenPos.y() + o.View.height());
        const QImage part = o.RootBTM.copy(
            QRect(QPoint(qRound(o.GentenPos.x()), qRound(o.GentenPos.y())), o.View.size()));
        EXPECT_TRUE(part == o.View) << "the view is not the route bitmap's rectangle at the origin";
    }
};

TEST_F(OverlayBitmapsTest, DragRightAndUpShiftsTheDrawingWithTheMap) {
    o.RootBTM.setPixel(0, 0, kRed); // marks where the old bitmap lands
    dot({100, 100});
    drag(30, -20);
    EXPECT_EQ(o.RootBTM.size(), QSize(830, 620));
    EXPECT_EQ(o.RootBTM.pixel(30, 0), kRed);
    EXPECT_EQ(o.GentenPos.x(), 0);
    EXPECT_EQ(o.GentenPos.y(), 20);
    EXPECT_TRUE(redInView({130, 80}));
    EXPECT_FALSE(redInView({100, 100}));
    EXPECT_FALSE(o.MapScrooled);
    expectInvariants();
}

TEST_F(OverlayBitmapsTest, DragAwayAndBackKeepsWhatWentOutOfView) {
    dot({20, 300}); // scrolled out of view by the first drag
    drag(-50, 0);
    EXPECT_FALSE(redInView({20, 300}));
    EXPECT_EQ(redCountInView(), 0);
    drag(50, 0);
    EXPECT_EQ(o.RootBTM.width(), 900);
    EXPECT_TRUE(redInView({20, 300}));
    expectInvariants();
}

struct SmallDragRow {
    const char* name;
    long double dx, dy;
    QSize rootSize;   // after the drag; growth uses halves-to-even
    QPoint dotSeenAt; // dot drawn at (100, 100)
};

TEST_F(OverlayBitmapsTest, SmallDrags) {
    const SmallDragRow rows[] = {
        {"two pixels right", 2, 0, {802, 600}, {102, 100}},
        {"two pixels up", 0, -2, {800, 602}, {100, 98}},
        {"two left, two down", -2, 2, {802, 602}, {98, 102}},
        {"two and a half grows by two", 2.5L, 0, {802, 600}, {103, 100}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        o.RootBTM = QImage();
        o.CreateRootBTM();
        dot({100, 100});
        drag(r.dx, r.dy);
        EXPECT_EQ(o.RootBTM.size(), r.rootSize);
        EXPECT_TRUE(redInView(r.dotSeenAt));
        expectInvariants();
    }
}

TEST_F(OverlayBitmapsTest, ZoomInByTwoScalesAboutTheViewCentre) {
    drag(-10, -5); // origin (10, 5)
    dot({500, 300});
    dot({400, 300});
    ASSERT_EQ(zoom(2), PaintRootStep::Zoom);
    EXPECT_EQ(o.GentenPos.x(), 400 + 2 * 10);
    EXPECT_EQ(o.GentenPos.y(), 300 + 2 * 5);
    EXPECT_EQ(o.RootBTM.size(), QSize(1620, 1210));
    EXPECT_TRUE(redInView({400, 300})); // the centre stays
    EXPECT_TRUE(redInView({600, 300})); // 100 right of it becomes 200 right
    EXPECT_FALSE(redInView({500, 300}));
    EXPECT_FALSE(o.MapZoomed);
    expectInvariants();
}

TEST_F(OverlayBitmapsTest, ZoomOutWithOriginAtZeroGrowsLeftAndTop) {
    dot({500, 300});
    ASSERT_EQ(zoom(0.5L), PaintRootStep::Zoom);
    // (-200, -150) after the rescale, made (0, 0) by growing on the left and top; then widened
    // to cover the view.
    EXPECT_EQ(o.GentenPos.x(), 0);
    EXPECT_EQ(o.GentenPos.y(), 0);
    EXPECT_EQ(o.RootBTM.size(), QSize(801, 601));
    EXPECT_TRUE(redInView({450, 300}));
    expectInvariants();
}

TEST_F(OverlayBitmapsTest, ZoomOutWithOriginFarRightGrowsOnlyTheTop) {
    drag(-1000, 0); // origin (1000, 0), route bitmap 1800 × 600
    o.RootBTM.fill(kClearColor);
    for (int y = 592; y < 600; ++y) // bottom-left corner: shows where the top was grown
        for (int x = 0; x < 8; ++x)
            o.RootBTM.setPixel(x, y, kRed);
    dot({500, 300});
    ASSERT_EQ(zoom(0.5L), PaintRootStep::Zoom);
    EXPECT_EQ(o.GentenPos.x(), 300); // -200 + 0.5 × 1000
    EXPECT_EQ(o.GentenPos.y(), 0);   // -150, grown on the top
    // The left edge was not grown: the old bottom-left corner is still at x 0 (scaled to 4 × 4
    // at y 296-299, moved down by the 150 grown on top).
    EXPECT_TRUE(red(o.RootBTM, {1, 447}));
    EXPECT_FALSE(red(o.RootBTM, {1, 297}));
    EXPECT_TRUE(redInView({450, 300}));
    expectInvariants();
}

TEST_F(OverlayBitmapsTest, ZoomOfAWideRouteBitmapKeepsOnlyTheView) {
    drag(-1500, 0); // route bitmap 2300 wide: × 2 exceeds twice the screen
    dot({500, 300});
    o.RootBTM.setPixel(10, 10, kRed); // out of view, given up
    int events = 0;
    ASSERT_EQ(o.PaintRoot(2, 1, kScreen, [&] { ++events; }), PaintRootStep::None); // no request
    o.MapZoomed = true;
    ASSERT_EQ(o.PaintRoot(2, 1, kScreen, [&] { ++events; }), PaintRootStep::Zoom);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(o.RootBTM.size(), QSize(1600, 1200));
    EXPECT_EQ(o.GentenPos.x(), 400);
    EXPECT_EQ(o.GentenPos.y(), 300);
    EXPECT_TRUE(redInView({600, 300}));
    EXPECT_FALSE(red(o.RootBTM, {20, 20}));
    expectInvariants();
}

TEST_F(OverlayBitmapsTest, NestedPaintRootWhileEventsRunDoesNothing) {
    drag(-1500, 0);
    o.MapZoomed = true;
    PaintRootStep nested = PaintRootStep::Zoom;
    o.PaintRoot(2, 1, kScreen, [&] { nested = o.PaintRoot(2, 1, kScreen); });
    EXPECT_EQ(nested, PaintRootStep::None);
    expectInvariants();
}

TEST_F(OverlayBitmapsTest, ZoomBeyondTwiceTheScreenDropsAllDrawings) {
    dot({400, 300});
    drag(-30, 40);
    ASSERT_EQ(zoom(5), PaintRootStep::ZoomDropped); // 800 × 5 > 3840
    EXPECT_EQ(redCountInView(), 0);
    EXPECT_EQ(o.RootBTM.size(), o.View.size());
    EXPECT_EQ(o.GentenPos.x(), 0);
    EXPECT_EQ(o.GentenPos.y(), 0);
    EXPECT_EQ(o.TotalMapScrooledLengthX, 0);
}

TEST_F(OverlayBitmapsTest, UnknownScaleDoesNotRescale) {
    dot({500, 300});
    o.MapZoomed = true;
    // Both scales unknown: the factor is not a number and nothing is rescaled.
    EXPECT_EQ(o.PaintRoot(0, 0, kScreen), PaintRootStep::Zoom);
    EXPECT_TRUE(redInView({500, 300}));
    EXPECT_EQ(o.RootBTM.size(), QSize(800, 600));
    expectInvariants();
}

TEST_F(OverlayBitmapsTest, ScrollFirstThenZoomWhenBothAreRequested) {
    dot({500, 300});
    o.MapScrooledLengthX = 100;
    o.MapScrooledLengthY = 0;
    o.MapScrooled = true;
    o.MapZoomed = true;
    EXPECT_EQ(o.PaintRoot(2, 1, kScreen), PaintRootStep::Scroll);
    EXPECT_TRUE(o.MapZoomed);
    EXPECT_TRUE(redInView({600, 300}));
    EXPECT_EQ(o.PaintRoot(2, 1, kScreen), PaintRootStep::Zoom);
    EXPECT_TRUE(redInView({800 - 1, 300}) || redInView({799, 300})); // 200 right of centre × 2
    EXPECT_EQ(o.PaintRoot(2, 1, kScreen), PaintRootStep::None);
}

TEST_F(OverlayBitmapsTest, ClearColourSurvivesManyRedrawsExactly) {
    // Blending the nearly transparent white over itself would raise its alpha step by step.
    for (int i = 0; i < 20; ++i) {
        drag(i % 2 ? 7 : -7, i % 3 ? 3 : -3);
        zoom(i % 2 ? 2 : 0.5L);
    }
    EXPECT_EQ(o.View.pixel(10, 10), kClearColor);
    EXPECT_EQ(o.RootBTM.pixel(o.RootBTM.width() - 1, o.RootBTM.height() - 1), kClearColor);
    EXPECT_EQ(o.View.pixel(400, 300), kClearColor);
}

TEST_F(OverlayBitmapsTest, RepeatedDragsStayBoundedAndKeepWhatIsNearTheView) {
    const QSize smallScreen(800, 600);
    auto dragOn = [&](long double dx, long double dy) {
        o.MapScrooledLengthX = dx;
        o.MapScrooledLengthY = dy;
        o.MapScrooled = true;
        o.PaintRoot(1, 1, smallScreen);
    };
    for (int i = 0; i < 40; ++i)
        dragOn(300, -200);
    EXPECT_EQ(o.RootBTM.width(), kMaxRouteScreens * 800);
    EXPECT_EQ(o.RootBTM.height(), kMaxRouteScreens * 600);
    expectInvariants();
    // Within a screen of the view: kept, and back when dragged back.
    dot({400, 300});
    dragOn(300, -200);
    dragOn(300, -200);
    EXPECT_EQ(redCountInView(), 0);
    dragOn(-600, 400);
    EXPECT_TRUE(redInView({400, 300}));
    // Farther away than the bound: given up.
    for (int i = 0; i < 10; ++i)
        dragOn(300, 0);
    dragOn(-3000, 0);
    EXPECT_EQ(redCountInView(), 0);
    EXPECT_LE(o.RootBTM.width(), kMaxRouteScreens * 800);
    expectInvariants();
}

// The origin is kept as exactly as the drag was measured: a single-precision origin would sit
// 0.017 pixels off here and drift further with every drag.
TEST_F(OverlayBitmapsTest, OriginKeepsFractionalDragsExactly) {
    drag(-1234.567, -0.3);
    EXPECT_EQ(o.GentenPos, QPointF(1234.567, 0.3));
}

TEST_F(OverlayBitmapsTest, DragWithoutRouteBitmapIsIgnored) {
    o.RootBTM = QImage();
    o.MapScrooledLengthX = 10;
    o.MapScrooled = true;
    EXPECT_EQ(o.PaintRoot(1, 1, kScreen), PaintRootStep::None);
    EXPECT_FALSE(o.MapScrooled);
}

TEST_F(OverlayBitmapsTest, ImgCanvasClearResetsBitmapsOriginAndSumsButNotRequests) {
    drag(-40, 25);
    dot({100, 100});
    o.TotalMapScrooledLengthX = -40;
    o.TotalMapScrooledLengthY = 25;
    o.MapZoomed = true;
    o.ImgCanvasClear();
    EXPECT_EQ(o.RootBTM.size(), QSize(800, 600));
    EXPECT_EQ(o.RootBTM.pixel(100, 100), kClearColor);
    EXPECT_EQ(o.View.pixel(100, 100), kClearColor);
    EXPECT_EQ(o.GentenPos.x(), 0);
    EXPECT_EQ(o.GentenPos.y(), 0);
    EXPECT_EQ(o.TotalMapScrooledLengthX, 0);
    EXPECT_EQ(o.TotalMapScrooledLengthY, 0);
    EXPECT_TRUE(o.MapZoomed);
}

TEST_F(OverlayBitmapsTest, StrokesGoOnBothBitmapsAtTheOrigin) {
    drag(-30, -20);
    QPen pen(QColor(0, 0, 255), 3);
    o.DrawRoadSegment({100, 100}, {200, 100}, pen);
    EXPECT_EQ(o.View.pixel(150, 100), 0xFF0000FFu);
    EXPECT_EQ(o.RootBTM.pixel(180, 120), 0xFF0000FFu);
    // Pausing pastes the view into the route bitmap at the origin: still the same picture.
    o.CopyViewToRoot();
    expectInvariants();
}

// Every drawing lands on RootBTM where the view shows it, also when the origin lies on half a
// pixel: the next drag shows the view as it was, only moved by the drag. (The view is re-derived
// from RootBTM after a drag, so a drawing placed there by another rounding than the view's would
// show a pixel off, or smoothed differently, once the map moved.)
TEST_F(OverlayBitmapsTest, AHalfPixelOriginShowsEveryDrawingTheSameAfterTheNextDrag) {
    constexpr QRgb kBlue = 0xFF0000FFu;
    const MemoPen pen{kRed, 3};
    // Each drawing is given the view column of a red vertical line drawn before the origin moved.
    struct Row {
        const char* name;
        std::function<void(OverlayBitmaps&, int)> draw;
    };
    const Row rows[] = {
        {"pen",
         [&](OverlayBitmaps& b, int) {
             QPointF last(60, 30);
             MemoStrokeStep(b, last, {130.3, 90.7}, pen, false);
         }},
        {"highlighter stroke",
         [&](OverlayBitmaps& b, int) {
             StrokeCover cover;
             QPointF last(60, 30);
             MemoStrokeStep(b, last, {130, 30}, MemoPen{0x3087CEEBu, 15}, false, &cover);
             MemoStrokeStep(b, last, {130, 100}, MemoPen{0x3087CEEBu, 15}, false, &cover);
         }},
        {"road segment",
         [&](OverlayBitmaps& b, int) {
             b.DrawRoadSegment({60, 30}, {130.3, 90.7}, QPen(QColor(kRed), 3));
         }},
        // A click just right of the line: the fill starts there on both bitmaps, not on the line.
        {"fill",
         [&](OverlayBitmaps& b, int line) {
             const QPointF P(line + 1, 50);
             FillArea(b.View, P, kBlue);
             FillArea(b.RootBTM, b.RootFillStart(P), kBlue);
         }},
        {"eraser",
         [&](OverlayBitmaps& b, int line) {
             QPointF last(line - 20, 50);
             MemoStrokeStep(b, last, {line + 0.5, 50.5}, pen, true);
         }},
        {"pasted memo",
         [&](OverlayBitmaps& b, int) {
             QImage memo = NewClearedBitmap(21, 11);
             QPainter(&memo).fillRect(QRect(3, 2, 12, 6), QColor::fromRgba(0x80FF0000u));
             PasteMemoImage(b, memo, QRectF(70.5, 60.5, 21, 11), 0);
         }},
        {"cleared frame",
         [&](OverlayBitmaps& b, int line) {
             ClearFramedArea(b, QRectF(line - 3.5, 40.5, 10, 20), 0);
         }},
        {"view copied back",
         [&](OverlayBitmaps& b, int) {
             QPainter(&b.View).fillRect(QRect(100, 100, 5, 5), QColor::fromRgba(kBlue));
             b.CopyViewToRoot();
         }},
    };
    for (const QPointF origin : {QPointF(0.5, 0.5), QPointF(2.5, 6.5), QPointF(3, 4)}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message()
                         << r.name << " at origin " << origin.x() << "," << origin.y());
            o = OverlayBitmaps();
            o.CreateView(QSize(200, 150));
            o.CreateRootBTM();
            o.DrawOnBoth([](QPainter& p) { p.fillRect(QRect(42, 0, 1, 150), QColor(kRed)); });
            drag(-origin.x(), -origin.y());
            ASSERT_EQ(o.GentenPos, origin);
            int line = 0;
            while (line < 200 && o.View.pixel(line, 50) != kRed)
                ++line;
            ASSERT_LT(line, 200);
            r.draw(o, line);
            const QImage before = o.View;
            drag(3, 2);
            EXPECT_TRUE(o.View.copy(3, 2, 197, 148) == before.copy(0, 0, 197, 148));
        }
    }
}

} // namespace
} // namespace zelmar::overlay

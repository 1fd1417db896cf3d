#include "overlay/memo_commit.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace zelmar::overlay {
namespace {

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;

// A memo picture as the shape bitmap holds it: cleared, with an opaque red block.
QImage memoWithBlock(QSize size, QRect block) {
    QImage memo = NewClearedBitmap(size);
    QPainter(&memo).fillRect(block, QColor::fromRgba(kRed));
    return memo;
}

struct Bitmaps : OverlayBitmaps {
    Bitmaps(QSize view, QPointF genten, QSize root) {
        CreateView(view);
        RootBTM = NewClearedBitmap(root);
        GentenPos = genten;
    }
};

// Pixels of `image` that satisfy `on`, as a list.
template <typename F> std::vector<QPoint> pixelsWhere(const QImage& image, F on) {
    std::vector<QPoint> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (on(image.pixel(x, y)))
                found.emplace_back(x, y);
    return found;
}

TEST(MemoCommit, PastesCentredOnTheFrameOnTheViewAndShiftedOnTheRouteBitmap) {
    Bitmaps b({400, 300}, {30.4, 20.6}, {500, 400});
    // 20 × 10 memo in a 30 × 20 frame at (100.2, 50): the memo's left edge at 105, top at 55.
    const QImage memo = memoWithBlock({20, 10}, QRect(0, 0, 20, 10));
    const QRect touched = PasteMemoImage(b, memo, QRectF(100.2, 50, 30, 20), 0);
    EXPECT_EQ(touched, QRect(105, 55, 20, 10));
    EXPECT_EQ(b.View.pixel(105, 55), kRed);
    EXPECT_EQ(b.View.pixel(124, 64), kRed);
    EXPECT_EQ(b.View.pixel(104, 55), kClearColor);
    EXPECT_EQ(b.View.pixel(125, 64), kClearColor);
    // RootBTM gets it at the whole-pixel origin the view is re-derived from: (30, 21).
    EXPECT_EQ(b.RootBTM.pixel(135, 76), kRed);
    EXPECT_EQ(b.RootBTM.pixel(154, 85), kRed);
    EXPECT_EQ(b.RootBTM.pixel(134, 76), kClearColor);
    EXPECT_EQ(b.RootBTM.copy(QRect(30, 21, 400, 300)), b.View);
}

TEST(MemoCommit, TheMemoBackgroundLeavesWhatLiesBeneathExactlyAsItWas) {
    Bitmaps b({200, 200}, {0, 0}, {200, 200});
    // A highlighter stroke and a cleared pixel beneath the memo's empty part.
    constexpr QRgb kHighlight = 0x3087CEEBu;
    b.View.setPixel(60, 60, kHighlight);
    b.RootBTM.setPixel(60, 60, kHighlight);
    const QImage memo = memoWithBlock({40, 40}, QRect(0, 0, 5, 5));
    PasteMemoImage(b, memo, QRectF(50, 50, 40, 40), 0);
    EXPECT_EQ(b.View.pixel(60, 60), kHighlight);
    EXPECT_EQ(b.RootBTM.pixel(60, 60), kHighlight);
    EXPECT_EQ(b.View.pixel(70, 70), kClearColor);
    EXPECT_EQ(b.View.pixel(50, 50), kRed);
}

TEST(MemoCommit, ATranslucentMemoTintsWhatLiesBeneath) {
    Bitmaps b({100, 100}, {0, 0}, {100, 100});
    b.View.fill(kBlue);
    QImage memo = NewClearedBitmap(10, 10);
    memo.fill(0x30FF0000u); // highlighter red
    PasteMemoImage(b, memo, QRectF(0, 0, 10, 10), 0);
    const QRgb tinted = b.View.pixel(5, 5);
    EXPECT_EQ(qAlpha(tinted), 255);
    EXPECT_NEAR(qRed(tinted), 0x30, 1);
    EXPECT_NEAR(qBlue(tinted), 255 - 0x30, 1);
    // Over the cleared background the tint stays translucent.
    const QRgb onCleared = b.RootBTM.pixel(5, 5);
    EXPECT_NEAR(qAlpha(onCleared), 0x30 + 1, 1);
    EXPECT_EQ(qRed(onCleared), 255);
    EXPECT_LT(qGreen(onCleared), 10);
}

TEST(MemoCommit, QuarterTurnsMovePixelsExactlyAndSwapTheSides) {
    QImage memo = NewClearedBitmap(40, 20);
    memo.setPixel(0, 0, kRed);
    struct Case {
        double angle;
        QSize size;
        QPoint corner; // where the top-left pixel goes
    };
    const Case cases[] = {
        {90, {20, 40}, {19, 0}},   // clockwise: top-left to top-right
        {-90, {20, 40}, {0, 39}},  // counter-clockwise: to bottom-left
        {180, {40, 20}, {39, 19}}, //
        {450, {20, 40}, {19, 0}},  // a full turn more changes nothing
        {0, {40, 20}, {0, 0}},     //
    };
    for (const Case& c : cases) {
        const QImage turned = TurnedMemoImage(memo, c.angle);
        EXPECT_EQ(turned.size(), c.size) << c.angle;
        EXPECT_EQ(turned.pixel(c.corner), kRed) << c.angle;
        EXPECT_EQ(pixelsWhere(turned, [](QRgb p) { return qAlpha(p) != 0; }).size(), 1u)
            << c.angle << ": the background must come out transparent";
    }
}

// Three wheel notches forward: a horizontal line turned by +15 degrees, committed where the frame
// was. The bounding box grows to hold the turned picture, and its centre stays on the frame's.
TEST(MemoCommit, ATurnedShapeIsCommittedTurnedAboutTheFrameCentre) {
    Bitmaps b({400, 300}, {0, 0}, {400, 300});
    const QImage memo = memoWithBlock({120, 20}, QRect(10, 9, 100, 2));
    const QImage turned = TurnedMemoImage(memo, 15);
    const double c = std::cos(15 * M_PI / 180), s = std::sin(15 * M_PI / 180);
    EXPECT_NEAR(turned.width(), 120 * c + 20 * s, 2);
    EXPECT_NEAR(turned.height(), 120 * s + 20 * c, 2);

    PasteMemoImage(b, memo, QRectF(140, 90, 120, 20), 15);
    const auto line = pixelsWhere(b.View, [](QRgb p) { return qAlpha(p) > 128; });
    ASSERT_GT(line.size(), 150u);
    // Least-squares slope and centre of the drawn pixels.
    double sx = 0, sy = 0;
    for (QPoint p : line) {
        sx += p.x();
        sy += p.y();
    }
    const double mx = sx / line.size(), my = sy / line.size();
    double sxy = 0, sxx = 0;
    for (QPoint p : line) {
        sxy += (p.x() - mx) * (p.y() - my);
        sxx += (p.x() - mx) * (p.x() - mx);
    }
    EXPECT_NEAR(mx, 200, 1.5);
    EXPECT_NEAR(my, 100, 1.5);
    EXPECT_NEAR(std::atan(sxy / sxx) * 180 / M_PI, 15, 1); // right end lower: clockwise
}

TEST(MemoCommit, APartOutsideTheViewIsKeptOnTheRouteBitmap) {
    Bitmaps b({200, 200}, {100, 0}, {400, 200});
    const QImage memo = memoWithBlock({40, 10}, QRect(0, 0, 40, 10));
    const QRect touched = PasteMemoImage(b, memo, QRectF(-20, 0, 40, 10), 0);
    EXPECT_EQ(touched, QRect(0, 0, 20, 10));
    EXPECT_EQ(b.RootBTM.pixel(80, 5), kRed); // left of the view
    EXPECT_EQ(b.RootBTM.pixel(119, 5), kRed);
    EXPECT_EQ(b.View.pixel(19, 5), kRed);
}

TEST(MemoCommit, AResizedFrameStretchesTheShape) {
    const QImage memo = memoWithBlock({20, 20}, QRect(0, 0, 10, 20)); // left half red
    EXPECT_EQ(StretchedMemoImage(memo, {20, 20}), memo); // unchanged size: the same pixels
    const QImage wide = StretchedMemoImage(memo, {40.5, 30.5});
    EXPECT_EQ(wide.size(), QSize(40, 30)); // halves to the even neighbour
    EXPECT_EQ(wide.pixel(5, 15), kRed);
    EXPECT_EQ(wide.pixel(15, 15), kRed);
    EXPECT_EQ(wide.pixel(30, 15), kClearColor);
}

} // namespace
} // namespace zelmar::overlay

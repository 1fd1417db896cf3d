/*
 * Follows a scale bar from its two clicked ends to a scale in metres per pixel. GetMoveLength
 * measures the bar, Round makes whole pixels of it, and ShukushakuAfterPixelBoxChange divides the
 * distance by them. Further tests cover the flag that holds the current scale through one change,
 * the place of the caption panel and the choice of help text.
 */
#include "measure/scale_bar.h"

#include "measure/help_texts.h"
#include "measure/move_length.h"
#include "measure/rounding.h"

#include <gtest/gtest.h>

namespace zelmar::measure {
namespace {

// The two clicked ends of the bar through to the scale the pixel box then gives: the pixel box
// holds the bar's length rounded to whole pixels.
TEST(ScaleBar, ClickedEndsGiveThePixelBoxAndTheScale) {
    struct Row {
        const char* name;
        SinglePoint start, end;
        const char* m;
        bool km;
        long long pixels;
        double shukushaku;
    };
    // The differences between the ends lose their fractions, not the length: 100.5 - 0.9 = 99.6
    // counts as 99, where rounding would give 100. On the diagonal, the root of 30 × 30 + 40 × 40
    // is 50, and 300 / 50 = 6.
    const Row rows[] = {
        {"1 Km bar, 137 px across", {10, 50}, {147, 50}, "1", true, 137, 1000.0 / 137},
        {"diagonal bar", {0, 0}, {30, 40}, "300", false, 50, 6},
        {"fractions dropped before the root", {0.9F, 0}, {100.5F, 0}, "100", false, 99, 100.0 / 99},
        {"both ends on one pixel", {20, 20}, {20.7F, 20.2F}, "1", true, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const long long px = Round(GetMoveLength(r.start, r.end));
        EXPECT_EQ(px, r.pixels);
        // With the keep flag off and a current scale of 0, a scale other than 0 can only come from
        // the two texts.
        const PixelBoxChange c = ShukushakuAfterPixelBoxChange(QString::fromLatin1(r.m),
                                                               QString::number(px), r.km, false, 0);
        EXPECT_NEAR(static_cast<double>(c.shukushaku), r.shukushaku, 1e-12);
    }
}

// A user sets 1 Km over a bar clicked 137 pixels apart and expects 7.299 m per pixel: the
// boxes' texts as the window holds them, through the pixel box's change.
TEST(ScaleBar, OneKilometreOver137PixelsIs7Point299MetresPerPixel) {
    const PixelBoxChange c = ShukushakuAfterPixelBoxChange(
        QStringLiteral("1"),
        QString::number(Round(GetMoveLength(SinglePoint{10, 50}, SinglePoint{147, 50}))), true,
        false, 0);
    EXPECT_EQ(QString::number(static_cast<double>(c.shukushaku), 'f', 3), QStringLiteral("7.299"));
}

TEST(ScaleBar, PixelBoxChangeKeepsTheScaleOnceWhileTheProgramWritesTheBoxes) {
    struct Row {
        const char* name;
        const char* m;
        const char* p;
        bool noChange;
        long double current;
        long double shukushaku;
        bool noChangeAfter;
    };
    // With the flag set, 500 over 136 gives back the current 9 and clears the flag. Zero pixels
    // give 0 even then, not the 9, and the flag stays set.
    const Row rows[] = {
        {"computed", "500", "136", false, 9, 500.0L / 136, false},
        {"kept once, flag cleared", "500", "136", true, 9, 9, false},
        {"incomplete: zero pixels", "500", "0", false, 9, 0, false},
        {"incomplete leaves the flag for the next complete write", "500", "0", true, 9, 0, true},
        {"M not a number", "abc", "136", false, 9, 0, false},
        {"M negative", "-1", "136", false, 9, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const PixelBoxChange c = ShukushakuAfterPixelBoxChange(
            QString::fromLatin1(r.m), QString::fromLatin1(r.p), false, r.noChange, r.current);
        // Compared exactly, so the result has to be the plain long double quotient, with no detour
        // through double.
        EXPECT_EQ(c.shukushaku, r.shukushaku);
        EXPECT_EQ(c.shukushakuNoChange, r.noChangeAfter);
    }
}

TEST(ScaleBar, CaptionPanelStaysBesideThePointerInsideTheOverlay) {
    const QSizeF overlay(800, 600);
    const QSizeF panel(120, 30);
    struct Row {
        const char* name;
        QPointF pointer;
        QPointF place;
    };
    // The panel sits 30 right of and 30 below the pointer while it fits, touching the edge
    // included: 650 + 30 + 120 = 800. At 651 it flips to 651 - 120 = 531, with no gap. Upward the
    // gap stays: 541 - 30 - 30 = 481.
    const Row rows[] = {
        {"room right and below", {100, 100}, {130, 130}},
        {"last x with room on the right", {650, 100}, {680, 130}},
        {"right edge: flush left of the pointer", {651, 100}, {531, 130}},
        {"last y with room below", {100, 540}, {130, 570}},
        {"bottom edge: above the pointer", {100, 541}, {130, 481}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ScaleCaptionPlace(r.pointer, panel, overlay), r.place);
    }
}

TEST(ScaleBar, HelpAfterTheDistanceWasTyped) {
    EXPECT_EQ(HelpAfterShukushakuM(QStringLiteral("500")), HelpPixelBoxFirst());
    EXPECT_EQ(HelpAfterShukushakuM(QStringLiteral("0")), HelpEnter());
    EXPECT_EQ(HelpAfterShukushakuM(QStringLiteral("")), HelpEnter());
    // The checks above compare against the same function, so they would not notice a changed text;
    // this one pins its opening words.
    EXPECT_TRUE(HelpPixelBoxFirst().startsWith(QStringLiteral("\"pixel\"欄")));
}

} // namespace
} // namespace zelmar::measure

/*
 * Checks where the length panel and its hide button land after the map is scrolled or zoomed. A
 * scroll places the panel first and hangs the button above it; a zoom places the button first and
 * centres the panel below it.
 */
#include "overlay/length_display_place.h"

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

struct ScrollRow {
    const char* name;
    QPointF panel;
    long double dx, dy;
    QPointF expectPanel;
};

TEST(PlaceAfterScroll, PanelFollowsTheDragInsideTheForm) {
    const QSizeF panelSize(100, 30);
    const QSizeF form(800, 600);
    const ScrollRow rows[] = {
        {"inside", {100, 100}, 30, -20, {130, 80}},
        {"pushed past the left", {10, 100}, -50, 0, {0, 100}},
        {"pushed past the right", {650, 100}, 100, 0, {700, 100}},
        {"pushed past the bottom", {100, 560}, 0, 30, {100, 570}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const LengthDisplayPlace p = PlaceAfterScroll(r.panel, panelSize, form, 24, r.dx, r.dy);
        EXPECT_EQ(p.panelLength, r.expectPanel);
        EXPECT_EQ(p.btnHide, QPointF(r.expectPanel.x(), r.expectPanel.y() - 24 - 5));
    }
}

TEST(PlaceAfterScroll, FormNarrowerThanPanelUpperBoundWins) {
    const LengthDisplayPlace p =
        PlaceAfterScroll({5, 5}, QSizeF(100, 30), QSizeF(80, 600), 24, 0, 0);
    // The upper bound is 80 - 100 = -20, below the lower bound 0, and it prevails.
    EXPECT_EQ(p.panelLength.x(), -20);
}

TEST(PlaceAfterZoom, ButtonMovesAboutTheViewCentre) {
    const LengthDisplayPlace p =
        PlaceAfterZoom({500, 300}, QSizeF(40, 24), 60, QSizeF(800, 600), 2);
    // The distance from the centre (400, 300) doubles: 400 + (500 - 400) * 2 = 600.
    EXPECT_EQ(p.btnHide, QPointF(600, 300));
    EXPECT_EQ(p.panelLength, QPointF(600 + (40 - 60) / 2.0, 300 + 24 + 5));
}

} // namespace
} // namespace zelmar::overlay

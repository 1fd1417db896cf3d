/*
 * Checks the pixel distance between two pointer positions. Each axis difference is cut to a whole
 * number toward zero, then squared and summed, and the root is taken in long double. QPointF input
 * is first narrowed to single precision, so both overloads agree on the same points.
 */
#include "measure/move_length.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelmar::measure {
namespace {

struct MoveRow {
    const char* name;
    SinglePoint a, b;
    long double pixels;
};

TEST(GetMoveLength, FractionsAreDroppedBeforeSquaring) {
    const MoveRow rows[] = {
        {"3-4-5 triangle", {3, 4}, {0, 0}, 5},
        {"no move", {7, 7}, {7, 7}, 0},
        {"sub-pixel diagonal counts nothing", {0.9f, 0.9f}, {0, 0}, 0},
        {"10.9 truncates to 10", {10.9f, 0}, {0, 0}, 10},
        {"negative fraction truncates toward zero", {-3.5f, 0}, {0, 0}, 3},
        {"order does not matter", {0, 0}, {-3, -4}, 5},
        // Truncating each difference, not each point: 5.6 - 0.7 = 4.9 -> 4, not 5 - 0 = 5.
        {"difference truncated, not the points", {5.6f, 0}, {0.7f, 0}, 4},
        {"two-pixel move", {102, 100}, {100, 100}, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetMoveLength(r.a, r.b), r.pixels);
    }
}

TEST(GetMoveLength, RootIsTakenInExtendedPrecision) {
    const long double d = GetMoveLength(SinglePoint{1, 1}, SinglePoint{0, 0});
    EXPECT_EQ(d, std::sqrt(2.0L));
    // Shows that the root was not taken in double and widened afterwards. This holds only where
    // long double carries more bits than double.
    EXPECT_NE(d, static_cast<long double>(std::sqrt(2.0)));
}

TEST(GetMoveLength, QPointFOverloadNarrowsToSinglePrecisionLikeStoredPoints) {
    // 10.9 narrows to a float just around 10.9, and the cut to a whole number then gives 10.
    EXPECT_EQ(GetMoveLength(QPointF(10.9, 0), QPointF(0, 0)), 10);
    // 16777217 is not representable as a float; narrowed, both points coincide.
    EXPECT_EQ(GetMoveLength(QPointF(16777217.0, 0), QPointF(16777216.0, 0)), 0);
}

} // namespace
} // namespace zelmar::measure

/*
 * Pins how three functions turn a long double into a std::int64_t: Round sends halves to the even
 * neighbour, Trunc cuts toward zero and RoundOff sends halves away from zero. One table runs the
 * same inputs through all three, and two more tests cover a changed rounding mode and non-finite
 * input.
 */
#include "measure/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

namespace zelmar::measure {
namespace {

struct RoundingRow {
    const char* name;
    long double x;
    std::int64_t round, trunc, roundOff;
};

TEST(Rounding, EachRuleOnHalvesAndFractions) {
    const RoundingRow rows[] = {
        {"zero", 0.0L, 0, 0, 0},
        {"half", 0.5L, 0, 0, 1},
        {"one and a half", 1.5L, 2, 1, 2},
        {"two and a half", 2.5L, 2, 2, 3},
        {"minus half", -0.5L, 0, 0, -1},
        {"minus two and a half", -2.5L, -2, -2, -3},
        {"just under half", 0.4999L, 0, 0, 0},
        {"two point nine", 2.9L, 3, 2, 3},
        {"minus two point nine", -2.9L, -3, -2, -3},
        {"119.7 minutes", 119.7L, 120, 119, 120},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Round(r.x), r.round);
        EXPECT_EQ(Trunc(r.x), r.trunc);
        EXPECT_EQ(RoundOff(r.x), r.roundOff);
    }
}

TEST(Rounding, RoundIsHalfToEvenEvenWhenTheModeWasChanged) {
    // Upward rounding would make 3 of 2.5, so the 2 shows that Round does not take over the
    // caller's mode.
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(Round(2.5L), 2);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    // The mode outlives the test, so it is put back.
    std::fesetround(FE_TONEAREST);
}

TEST(Rounding, NonFiniteInputsSaturateInsteadOfBeingUndefined) {
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(RoundOff(inf), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Trunc(-inf), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Round(std::numeric_limits<long double>::quiet_NaN()), 0);
}

} // namespace
} // namespace zelmar::measure

/*
 * Pins the texts of the transport modes, the clamping of typed speeds, the position of a slider's
 * thumb and the split of rest minutes into hours and minutes. The speed and thumb tests both take
 * their limits from SpeedTrackBarRange, so a changed range shows up in both.
 */
#include "route/transport_modes.h"

#include <gtest/gtest.h>

namespace zelmar::route {
namespace {

TEST(TransportModes, ItemsInOrder) {
    // The position in this list is the mode's number, so reordering the modes breaks the loop
    // below.
    const char* items[] = {"自動車(一般道)", "自動車(高速道)", "徒歩", "自転車", "休憩"};
    for (int i = 0; i < kShudanCount; ++i)
        EXPECT_EQ(ShudanText(i), QString::fromUtf8(items[i]));
    EXPECT_EQ(ShudanSpeedLabel(kShudanRoad), QString::fromUtf8("自動車(一般道)[5～80Km/h]"));
    EXPECT_EQ(ShudanSpeedLabel(kShudanKyukei), QString::fromUtf8("休憩時間(5時間以下)"));
}

struct SpeedRow {
    const char* name;
    int entry;
    const char* typed;
    int value;
};

TEST(SpeedFromText, TypedSpeedIsClampedToItsSlider) {
    const SpeedRow rows[] = {
        {"road speed too high", 1, "500", 80},
        {"road speed too low", 1, "1", 5},
        {"road speed in range", 1, "55", 55},
        {"empty counts as minimum", 1, "", 5},
        {"not an integer counts as minimum", 2, "60.5", 40},
        {"letters count as minimum", 3, "fast", 1},
        {"highway upper bound", 2, "200", 200},
        {"bicycle lower bound", 4, "4", 4},
        {"rest minutes", kTrackBarKyukei, "301", 300},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SpeedFromText(QString::fromUtf8(r.typed), SpeedTrackBarRange(r.entry)), r.value);
    }
}

// The value's share of the range is scaled to a track 95 wide, then half the thumb is taken off to
// give its left edge. For 43 in 5 to 80 that is 95 × 38 / 75 − 5, about 43.13; at the minimum it
// is −5.
TEST(TrackBarThumbX, ThumbCentreSitsAtTheValue) {
    const TrackBarRange road = SpeedTrackBarRange(1);
    EXPECT_DOUBLE_EQ(TrackBarThumbX(95, 5, road, 10), -5);
    EXPECT_DOUBLE_EQ(TrackBarThumbX(95, 80, road, 10), 90);
    EXPECT_DOUBLE_EQ(TrackBarThumbX(95, 43, road, 10), 95.0 * 38 / 75 - 5);
    EXPECT_DOUBLE_EQ(TrackBarThumbX(95, 150, SpeedTrackBarRange(kTrackBarKyukei), 12),
                     95.0 / 2 - 6);
}

TEST(KyukeiTimeFromSlider, MinutesSplitIntoHoursAndMinutes) {
    EXPECT_EQ(KyukeiTimeFromSlider(0).hours, 0);
    EXPECT_EQ(KyukeiTimeFromSlider(150).hours, 2);
    EXPECT_EQ(KyukeiTimeFromSlider(150).minutes, 30);
    EXPECT_EQ(KyukeiTimeFromSlider(300).hours, 5);
    EXPECT_EQ(KyukeiTimeFromSlider(300).minutes, 0);
}

} // namespace
} // namespace zelmar::route

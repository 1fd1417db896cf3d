#pragma once
// The five transport modes of a leg and the sliders of the four average speeds and the rest time.
#include <QString>

#include <array>

namespace zelmar::route {

// Item index of a row's mode box; -1 when nothing is selected.
enum Shudan : int {
    kNoShudan = -1,
    kShudanRoad = 0,    // car on ordinary roads
    kShudanHighway = 1, // car on highways
    kShudanWalk = 2,
    kShudanBicycle = 3,
    kShudanKyukei = 4, // rest
};
inline constexpr int kShudanCount = 5;
inline constexpr int kSpeedCount = 4; // modes 0-3 travel at an average speed

// The mode box's items, in item order.
QString ShudanText(int shudan);
// The label of a mode on the speed panel ("自動車(一般道)[5～80Km/h]", …, "休憩時間(5時間以下)").
QString ShudanSpeedLabel(int shudan);
inline bool IsTravelShudan(int shudan) {
    return shudan >= kShudanRoad && shudan <= kShudanBicycle;
}

// Entries of the main window's slider array: 0 zoom, 1-4 the speeds of modes 0-3, 5 rest minutes.
inline constexpr int kTrackBarZoom = 0;
inline constexpr int kTrackBarKyukei = 5;
inline int TrackBarOfShudan(int shudan) {
    return shudan + 1;
}

struct TrackBarRange {
    int Min;
    int Max;
};
// Ranges of entries 1-5 (speeds in km/h, rest in minutes); the sliders are made with these.
inline constexpr std::array<TrackBarRange, kShudanCount> kSpeedTrackBarRanges{{
    {5, 80},   // ordinary road
    {40, 200}, // highway
    {1, 20},   // walking
    {4, 40},   // bicycle
    {0, 300},  // rest minutes
}};
constexpr TrackBarRange SpeedTrackBarRange(int entry) {
    return entry >= 1 && entry <= kTrackBarKyukei ? kSpeedTrackBarRanges[entry - 1]
                                                  : TrackBarRange{0, 0};
}
// Speeds before any were saved: road 40, highway 80, walk 4, bicycle 10 km/h.
inline constexpr std::array<int, kSpeedCount> kDefaultSpeed{40, 80, 4, 10};
// The rest slider starts at no rest.
inline constexpr int kDefaultKyukeiMinutes = 0;
// Starting value of slider entry 1-5.
constexpr int TrackBarStartValue(int entry) {
    return entry >= 1 && entry <= kSpeedCount ? kDefaultSpeed[entry - 1] : kDefaultKyukeiMinutes;
}

// A typed speed as the slider value: not an integer counts as Min, the rest is clamped.
int SpeedFromText(const QString& text, TrackBarRange range);
// Where the thumb's left edge goes for `value` on a track `imgWidth` wide.
double TrackBarThumbX(double imgWidth, int value, TrackBarRange range, double thumbWidth);

// The rest slider's minutes split into the hour and minute boxes.
struct KyukeiTime {
    int hours;
    int minutes;
};
inline KyukeiTime KyukeiTimeFromSlider(int value) {
    return {value / 60, value % 60};
}

} // namespace zelmar::route

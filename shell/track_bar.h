#pragma once
// The home-made sliders of the main window: a track image with a knob button. Index 0 is the
// zoom level, 1 to 4 the average speeds, 5 the rest minutes.
//
// The knob is drawn over the image as its sibling (so that it is not cut off where it reaches
// past the image's ends); its place is always told relative to the image: use knobX/setKnobX.
#include "route/transport_modes.h"

#include <array>

class QLabel;
class QPushButton;

namespace zelmar::shell {

struct TTrackBarItem {
    QLabel* Img = nullptr;      // the track image
    QPushButton* Btn = nullptr; // the knob
    int Min = 0;
    int Max = 0;
    int Value = 0;

    // Knob X relative to the image (rounded to whole pixels when placed).
    double knobX() const;
    void setKnobX(double x) const;
    // The zoom the map took, put in by the program: the value, then the knob by the zoom rule.
    void setZoomValue(int value);
};

struct TrackBarRange {
    int Min, Max, Value;
};

// The zoom slider's range and start; the speed and rest sliders' come from the route table.
inline constexpr TrackBarRange kZoomTrackBarRange{0, 21, 6};
constexpr TrackBarRange routeTrackBarRange(int entry) {
    const route::TrackBarRange r = route::SpeedTrackBarRange(entry);
    return {r.Min, r.Max, route::TrackBarStartValue(entry)};
}

// Ranges and starting values of the six sliders.
inline constexpr std::array<TrackBarRange, 6> kTrackBarRanges{{
    kZoomTrackBarRange,
    routeTrackBarRange(1),
    routeTrackBarRange(2),
    routeTrackBarRange(3),
    routeTrackBarRange(4),
    routeTrackBarRange(route::kTrackBarKyukei),
}};

inline constexpr int kSliderImgWidth = 95;
inline constexpr int kSliderImgHeight = 20;
inline constexpr int kSliderKnobHeight = 22;

// Knob place at creation: (image width - knob width) / (Max - Min) × (Value - Min) - knob
// width / 2.
double creationKnobX(double imgWidth, double btnWidth, int min, int max, int value);
// After a wheel zoom: image width / (Max - Min) * Value - knob width / 2.
double zoomKnobX(double imgWidth, double btnWidth, int min, int max, int value);
// After a typed speed or rest time: route::TrackBarThumbX.

} // namespace zelmar::shell

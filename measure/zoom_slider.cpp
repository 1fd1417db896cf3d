/*
 * Turns a pointer position on a slider track into a whole value, and holds the zoom slider to the
 * limits of the map page shown; nothing is remembered between calls.
 */
#include "measure/zoom_slider.h"

#include "measure/rounding.h"

#include <algorithm>

namespace zelmar::measure {

namespace {
int clampValue(std::int64_t v, int min, int max) {
    // The clamp runs in 64 bits before the narrowing, so a far-off position ends at a limit
    // instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(v, min, max));
}
} // namespace

int SliderValueFromKnob(double knobX, double knobWidth, double trackWidth, int min, int max) {
    // Written as a negation so that a NaN width also yields min, as zero and negative ones do.
    if (!(trackWidth > 0))
        return min;
    // The knob's centre counts: width 20 at x 40 on a track of 100, range 0 to 20, gives 50 × 20 /
    // 100 = 10.
    return clampValue(
        min + Round(static_cast<long double>(knobWidth / 2 + knobX) * (max - min) / trackWidth),
        min, max);
}

int SliderValueFromTrackClick(double x, double trackWidth, int min, int max) {
    if (!(trackWidth > 0))
        return min;
    return clampValue(Round(static_cast<long double>(max - min) * x / trackWidth) + min, min, max);
}

int ClampZoomSliderValue(ZoomPage page, int value) {
    switch (page) {
    case ZoomPage::Yahoo:
        if (value > 20)
            return 20;
        if (value <= 0)
            return 1;
        return value;
    case ZoomPage::Goo:
        return std::clamp(value, 2, 18);
    default:
        return value;
    }
}

int WheelZoomSliderValue(ZoomPage page, int value, bool down, int currentGooZoom) {
    switch (page) {
    case ZoomPage::Goo:
        // Steps from the page's own zoom and ignores value: at zoom 12, a notch up stays at 12 and
        // returns 18.
        return std::clamp(currentGooZoom + (down ? -1 : 1), -4, 12) + kGooZoomSliderOffset;
    case ZoomPage::Google:
        return down ? std::max(value - 1, 0) : std::min(value + 1, 21);
    case ZoomPage::Yahoo: {
        const int z = value + (down ? -1 : 1);
        if (down)
            return z <= 0 ? 1 : z;
        return z >= 21 ? 20 : z;
    }
    case ZoomPage::Own:
        break;
    }
    return value;
}

} // namespace zelmar::measure

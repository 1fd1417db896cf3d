#pragma once
// Values of the home-made sliders from the knob or a click on the track, and the zoom slider's
// limits per map provider (the Yahoo page runs from 1 to 20, goo zoom -4 … 12 shows as 2 … 18).
namespace zelmar::measure {

enum class ZoomPage { Google, Yahoo, Goo, Own };

// The value where a knob of knobWidth was dropped with its left edge at knobX:
// Min + Round((knobWidth / 2 + knobX) × (Max − Min) ÷ trackWidth), clamped to Min … Max.
int SliderValueFromKnob(double knobX, double knobWidth, double trackWidth, int min, int max);
// The value of a click at x on the track: Round((Max − Min) × x ÷ trackWidth) + Min, clamped.
int SliderValueFromTrackClick(double x, double trackWidth, int min, int max);
// The zoom slider's own limits for the page shown.
int ClampZoomSliderValue(ZoomPage page, int value);
// The zoom slider value after one wheel notch (down = towards the smaller scale).
// currentGooZoom is used for goo only.
int WheelZoomSliderValue(ZoomPage page, int value, bool down, int currentGooZoom);

// goo zoom z shows as slider value z + 6.
inline constexpr int kGooZoomSliderOffset = 6;
inline int GooZoomOfSlider(int value) {
    return value - kGooZoomSliderOffset;
}

} // namespace zelmar::measure

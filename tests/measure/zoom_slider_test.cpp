/*
 * Checks the arithmetic between a zoom slider's pixels and its values, and the limits for each map
 * page. Knob positions and track clicks are scaled to the range, rounded half to even and clamped;
 * wheel steps move by one and stop at the page's ends.
 */
#include "measure/zoom_slider.h"

#include <gtest/gtest.h>

namespace zelmar::measure {
namespace {

TEST(ZoomSlider, KnobAndTrackValuesRoundHalfToEvenAndClamp) {
    // Track 95 wide, range 0-21, knob 10 wide.
    EXPECT_EQ(SliderValueFromKnob(-5, 10, 95, 0, 21), 0);
    // The knob's middle counts, not its left edge: 90 + 10 / 2 = 95 is the whole track, hence 21.
    EXPECT_EQ(SliderValueFromKnob(90, 10, 95, 0, 21), 21);
    EXPECT_EQ(SliderValueFromKnob(200, 10, 95, 0, 21), 21); // dropped beyond the end
    EXPECT_EQ(SliderValueFromKnob(-80, 10, 95, 0, 21), 0);
    // On an 84-pixel track (5 + 5) × 21 / 84 = 2.5 exactly: halves go to the even value.
    EXPECT_EQ(SliderValueFromKnob(5, 10, 84, 0, 21), 2);
    EXPECT_EQ(SliderValueFromKnob(13, 10, 84, 0, 21), 4);      // 4.5 -> 4
    EXPECT_EQ(SliderValueFromKnob(17, 10, 84, 0, 21), 6);      // 5.5 -> 6
    EXPECT_EQ(SliderValueFromTrackClick(47.5, 95, 0, 21), 10); // 10.5 -> 10
    EXPECT_EQ(SliderValueFromTrackClick(95, 95, 5, 80), 80);
    EXPECT_EQ(SliderValueFromTrackClick(-3, 95, 5, 80), 5);
}

// The ranges are 0 to 21 for Google, 1 to 20 for Yahoo and 2 to 18 for goo.
TEST(ZoomSlider, ProviderLimits) {
    EXPECT_EQ(ClampZoomSliderValue(ZoomPage::Yahoo, 21), 20);
    EXPECT_EQ(ClampZoomSliderValue(ZoomPage::Yahoo, 0), 1);
    EXPECT_EQ(ClampZoomSliderValue(ZoomPage::Goo, 1), 2);
    EXPECT_EQ(ClampZoomSliderValue(ZoomPage::Goo, 19), 18);
    EXPECT_EQ(ClampZoomSliderValue(ZoomPage::Google, 0), 0);
    EXPECT_EQ(ClampZoomSliderValue(ZoomPage::Google, 21), 21);
}

TEST(ZoomSlider, WheelStaysWithinEachProvidersRange) {
    EXPECT_EQ(WheelZoomSliderValue(ZoomPage::Google, 0, true, 0), 0);
    EXPECT_EQ(WheelZoomSliderValue(ZoomPage::Google, 21, false, 0), 21);
    EXPECT_EQ(WheelZoomSliderValue(ZoomPage::Google, 10, false, 0), 11);
    EXPECT_EQ(WheelZoomSliderValue(ZoomPage::Yahoo, 20, false, 0), 20);
    EXPECT_EQ(WheelZoomSliderValue(ZoomPage::Yahoo, 1, true, 0), 1);
    EXPECT_EQ(WheelZoomSliderValue(ZoomPage::Yahoo, 10, true, 0), 9);
    // goo follows its own zoom, not the slider.
    EXPECT_EQ(WheelZoomSliderValue(ZoomPage::Goo, 3, false, 4), 11);
    // A goo zoom is the slider value less 6, so -4 stands at 2; one step out would be 1, which
    // clamps to 2. Likewise 12 + 6 + 1 = 19 ends at 18.
    EXPECT_EQ(WheelZoomSliderValue(ZoomPage::Goo, 3, true, -4), 2);
    EXPECT_EQ(WheelZoomSliderValue(ZoomPage::Goo, 3, false, 12), 18);
    EXPECT_EQ(GooZoomOfSlider(16), 10);
}

} // namespace
} // namespace zelmar::measure

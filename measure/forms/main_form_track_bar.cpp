// The six home-made sliders: dragging the knob, dropping it, clicking the track, and what a new
// value does (the zoom, an average speed, the rest time).
#include "measure/zoom_slider.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace zelmar::shell {

namespace {
constexpr int kZoomSlider = 0;
constexpr int kRestSlider = 5;
constexpr int kMinutesPerHour = 60;

// Other and a value outside the enumerators both end in the return below the switch, so a provider
// that isn't Google, Yahoo or goo gets the limits of the Own page.
measure::ZoomPage zoomPageOf(Provider p) {
    switch (p) {
    case Provider::Google:
        return measure::ZoomPage::Google;
    case Provider::Yahoo:
        return measure::ZoomPage::Yahoo;
    case Provider::Goo:
        return measure::ZoomPage::Goo;
    case Provider::Other:
        break;
    }
    return measure::ZoomPage::Own;
}

// A straight line measured on a goo map must not see the map change under it.
bool slidersLocked(const TZelmar_MainForm* m) {
    // Canvas2Form is tested before its flag is read, as the pointer may be null.
    return m->provider() == Provider::Goo && m->Canvas2Form && m->Canvas2Form->GettingLineLength;
}

// The mouse handlers index TrackBar straight from their argument, so each of them asks here first.
bool validIndex(int index) {
    return index >= 0 && index <= kRestSlider;
}
} // namespace

void TZelmar_MainForm::TrackBarBtnMouseDown(int index, QPoint globalPos) {
    if (!validIndex(index))
        return;
    // Kept in global coordinates, since the knob itself moves during a drag and positions relative
    // to it would shift with it.
    MouseDownPos = globalPos;
}

void TZelmar_MainForm::TrackBarBtnMouseMove(int index, QPoint globalPos) {
    if (!validIndex(index) || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    const TTrackBarItem& t = TrackBar[index];
    const double half = t.Btn->width() / 2.0;
    // Adds only the step since the last event, because MouseDownPos is moved on below: with the
    // knob at 40 and the pointer going from 300 to 307, the knob goes to 47.
    const double x = t.knobX() + globalPos.x() - MouseDownPos.x();
    // Keeps the knob's centre on the track: a knob 10 wide on a track of 100 may stand from -5 to
    // 95. Value stays as it was until the button is released.
    t.setKnobX(std::clamp(x, -half, t.Img->width() - half));
    MouseDownPos = globalPos;
}

namespace {
// Reads the value back from the item, so callers must store it in Value before calling.
void dispatchSliderValue(TZelmar_MainForm* m, int index) {
    const int v = m->TrackBar[index].Value;
    if (index == kZoomSlider) {
        m->SetShukushakuByTrackBar();
        return;
    }
    if (index == kRestSlider) {
        // Raised before the two boxes are set, so that it already stands when they change. 135
        // minutes become 2 hours and 15 minutes.
        m->NumberBoxChangedByTrackBar = true;
        m->NumberBoxKyukeiHour->setValue(v / kMinutesPerHour);
        m->NumberBoxKyukeiMinit->setValue(v % kMinutesPerHour);
        return;
    }
    // The speed box skips the change the slider makes, so the slider applies the speed itself.
    m->SpeedTrackBarChanged(index);
}
} // namespace

void TZelmar_MainForm::TrackBarBtnMouseUp(int index, QPoint /*globalPos*/) {
    if (!validIndex(index) || slidersLocked(this))
        return;
    TTrackBarItem& t = TrackBar[index];
    const double trackWidth = t.Img->width();
    const double knobWidth = t.Btn->width();
    int v = measure::SliderValueFromKnob(t.knobX(), knobWidth, trackWidth, t.Min, t.Max);
    if (index == kZoomSlider) {
        v = measure::ClampZoomSliderValue(zoomPageOf(provider()), v);
        // Comes before the test for an unchanged value, so a knob dropped a little off its old
        // value is still pulled back into place.
        t.setKnobX(trackWidth * v / (t.Max - t.Min) - knobWidth / 2);
    }
    if (v == t.Value)
        return;
    t.Value = v;
    dispatchSliderValue(this, index);
}

void TZelmar_MainForm::TrackBarMouseUp(int index, QPoint localPos) {
    if (!validIndex(index) || slidersLocked(this))
        return;
    TTrackBarItem& t = TrackBar[index];
    const double trackWidth = t.Img->width();
    const double knobWidth = t.Btn->width();
    int v = measure::SliderValueFromTrackClick(localPos.x(), trackWidth, t.Min, t.Max);
    if (index == kZoomSlider) {
        const Provider p = provider();
        v = measure::ClampZoomSliderValue(zoomPageOf(p), v);
        // On the Yahoo page the knob is placed even if the value proves unchanged and the function
        // returns early.
        if (p == Provider::Yahoo)
            t.setKnobX(trackWidth * v / (t.Max - t.Min) - knobWidth / 2);
    }
    if (v == t.Value)
        return;
    t.Value = v;
    // Centres the knob on its value: with a track of 200, a knob of 10 and a range of 0 to 100,
    // the value 25 puts the left edge at 50 - 5 = 45.
    t.setKnobX(trackWidth * (v - t.Min) / (t.Max - t.Min) - knobWidth / 2);
    dispatchSliderValue(this, index);
}

} // namespace zelmar::shell

// The wheel over the overlay in measuring and memo modes: one zoom step of the slider, handed to
// the goo site as a click and a wheel notch under the pointer, since it zooms itself.
#include "measure/zoom_slider.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Xlib last: its macros clash with Qt names.
#include "platform/synthetic_input.h"

namespace zelmar::shell {

void TCanvas2Form::ImgCanvasMouseWheel(int WheelDelta) {
    TZelmar_MainForm* m = main_;
    const Provider p = m->provider();
    // 1. A sideways turn (no vertical part) is no zoom step either way.
    if (WheelDelta == 0 || p == Provider::Other || TrackBarChangedByWheel ||
        (p == Provider::Goo && GettingLineLength))
        return;
    // 2.
    TrackBarChangedByWheel = true;
    Bitmaps.TotalMapScrooledLengthX = 0;
    Bitmaps.TotalMapScrooledLengthY = 0;
    Timer1->stop();
    const bool down = WheelDelta < 0;
    TTrackBarItem& t = m->TrackBar[0];
    if (p == Provider::Goo) {
        // 3. The site zooms itself: a click and one wheel notch under the pointer reach it.
        m->EditURL->setText(m->GetGooNow_URL(false));
        processPendingEvents();
        const int value =
            measure::WheelZoomSliderValue(measure::ZoomPage::Goo, t.Value, down, m->CurrentGooZoom);
        ImgCanvas->hide();
        VertualMouseUp = true;
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            Display* d = x11->display();
            const QPoint at = QCursor::pos();
            platform::moveTo(d, at.x(), at.y());
            platform::buttonDown(d, platform::MouseButton::Left);
            platform::buttonUp(d, platform::MouseButton::Left);
            platform::wheel(d, down ? -1 : 1);
        }
        processPendingEvents();
        VertualMouseUp = false;
        ImgCanvas->show();
        t.Value = value;
    } else {
        // 4.
        t.Value = measure::WheelZoomSliderValue(p == Provider::Yahoo ? measure::ZoomPage::Yahoo
                                                                     : measure::ZoomPage::Google,
                                                t.Value, down, m->CurrentGooZoom);
    }
    // 5.
    t.setKnobX(zoomKnobX(t.Img->width(), t.Btn->width(), t.Min, t.Max, t.Value));
    // 6.
    m->SetShukushakuByTrackBar();
    if (m->IsEnding)
        return;
    ImgCanvas->show();
    TrackBarChangedByWheel = false;
    Timer1->start();
}

} // namespace zelmar::shell

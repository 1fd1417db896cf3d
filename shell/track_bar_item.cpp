// The slider's knob moved over its track image (window code; the geometry is in track_bar.cpp).
#include "measure/rounding.h"
#include "shell/track_bar.h"

#include <QLabel>
#include <QPushButton>

namespace zelmar::shell {

double TTrackBarItem::knobX() const {
    if (!Img || !Btn)
        return 0;
    return Btn->x() - Img->x();
}

void TTrackBarItem::setKnobX(double x) const {
    if (!Img || !Btn)
        return;
    const int ix = static_cast<int>(measure::Round(x));
    Btn->move(Img->x() + ix, Img->y() - 1);
    Btn->raise();
}

void TTrackBarItem::setZoomValue(int value) {
    Value = value;
    if (Img && Btn)
        setKnobX(zoomKnobX(Img->width(), Btn->width(), Min, Max, Value));
}

} // namespace zelmar::shell

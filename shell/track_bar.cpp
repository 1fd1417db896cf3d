#include "shell/track_bar.h"

#include "measure/rounding.h"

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

double creationKnobX(double imgWidth, double btnWidth, int min, int max, int value) {
    if (max == min)
        return -btnWidth / 2;
    return (imgWidth - btnWidth) / (max - min) * (value - min) - btnWidth / 2;
}

double zoomKnobX(double imgWidth, double btnWidth, int min, int max, int value) {
    if (max == min)
        return -btnWidth / 2;
    return imgWidth / (max - min) * value - btnWidth / 2;
}

} // namespace zelmar::shell

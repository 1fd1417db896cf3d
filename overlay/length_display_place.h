#pragma once
// Where the straight-line length display (PanelLength with LblLength, and the BtnHide button
// above it) goes when PaintRoot moved or rescaled the drawings under it.
#include <QPointF>
#include <QSizeF>

namespace zelmar::overlay {

struct LengthDisplayPlace {
    QPointF panelLength;
    QPointF btnHide;
};

// After a drag of (dx, dy): the panel moves with the map, kept inside the overlay form (the
// lower bound applied first); the button sits 5 pixels above it.
LengthDisplayPlace PlaceAfterScroll(QPointF panelLength, QSizeF panelSize, QSizeF formSize,
                                    double btnHideHeight, long double dx, long double dy);

// After a zoom by k: the button moves about the view centre; the panel sits 5 pixels below it,
// its label centred under the button.
LengthDisplayPlace PlaceAfterZoom(QPointF btnHide, QSizeF btnHideSize, double lblLengthWidth,
                                  QSizeF viewSize, long double k);

} // namespace zelmar::overlay

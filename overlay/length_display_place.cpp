/*
 * Computes where the length panel and its button go, as pure arithmetic on the positions and sizes
 * passed in.
 */
#include "overlay/length_display_place.h"

#include <algorithm>

namespace zelmar::overlay {

LengthDisplayPlace PlaceAfterScroll(QPointF panelLength, QSizeF panelSize, QSizeF formSize,
                                    double btnHideHeight, long double dx, long double dy) {
    double x = panelLength.x() + static_cast<double>(dx);
    double y = panelLength.y() + static_cast<double>(dy);
    // The upper bound is applied last and wins: a panel 120 wide in a form 100 wide lands at x =
    // -20.
    x = std::min(std::max(x, 0.0), formSize.width() - panelSize.width());
    y = std::min(std::max(y, 0.0), formSize.height() - panelSize.height());
    return {QPointF(x, y), QPointF(x, y - btnHideHeight - 5)};
}

LengthDisplayPlace PlaceAfterZoom(QPointF btnHide, QSizeF btnHideSize, double lblLengthWidth,
                                  QSizeF viewSize, long double k) {
    const double f = static_cast<double>(k);
    const double cx = viewSize.width() / 2;
    const double cy = viewSize.height() / 2;
    // Scales the button's distance from the centre: with centre 400, x = 300 and k = 2, it moves
    // to 400 - 100 * 2 = 200.
    const QPointF btn(cx - (cx - btnHide.x()) * f, cy - (cy - btnHide.y()) * f);
    const QPointF panel(btn.x() + (btnHideSize.width() - lblLengthWidth) / 2,
                        btn.y() + btnHideSize.height() + 5);
    return {panel, btn};
}

} // namespace zelmar::overlay

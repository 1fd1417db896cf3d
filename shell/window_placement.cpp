#include "shell/window_placement.h"

#include <QString>

#include <algorithm>

namespace zelmar::shell {

QPoint keepWindowOnWorkArea(QPoint topLeft, QSize size, QRect workArea) {
    // In 64 bits, and no QRect of the saved place: a place read from a file may stand anywhere
    // an int reaches, and its far edge beyond.
    const auto axis = [](int at, int length, int areaStart, int areaLength) {
        const qint64 lastStart = qint64{areaStart} + areaLength - length;
        return static_cast<int>(std::max<qint64>(std::min<qint64>(at, lastStart), areaStart));
    };
    return {axis(topLeft.x(), size.width(), workArea.x(), workArea.width()),
            axis(topLeft.y(), size.height(), workArea.y(), workArea.height())};
}

WindowPlacement placeSavedWindow(const SavedFormPlace& saved, QSize current, QRect workArea,
                                 QSize minimum) {
    WindowPlacement p;
    QSize size(saved.width.value_or(current.width()), saved.height.value_or(current.height()));
    // A saved size too small to show the map (or one that was no number) would come back at
    // every start, as a too large one would: the work area decides for both.
    const bool tooSmall = size.width() < std::max(1, minimum.width()) ||
                          size.height() < std::max(1, minimum.height());
    if (tooSmall || workArea.width() < size.width() || workArea.height() < size.height()) {
        size = QSize(workArea.width() - kWorkAreaMargin, workArea.height() - kWorkAreaMargin);
        p.madeNormal = true;
    }
    const QPoint topLeft(saved.left.value_or(50), saved.top.value_or(50));
    p.geometry = QRect(keepWindowOnWorkArea(topLeft, size, workArea), size);
    return p;
}

QPointF pictureShift(QSize oldSize, QSize newSize, Provider provider) {
    const double dX = (newSize.width() - oldSize.width()) / 2.0;
    const double dh = newSize.height() - oldSize.height();
    const bool page = provider == Provider::Google || provider == Provider::Yahoo;
    const double dY = page ? dh * kMapPageShiftFactor / 2.0 : dh / 2.0;
    return {dX, dY};
}

QRect canvasRect(QSize overlaySize, bool gooLatlonPage) {
    if (gooLatlonPage)
        return {0, kGooLatlonStrip, overlaySize.width(), overlaySize.height() - kGooLatlonStrip};
    return {0, 0, overlaySize.width(), overlaySize.height()};
}

BlindLayout showModeBlindLayout(const BlindInput& in) {
    BlindLayout l;
    if (in.provider == Provider::Other)
        return l;
    l.apply = true;
    int x = 0;
    int width = in.blindWidth;
    switch (in.provider) {
    case Provider::Google:
        x = 0;
        width = 225;
        l.blind2 =
            QRect(in.canvas.width() - 50, in.canvas.y() + in.canvas.height() - in.blind2Height - 50,
                  50, in.blind2Height);
        break;
    case Provider::Yahoo:
        x = in.mapLeft + in.mapWidth - 5 - in.blindWidth;
        width = 225;
        break;
    case Provider::Goo:
        x = 0;
        width = 450;
        l.blind2 = QRect(0, 0, in.canvas.width(), in.blind2Height);
        break;
    case Provider::Other:
        break;
    }
    l.blind = QRect(x, in.canvas.y(), width, in.blindHeight);
    l.blind2Visible = in.provider == Provider::Google || in.gooLatlonPage;
    l.blind3Visible = in.provider == Provider::Goo;
    l.blind3Pos = QPoint(0, l.blind2Visible ? 150 : l.blind.y() + l.blind.height() + 45);
    return l;
}

} // namespace zelmar::shell

#pragma once
// The geometry of the two frames the memo work shows over the map: the pending shape's frame
// (moved, resized by its corner grips, turned by the wheel) and the copy selection. A frame is a
// rectangle in overlay coordinates plus the angle it is turned by about its centre.
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace zelmar::overlay {

// A corner grip is drawn with this radius; a press this close to a corner (on both axes) takes it.
inline constexpr double kGripSize = 3;
inline constexpr double kGripReach = 5;
// A frame exceeds the dragged rectangle by this much on every side.
inline constexpr double kFrameMargin = 10;
// One wheel notch turns a pending memo by this many degrees.
inline constexpr double kWheelTurn = 5;

enum class Corner { None, TopLeft, TopRight, BottomRight, BottomLeft };

struct MemoFrame {
    QRectF rect;      // overlay coordinates, before turning
    double angle = 0; // degrees, clockwise on the screen, about the rectangle's centre

    // The frame's own coordinates ((0, 0) = its top-left corner, unturned) to overlay coordinates.
    QTransform ToOverlay() const;
    // Its four corners on the screen, in the order top-left, top-right, bottom-right, bottom-left.
    QPolygonF Outline() const;
    // The smallest rectangle holding the turned frame.
    QRectF Bounds() const;
    // An overlay point in the frame's own unturned coordinates ((0, 0) = its top-left corner).
    QPointF ToFrame(QPointF overlayPoint) const;
    // The corner grip under a point in the frame's own coordinates, if any.
    Corner GripAt(QPointF framePoint) const;
    bool Contains(QPointF framePoint) const;

    // The frame turned by one wheel notch: forward (delta > 0) +5 degrees, else -5.
    MemoFrame Wheeled(int delta) const;
    // The frame moved by an offset on the screen.
    MemoFrame Moved(QPointF offset) const;
    // The frame with one corner dragged to `overlayPoint`, the opposite corner staying where it is
    // on the screen; sides measured along the frame's own axes, at least 1 pixel.
    MemoFrame Resized(Corner corner, QPointF overlayPoint) const;
};

// The frame of a right-button drag from S to P (view coordinates), in overlay coordinates: the
// dragged rectangle with 10 pixels more on every side; y0 is the picture control's top in the
// overlay.
QRectF FrameForDrag(QPointF S, QPointF P, double y0);

// A frame's rectangle in view coordinates: its top less the picture control's top.
inline QRectF FrameInView(const QRectF& frame, double y0) {
    return frame.translated(0, -y0);
}

// The size of a frame's bitmap: each side rounded half to even, at least 1.
QSize FrameBitmapSize(QSizeF frame);

} // namespace zelmar::overlay

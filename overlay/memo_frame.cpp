/*
 * Does the geometry of a turnable frame, kept as an unturned rectangle and an angle about its
 * centre. ToOverlay is the base: it maps the frame's own coordinates, with the origin at its
 * top-left corner, to the overlay, and Outline, ToFrame and Resized all go through it. The
 * changing methods return a new frame and leave the original as it was.
 */
#include "overlay/memo_frame.h"

#include "overlay/bitmap_ops.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelmar::overlay {

namespace {

// None gives the same point as TopLeft, so callers that care must rule it out first, as Resized
// does.
QPointF cornerPoint(QSizeF s, Corner c) {
    switch (c) {
    case Corner::TopRight:
        return {s.width(), 0};
    case Corner::BottomRight:
        return {s.width(), s.height()};
    case Corner::BottomLeft:
        return {0, s.height()};
    case Corner::TopLeft:
    case Corner::None:
        break;
    }
    return {0, 0};
}

Corner opposite(Corner c) {
    switch (c) {
    case Corner::TopLeft:
        return Corner::BottomRight;
    case Corner::TopRight:
        return Corner::BottomLeft;
    case Corner::BottomRight:
        return Corner::TopLeft;
    case Corner::BottomLeft:
        return Corner::TopRight;
    case Corner::None:
        break;
    }
    return Corner::None;
}

} // namespace

// The step added last acts on a point first: the point is shifted so that the frame's middle is
// the origin, then turned, then moved to the rectangle's centre.
QTransform MemoFrame::ToOverlay() const {
    const QPointF c = rect.center();
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(angle);
    t.translate(-rect.width() / 2, -rect.height() / 2);
    return t;
}

QPolygonF MemoFrame::Outline() const {
    const QTransform t = ToOverlay();
    const QSizeF s = rect.size();
    return QPolygonF{
        t.map(cornerPoint(s, Corner::TopLeft)), t.map(cornerPoint(s, Corner::TopRight)),
        t.map(cornerPoint(s, Corner::BottomRight)), t.map(cornerPoint(s, Corner::BottomLeft))};
}

QRectF MemoFrame::Bounds() const {
    return Outline().boundingRect();
}

QPointF MemoFrame::ToFrame(QPointF overlayPoint) const {
    return ToOverlay().inverted().map(overlayPoint);
}

// Expects p in the frame's own coordinates, as ToFrame gives them. On a frame so small that the
// grips overlap, the first match wins, starting from TopLeft.
Corner MemoFrame::GripAt(QPointF p) const {
    for (Corner c : {Corner::TopLeft, Corner::TopRight, Corner::BottomRight, Corner::BottomLeft}) {
        const QPointF q = cornerPoint(rect.size(), c);
        if (std::abs(p.x() - q.x()) <= kGripReach && std::abs(p.y() - q.y()) <= kGripReach)
            return c;
    }
    return Corner::None;
}

bool MemoFrame::Contains(QPointF p) const {
    return p.x() >= 0 && p.y() >= 0 && p.x() <= rect.width() && p.y() <= rect.height();
}

MemoFrame MemoFrame::Wheeled(int delta) const {
    MemoFrame f = *this;
    f.angle += delta > 0 ? kWheelTurn : -kWheelTurn;
    return f;
}

MemoFrame MemoFrame::Moved(QPointF offset) const {
    MemoFrame f = *this;
    f.rect.translate(offset);
    return f;
}

// Keeps the opposite corner still on the screen. With an unturned 100 by 50 frame at (0, 0),
// dragging BottomRight to (120, 80) fixes (0, 0), gives sides 120 and 80, and puts the centre at
// (60, 40).
MemoFrame MemoFrame::Resized(Corner corner, QPointF overlayPoint) const {
    if (corner == Corner::None)
        return *this;
    const QTransform t = ToOverlay();
    const QPointF fixedLocal = cornerPoint(rect.size(), opposite(corner));
    const QPointF fixedScreen = t.map(fixedLocal);
    const QPointF dragged = t.inverted().map(overlayPoint);
    // New sides along the frame's axes, the dragged corner staying on its own side of the fixed
    // one.
    const bool draggedRight = corner == Corner::TopRight || corner == Corner::BottomRight;
    const bool draggedDown = corner == Corner::BottomRight || corner == Corner::BottomLeft;
    // The minimum of 1 stops the frame from collapsing or flipping when the corner is dragged past
    // the fixed one.
    const double w =
        std::max(1.0, draggedRight ? dragged.x() - fixedLocal.x() : fixedLocal.x() - dragged.x());
    const double h =
        std::max(1.0, draggedDown ? dragged.y() - fixedLocal.y() : fixedLocal.y() - dragged.y());
    // The centre lies half the new diagonal from the fixed corner, turned with the frame.
    const QPointF halfDiagonal((draggedRight ? w : -w) / 2, (draggedDown ? h : -h) / 2);
    QTransform turn;
    turn.rotate(angle);
    // The rectangle turns about its centre, so a new size moves the centre; it is worked out again
    // from the fixed corner, which would otherwise drift in a turned frame.
    const QPointF centre = fixedScreen + turn.map(halfDiagonal);
    MemoFrame f = *this;
    f.rect = QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
    return f;
}

// The points may come in any order: x values 40 and 10 give a left edge of 10 - m and a width of
// 30 + 2 * m.
QRectF FrameForDrag(QPointF S, QPointF P, double y0) {
    const double m = kFrameMargin;
    const double left = std::min(S.x(), P.x()) - m;
    const double top = std::min(S.y(), P.y()) + y0 - m;
    return {left, top, std::abs(P.x() - S.x()) + 2 * m, std::abs(P.y() - S.y()) + 2 * m};
}

QSize FrameBitmapSize(QSizeF frame) {
    // At least one pixel, and far below what would overflow a bitmap's byte count.
    constexpr int kMaxSide = std::numeric_limits<int>::max() / 8;
    return {std::clamp(RoundedPixel(frame.width()), 1, kMaxSide),
            std::clamp(RoundedPixel(frame.height()), 1, kMaxSide)};
}

} // namespace zelmar::overlay

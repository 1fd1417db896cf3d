#pragma once
// The overlay's selection frames (the pending shape and the copy selection): a frame the user
// moves by dragging its inside, resizes by its corner grips and, where allowed, turns with the
// wheel. Widgets cannot turn, so the frame's widget covers the turned frame's bounding box, lets
// the mouse through outside the turned rectangle, and its rectangle child paints turned.
#include "overlay/memo_frame.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QTransform>

class QTimer;
class QVariantAnimation;

namespace zelmar::shell {

class TSelectionRect;

class TSelectionFrame : public QFrame {
    Q_OBJECT
public:
    explicit TSelectionFrame(QWidget* parent = nullptr);

    const overlay::MemoFrame& Frame() const { return frame_; }
    // Places the frame (overlay coordinates) and its angle.
    void setFrame(const overlay::MemoFrame& f);
    QRectF Rect() const { return frame_.rect; }
    double RotationAngle() const { return frame_.angle; }
    void setRotationAngle(double degrees);
    // The frame's own coordinates to this widget's.
    QTransform frameToWidget() const;

    bool ShowGrips = true;
    // The wheel turns the frame (the pending shape); otherwise the wheel is not taken.
    bool Rotatable = false;
    // While the frame ignores the mouse, moves keep reaching the picture below.
    void setHitTest(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, !on); }

signals:
    // A press inside the frame or on a grip; pos in the frame's own coordinates.
    void mouseDown(Qt::MouseButton button, QPointF pos, overlay::Corner grip);
    void mouseUp(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layOut();
    overlay::MemoFrame frame_;
    QPointF origin_; // the widget's top-left in overlay coordinates, unrounded
    // The drag under way: the grip taken (None: moving) and where it started.
    bool dragging_ = false;
    overlay::Corner grip_ = overlay::Corner::None;
    QPointF dragStart_;
    overlay::MemoFrame frameAtStart_;
};

// The rectangle filling a selection frame: its fill (a picture shown stretched, or a colour) and
// its dashed outline, which blinks between orange-red and white while the frame is pending.
class TSelectionRect : public QWidget {
    Q_OBJECT
public:
    explicit TSelectionRect(TSelectionFrame* frame);

    QImage Bitmap; // shown stretched to the frame when not null
    QColor FillColor = Qt::transparent;
    int Thickness = 2;

    void StartBlinking();
    void StopBlinking();
    bool Blinking() const;
    QColor StrokeColor() const { return stroke_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent* e) override;

private:
    TSelectionFrame* frame_;
    QVariantAnimation* blink_;
    QTimer* delay_;
    QColor stroke_;
};

} // namespace zelmar::shell

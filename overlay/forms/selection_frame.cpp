/*
 * Shows a pending memo in a blinking dashed frame that can be dragged, resized by its corners and
 * turned with the wheel. The state is a rectangle with an angle in the parent's coordinates; each
 * change to it ends in layOut, which fits the upright widget around the turned frame and masks off
 * the rest. TSelectionRect, a child covering the whole widget, paints the picture, dashes and
 * grips through the frame's own transform and lets the mouse through to the frame.
 */
#include "overlay/forms/selection_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace zelmar::shell {

namespace {

using overlay::Corner;

// Room around the turned frame for the grips drawn on its corners.
constexpr double kMargin = overlay::kGripReach + 1;

// Gives the corner's place in Outline(), clockwise from the top left. None shares 0 with TopLeft,
// so callers rule it out first, as mouseMoveEvent does.
int cornerIndex(Corner c) {
    switch (c) {
    case Corner::TopRight:
        return 1;
    case Corner::BottomRight:
        return 2;
    case Corner::BottomLeft:
        return 3;
    case Corner::TopLeft:
    case Corner::None:
        break;
    }
    return 0;
}

const QColor kOrangeRed(0xFF, 0x45, 0x00);

} // namespace

TSelectionFrame::TSelectionFrame(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFrameShape(QFrame::NoFrame);
    frame_.rect = QRectF(0, 0, 100, 100);
    layOut();
}

void TSelectionFrame::setFrame(const overlay::MemoFrame& f) {
    frame_ = f;
    layOut();
}

void TSelectionFrame::setRotationAngle(double degrees) {
    frame_.angle = degrees;
    layOut();
}

// Qt applies the left factor first: frame to overlay, then overlay to widget. With an unturned
// frame at (50, 40) and the widget at (40, 30), the frame's (0, 0) lands at (10, 10).
QTransform TSelectionFrame::frameToWidget() const {
    return frame_.ToOverlay() * QTransform::fromTranslate(-origin_.x(), -origin_.y());
}

void TSelectionFrame::layOut() {
    const QRect area =
        frame_.Bounds().adjusted(-kMargin, -kMargin, kMargin, kMargin).toAlignedRect();
    // Must be set before frameToWidget is called, as that subtracts it; an old origin would shift
    // the mask.
    origin_ = area.topLeft();
    setGeometry(area);
    // Only the turned rectangle and the grips take the mouse; the rest reaches the picture below.
    const QPolygonF outline =
        frameToWidget().map(QPolygonF(QRectF(QPointF(0, 0), frame_.rect.size())));
    QRegion region(outline.toPolygon());
    // ShowGrips is read here, so changing it alters the mask only at the next layOut. A reach of 5
    // would add an 11 by 11 square centred on each corner.
    if (ShowGrips) {
        const int r = static_cast<int>(overlay::kGripReach);
        for (const QPointF& c : outline)
            region += QRect(c.toPoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
    }
    // The mask clips painting as well as the mouse, so the outer parts of the grips show only
    // because their squares were added.
    setMask(region);
    for (QWidget* child : findChildren<TSelectionRect*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(rect());
    update();
}

// Qt holds resize events back while a widget is hidden, which is why layOut sizes the children
// itself too.
void TSelectionFrame::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    for (QWidget* child : findChildren<TSelectionRect*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(rect());
}

// The pointer is kept in the parent's coordinates because this widget moves and resizes under it
// during a drag. Grips are tested before the inside, since they reach beyond the frame. Any button
// is reported, but only the left one starts a drag.
void TSelectionFrame::mousePressEvent(QMouseEvent* e) {
    const QPointF inOverlay = mapToParent(e->position());
    const QPointF p = frame_.ToFrame(inOverlay);
    const Corner grip = ShowGrips ? frame_.GripAt(p) : Corner::None;
    if (grip == Corner::None && !frame_.Contains(p)) {
        e->ignore();
        return;
    }
    if (e->button() == Qt::LeftButton) {
        dragging_ = true;
        grip_ = grip;
        dragStart_ = inOverlay;
        frameAtStart_ = frame_;
    }
    emit mouseDown(e->button(), p, grip);
    e->accept();
}

void TSelectionFrame::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_)
        return;
    // Worked from the frame at the press, not the previous move, so rounding does not build up. A
    // corner at (100, 80) gripped at (103, 82) and dragged to (123, 92) goes to (120, 90), keeping
    // its distance from the pointer.
    const QPointF offset = mapToParent(e->position()) - dragStart_;
    if (grip_ == Corner::None)
        setFrame(frameAtStart_.Moved(offset));
    else
        setFrame(
            frameAtStart_.Resized(grip_, frameAtStart_.Outline()[cornerIndex(grip_)] + offset));
}

void TSelectionFrame::mouseReleaseEvent(QMouseEvent* e) {
    dragging_ = false;
    emit mouseUp(e->button());
}

void TSelectionFrame::wheelEvent(QWheelEvent* e) {
    if (!Rotatable) {
        e->ignore();
        return;
    }
    setFrame(frame_.Wheeled(e->angleDelta().y()));
    e->accept();
}

TSelectionRect::TSelectionRect(TSelectionFrame* frame)
    : QWidget(frame), frame_(frame), blink_(new QVariantAnimation(this)), delay_(new QTimer(this)),
      stroke_(kOrangeRed) {
    // Without this, the child would take the presses meant for the frame beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(frame->rect());
    // Orange-red to white in one second and back, over and over.
    blink_->setDuration(2000);
    // Equal start and end colours let the loop repeat without a jump; a quarter of the way, at 500
    // ms, the stroke is about (255, 162, 127).
    blink_->setStartValue(kOrangeRed);
    blink_->setKeyValueAt(0.5, QColor(Qt::white));
    blink_->setEndValue(kOrangeRed);
    blink_->setLoopCount(-1);
    // The blinking starts a tenth of a second after it is asked for.
    delay_->setSingleShot(true);
    delay_->setInterval(100);
    connect(delay_, &QTimer::timeout, blink_, [this] { blink_->start(); });
    connect(blink_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        stroke_ = v.value<QColor>();
        update();
    });
}

// Stopping first makes a repeated call begin again from orange-red with the full delay.
void TSelectionRect::StartBlinking() {
    StopBlinking();
    delay_->start();
}

void TSelectionRect::StopBlinking() {
    // The delay is stopped too, or its timeout would start the animation afterwards.
    delay_->stop();
    blink_->stop();
    stroke_ = kOrangeRed;
    update();
}

// The short wait before the animation counts as blinking.
bool TSelectionRect::Blinking() const {
    return delay_->isActive() || blink_->state() == QAbstractAnimation::Running;
}

void TSelectionRect::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    StopBlinking(); // nothing blinks unseen; the next showing starts it again
}

void TSelectionRect::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(frame_->frameToWidget());
    const QRectF r(QPointF(0, 0), frame_->Rect().size());
    if (FillColor.alpha() != 0)
        p.fillRect(r, FillColor);
    // The picture is stretched to the frame, so it scales as the frame is resized.
    if (!Bitmap.isNull())
        p.drawImage(r, Bitmap);
    // A pen is centred on its line, so the rectangle is inset by half the thickness to keep the
    // stroke inside: a thickness of 2 on a width of 100 runs from 1 to 99.
    const double half = Thickness / 2.0;
    p.setPen(QPen(stroke_, Thickness, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(half, half, -half, -half));
    if (frame_->ShowGrips) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.setBrush(Qt::white);
        for (const QPointF c : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
            p.drawEllipse(c, overlay::kGripSize, overlay::kGripSize);
    }
}

} // namespace zelmar::shell

/*
 * Turns Qt's protected event handlers into signals, so that other objects can react to the mouse
 * and to showing or hiding without subclassing, and paints from whichever image is current at that
 * moment.
 */
#include "shell/image_control.h"

#include <QMouseEvent>
#include <QPainter>

namespace zelmar::shell {

TImageControl::TImageControl(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt delivers moves only while a button is held, so mouseMove would miss
    // plain hovering.
    setMouseTracking(true);
}

void TImageControl::paintEvent(QPaintEvent*) {
    // A borrowed image wins over Bitmap, even when it is null: then nothing is drawn.
    const QImage& shown = source_ ? *source_ : Bitmap;
    if (shown.isNull())
        return;
    QPainter p(this);
    if (stretch) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fills the whole control, so the proportions change when the two shapes differ.
        p.drawImage(rect(), shown);
    } else {
        p.drawImage(0, 0, shown);
    }
}

void TImageControl::mousePressEvent(QMouseEvent* e) {
    // The event is valid only during this call, so its receivers need direct, not queued,
    // connections.
    emit mouseDown(e);
}
void TImageControl::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(e);
}
void TImageControl::mouseReleaseEvent(QMouseEvent* e) {
    emit mouseUp(e);
}
void TImageControl::wheelEvent(QWheelEvent* e) {
    emit mouseWheel(e);
}
void TImageControl::enterEvent(QEnterEvent*) {
    emit mouseEnter();
}
void TImageControl::leaveEvent(QEvent*) {
    emit mouseLeave();
}
void TImageControl::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    emit shownChanged(true);
}
void TImageControl::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    emit shownChanged(false);
}

} // namespace zelmar::shell

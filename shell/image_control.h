#pragma once
// A picture control: shows its bitmap unscaled at its top-left corner and reports the mouse.
// The overlay's drawing surface and the small pictures of the windows are of this kind.
#include <QImage>
#include <QWidget>

namespace zelmar::shell {

class TImageControl : public QWidget {
    Q_OBJECT
public:
    explicit TImageControl(QWidget* parent = nullptr);

    QImage Bitmap;
    // Paints `image` (owned elsewhere, outliving the control) instead of Bitmap.
    void paintFrom(const QImage* image) { source_ = image; }
    // Scale the bitmap to the control (the small pictures); the drawing surface is unscaled.
    bool stretch = false;
    // A control that is not hit-testable lets the mouse through to what lies below.
    void setHitTest(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, !on); }

signals:
    void mouseDown(QMouseEvent* e);
    void mouseMove(QMouseEvent* e);
    void mouseUp(QMouseEvent* e);
    void mouseWheel(QWheelEvent* e);
    void mouseEnter();
    void mouseLeave();
    void shownChanged(bool visible);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    const QImage* source_ = nullptr;
};

} // namespace zelmar::shell

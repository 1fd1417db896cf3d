#include "shell/color_panel.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

namespace zelmar::shell {

TColorPanel::TColorPanel(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("色"));
}

void TColorPanel::setColor(QRgb argb) {
    if (argb == color_)
        return;
    color_ = argb;
    update();
    emit Change();
}

void TColorPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // Checkerboard under the colour so that its alpha shows.
    constexpr int cell = 6;
    for (int y = 0; y < height(); y += cell)
        for (int x = 0; x < width(); x += cell)
            p.fillRect(x, y, cell, cell, ((x + y) / cell) % 2 ? QColor(200, 200, 200) : Qt::white);
    p.fillRect(r, QColor::fromRgba(color_));
    p.setPen(isEnabled() ? QColor(60, 60, 60) : QColor(160, 160, 160));
    p.drawRect(r);
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    const QColor c = QColorDialog::getColor(QColor::fromRgba(color_), this, QStringLiteral("色"),
                                            QColorDialog::ShowAlphaChannel);
    if (c.isValid())
        setColor(c.rgba());
}

TLineSample::TLineSample(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLineSample::setColor(QRgb argb) {
    color_ = argb;
    update();
}

void TLineSample::setThickness(int t) {
    thickness_ = t;
    update();
}

void TLineSample::setDash(Qt::PenStyle style) {
    dash_ = style;
    update();
}

void TLineSample::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(QColor::fromRgba(color_), thickness_, dash_, Qt::FlatCap);
    p.setPen(pen);
    const int y = height() / 2;
    p.drawLine(0, y, width(), y);
}

} // namespace zelmar::shell

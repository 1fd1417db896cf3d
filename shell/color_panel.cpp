/*
 * Paints two small widgets for a line's colour: a swatch that opens a colour dialog on a left
 * click, and a sample line. The dialog's result goes through the swatch's setColor like a colour
 * set by any caller, so both raise Change by one path. The sample's setters store a value and ask
 * for a repaint; its pen is built afresh in paintEvent.
 */
#include "shell/color_panel.h"

#include "overlay/memo_shape.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

namespace zelmar::shell {

TColorPanel::TColorPanel(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("色"));
}

void TColorPanel::setColor(QRgb argb) {
    // Without this return, a Change handler that sets the same colour again would loop.
    if (argb == color_)
        return;
    color_ = argb;
    update();
    emit Change();
}

void TColorPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A one-pixel outline reaches one pixel past the rectangle's right and bottom, so it is shrunk
    // to stay inside the widget.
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
    // A cancelled dialog returns an invalid colour, and the old one stays.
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
    // The pen the shapes are drawn with, so that the sample shows their dashes (3 on 1 off) and
    // dots (1 on 1 off), not the platform's own patterns.
    overlay::MemoPen memo{color_, thickness_, overlay::LineStyle::Solid};
    // Styles other than dash and dot are drawn solid.
    if (dash_ == Qt::DashLine)
        memo.style = overlay::LineStyle::Dash;
    else if (dash_ == Qt::DotLine)
        memo.style = overlay::LineStyle::Dot;
    p.setPen(overlay::ShapePen(memo));
    const int y = height() / 2;
    p.drawLine(0, y, width(), y);
}

} // namespace zelmar::shell

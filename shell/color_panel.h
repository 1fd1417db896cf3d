#pragma once
// The memo colour: a swatch of the current 32-bit ARGB colour (alpha used as is); a click opens
// the colour chooser with an alpha channel.
#include <QWidget>
#include <QtGui/qrgb.h>

namespace zelmar::shell {

class TColorPanel : public QWidget {
    Q_OBJECT
public:
    explicit TColorPanel(QWidget* parent = nullptr);
    QRgb Color() const { return color_; }
    // Raises Change when the colour differs.
    void setColor(QRgb argb);

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QRgb color_ = 0xFF87CEEB; // sky blue
};

// A short line that shows the memo colour, width and style on a white sample rectangle.
class TLineSample : public QWidget {
    Q_OBJECT
public:
    explicit TLineSample(QWidget* parent = nullptr);
    void setColor(QRgb argb);
    void setThickness(int t);
    void setDash(Qt::PenStyle style);
    QRgb color() const { return color_; }
    int thickness() const { return thickness_; }
    Qt::PenStyle dash() const { return dash_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRgb color_ = 0xFF87CEEB;
    int thickness_ = 3;
    Qt::PenStyle dash_ = Qt::SolidLine;
};

} // namespace zelmar::shell

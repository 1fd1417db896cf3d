#pragma once
// The pictures of a text memo: its background colour, the size of its frame, and the image that
// is pasted into the drawings when the memo is committed (horizontal or vertical, with or
// without the background box).
#include <QFont>
#include <QImage>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <optional>

namespace zelmar::overlay {

// The background box of a text memo: alpha $C8 and red, green and blue each inverted, so that
// the box always contrasts with the text; the alpha of `col` does not matter.
// $FF87CEEB (sky blue) gives $C8783114.
QRgb GetBackColor(QRgb col);

// Width and height of `text` on one line in `font`.
QSizeF MeasureMemoText(const QString& text, const QFont& font);
// The pending memo's frame around a horizontal text of that size: 10 wider, 5 taller.
QSizeF TextMemoFrameSize(QSizeF textSize);
// The entry box's height for a font: the height of "あ" plus 5.
double EditBoxHeight(const QFont& font);

// The horizontal memo as it is pasted: a Round(size) bitmap holding `text` in `font` and
// `color`, centred both ways on one line, on `back` (the background box) or on a transparent
// ground. Overlay bitmap format.
QImage HorizontalTextImage(const QString& text, const QFont& font, QRgb color, QSizeF size,
                           std::optional<QRgb> back);
// The vertical memo as it is pasted: the vertical-text strip, over `back` when the background
// box is on. Overlay bitmap format.
QImage VerticalTextImage(const QImage& tategaki, std::optional<QRgb> back);

// What a pending text memo shows.
struct TextMemoLook {
    QString text;
    QFont font;
    QRgb color = 0xFF87CEEBu; // the memo colour, alpha as given
    bool vertical = false;
    bool background = false; // the box in GetBackColor(color) behind the text
};
// The image a pending text memo is committed with: horizontal, the text centred on a picture of
// the label's size (the frame's); vertical, the strip drawn for it. Either over the background
// box when that is on.
QImage TextMemoImage(const TextMemoLook& look, QSizeF labelSize, const QImage& tategaki);
// The picture a pending vertical memo shows in its frame: the strip (over its box) with a margin
// of 5 all round, as the frame is 10 larger than the strip.
QImage PendingVerticalPicture(const QImage& verticalImage);

} // namespace zelmar::overlay

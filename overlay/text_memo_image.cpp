#include "overlay/text_memo_image.h"

#include "measure/rounding.h"
#include "overlay/bitmap_ops.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace zelmar::overlay {

namespace {
// Text is measured and drawn on images alone; one image device keeps both at the same
// resolution whatever the screen's.
const QImage& metricsDevice() {
    static const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return device;
}

int roundedSide(double x) {
    return static_cast<int>(std::max<std::int64_t>(1, measure::Round(x)));
}
} // namespace

QRgb GetBackColor(QRgb col) {
    // Composed on the colour's hexadecimal text, AARRGGBB: the alpha pair is replaced by C8 and
    // each colour pair by its complement to FF.
    const QString hex = QStringLiteral("%1").arg(col, 8, 16, QLatin1Char('0'));
    QString back = QStringLiteral("C8");
    for (int at : {2, 4, 6}) {
        const int component = hex.mid(at, 2).toInt(nullptr, 16);
        back += QStringLiteral("%1").arg(255 - component, 2, 16, QLatin1Char('0'));
    }
    return back.toUInt(nullptr, 16);
}

QSizeF MeasureMemoText(const QString& text, const QFont& font) {
    const QFontMetricsF fm(font, &metricsDevice());
    return {fm.horizontalAdvance(text), fm.height()};
}

QSizeF TextMemoFrameSize(QSizeF textSize) {
    return {textSize.width() + 10, textSize.height() + 5};
}

double EditBoxHeight(const QFont& font) {
    return MeasureMemoText(QStringLiteral("あ"), font).height() + 5;
}

QImage HorizontalTextImage(const QString& text, const QFont& font, QRgb color, QSizeF size,
                           std::optional<QRgb> back) {
    const QSize side(roundedSide(size.width()), roundedSide(size.height()));
    // The text is drawn on a premultiplied layer: Qt's text drawing straight onto a
    // non-premultiplied image leaves its smoothed edges premultiplied, which shows as a dark
    // fringe round every stroke once the memo lies on the map.
    QImage ink(side, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter p(&ink);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(QColor::fromRgba(color));
        p.drawText(QRectF(ink.rect()), Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    if (!back)
        return ink.convertToFormat(kBitmapFormat);
    QImage image(side, kBitmapFormat);
    image.fill(*back);
    QPainter p(&image);
    p.drawImage(QPoint(0, 0), ink);
    return image;
}

QImage VerticalTextImage(const QImage& tategaki, std::optional<QRgb> back) {
    if (tategaki.isNull() || !back)
        return tategaki.convertToFormat(kBitmapFormat);
    QImage image(tategaki.size(), kBitmapFormat);
    image.fill(*back);
    QPainter p(&image);
    p.drawImage(QPoint(0, 0), tategaki);
    return image;
}

QImage TextMemoImage(const TextMemoLook& look, QSizeF labelSize, const QImage& tategaki) {
    const std::optional<QRgb> back =
        look.background ? std::optional<QRgb>(GetBackColor(look.color)) : std::nullopt;
    if (look.vertical)
        return VerticalTextImage(tategaki, back);
    return HorizontalTextImage(look.text, look.font, look.color, labelSize, back);
}

QImage PendingVerticalPicture(const QImage& verticalImage) {
    QImage picture(verticalImage.width() + 10, verticalImage.height() + 10, kBitmapFormat);
    picture.fill(0u);
    CopyPixels(picture, QPoint(5, 5), verticalImage.convertToFormat(kBitmapFormat));
    return picture;
}

} // namespace zelmar::overlay

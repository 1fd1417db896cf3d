#include "overlay/tategaki.h"

#include "measure/rounding.h"
#include "overlay/bitmap_ops.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelmar::overlay {

namespace {
constexpr QImage::Format kWorkFormat = QImage::Format_ARGB32_Premultiplied;

// The characters of `str` as the user sees them: a surrogate pair or a base with its combining
// marks stays one character.
QStringList characters(const QString& str) {
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, str);
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype to = finder.position();
        out << str.mid(from, to - from);
        from = to;
    }
    return out;
}

// One character alone in its own box, as wide as its advance and as tall as the font's line.
QImage glyph(const QString& ch, const QFont& font, QRgb color) {
    QImage probe(1, 1, kWorkFormat);
    const QFontMetricsF fm(font, &probe);
    QImage g(std::max(1, static_cast<int>(std::ceil(fm.horizontalAdvance(ch)))),
             std::max(1, static_cast<int>(std::ceil(fm.height()))), kWorkFormat);
    g.fill(Qt::transparent);
    QPainter p(&g);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(QColor::fromRgba(color));
    p.drawText(QPointF(0, fm.ascent()), ch);
    return g;
}

// The glyph turned a quarter counter-clockwise with 7 % of its width trimmed on each side.
QImage column(const QImage& g) {
    const QImage turned = g.transformed(QTransform().rotate(-90));
    const double w = turned.width();
    QImage c(std::max<int>(1, static_cast<int>(measure::Round(kTategakiKeep * w))), turned.height(),
             kWorkFormat);
    c.fill(Qt::transparent);
    // Sampled, not interpolated: the scale is 1 within a pixel, and the strokes stay sharp.
    QPainter p(&c);
    const double trim = (1 - kTategakiKeep) / 2;
    p.drawImage(QRectF(c.rect()), turned, QRectF(trim * w, 0, kTategakiKeep * w, turned.height()));
    return c;
}

struct Placed {
    QImage c;
    double x;
    double top;
};
} // namespace

QImage TategakiDraw(const QString& str, const QFont& font, QRgb color) {
    const QString text = QString(str).replace(QStringLiteral("ー"), QStringLiteral("｜"));
    // Each column keeps the place it got when it was appended: centred in the strip's height
    // as it stood then. The strip only ever grows, so earlier columns stay where they were.
    std::vector<Placed> placed;
    int width = 0;
    int height = 0;
    for (const QString& ch : characters(text)) {
        QImage c = column(glyph(ch, font, color));
        width += c.width();
        height = std::max(height, c.height());
        const double top = (height - c.height()) / 2.0;
        placed.push_back({std::move(c), static_cast<double>(width), top});
    }
    if (placed.empty())
        return {};
    QImage strip(width, height, kWorkFormat);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (const Placed& col : placed)
        p.drawImage(QPointF(col.x - col.c.width(), col.top), col.c);
    p.end();
    return strip.convertToFormat(kBitmapFormat);
}

} // namespace zelmar::overlay

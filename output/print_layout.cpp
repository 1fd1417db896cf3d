/*
 * Computes where route lines and the map picture land on a page, then paints them. The geometry
 * functions need no painter and work on plain numbers and sizes. The two paint functions take
 * their positions from them and add the font or the scaling.
 */
#include "output/print_layout.h"

#include "measure/rounding.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace zelmar::output {

QPoint routeLinePosition(int i, int dotsPerInch) {
    const auto scaled = [dotsPerInch](long long printerPixels) {
        return static_cast<int>(measure::RoundOff(static_cast<long double>(printerPixels) *
                                                  dotsPerInch / kPrinterDotsPerInch));
    };
    // 1LL makes the product 64-bit, so a large i cannot overflow int before the scaling.
    return {scaled(kRouteLineLeft), scaled(kRouteLineTop + kRouteLineStep * 1LL * i)};
}

QRect fitPictureToPage(QSize picture, QSize page) {
    // Also keeps the divisions below from meeting a zero width or height.
    if (picture.isEmpty() || page.isEmpty())
        return {};
    const long double w = picture.width(), h = picture.height();
    const long double pw = page.width(), ph = page.height();
    const auto fittedHeight = measure::Round(h * pw / w);
    // A 400 × 300 picture on a 4000 × 2000 page would be 3000 high, so it becomes 2667 × 2000.
    if (ph < fittedHeight)
        return {0, 0, static_cast<int>(measure::Round(w * ph / h)), page.height()};
    return {0, 0, page.width(), static_cast<int>(fittedHeight)};
}

QString routeTableFontFamily(const QStringList& installed) {
    for (const QString& name : kRouteFontNames)
        if (installed.contains(name))
            return name;
    return kRouteFontSubstitute;
}

QFont routeTableFont() {
    QFont font(routeTableFontFamily(QFontDatabase::families()), kRouteFontPoints);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void paintRouteLines(QPainter& painter, const QStringList& lines) {
    // Tying the font to the device makes its 12 points follow that device's resolution, as the
    // line positions do.
    painter.setFont(QFont(routeTableFont(), painter.device()));
    painter.setPen(Qt::black);
    const int ascent = painter.fontMetrics().ascent();
    const int dotsPerInch = painter.device()->logicalDpiY();
    for (int i = 0; i < lines.size(); ++i) {
        const QPoint p = routeLinePosition(i, dotsPerInch);
        // drawText takes the baseline, so the ascent is added to the cell's top.
        painter.drawText(p.x(), p.y() + ascent, lines[i]);
    }
}

void paintMapPicture(QPainter& painter, const QImage& picture, QSize pageSize) {
    const QRect target = fitPictureToPage(picture.size(), pageSize);
    // Besides empty input, this catches a picture so narrow that its fitted width rounds to 0.
    if (target.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

} // namespace zelmar::output

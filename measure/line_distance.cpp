/*
 * Holds the calculations behind a straight-line measurement, as functions that keep no state
 * between calls. LineDistanceSourceFor decides where the distance comes from. For the service,
 * DistanceQueryUrl builds the address from two positions and DistanceKmFromAnswer reads the reply
 * in kilometres; sending the request is left to the caller. Numbers taken from the map page go
 * through PageNumber, which shares its parsing with the service answer. The remaining functions
 * place the result label and its button and set the line's width.
 */
#include "measure/line_distance.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zelmar::measure {

namespace {
constexpr int kSignificantDigits = 15;
constexpr int kHideButtonGap = 5;
constexpr double kStrokePerZoomStep = 4;

// Text without a point is returned untouched, or "100" would shrink to "1". "35.500" becomes
// "35.5" and "35.000" becomes "35".
QString trimFraction(QString t) {
    if (!t.contains(QLatin1Char('.')))
        return t;
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

// Parses by the C locale, so "." is the decimal point on every system. Infinity and NaN count as
// unreadable. The value passes through a double and carries no more than its precision.
std::optional<long double> cNumber(QStringView text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return static_cast<long double>(v);
}
} // namespace

LineDistanceSource LineDistanceSourceFor(bool isGoogle, bool isYahoo, const QString& serviceUrl,
                                         const QString& appId) {
    if (isGoogle)
        return LineDistanceSource::PageDistance;
    // A blank address or a blank id is enough to fall back to the page's own distance.
    if (isYahoo)
        return serviceUrl.trimmed().isEmpty() || appId.trimmed().isEmpty()
                   ? LineDistanceSource::PageDistance
                   : LineDistanceSource::Service;
    return LineDistanceSource::PixelsOnly;
}

QString CoordinateText(long double degrees) {
    const double v = static_cast<double>(degrees);
    // QString::number writes "." and no digit grouping whatever the locale.
    const QString general = QString::number(v, 'g', kSignificantDigits);
    // Zero is written as "0" and leaves here, so the logarithm below never sees it.
    if (!std::isfinite(v) || !general.contains(QLatin1Char('e')))
        return general;
    // Tiny (or huge) values: the same digits without an exponent.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    // For 0.00001234 the exponent is -5, so 14 + 5 = 19 decimals keep 15 significant digits, and
    // the trailing zeros are then cut.
    return trimFraction(QString::number(v, 'f', std::max(0, kSignificantDigits - 1 - exponent)));
}

QString DistanceQueryUrl(const QString& serviceUrl, const QString& appId, LinePointLatLng p0,
                         LinePointLatLng p1) {
    QString base = serviceUrl.trimmed();
    // The service path begins with a slash, so those at the end of the address are dropped to
    // avoid doubling it.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Longitude goes before latitude here, the reverse of the order in LinePointLatLng.
    return base + QLatin1String(kDistanceServicePath) + QStringLiteral("?coordinates=") +
           CoordinateText(p0.lng) + QLatin1Char(',') + CoordinateText(p0.lat) + QLatin1Char('+') +
           CoordinateText(p1.lng) + QLatin1Char(',') + CoordinateText(p1.lat) +
           QStringLiteral("&appid=") + appId.trimmed();
}

std::optional<long double> DistanceKmFromAnswer(const QByteArray& body) {
    static const QString open = QStringLiteral("<Distance>");
    static const QString close = QStringLiteral("</Distance>");
    // Lines end with CR, LF or both.
    const QString text = QString::fromUtf8(body).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The lines are views into text, which therefore has to outlive the loop. The first line with
    // the opening tag settles the result, even when it is unreadable.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(open);
        if (at < 0)
            continue;
        const qsizetype from = at + open.size();
        const qsizetype to = line.indexOf(close, from);
        if (to < 0)
            return std::nullopt;
        // No distance is negative: such an answer is unreadable, not a length to show.
        const std::optional<long double> km = cNumber(line.mid(from, to - from));
        if (km && *km < 0)
            return std::nullopt;
        return km;
    }
    return 0.0L;
}

std::optional<long double> PageNumber(const QString& text, PageRange range) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<long double> v = cNumber(text);
    // Both ends of the range are accepted, so a latitude of exactly 90 passes.
    if (!v || *v < range.min || *v > range.max)
        return std::nullopt;
    return v;
}

QPointF LineLengthPlace(QPointF start, QPointF end, QSizeF panel, QSizeF overlay) {
    double x = (start.x() + end.x()) / 2 - panel.width() / 2;
    double y = (start.y() + end.y()) / 2 - panel.height() / 2;
    // The lower limit is applied first, so the upper one wins if the panel is larger than the
    // overlay: 120 wide in 100 gives x = -20, with the right edges aligned.
    x = std::min(std::max(x, 0.0), overlay.width() - panel.width());
    y = std::min(std::max(y, 0.0), overlay.height() - panel.height());
    return {x, y};
}

QPointF HideButtonPlace(QPointF panelPos, QSizeF button) {
    return {panelPos.x(), panelPos.y() - button.height() - kHideButtonGap};
}

bool InsideHideButton(QPointF p, QRectF b) {
    return p.x() >= b.left() && p.x() <= b.left() + b.width() && p.y() >= b.top() &&
           p.y() <= b.top() + b.height();
}

// The divisor is a double, so fractions survive: 10 gives 2.5, and values up to 4 give 1.
double LineStrokeWidth(int zoomSliderValue) {
    return std::max(1.0, zoomSliderValue / kStrokePerZoomStep);
}

QString LatitudeFailedMessage() {
    return QStringLiteral("緯度の取得に失敗しました。");
}
QString LongitudeFailedMessage() {
    return QStringLiteral("経度の取得に失敗しました。");
}

} // namespace zelmar::measure

/*
 * Converts one coordinate at a time between decimal degrees text and goo's text of letter,
 * degrees, minutes and seconds. Both directions work on the magnitude: the sign becomes the letter
 * or comes back from it, and the datum shift is added on the way out and subtracted on the way
 * back. Text that cannot be read gives an empty string in one direction and nullopt in the other.
 */
#include "mapview/goo_coordinates.h"

#include "measure/rounding.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zelmar::mapview {

namespace {

// The whole text has to be a number: r.ptr must reach the end, so "35.6x" is refused. from_chars
// also accepts "inf" and "nan", which isfinite turns away.
std::optional<long double> parseReal(QStringView text) {
    const QByteArray bytes = text.toLatin1();
    long double v = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto r = std::from_chars(bytes.constData(), end, v);
    if (bytes.isEmpty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long long> parseInteger(QStringView text) {
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    return ok ? std::optional<long long>(v) : std::nullopt;
}

} // namespace

QString GetGooLatLngText(bool IsLat, const QString& Degrees) {
    QString digits = Degrees.trimmed();
    const bool negative = digits.startsWith(QLatin1Char('-'));
    digits.remove(QLatin1Char('-'));
    const std::optional<long double> parsed = parseReal(digits);
    if (!parsed)
        return {};
    // The shift goes on the magnitude, so north and south are treated alike: "-33.5" becomes 33.5
    // − 0.00333 = 33.49667, which is 33 degrees, 29 minutes, 48 seconds.
    const long double v = *parsed + (IsLat ? kGooLatShiftDegrees : kGooLngShiftDegrees);
    // Whole degrees are written as an integer; a number beyond that (from a hand-edited
    // Config.ini, say) is no position either.
    if (std::fabs(v) >= static_cast<long double>(std::numeric_limits<long long>::max()))
        return {};
    const long double d = std::trunc(v);
    const long double r = v - d;
    const long double m = std::trunc(r * 60);
    // Seconds to three decimals, halves to even; 59.9996 stays "60" (no carry into minutes).
    const std::int64_t ms = measure::Round((r * 60 - m) * 60 * 1000);
    QString seconds = QString::number(ms / 1000);
    // Padding keeps the place value (5 ms is "005"), then closing zeros go: 40450 ms gives
    // "40.45".
    if (const std::int64_t frac = ms % 1000; frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 3, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        seconds += QLatin1Char('.') + f;
    }
    const QChar letter = IsLat ? (negative ? u'S' : u'N') : (negative ? u'W' : u'E');
    return letter + QString::number(static_cast<long long>(d)) + QLatin1Char('.') +
           QString::number(static_cast<long long>(m)) + QLatin1Char('.') + seconds;
}

std::optional<QString> GooLatLngDegreesText(bool IsLat, const QString& GooText) {
    if (GooText.size() < 2)
        return std::nullopt;
    const QChar letter = GooText.front();
    if (letter != u'N' && letter != u'S' && letter != u'E' && letter != u'W')
        return std::nullopt;
    const bool negative = letter == u'S' || letter == u'W';
    const QStringView rest = QStringView(GooText).mid(1);
    // The letter carries the sign; a signed part ("S-3.27.0") would write "--2.5…".
    if (rest.contains(u'-') || rest.contains(u'+'))
        return std::nullopt;
    const qsizetype dot1 = rest.indexOf(QLatin1Char('.'));
    const qsizetype dot2 = dot1 < 0 ? -1 : rest.indexOf(QLatin1Char('.'), dot1 + 1);
    if (dot2 < 0)
        return std::nullopt;
    const auto d = parseInteger(rest.left(dot1));
    const auto m = parseInteger(rest.mid(dot1 + 1, dot2 - dot1 - 1));
    const auto s = parseReal(rest.mid(dot2 + 1));
    if (!d || !m || !s)
        return std::nullopt;
    const long double x =
        *d + *m / 60.0L + *s / 3600 - (IsLat ? kGooLatShiftDegrees : kGooLngShiftDegrees);
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr;
    QString text = QString::fromLatin1(buf, end - buf);
    if (negative)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace zelmar::mapview

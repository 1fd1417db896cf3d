/*
 * Turns lengths in metres into display text and unit names back into units. The four length
 * functions each pick a unit, divide by its size and pass the result to FormatFixed through
 * FormatFixed2. Yards take precedence over everything else; otherwise the size of the length, and
 * in three of them the Km button, decides between kilometres and metres. Nothing is kept between
 * calls.
 */
#include "measure/length_text.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace zelmar::measure {

QString LengthUnitText(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Km:
        return QStringLiteral("Km");
    case LengthUnit::M:
        return QStringLiteral("m");
    case LengthUnit::Yard:
        return QStringLiteral("ヤード");
    }
    return {};
}

// Compares against LengthUnitText itself, so the two directions cannot drift apart. The match is
// case-sensitive: "km" gives nothing.
std::optional<LengthUnit> LengthUnitFromText(const QString& text) {
    for (LengthUnit u : {LengthUnit::Km, LengthUnit::M, LengthUnit::Yard}) {
        if (text == LengthUnitText(u))
            return u;
    }
    return std::nullopt;
}

long double MetresToUnit(long double metres, LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Km:
        return metres / kMetresPerKm;
    case LengthUnit::Yard:
        return metres / kMetresPerYard;
    case LengthUnit::M:
        break;
    }
    return metres;
}

// Infinite and NaN values leave at once, as the digit handling below needs a finite number. With
// two decimals, -0.004 first becomes "-0.00" and then loses its sign.
QString FormatFixed(long double value, int decimals, int precision) {
    if (!std::isfinite(value))
        return QString::number(static_cast<double>(value));
    // to_chars/from_chars ignore the C locale, so the separator is ours to choose below.
    char buf[128];
    // With precision 3, 1234.5 is written as 1.23e+03 and read back as 1230, which then shows as
    // "1230.00". A precision of 18 or more, or of 0 or less, skips this rounding.
    if (precision > 0 && precision < 18) {
        // Keep `precision` significant digits first (large values lose their last decimals).
        const auto e = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                     precision - 1);
        std::from_chars(buf, e.ptr, value, std::chars_format::scientific);
    }
    const auto fixed =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    QString s;
    if (fixed.ec == std::errc()) {
        // to_chars writes no terminating zero, so the length must come from the returned pointer.
        s = QString::fromLatin1(buf, fixed.ptr - buf);
    } else {
        // A value beyond 10^120 or so (a distance service may answer with any number): room
        // for every digit of the largest long double.
        std::vector<char> wide(std::numeric_limits<long double>::max_exponent10 + 4 +
                               static_cast<size_t>(std::max(decimals, 0)));
        // The largest value needs max_exponent10 + 1 digits, a sign and a point besides its
        // decimals. The buffer holds one more than that, so this call cannot run out of room.
        const auto end = std::to_chars(wide.data(), wide.data() + wide.size(), value,
                                       std::chars_format::fixed, decimals)
                             .ptr;
        s = QString::fromLatin1(wide.data(), end - wide.data());
    }
    // A tiny negative that rounds to zero shows as zero.
    if (s.startsWith(QLatin1Char('-')) &&
        s.indexOf(QRegularExpression(QStringLiteral("[1-9]"))) < 0)
        s.remove(0, 1);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        s.replace(QLatin1Char('.'), point);
    return s;
}

// The unit is chosen from the unrounded metres: 1500 gives "1.50" Km, while 250 gives "250.00" m,
// or "0.25" Km with kmChecked.
LengthText RunningLengthText(long double metres, bool yard, bool kmChecked) {
    if (yard)
        return {FormatFixed2(metres / kMetresPerYard), LengthUnit::Yard};
    if (kmChecked || metres >= kMetresPerKm)
        return {FormatFixed2(metres / kMetresPerKm), LengthUnit::Km};
    return {FormatFixed2(metres), LengthUnit::M};
}

LengthText LegLengthText(long double metres, bool yard, bool kmChecked) {
    if (yard)
        return {FormatFixed2(metres / kMetresPerYard), LengthUnit::Yard};
    if (metres >= kMetresPerKm || kmChecked)
        return {FormatFixed2(metres / kMetresPerKm), LengthUnit::Km};
    return {FormatFixed2(metres), LengthUnit::M};
}

LengthText LineLengthText(long double metres, bool yard) {
    if (yard)
        return {FormatFixed2(metres / kMetresPerYard), LengthUnit::Yard};
    if (metres >= kMetresPerKm)
        return {FormatFixed2(metres / kMetresPerKm), LengthUnit::Km};
    return {FormatFixed2(metres), LengthUnit::M};
}

// Must choose its unit by the same tests as RunningLengthText, because the number comes back
// without a unit to tell them apart.
QString ResumeLengthText(long double roadLength, bool yard, bool kmChecked) {
    if (yard)
        return FormatFixed2(roadLength / kMetresPerYard);
    if (kmChecked || roadLength >= kMetresPerKm)
        return FormatFixed2(roadLength / kMetresPerKm);
    return FormatFixed2(roadLength);
}

} // namespace zelmar::measure

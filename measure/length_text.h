#pragma once
// How a length in metres is shown: fixed point with two decimals, the unit text right after it.
// Kilometres and yards exist only here; everything stored is in metres.
#include <QString>

#include <optional>

namespace zelmar::measure {

inline constexpr long double kMetresPerYard = 0.9144L;
inline constexpr long double kMetresPerKm = 1000.0L;

enum class LengthUnit { Km, M, Yard };

// "Km", "m", "ヤード".
QString LengthUnitText(LengthUnit unit);
// The unit whose text is exactly `text`; nothing for any other text.
std::optional<LengthUnit> LengthUnitFromText(const QString& text);
// metres expressed in `unit` (÷ 1000, as is, ÷ 0.9144).
long double MetresToUnit(long double metres, LengthUnit unit);

// Fixed point with `decimals` decimals in the system's number format (its decimal separator,
// no digit grouping). `precision` significant digits are kept first, as the totals line does.
QString FormatFixed(long double value, int decimals, int precision = 18);
inline QString FormatFixed2(long double value) {
    return FormatFixed(value, 2);
}

struct LengthText {
    QString number; // "1.50"
    LengthUnit unit = LengthUnit::M;
    QString unitText() const { return LengthUnitText(unit); }
    QString text() const { return number + unitText(); } // "1.50Km"
};

// The running length beside the pointer while a road is traced.
LengthText RunningLengthText(long double metres, bool yard, bool kmChecked);
// A finished leg: `number` goes into the row's distance box, `unit` into its unit label.
LengthText LegLengthText(long double metres, bool yard, bool kmChecked);
// A straight line; the Km/m buttons are not consulted.
LengthText LineLengthText(long double metres, bool yard);
// The committed length at the moment a paused measurement resumes: the number alone.
QString ResumeLengthText(long double roadLength, bool yard, bool kmChecked);

} // namespace zelmar::measure

#pragma once
// The goo site's coordinate text (hemisphere letter, degrees, minutes, seconds: E139.45.30.123,
// N35.40.5.5) and the datum shift between it and the map pages' decimal degrees.
#include <QString>

#include <optional>

namespace zelmar::mapview {

// Applied to the magnitude on the way to goo text; the opposite way back.
inline constexpr long double kGooLatShiftDegrees = -12.0L / 3600; // latitude: 12 seconds less
inline constexpr long double kGooLngShiftDegrees = 11.5L / 3600;  // longitude: 11.5 seconds more

// Decimal degrees text ("35.681236", "-33.5") to goo coordinate text ("N35.40.40.45",
// "S33.29.48"); empty when Degrees is not a number or too large for whole degrees.
QString GetGooLatLngText(bool IsLat, const QString& Degrees);

// goo coordinate text back to decimal degrees text (up to 15 significant digits, "-" for south
// and west): what SetCurrentGooLatLng stores in CurrentGooLat or CurrentGooLng. Nothing when
// the text is not letter, degrees, ".", minutes, ".", seconds.
std::optional<QString> GooLatLngDegreesText(bool IsLat, const QString& GooText);

} // namespace zelmar::mapview

/*
 * Turns zoom settings into scale bars and reads the scale out of the page's zoomlevel text. Google
 * and Yahoo slider values each index a table through fromTable, while goo zooms index rows that
 * also hold the bar's pixel length. For the map pages PageScaleBoxes computes that length from the
 * metres per pixel.
 */
#include "measure/auto_scale.h"

#include "measure/rounding.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zelmar::measure {

namespace {

constexpr int kSliderMax = 21;
// Scale-bar numbers by slider value; the unit follows from the value.
constexpr std::array<int, kSliderMax + 1> kGoogleBar{
    20, 2000, 2000, 1000, 500, 200, 100, 50, 20, 20, 10, 2, 2, 1, 500, 200, 100, 50, 20, 10, 5, 2};
constexpr std::array<int, kSliderMax + 1> kYahooBar{0,   10000, 7000, 3000, 1000, 900, 400, 200,
                                                    100, 50,    20,   10,   7,    3,   1,   900,
                                                    400, 200,   100,  50,   20,   0};
// Last slider value whose number is in kilometres: Google's 13 is 1 km and 14 is 500 m. These
// limits must move together with the tables.
constexpr int kGoogleLastKm = 13;
constexpr int kYahooLastKm = 14;

ScaleBar fromTable(const std::array<int, kSliderMax + 1>& table, int lastKm, int value) {
    ScaleBar bar;
    // The unit is set even for values outside the table: -1 gives 0 km and 22 gives 0 m.
    bar.km = value <= lastKm;
    bar.M = value >= 0 && value <= kSliderMax ? table[static_cast<std::size_t>(value)] : 0;
    return bar;
}

struct GooRow {
    int M;
    int P;
};
constexpr int kGooZoomMin = -4;
constexpr int kGooZoomMax = 12;
constexpr int kGooLastKm = 7;
constexpr std::array<GooRow, kGooZoomMax - kGooZoomMin + 1> kGooTable{{
    {10000, 126},
    {4000, 125},
    {2000, 136},
    {1000, 136},
    {400, 136},
    {200, 136},
    {60, 128},
    {20, 108},
    {10, 121},
    {7, 140},
    {5, 136},
    {2, 117},
    {700, 145},
    {300, 128},
    {100, 93},
    {70, 140},
    {40, 140},
}};

constexpr QStringView kDMarker = u" D = ";

} // namespace

ScaleBar GoogleScaleBar(int sliderValue) {
    return fromTable(kGoogleBar, kGoogleLastKm, sliderValue);
}

ScaleBar YahooScaleBar(int sliderValue) {
    return fromTable(kYahooBar, kYahooLastKm, sliderValue);
}

ScaleBoxes PageScaleBoxes(bool yahooPage, int sliderValue, long double shukushaku) {
    ScaleBoxes boxes;
    boxes.bar = yahooPage ? YahooScaleBar(sliderValue) : GoogleScaleBar(sliderValue);
    // A scale of zero or less leaves P at 0 and avoids the division. A 10 km bar at 100 metres per
    // pixel gives 100.
    if (shukushaku > 0)
        boxes.P = Trunc(static_cast<long double>(boxes.bar.barMetres()) / shukushaku);
    return boxes;
}

std::optional<GooScaleBar> SetGooShukushakuTable(int gooZoom) {
    if (gooZoom < kGooZoomMin || gooZoom > kGooZoomMax)
        return std::nullopt;
    // Shifts the zoom so that -4 is row 0; zoom 0 is row 4, a 400 km bar of 136 pixels.
    const GooRow& row = kGooTable[static_cast<std::size_t>(gooZoom - kGooZoomMin)];
    return GooScaleBar{ScaleBar{row.M, gooZoom <= kGooLastKm}, row.P};
}

std::optional<long double> ZoomLevelD(const QString& zoomlevel) {
    const qsizetype at = zoomlevel.indexOf(kDMarker);
    if (at < 0)
        return std::nullopt;
    const QByteArray text = zoomlevel.mid(at + kDMarker.size()).trimmed().toLatin1();
    long double d = -1;
    const char* end = text.constData() + text.size();
    const auto parsed = std::from_chars(text.constData(), end, d);
    // Text left after the number, as in "12.5m", makes the whole reading fail. from_chars can also
    // yield NaN, which the range comparisons below would let through.
    if (parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(d) || d <= 0)
        return std::nullopt;
    // What 100 pixels can cover: not more than the equator, not less than the millimetre our
    // pages write (a smaller scale would overflow the scale-bar arithmetic).
    if (d < kMinZoomLevelD || d > kMaxZoomLevelD)
        return std::nullopt;
    return d;
}

QString ZoomLevelZoomText(const QString& zoomlevel) {
    constexpr qsizetype kLabelLength = 10;
    const qsizetype semicolon = zoomlevel.indexOf(QLatin1Char(';'));
    // Also covers a missing semicolon, where indexOf gives -1. With "14;" after the label the
    // semicolon is at 12, so two characters are taken.
    if (semicolon < kLabelLength)
        return {};
    return zoomlevel.mid(kLabelLength, semicolon - kLabelLength);
}

} // namespace zelmar::measure

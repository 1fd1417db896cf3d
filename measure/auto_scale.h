#pragma once
// The automatic scale: the scale-bar tables of the two map pages and of the goo site, and the
// reading of the map page's zoomlevel element ("zoomlevel" label, zoom, ";", map type, then
// " D = " and the metres that 100 pixels cover at the map's centre).
#include <QString>
#include <QStringView>

#include <optional>

namespace zelmar::measure {

inline constexpr QStringView kScaleNotSetMessage =
    u"縮尺を設定できませんでした。手動で設定してください。";
inline constexpr QStringView kGooScaleNotReadMessage = u"現在の縮尺を取得できませんでした。";

// A round distance shown as the scale bar: the M box's number and its unit.
struct ScaleBar {
    int M = 0;
    bool km = true;
    long long barMetres() const { return km ? M * 1000LL : M; }
};

// By the zoom slider's value (0-21); any other value gives 0 (unit "m" above 13 for Google,
// above 14 for Yahoo, else "Km").
ScaleBar GoogleScaleBar(int sliderValue);
ScaleBar YahooScaleBar(int sliderValue);

// The boxes written after the page reported a new scale: the bar of the table and its length
// in pixels, Trunc(bar metres ÷ shukushaku).
struct ScaleBoxes {
    ScaleBar bar;
    long long P = 0;
};
ScaleBoxes PageScaleBoxes(bool yahooPage, int sliderValue, long double shukushaku);

// The goo site's scale bar per goo zoom (-4 to 12), in pixels as the site draws it.
struct GooScaleBar {
    ScaleBar bar;
    int P = 0;
    long double shukushaku() const {
        return static_cast<long double>(bar.barMetres()) / static_cast<long double>(P);
    }
};
// Nothing outside -4 … 12: the scale cannot be set (kScaleNotSetMessage).
std::optional<GooScaleBar> SetGooShukushakuTable(int gooZoom);

// The metres per 100 pixels from the zoomlevel text; nothing when " D = " is missing or what
// follows it is not a number from a millimetre to the equator's 40075017 m (kScaleNotSetMessage).
// The scale is the result ÷ 100.
inline constexpr long double kMinZoomLevelD = 0.001L;
inline constexpr long double kMaxZoomLevelD = 40075017.0L;
std::optional<long double> ZoomLevelD(const QString& zoomlevel);
// The zoom between the 10-character label and the first ";"; empty when there is none.
QString ZoomLevelZoomText(const QString& zoomlevel);

} // namespace zelmar::measure

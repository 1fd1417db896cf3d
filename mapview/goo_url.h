#pragma once
// goo map addresses: the two forms the program builds (the site's map form and the link form),
// the zoom rewrite of a shown address, and where the goo map stands now, read from the page's
// now_url element or from its source.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace zelmar::mapview {

inline constexpr QStringView kGooURLNotFoundMessage = u"URLを取得できませんでした。";

// GooBaseURL + "map/latlon/" + lng + lat + "/zoom/" + zoom + "/".
QString GooMapFormURL(const QString& gooBase, const QString& lngText, const QString& latText,
                      int zoom);
// GooLinkBaseURL + "map.php?MAP=" + lng + lat + "&ZM=" + zoom.
QString GooLinkFormURL(const QString& gooLinkBase, const QString& lngText, const QString& latText,
                       int zoom);

// A goo map-form address (the newer site with its header bar above the map): it begins with
// GooBaseURL (never when that is unset) and holds "latlon".
bool IsGooLatLonURL(const QString& url, const QString& gooBase);

// The shown address with goo zoom z in place of its zoom; whatever followed the old zoom is
// dropped. Link form (not the map form): after "ZM=", plus "&W=1" for z ≤ 1. Map form: after
// "zoom/", plus "/". An address without the marker is returned unchanged.
QString GooURLWithZoom(const QString& url, int zoom, const QString& gooBase);

// The position as the goo map keeps it (the main window's CurrentGoo… fields and the two
// fields that spare parsing an unchanged page again).
struct GooNowState {
    QString CurrentGooLat; // decimal degrees text, empty when not read
    QString CurrentGooLng;
    int CurrentGooZoom = -5; // -5: not read
    QString OldGooURL;
    QString OldGooURLText; // the source line last parsed
};

struct GooNowResult {
    QString url;              // the map now (map form or now_url), or empty
    bool positionRead = true; // false: zoom fell back to the slider, position emptied; the
                              // centre label shows the bare "中心地:" (and with NeedSave,
                              // kGooURLNotFoundMessage is shown)
};

// GetGooNow_URL without the page access: sourceLines is the page source as lines, nowUrl the
// now_url element's value, zoomSliderValue the zoom slider's value (fallback zoom + 6).
GooNowResult GetGooNowURL(GooNowState& state, const QStringList& sourceLines, const QString& nowUrl,
                          const QString& gooBase, int zoomSliderValue);

// With NeedSave: the result, a line break, then latitude, longitude and zoom.
QString GooNowSummary(const QString& url, const GooNowState& state);

} // namespace zelmar::mapview

#pragma once
// The four map providers and what carries over when the user switches between them: provider
// detection from the URL box, the goo URL built from the last Google/Yahoo position, the zoom
// and map type handed to the Google or Yahoo page, control states, the overlay's drawing area,
// and where the clicks that close the goo site's panel and pop-ups go.
#include "mapview/goo_coordinates.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace zelmar::mapview {

// Values are the provider numbers stored in Config.ini, favourites and memo states (OldMapNo).
enum class MapProvider : int { Google = 0, Yahoo = 1, Goo = 2, Own = 3 };

inline constexpr QStringView kGoogleMapPage = u"GoogleMap.html";
inline constexpr QStringView kYahooMapPage = u"YahooMap.html";

inline constexpr QStringView kNavigateFailedMessage = u"指定されたURLに接続できません。";

// goo zoom limits; goo zoom z is Google zoom z + 6 and Yahoo zoom z + 7.
inline constexpr int kGooZoomMin = -4;
inline constexpr int kGooZoomMax = 12;
inline constexpr int kGooZoomUnknown = -5;
inline constexpr int kGoogleToGooZoomOffset = 6;
inline constexpr int kYahooToGooZoomOffset = 7;
inline constexpr int kYahooZoomMax = 20;

// Top of the overlay's drawing area over a goo map page with its own header bar.
inline constexpr int kGooLatLonCanvasTop = 40;

struct GooSites {
    QString base;     // GooBaseURL, ends in "/"
    QString linkBase; // GooLinkBaseURL, ends in "/"
};

// Provider named by the URL box text: exactly "GoogleMap.html" or "YahooMap.html", a goo
// address (beginning with either goo root), anything else is the user's own URL.
MapProvider DetectProvider(const QString& editURL, const GooSites& goo);

// The address the browser loads for the provider.
QString ProviderPageAddress(MapProvider provider, const QString& editURL,
                            const QString& mapPageBaseURL);

// The user's own address as the browser gets it: an address with a scheme as typed; a local
// path ("/home/…/map.html") as a file URL; anything else ("www.example.com") as a web address.
QString CompletedOwnAddress(const QString& typed);

// The overlay drawing area (ImgCanvas) in overlay coordinates for the URL about to load.
QRect CanvasRectForURL(const QString& url, const QString& gooBase, QSize overlaySize);

// Control states that follow the provider (and the operation mode).
struct ProviderControls {
    bool btnTripEnabled = false;         // BtnTrip ("海外旅行")
    bool btnTripJPEnabled = false;       // BtnTripJP ("国内旅行")
    bool markerAndSearchEnabled = false; // BtnSetMarker, BtnMoveAddress enabled; MemoMarkerTitle,
                                         // MemoAddress visible
    bool centerAddressVisible = false;   // LblCenterAddress and PanelZoom visible
    bool clearCenterAddress = false;     // LblCenterAddress emptied (own URL)
    bool btnHidePanelSettingEnabled = false;
    bool imgCenterMarkVisible = false; // the overlay's centre mark (Google page only)
    // BtnDelMarker is always disabled after a navigation.
};
ProviderControls ControlsForProvider(MapProvider provider, bool mapOperationMode);

// Captions of the marker buttons and the address-move button for the two map pages.
struct MarkerCaptions {
    QStringView deleteMarker;
    QStringView setMarker;
    QStringView moveAddress;
};
MarkerCaptions MarkerCaptionsFor(MapProvider provider); // Google or Yahoo

// The last map state the main window holds as text (OldMapNo, OldLat, …, OldGooURL).
struct LastMapState {
    MapProvider provider = MapProvider::Google;
    QString lat;
    QString lng;
    QString zoom;
    QString mapType;
    QString gooURL;
};

// Decimal degrees text to goo coordinate text (isLat selects latitude); empty on failure.
using GooCoordinateTextFn = std::function<QString(bool isLat, const QString& degrees)>;

// goo zoom for a switch from a map page: page zoom − 6 (Google) or − 7 (Yahoo), clamped to
// −4 … 12. Empty when the page zoom is not an integer or the previous provider is no page.
std::optional<int> GooZoomFromPageZoom(MapProvider previous, const QString& pageZoom);

// The goo address to open when the goo provider is chosen: the last map page position in the
// goo form the user last used, else the last goo URL, else the goo root.
QString GooURLForSwitch(const LastMapState& last, const GooSites& goo,
                        const GooCoordinateTextFn& gooText = GetGooLatLngText);

// The goo position read from the goo URL (CurrentGooLat/Lng/Zoom).
struct GooPosition {
    QString lat;
    QString lng;
    int zoom = kGooZoomUnknown;
    bool isSet() const { return !lat.isEmpty() && !lng.isEmpty(); }
};

// Zoom and map type a Google or Yahoo page is given after it loads.
struct CarriedView {
    int zoom = 0;
    QString mapType;
    bool takeGooPosition = false; // the goo position becomes OldLat/OldLng
};
// target: Google or Yahoo. zoomSliderValue stands in when the last zoom text is no integer.
CarriedView CarryViewTo(MapProvider target, const LastMapState& last, const GooPosition& goo,
                        int zoomSliderValue);

// The page is moved to the last position only when there is one and the zoom is usable.
bool ShouldRestoreView(const QString& lat, const QString& lng, int zoom);

bool IsGoogleMapType(const QString& type); // roadmap, satellite, hybrid, terrain
bool IsYahooMapType(const QString& type);  // 地図, 写真, 航空写真, 地下街

// Screen points of the synthetic clicks that close the goo site's navigation panel and
// pop-ups. remindLater: the older site, which needs one more click a few seconds later.
struct GooPopupClickPlan {
    std::optional<QPoint> first;
    std::optional<QPoint> second;
    bool remindLater = false;
};
// overlay: the overlay window in screen pixels; canvasTop, canvasHeight: ImgCanvas within it.
GooPopupClickPlan PlanGooPopupClicks(const QString& editURL, const QString& gooBase,
                                     const QRect& overlay, int canvasTop, int canvasHeight);

} // namespace zelmar::mapview

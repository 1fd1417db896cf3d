/*
 * Decides what changes when the user moves between the four map providers; the functions keep no
 * state and work from their arguments. DetectProvider turns the URL box text into a provider,
 * which then selects the page address, the control states and the captions. The last view crosses
 * a switch in one of two ways: GooURLForSwitch writes it into a goo address, and CarryViewTo turns
 * it into a zoom and map type for a Google or Yahoo page. Both convert zooms by fixed offsets
 * between the providers' scales.
 */
#include "mapview/providers.h"

#include "mapview/address_search.h"
#include "mapview/goo_url.h"

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelmar::mapview {
namespace {

constexpr QStringView kGoogleTypes[] = {u"roadmap", u"satellite", u"hybrid", u"terrain"};
constexpr QStringView kYahooTypes[] = {u"地図", u"写真", u"航空写真", u"地下街"};

constexpr QStringView kRoadmap = u"roadmap";
constexpr QStringView kHybrid = u"hybrid";
constexpr QStringView kSatellite = u"satellite";
constexpr QStringView kTerrain = u"terrain";
constexpr QStringView kChizu = u"地図";
constexpr QStringView kShashin = u"写真";
constexpr QStringView kKokuShashin = u"航空写真";
constexpr QStringView kChikagai = u"地下街";

// Offsets of the goo pop-up clicks from the overlay's edges, in screen pixels.
constexpr int kGooPanelClickX = 350;
constexpr int kGooOldPanelClickX = 330;
constexpr int kGooPopupClickFromRight = 165;
constexpr int kGooPopupClickY = 235;

// Any text starts with an empty prefix, so without this check an unset goo root would claim
// whatever address the user types.
bool startsWithNonEmpty(const QString& text, const QString& prefix) {
    return !prefix.isEmpty() && text.startsWith(prefix);
}

// A zoom moved by an offset. Zooms read from goo addresses can be any integer; the sum is held
// to int so that no address makes it overflow (the pages clamp it to their own range).
int offsetZoom(int zoom, int offset) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(zoom) + offset,
                                                  std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

std::optional<int> toInt(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool isPageProvider(MapProvider p) {
    return p == MapProvider::Google || p == MapProvider::Yahoo;
}

// Google type names pass unchanged, so a type last set on a Google page outlives a stay on a goo
// or own page. Names with no match here end as roadmap.
QString googleTypeFromOther(const QString& oldType) {
    QString t = oldType;
    if (oldType == kKokuShashin)
        t = kHybrid.toString();
    else if (oldType == kChizu || oldType == kChikagai)
        t = kRoadmap.toString();
    return IsGoogleMapType(t) ? t : kRoadmap.toString();
}

QString yahooTypeFromOther(const QString& oldType) {
    if (oldType == kHybrid || oldType == kSatellite)
        return kShashin.toString();
    if (oldType == kRoadmap || oldType == kTerrain)
        return kChizu.toString();
    return oldType == kKokuShashin ? kShashin.toString() : oldType;
}

} // namespace

MapProvider DetectProvider(const QString& editURL, const GooSites& goo) {
    // The page names must match exactly: "GoogleMap.html?z=3" is not taken for the Google page
    // and, unless it begins with a goo root, counts as the user's own address.
    if (editURL == kGoogleMapPage)
        return MapProvider::Google;
    if (editURL == kYahooMapPage)
        return MapProvider::Yahoo;
    if (startsWithNonEmpty(editURL, goo.base) || startsWithNonEmpty(editURL, goo.linkBase))
        return MapProvider::Goo;
    return MapProvider::Own;
}

QString ProviderPageAddress(MapProvider provider, const QString& editURL,
                            const QString& mapPageBaseURL) {
    switch (provider) {
    case MapProvider::Google:
        return mapPageBaseURL + kGoogleMapPage.toString();
    case MapProvider::Yahoo:
        return mapPageBaseURL + kYahooMapPage.toString();
    case MapProvider::Own:
        return CompletedOwnAddress(editURL);
    case MapProvider::Goo:
        break;
    }
    return editURL;
}

QString CompletedOwnAddress(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return typed;
    // An address with a scheme of its own is loaded as typed; "host:port" names a host, not a
    // scheme, which the port of the same text after "http://" tells.
    const QUrl asTyped(t, QUrl::TolerantMode);
    const QUrl afterHttp(QStringLiteral("http://") + t, QUrl::TolerantMode);
    if (asTyped.isValid() && !asTyped.scheme().isEmpty() && afterHttp.port() == -1)
        return typed;
    // Otherwise as a browser's address bar completes it: an absolute path is a local file, the
    // rest a web address. Encoded, so that a path with spaces is still a valid address.
    const QUrl completed = QUrl::fromUserInput(t);
    return completed.isValid() ? completed.toString(QUrl::FullyEncoded) : typed;
}

QRect CanvasRectForURL(const QString& url, const QString& gooBase, QSize overlaySize) {
    // Only a goo lat/lon page has a header bar to keep clear: an 800 × 600 overlay then gets a
    // canvas of 800 × 560 starting at y = 40.
    if (IsGooLatLonURL(url, gooBase))
        return QRect(0, kGooLatLonCanvasTop, overlaySize.width(),
                     overlaySize.height() - kGooLatLonCanvasTop);
    return QRect(QPoint(0, 0), overlaySize);
}

ProviderControls ControlsForProvider(MapProvider provider, bool mapOperationMode) {
    const bool page = isPageProvider(provider);
    const bool own = provider == MapProvider::Own;
    ProviderControls c;
    // The trip buttons depend on the operation mode as well as the provider: goo gets btnTripJP
    // but not btnTrip, and an own address gets neither.
    c.btnTripEnabled = mapOperationMode && page;
    c.btnTripJPEnabled = mapOperationMode && !own;
    c.markerAndSearchEnabled = page;
    c.centerAddressVisible = !own;
    c.clearCenterAddress = own;
    c.btnHidePanelSettingEnabled = page;
    c.imgCenterMarkVisible = provider == MapProvider::Google;
    return c;
}

MarkerCaptions MarkerCaptionsFor(MapProvider provider) {
    if (provider == MapProvider::Yahoo)
        return {u"ラベル消去", u"ラベル設置", kMoveAddressCaption};
    return {u"マーカー消去", u"マーカー設置", kMoveAddressCaption};
}

std::optional<int> GooZoomFromPageZoom(MapProvider previous, const QString& pageZoom) {
    if (!isPageProvider(previous))
        return std::nullopt;
    const std::optional<int> z = toInt(pageZoom);
    if (!z)
        return std::nullopt;
    // Google 16 and Yahoo 17 both give goo 10. Google 19 gives 13 and is held to 12; Google 1
    // gives −5 and is held to −4, so kGooZoomUnknown never comes out as a real zoom.
    const int offset =
        previous == MapProvider::Google ? kGoogleToGooZoomOffset : kYahooToGooZoomOffset;
    return std::clamp(offsetZoom(*z, -offset), kGooZoomMin, kGooZoomMax);
}

QString GooURLForSwitch(const LastMapState& last, const GooSites& goo,
                        const GooCoordinateTextFn& gooText) {
    const QString fallback = last.gooURL.isEmpty() ? goo.base : last.gooURL;
    if (!isPageProvider(last.provider) || last.lat.isEmpty() || last.lng.isEmpty() || !gooText)
        return fallback;
    const QString lngText = gooText(false, last.lng);
    const QString latText = gooText(true, last.lat);
    const std::optional<int> zoom = GooZoomFromPageZoom(last.provider, last.zoom);
    // A zoom text that is no number leaves the goo map where it was, like a missing position.
    if (lngText.isEmpty() || latText.isEmpty() || !zoom)
        return fallback;
    // The link form is kept only if the last goo address had it; with no last goo address the map
    // form is used.
    if (startsWithNonEmpty(last.gooURL, goo.linkBase))
        return GooLinkFormURL(goo.linkBase, lngText, latText, *zoom);
    return GooMapFormURL(goo.base, lngText, latText, *zoom);
}

CarriedView CarryViewTo(MapProvider target, const LastMapState& last, const GooPosition& goo,
                        int zoomSliderValue) {
    const int lastZoom = toInt(last.zoom).value_or(zoomSliderValue);
    const bool fromGoo = last.provider == MapProvider::Goo;
    CarriedView v;
    if (target == MapProvider::Yahoo) {
        switch (last.provider) {
        case MapProvider::Google:
            // Yahoo counts one zoom higher for the same scale: Google 15 becomes 16, and Google 20
            // gives 21, held to 20.
            v.zoom = std::min(offsetZoom(lastZoom, 1), kYahooZoomMax);
            v.mapType = (last.mapType == kHybrid || last.mapType == kSatellite)
                            ? kShashin.toString()
                            : kChizu.toString();
            break;
        case MapProvider::Yahoo:
            v.zoom = lastZoom;
            v.mapType = last.mapType == kKokuShashin ? kShashin.toString() : last.mapType;
            // Whatever the last state held, the Yahoo page gets one of these three names; an empty
            // or unknown type becomes 地図.
            if (v.mapType != kShashin && v.mapType != kChizu && v.mapType != kChikagai)
                v.mapType = kChizu.toString();
            break;
        case MapProvider::Goo:
        case MapProvider::Own:
            // The goo zoom counts only together with a goo position: zoom 9 becomes Yahoo 16.
            // Coming from an own address, or from goo without both coordinates, lastZoom is passed
            // on with no offset.
            v.takeGooPosition = fromGoo && goo.isSet();
            v.zoom = v.takeGooPosition ? offsetZoom(goo.zoom, kYahooToGooZoomOffset) : lastZoom;
            v.mapType = yahooTypeFromOther(last.mapType);
            break;
        }
        return v;
    }
    // Google page.
    switch (last.provider) {
    case MapProvider::Google:
        v.zoom = lastZoom;
        v.mapType = last.mapType;
        break;
    case MapProvider::Yahoo:
        // Yahoo 16 becomes Google 15. No lower limit is applied, so Yahoo 0 gives −1, a zoom that
        // ShouldRestoreView rejects.
        v.zoom = offsetZoom(lastZoom, -1);
        v.mapType = last.mapType == kKokuShashin ? kHybrid.toString() : kRoadmap.toString();
        break;
    case MapProvider::Goo:
    case MapProvider::Own:
        v.takeGooPosition = fromGoo && goo.isSet();
        v.zoom = v.takeGooPosition ? offsetZoom(goo.zoom, kGoogleToGooZoomOffset) : lastZoom;
        v.mapType = googleTypeFromOther(last.mapType);
        break;
    }
    return v;
}

bool ShouldRestoreView(const QString& lat, const QString& lng, int zoom) {
    return !lat.isEmpty() && !lng.isEmpty() && zoom >= 0;
}

bool IsGoogleMapType(const QString& type) {
    return std::any_of(std::begin(kGoogleTypes), std::end(kGoogleTypes),
                       [&](QStringView t) { return type == t; });
}

bool IsYahooMapType(const QString& type) {
    return std::any_of(std::begin(kYahooTypes), std::end(kYahooTypes),
                       [&](QStringView t) { return type == t; });
}

GooPopupClickPlan PlanGooPopupClicks(const QString& editURL, const QString& gooBase,
                                     const QRect& overlay, int canvasTop, int canvasHeight) {
    GooPopupClickPlan plan;
    // The goo root and addresses ending in "2" or "2/" get an empty plan: neither point set and no
    // reminder.
    if (editURL == gooBase || editURL.endsWith(QLatin1String("2")) ||
        editURL.endsWith(QLatin1String("2/")))
        return plan;
    const bool latLon = IsGooLatLonURL(editURL, gooBase);
    // Half the canvas height, rounded half to even.
    const int halfHeight = static_cast<int>(std::nearbyint(canvasHeight / 2.0));
    plan.first = QPoint(overlay.left() + (latLon ? kGooPanelClickX : kGooOldPanelClickX),
                        overlay.top() + canvasTop + halfHeight);
    if (!latLon) {
        plan.remindLater = true;
        return plan;
    }
    // Counted from left + width because QRect::right() is one pixel less. With the overlay at
    // (100, 50), 800 wide, canvasTop 40 and canvasHeight 560, the first click is at (450, 370) and
    // the second at (735, 325).
    plan.second = QPoint(overlay.left() + overlay.width() - kGooPopupClickFromRight,
                         overlay.top() + canvasTop + kGooPopupClickY);
    return plan;
}

} // namespace zelmar::mapview

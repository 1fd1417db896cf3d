/*
 * Settles how a trip's place is shown, through functions that keep no state. A map page has a
 * start zoom, a map type and a final zoom that can depend on the address it reports. For goo, the
 * position becomes an address built from its two degree texts. The last two functions tell a found
 * address from a bare region name or the unknown label.
 */
#include "mapview/trip_view.h"

#include "mapview/center_address.h"
#include "mapview/goo_coordinates.h"
#include "mapview/goo_url.h"

namespace zelmar::mapview {

namespace {

constexpr QStringView kAntarctica = u"南極大陸";
constexpr QStringView kJapan = u"日本";
// The address value is the label "中心地: " and the place.
constexpr qsizetype kLabelLength = kCenterLabelPrefix.size();

bool google(MapProvider p) {
    return p == MapProvider::Google;
}

} // namespace

int TripStartZoom(MapProvider provider, TripKind kind) {
    if (kind == TripKind::Abroad)
        return google(provider) ? 5 : 6;
    return google(provider) ? 8 : 9;
}

QString TripMapType(MapProvider provider) {
    return google(provider) ? QStringLiteral("hybrid") : QStringLiteral("写真");
}

int TripFinalZoom(MapProvider provider, TripKind kind, bool showAllPlaces,
                  const QString& addressValue) {
    // Without showAllPlaces the address is not looked at.
    if (!showAllPlaces) {
        if (kind == TripKind::Abroad)
            return google(provider) ? 18 : 10;
        return google(provider) ? 18 : 19;
    }
    const QString regionOnly = kCenterLabelPrefix.toString() +
                               (kind == TripKind::Abroad ? kAntarctica : kJapan).toString();
    // A bare label or a bare region is not a name: at home "中心地: 日本" keeps the start zoom, 8 on
    // Google, while a longer address gives 14.
    const bool named = addressValue.size() > kLabelLength && addressValue != regionOnly;
    if (!named)
        return TripStartZoom(provider, kind);
    if (kind == TripKind::Abroad)
        return google(provider) ? 9 : 10;
    return google(provider) ? 14 : 15;
}

int GooTripFinalZoom(bool showAllPlaces) {
    return showAllPlaces ? 9 : 11;
}

QString GooTripURL(const TripPosition& p, int zoom, const QString& oldGooURL, const GooSites& goo) {
    const QString lat = GetGooLatLngText(true, TripDegreesText(p.lat));
    const QString lng = GetGooLatLngText(false, TripDegreesText(p.lng));
    if (lat.isEmpty() || lng.isEmpty())
        return {};
    // Every text starts with an empty one, so an empty linkBase must be ruled out first.
    if (!goo.linkBase.isEmpty() && oldGooURL.startsWith(goo.linkBase))
        return GooLinkFormURL(goo.linkBase, lng, lat, zoom);
    return GooMapFormURL(goo.base, lng, lat, zoom);
}

QString GooTripCheckURL(const TripPosition& p, const QString& gooBase) {
    // The empty link base makes GooTripURL choose the map form.
    return GooTripURL(p, kGooTripFirstZoom, QString(), GooSites{gooBase, QString()});
}

bool PageTripAddressFound(TripKind kind, const QString& llAddress) {
    if (llAddress.isEmpty())
        return false;
    return llAddress != (kind == TripKind::Abroad ? kAntarctica : kJapan);
}

bool GooTripAddressFound(const QStringList& sourceLines, const QString& fetchedURL) {
    return GetGooCenterAddress(sourceLines, fetchedURL) != kCenterLabelUnknown;
}

} // namespace zelmar::mapview

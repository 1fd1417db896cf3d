#pragma once
// How a trip shows its place: the zoom the map page starts from, the photo map type, the zoom
// the trip ends at (closer when the page names the place), the goo address of the place, and
// which addresses count as none.
#include "mapview/providers.h"
#include "mapview/trip_place.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zelmar::mapview {

inline constexpr QStringView kTripZoomingIn = u"ズームイン...";
inline constexpr QStringView kBusyLabel = u"処理中...";

// Zoom a map page (Google or Yahoo) is set to before the place is chosen.
int TripStartZoom(MapProvider provider, TripKind kind);

// Map type the page is switched to on arrival: "hybrid" on Google, "写真" on Yahoo.
QString TripMapType(MapProvider provider);

// Zoom at the end of a trip on a map page. addressValue: the page's `address` value after the
// pan (label "中心地: " first); with showAllPlaces it decides whether the place is named.
int TripFinalZoom(MapProvider provider, TripKind kind, bool showAllPlaces,
                  const QString& addressValue);

// goo: the place shown first at zoom 2, then closer (9 with showAllPlaces, else 11) unless the
// site knows no address there.
inline constexpr int kGooTripFirstZoom = 2;
int GooTripFinalZoom(bool showAllPlaces);

// The goo address of a trip's place: the map form, or the link form when the last goo address
// was one. Empty when a coordinate has no goo text.
QString GooTripURL(const TripPosition& p, int zoom, const QString& oldGooURL, const GooSites& goo);
// The map form only (what is fetched to check the place's address).
QString GooTripCheckURL(const TripPosition& p, const QString& gooBase);

// `LLaddress` after GetAddressFromLatLng: a region name alone ("南極大陸" abroad, "日本" at home)
// counts as no address.
bool PageTripAddressFound(TripKind kind, const QString& llAddress);
// The goo page fetched for a place: its centre address from the title, "中心地: 住所不明"
// counting as none. fetchedURL decides the title's end marker as for the shown page.
bool GooTripAddressFound(const QStringList& sourceLines, const QString& fetchedURL);

} // namespace zelmar::mapview

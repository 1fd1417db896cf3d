#pragma once
// The address of the map centre for LblCenterAddress: splitting the page's centre element,
// the map type from the zoom element, the Japan box inside which readings are asked for, the
// label text with its reading for the map pages, and the goo address from the page title.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace zelmar::mapview {

inline constexpr QStringView kCenterLabel = u"中心地:";
// The label as it stands before a place ("中心地: 東京都…").
inline constexpr QStringView kCenterLabelPrefix = u"中心地: ";
inline constexpr QStringView kCenterLabelUnknown = u"中心地: 住所不明";

// Japan box: readings are asked for only inside it (bounds included).
inline constexpr double kJapanLatMin = 20.0;
inline constexpr double kJapanLatMax = 46.0;
inline constexpr double kJapanLngMin = 122.0;
inline constexpr double kJapanLngMax = 154.0;

struct CenterLatLng {
    QString lat;
    QString lng;
};

// Splits the innerHTML of `center` (7-character label, latitude, ",", longitude). Empty when
// the page gave nothing usable, a latitude beyond ±90 or a longitude beyond ±180 among it; the
// caller then keeps the texts it had.
std::optional<CenterLatLng> ReadCenterLatLng(const QString& centerInnerHtml);

// The map type word of `zoomlevel`'s innerHTML: between ";" and " D = ", or after ";" when
// there is no " D = ", trimmed and in lower case. Empty without ";".
QString MapTypeFromZoomLevel(const QString& zoomLevelInnerHtml);

// Both texts are decimal degrees inside the Japan box.
bool InJapanBox(const QString& lat, const QString& lng);

// LblCenterAddress holds an address, not just the bare label (or nothing).
bool LabelHasAddress(const QString& label);

// Reading of a centre-label text (label "中心地: " first); GetKanaAddress in the program.
using AddressReadingFn = std::function<QString(const QString& labelText)>;

struct CenterAddressInput {
    bool showAddress = true; // CheckBoxNotShowAddress not checked
    QString addressValue;    // value of the page element `address`
    QString lat;             // the new centre
    QString lng;
    QString centerAddress;   // CenterAddress: the last text put together with a reading
    bool googlePage = false; // the Google page writes "?" where "－" belongs
};

struct CenterAddressUpdate {
    QString label;         // new text of LblCenterAddress
    QString centerAddress; // new CenterAddress (unchanged when nothing was composed)
};

// The label after the map page's centre moved (the address step of GetCenter).
CenterAddressUpdate ComposeCenterAddress(const CenterAddressInput& in,
                                         const AddressReadingFn& reading);

// The goo centre address from page source lines: "中心地: " + the place of the <title> line
// without "周辺", or "中心地: 住所不明". The title ends in "の地図" on a goo URL with "latlon"
// (editURL), else in "- goo地図".
QString GetGooCenterAddress(const QStringList& sourceLines, const QString& editURL);

// The label for a goo map (ShowGooCenterAddress): the address with "(" + reading + ")" when
// there is a reading; "中心地:" with the display switched off.
QString ComposeGooCenterLabel(const QStringList& sourceLines, const QString& editURL,
                              bool showAddress, const AddressReadingFn& reading);

} // namespace zelmar::mapview

/*
 * Turns texts read from the map pages into the centre's coordinates, the map type and the text of
 * the centre label. The functions work on the strings handed to them and keep no state, so the
 * caller holds the last composed address and passes it back in. On the map pages,
 * ComposeCenterAddress checks the Japan box before it asks the callback for a reading. On goo,
 * ComposeGooCenterLabel first has GetGooCenterAddress cut the place out of the page title, then
 * adds the reading.
 */
#include "mapview/center_address.h"

#include "measure/page_answers.h"

namespace zelmar::mapview {
namespace {

constexpr int kCenterElementLabelLength = 7;
constexpr QStringView kDistanceMarker = u" D = ";
constexpr QStringView kTitleTag = u"<title>";
constexpr QStringView kLatLonMarker = u"の地図";
constexpr QStringView kGooTitleMarker = u"- goo地図";
constexpr QStringView kNationwide = u"全国";
constexpr QStringView kSurroundings = u"周辺";

std::optional<double> toDouble(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

std::optional<CenterLatLng> ReadCenterLatLng(const QString& centerInnerHtml) {
    const qsizetype comma = centerInnerHtml.indexOf(QLatin1Char(','));
    // Covers a missing comma (-1) and one inside the label, where the length passed to mid below
    // would be negative.
    if (comma < kCenterElementLabelLength)
        return std::nullopt;
    // With the comma at index 12, the latitude is the 5 characters from index 7 and the longitude
    // is the rest after the comma.
    CenterLatLng c{
        centerInnerHtml.mid(kCenterElementLabelLength, comma - kCenterElementLabelLength).trimmed(),
        centerInnerHtml.mid(comma + 1).trimmed()};
    // Only a position can be the centre: anything else (a kilometre of digits, 1e300) would
    // go into the settings and the favourites as it is.
    if (!measure::PageDegrees(c.lat, measure::kLatitudeLimit) ||
        !measure::PageDegrees(c.lng, measure::kLongitudeLimit))
        return std::nullopt;
    return c;
}

QString MapTypeFromZoomLevel(const QString& zoomLevelInnerHtml) {
    const qsizetype semicolon = zoomLevelInnerHtml.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return {};
    const qsizetype start = semicolon + 1;
    // The search starts behind the semicolon, so an earlier marker cannot give a negative length.
    // "x; ROADMAP D = 3" yields "roadmap".
    const qsizetype d = zoomLevelInnerHtml.indexOf(kDistanceMarker, start);
    const QString type =
        d < 0 ? zoomLevelInnerHtml.mid(start) : zoomLevelInnerHtml.mid(start, d - start);
    return type.trimmed().toLower();
}

// Text that is not a number counts as outside.
bool InJapanBox(const QString& lat, const QString& lng) {
    const std::optional<double> la = toDouble(lat);
    const std::optional<double> lo = toDouble(lng);
    return la && lo && *la >= kJapanLatMin && *la <= kJapanLatMax && *lo >= kJapanLngMin &&
           *lo <= kJapanLngMax;
}

bool LabelHasAddress(const QString& label) {
    return label.size() > kCenterLabel.size();
}

CenterAddressUpdate ComposeCenterAddress(const CenterAddressInput& in,
                                         const AddressReadingFn& reading) {
    // The early returns below rely on these defaults: bare label, remembered address unchanged.
    CenterAddressUpdate out{kCenterLabel.toString(), in.centerAddress};
    if (!in.showAddress)
        return out;
    QString a = in.addressValue.trimmed();
    if (a.isEmpty())
        return out;
    if (!InJapanBox(in.lat, in.lng)) {
        out.label = a;
        out.centerAddress = a;
        return out;
    }
    out.label = a;
    // Text equal to the remembered one is shown as it is, so a reading is not appended twice.
    if (a == kCenterLabel || a == in.centerAddress)
        return out;
    // Must precede the reading call, so that the callback and the label get the same corrected
    // text.
    if (in.googlePage)
        a.replace(QLatin1Char('?'), QChar(0xFF0D)); // "－"
    const QString r = reading ? reading(a) : QString();
    out.centerAddress = r.isEmpty() ? a : a + QLatin1Char('(') + r + QLatin1Char(')');
    out.label = out.centerAddress;
    return out;
}

QString GetGooCenterAddress(const QStringList& sourceLines, const QString& editURL) {
    QString place;
    for (const QString& line : sourceLines) {
        // Lower case lets <TITLE> match too; the place is cut from this copy, so its Latin letters
        // come out in lower case.
        const QString lower = line.toLower();
        const qsizetype title = lower.indexOf(kTitleTag);
        if (title < 0)
            continue;
        const QStringView marker =
            editURL.contains(QLatin1String("latlon")) ? kLatLonMarker : kGooTitleMarker;
        const qsizetype start = title + kTitleTag.size();
        const qsizetype end = lower.indexOf(marker, start);
        if (end >= 0)
            place = lower.mid(start, end - start).trimmed();
        // The first title line decides, even when its marker is missing and the place stays empty.
        break;
    }
    if (place.isEmpty() || place == kNationwide)
        return kCenterLabelUnknown.toString();
    return kCenterLabelPrefix.toString() + place.remove(kSurroundings.toString());
}

QString ComposeGooCenterLabel(const QStringList& sourceLines, const QString& editURL,
                              bool showAddress, const AddressReadingFn& reading) {
    if (!showAddress)
        return kCenterLabel.toString();
    QString label = GetGooCenterAddress(sourceLines, editURL);
    // The unknown label is never sent for a reading.
    if (label != kCenterLabelUnknown && reading) {
        const QString r = reading(label);
        if (!r.isEmpty())
            label += QLatin1Char('(') + r + QLatin1Char(')');
    }
    return label;
}

} // namespace zelmar::mapview

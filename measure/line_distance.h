#pragma once
// Straight-line measurement without a window: where the distance comes from on each provider,
// the distance service's query and answer, the positions read from the map page, and where the
// result label goes.
#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace zelmar::measure {

// A position the page could not give: beyond any real latitude and longitude.
inline constexpr long double kUnknownLat = 100;
inline constexpr long double kUnknownLng = 370;

struct LinePointLatLng {
    long double lat = kUnknownLat;
    long double lng = kUnknownLng;
    bool known() const { return lat <= 90 && lng <= 360; }
};

// The path the distance service answers on, after DistanceServiceURL (scheme and host).
inline constexpr char kDistanceServicePath[] = "/OpenLocalPlatform/V1/distance";
// The request must never leave the window frozen for long.
inline constexpr int kDistanceServiceTimeoutMs = 15000;

// Where the metres of a straight line come from.
enum class LineDistanceSource {
    PageDistance, // the map page's own `distance` (Google; Yahoo with no service set up)
    Service,      // the two positions from the page, sent to the distance service (Yahoo)
    PixelsOnly,   // the pixel length times the scale (goo, own URL)
};
// isGoogle/isYahoo: the provider shown. The service is used only when both its address and an
// application id are set; there is no built-in id.
LineDistanceSource LineDistanceSourceFor(bool isGoogle, bool isYahoo, const QString& serviceUrl,
                                         const QString& appId);

// A degree value as the query writes it: the shortest text of at most 15 significant digits,
// with "." whatever the system's separator (a "," would split the coordinate pair).
QString CoordinateText(long double degrees);

// The request address: service + path + "?coordinates=" lng0,lat0+lng1,lat1 + "&appid=" id.
// "+" and "," stand as they are.
QString DistanceQueryUrl(const QString& serviceUrl, const QString& appId, LinePointLatLng p0,
                         LinePointLatLng p1);

// The answer body: the kilometres between "<Distance>" and "</Distance>" on the first line that
// holds "<Distance>". No such line: 0 km. A tagged line without the closing tag or without a
// number, or with a negative one: nothing (a failure the user is told of).
std::optional<long double> DistanceKmFromAnswer(const QByteArray& body);

// What a number the page wrote can be (its answers are outside input).
struct PageRange {
    long double min;
    long double max;
};
inline constexpr PageRange kPageLatitude{-90, 90};
inline constexpr PageRange kPageLongitude{-180, 180};
// No two places are farther apart over the ground than half the equator.
inline constexpr PageRange kPageDistanceMetres{0, 20037509};

// A number the page wrote into `point_lat`, `point_lng` or `distance`; nothing when empty, not a
// number, or outside the range.
std::optional<long double> PageNumber(const QString& text, PageRange range);

// The result label centred on the middle of the line, kept inside the overlay.
QPointF LineLengthPlace(QPointF start, QPointF end, QSizeF panel, QSizeF overlay);
// The "消す" button: at the label's left edge, 5 pixels above it.
QPointF HideButtonPlace(QPointF panelPos, QSizeF button);
// A first click inside the shown button (edges included) only removes the result.
bool InsideHideButton(QPointF pointer, QRectF button);
// Stroke of the line drawn into the route picture: zoom slider value ÷ 4, at least 1.
double LineStrokeWidth(int zoomSliderValue);

// Messages when the page gives no position for a clicked point.
QString LatitudeFailedMessage();
QString LongitudeFailedMessage();

} // namespace zelmar::measure

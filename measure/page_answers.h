#pragma once
// What the map page's answers can be. The page is whatever the user set (MapPageBaseURL, an own
// URL), so its answers are outside input: one beyond what it can be counts as no answer, as an
// empty or unreadable one does.
#include <QString>

#include <optional>

namespace zelmar::measure {

// The zoom levels our pages show, in Web Mercator and in their own numbering alike.
inline constexpr int kPageZoomMin = 0;
inline constexpr int kPageZoomMax = 21;

// A zoom level text ("12"): an integer from 0 to 21.
std::optional<int> PageZoomLevel(const QString& text);

// A drag distance in pixels: a finite number no longer than `screenExtent`, the screen's width
// or height, as the map moves no farther than the pointer that drags it.
std::optional<double> PageDragDistance(const QString& text, double screenExtent);

// A placement of the map element (offsetLeft, offsetTop, offsetWidth, offsetHeight): an integer
// from 0 to `windowExtent`, the window's width or height, which the element lies within.
std::optional<int> PageElementOffset(const QString& text, int windowExtent);

// Degrees of a position the page reports: a finite number within ±limit (90 for latitudes, 180
// for longitudes), in a text no longer than any number the page writes.
inline constexpr double kLatitudeLimit = 90;
inline constexpr double kLongitudeLimit = 180;
std::optional<double> PageDegrees(const QString& text, double limit);

// The page's `map_state`: empty until it takes calls, then "moving" or "settled".
enum class PageState { Unknown, Moving, Settled };
PageState ReadPageState(const QString& text);

} // namespace zelmar::measure

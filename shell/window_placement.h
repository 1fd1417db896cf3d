#pragma once
// Geometry rules of the main window and the overlay that need no window: where a saved window
// opens on the work area, how the overlay picture shifts when the map area changes size, where
// the drawing surface and the mode banners go.
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>

namespace zelmar::shell {

// The map providers, numbered as OldMapNo numbers them.
enum class Provider { Google = 0, Yahoo = 1, Goo = 2, Other = 3 };

inline constexpr int kWorkAreaMargin = 50;
// The narrowest map a restored window may show.
inline constexpr int kMinimumRestoredMapWidth = 200;
inline constexpr int kParkOffset = 1000; // browser panel parked beyond the right edge
inline constexpr int kGooLatlonStrip = 40;
inline constexpr double kMapPageShiftFactor = 0.9;

// The Form section of the settings file; absent keys are empty.
struct SavedFormPlace {
    std::optional<int> width, height, left, top;
};

struct WindowPlacement {
    QRect geometry;          // left, top, width, height of the window
    bool madeNormal = false; // the window did not fit and was made normal-sized
};

// The window's top-left moved so that the window lies wholly on the work area: raised to its left
// and top edges, and pulled back from its right and bottom ones (a monitor that is gone, a
// hand-edited place), so that no part of the window is out of reach. A window larger than the
// work area keeps its left and top on the work area's.
QPoint keepWindowOnWorkArea(QPoint topLeft, QSize size, QRect workArea);

// Size from the saved values (current size for missing ones); when the work area is narrower or
// lower than that, or a saved side is shorter than `minimum` (or not above 0), the work area
// less 50 each way; position from the saved values (50, 50 by default), moved wholly onto the
// work area.
WindowPlacement placeSavedWindow(const SavedFormPlace& saved, QSize current, QRect workArea,
                                 QSize minimum = {});

// How far the overlay picture moves when the map area goes from oldSize to newSize: half the
// change, vertically 0.9 of that for the Google and Yahoo pages (their map sits lower).
QPointF pictureShift(QSize oldSize, QSize newSize, Provider provider);

// The drawing surface inside the overlay: the whole overlay, or below a 40-pixel strip for the
// newer goo page (an address that starts with the goo base and holds "latlon").
QRect canvasRect(QSize overlaySize, bool gooLatlonPage);

// Mode banner and the covers over page controls.
struct BlindInput {
    Provider provider = Provider::Google;
    QRect canvas;         // ImgCanvas geometry in the overlay
    int blindWidth = 225; // PanelBlind's current width
    int blindHeight = 40;
    int blind2Height = 50;         // PanelBlind2's height
    int mapLeft = 0, mapWidth = 0; // the map element in the page
    bool gooLatlonPage = false;
};

struct BlindLayout {
    bool apply = false; // nothing happens with the own-URL provider
    QRect blind;        // PanelBlind
    bool blind2Visible = false;
    std::optional<QRect> blind2; // PanelBlind2, when its place changes
    bool blind3Visible = false;
    QPoint blind3Pos;
};

BlindLayout showModeBlindLayout(const BlindInput& in);

} // namespace zelmar::shell

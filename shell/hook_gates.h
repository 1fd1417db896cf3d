#pragma once
// Decisions of the hook mouse-message handling that need no window: which gate turns an event
// away, whether a left release is a click or the end of a drag, what the page's zoom label says,
// and the two bounded polling loops that wait for the page after a drag or a wheel turn.
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace zelmar::shell {

// Mouse message identifiers carried in wParam.
inline constexpr unsigned kWmMouseMove = 0x0200;
inline constexpr unsigned kWmLButtonDown = 0x0201;
inline constexpr unsigned kWmLButtonUp = 0x0202;
inline constexpr unsigned kWmRButtonDown = 0x0204;
inline constexpr unsigned kWmRButtonUp = 0x0205;
inline constexpr unsigned kWmMouseWheel = 0x020A;

// What the gates look at, before any page access. The flags cost nothing; the questions about
// the cursor ask the X server (the cursor position, the window under it), so they are asked only
// when every gate before theirs is open.
struct HookGateInput {
    bool mapLoading = false;
    bool mapTabActive = true;
    bool vertualMouseUp = false;
    bool mapOperationMode = false;
    bool versionFormClosing = false;
    bool urlIsGooBase = false; // the URL box holds exactly the goo start address
    bool providerIsOther = false;
    bool mapDragging = false;
    // The window under the cursor is, or is owned by, the version dialog.
    std::function<bool()> cursorOverVersionForm = [] { return false; };
    // Under the cursor: the main window or the overlay.
    std::function<bool()> cursorOverOwnWindow = [] { return true; };
    // Inside ImgCanvas's screen rectangle.
    std::function<bool()> cursorInsideCanvas = [] { return true; };
};

// The ten gates in the order they are tested.
enum class HookGate {
    Pass = 0,
    MapLoading = 1,
    NotMapTab = 2,
    VertualMouseUp = 3,
    OverVersionForm = 4,
    VersionFormClosing = 5, // the caller also clears the dialog's closing flag
    GooStartPage = 6,
    OtherProviderNoDrag = 7,
    NotMapModeNoDrag = 8,
    ForeignWindow = 9,
    OutsideCanvas = 10,
};

// The gates in order, up to and including `last`: the first that is closed, or Pass.
HookGate firstClosedGate(const HookGateInput& in, HookGate last = HookGate::OutsideCanvas);

// True for the messages the handling acts on: left press, left release, wheel turn. For any
// other (every pointer motion on the desktop) only the gates up to the version dialog's closing
// flag matter, as that one clears the flag; the rest would turn away what is ignored anyway.
bool hookMessageActedOn(unsigned wParam);
inline HookGate lastGateFor(unsigned wParam) {
    return hookMessageActedOn(wParam) ? HookGate::OutsideCanvas : HookGate::VersionFormClosing;
}

// Half-open screen rectangle test: the right and bottom edges are outside.
bool insideScreenRect(int x, int y, int left, int top, int width, int height);

enum class ReleaseKind {
    NoPress, // no press was registered (press point exactly (0, 0))
    Click,   // less than 5 pixels in both directions
    DragEnd,
};

// Press at `down` (not rounded), release at `up` (rounded cursor). A differences of 5 or more
// pixels in either direction (after rounding halves to even) ends a drag.
ReleaseKind classifyRelease(QPointF down, QPoint up);

// The map-type word of the page's zoom label "zoomlevel=<z>;<type> D = <m>": the text between the
// first ";" and the first " D = ", trimmed, or everything after ";" when there is no " D = ",
// lower-cased.
QString mapTypeFromZoomLabel(const QString& label);

// The zoom level text of that label: from the 11th character up to the character before the
// first ";".
QString zoomTextFromZoomLabel(const QString& label);

// Reading a drag distance: both values as text, or nothing when the page could not be read.
struct DragDistanceText {
    QString x, y;
};

struct DragDistanceResult {
    double x = 0;
    double y = 0;
    int reads = 0;             // page reads done
    bool fromMouse = false;    // the mouse difference was taken
    bool stoppedByEnd = false; // the program began closing during a wait
};

inline constexpr int kDragDistanceTries = 16;

// Up to 16 times, while both lengths are 0: read both values (non-numbers, and lengths beyond
// the screen's width or height, count as 0), then wait (the wait returns true when the program
// is ending). A failed read takes the mouse difference at once; two zeros after all tries take
// it too.
DragDistanceResult pollDragDistance(const std::function<std::optional<DragDistanceText>()>& read,
                                    const std::function<bool()>& waitAndCheckEnding,
                                    QPointF mouseDifference, QSizeF screen);

struct ZoomPollResult {
    int polls = 0;
    bool changed = false; // a level other than the slider's was read
    int zoom = 0;         // last level read (the starting one when nothing was read)
    QString zoomText;     // last non-empty zoom text read (empty when none)
    bool stoppedByEnd = false;
};

inline constexpr int kZoomPollTries = 8;

// Up to 8 times: wait (returns true when the program is ending), read the zoom label; a
// non-empty label with a level from 0 to 21 gives the zoom text and its integer value; stop when
// that differs from sliderValue. Any other reading leaves the level as it was and counts as a
// poll.
ZoomPollResult pollZoomAfterWheel(const std::function<QString()> readZoomLabel,
                                  const std::function<bool()>& waitAndCheckEnding, int sliderValue);

// The goo position polls (up to 8 tries while unchanged): wait, stop when ending, refresh.
// `unchanged` tells whether the watched values are still the remembered ones.
struct GooPollResult {
    int polls = 0;
    bool stoppedByEnd = false;
};
GooPollResult pollGooChange(const std::function<bool()>& unchanged,
                            const std::function<bool()>& waitAndCheckEnding,
                            const std::function<void()>& refresh);

} // namespace zelmar::shell

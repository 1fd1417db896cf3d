// Our two map pages in the real engine, offline: every function of the page contract has the
// effect the program relies on, and every element reads with the exact content it parses.
#include "webengine_env.h"

#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWidget>
#include <QtMath>

#include <cmath>

using namespace zelmar::mapview;
using namespace zelmar::mapview::testing;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The test parameter: one page and what differs about it. The order of types matters: the first is
// the type shown after loading, and the settling test takes the other three by index. minZoom and
// maxZoom are page zooms, so Yahoo's 1 is Web Mercator zoom 0. A zoomOffset of 0 also serves as
// the sign of the Google page when tests pick a foreign map type or a suite name.
struct Flavour {
    const char* page;
    const char* mapId;
    QStringList types;
    int zoomOffset; // page zoom minus Web Mercator zoom
    int minZoom;
    int maxZoom;
};

const Flavour kGoogle{
    "GoogleMap.html", "map_canvas", {"roadmap", "satellite", "hybrid", "terrain"}, 0, 0, 21};
const Flavour kYahoo{"YahooMap.html", "map", {"地図", "写真", "航空写真", "地下街"}, 1, 1, 21};

// The -1 defaults are values no good reading has, so after a failed parse the comparisons in the
// tests fail too.
struct ZoomLevel {
    QString label;
    int zoom = -1;
    QString type;
    double d = -1;
};

// Cuts the text at fixed places: "ZoomLevel:7;roadmap D = 120.5" has a label of 10 characters, ';'
// at 11 and " D = " at 19, which gives zoom 7, the type from 12 with length 19 - 11 - 1 = 7, and
// the scale from 24 on.
ZoomLevel readZoomLevel() {
    const QString s = browser().GetTagValue("zoomlevel", "innerHTML");
    ZoomLevel z;
    z.label = s.left(10);
    const qsizetype semi = s.indexOf(';');
    const qsizetype dpos = s.indexOf(" D = ");
    if (semi < 0 || dpos < 0) {
        // ASSERT macros need a function that returns void, so the failure is recorded here and the
        // unfilled defaults are returned.
        ADD_FAILURE() << "zoomlevel unreadable: " << s.toStdString();
        return z;
    }
    z.zoom = s.mid(10, semi - 10).toInt();
    z.type = s.mid(semi + 1, dpos - semi - 1);
    bool ok = false;
    z.d = s.mid(dpos + 5).toDouble(&ok);
    EXPECT_TRUE(ok) << s.toStdString();
    return z;
}

// 1000 lies outside both coordinate ranges, so a centre that could not be split is not taken for a
// place.
struct Center {
    QString label;
    double lat = 1000;
    double lng = 1000;
    QString text;
};

// "Center:" is 7 characters. The rest is kept as text as well as parsed, since some tests compare
// the exact digits the page wrote and others compare numbers with a tolerance. Without exactly one
// comma, lat and lng keep their 1000.
Center readCenter() {
    const QString s = browser().GetTagValue("center", "innerHTML");
    Center c;
    c.label = s.left(7);
    c.text = s.mid(7);
    const QStringList parts = c.text.split(',');
    if (parts.size() == 2) {
        c.lat = parts[0].toDouble();
        c.lng = parts[1].toDouble();
    }
    return c;
}

// The ground length of 100 pixels in metres, at a latitude in degrees. The world is 256 * 2^zoom
// pixels wide, hence the + 8, and a parallel shrinks with the cosine of its latitude. At the
// equator and zoom 2 that is 40075016.686 / 1024 * 100, about 3913577. It takes a Web Mercator
// zoom, not a page zoom.
double mercatorD(double lat, int mercatorZoom) {
    return 40075016.686 * std::cos(lat * kPi / 180.0) / std::pow(2.0, mercatorZoom + 8) * 100.0;
}

// Great-circle distance by the haversine formula, on a sphere of radius 6371 km, with arguments in
// degrees. One degree of latitude comes to about 111.2 km.
double km(double lat1, double lng1, double lat2, double lng2) {
    const double r = kPi / 180.0;
    const double a =
        std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
        std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lng2 - lng1) * r / 2), 2);
    return 2 * 6371.0 * std::asin(std::sqrt(a));
}

QString value(const char* id) {
    return browser().GetTagValue(id, "value");
}

// Calls a page function and waits until the page has run it: scripts run in order, so the
// answer to a later read means the call is done.
void call(const QString& name, const QVariantList& params = {}) {
    browser().CallJS(name, params);
    browser().evaluate(QStringLiteral("1"));
}

// The engine takes its input through a child widget that the view names as its focus proxy; events
// sent to the view itself would not reach the page. It is looked up afresh for each event rather
// than kept.
QWidget* inputTarget() {
    return browser().view()->focusProxy();
}

// Real time stamps: the engine counts a press as a double click by time and place.
ulong eventTime() {
    // One clock serves the whole test program, so stamps keep rising from one helper call to the
    // next and from test to test. The added 100000 ms keeps the first stamps well away from 0.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<ulong>(clock.elapsed()) + 100000;
}

// The point is in the coordinates of the input widget. `button` is the one that changed and
// `buttons` those down afterwards: a press names the left button in both, a release has none left
// in `buttons`, and a move during a drag has it in `buttons` alone. sendEvent delivers before it
// returns, which keeps a sequence in order, but the page reacts later, so the callers pump.
void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent ev(type, QPointF(p), inputTarget()->mapToGlobal(QPointF(p)), button, buttons,
                   Qt::NoModifier);
    ev.setTimestamp(eventTime());
    QCoreApplication::sendEvent(inputTarget(), &ev);
}

void click(QPoint p) {
    mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    pump(150);
}

// The order Qt itself uses: the second press arrives as MouseButtonDblClick in place of a
// MouseButtonPress. Nothing is pumped in between, so the stamps of the two presses lie close
// together and the engine can count them as a pair.
void doubleClick(QPoint p) {
    mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    pump(400);
}

void drag(QPoint from, QPoint to) {
    mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    pump(50);
    // From (500,350) to (620,290) each step is (10,-5), and step 12 lands exactly on the end
    // point. Multiplying before dividing keeps rounding from adding up over the steps. The pumps
    // let the page see separate moves rather than one jump.
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        mouse(QEvent::MouseMove, from + (to - from) * i / kSteps, Qt::NoButton, Qt::LeftButton);
        pump(30);
    }
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    pump(200);
}

// The keypad "+", which the page's keyboard handling takes as zoom in.
void keypadPlus() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    press.setTimestamp(eventTime());
    release.setTimestamp(eventTime());
    QCoreApplication::sendEvent(inputTarget(), &press);
    QCoreApplication::sendEvent(inputTarget(), &release);
    pump(400);
}

class MapPage : public ::testing::TestWithParam<Flavour> {
protected:
    // The page is loaded anew for each test, so zoom, centre, markers and modes set by one test do
    // not reach the next. The load counts as done when the page has set data-ready on its body;
    // until then the script gives null. The size of the view belongs to the widget, so a test that
    // changes it has to put it back.
    void SetUp() override {
        const Flavour& f = GetParam();
        ASSERT_TRUE(
            load(dataPageUrl(f.page, "offline=1"), "document.body.getAttribute('data-ready')"));
    }
    const Flavour& f() const { return GetParam(); }
    // Mercator zoom 6 is page zoom 6 on Google and 7 on Yahoo. Tests that pass a bare number to
    // ChangeZoom mean the page zoom.
    int pageZoom(int mercatorZoom) const { return mercatorZoom + f().zoomOffset; }
};

TEST_P(MapPage, ElementsReadWithTheirExactShape) {
    TWebBrowserEx& b = browser();
    const ZoomLevel z = readZoomLevel();
    EXPECT_EQ(z.label, "ZoomLevel:");
    EXPECT_EQ(z.zoom, pageZoom(6));
    EXPECT_EQ(z.type, f().types.first());
    EXPECT_GT(z.d, 0);

    const Center c = readCenter();
    EXPECT_EQ(c.label, "Center:");
    EXPECT_EQ(c.text, "35.681236,139.767125");

    const QString address = value("address");
    EXPECT_TRUE(address.startsWith(QStringLiteral("中心地: "))) << address.toStdString();
    EXPECT_TRUE(address.contains(QStringLiteral("東京都"))) << address.toStdString();

    EXPECT_EQ(value("LLaddress"), "");
    EXPECT_EQ(value("drag_distance_x"), "0");
    EXPECT_EQ(value("drag_distance_y"), "0");
    EXPECT_EQ(b.GetTagValue(f().mapId, "offsetLeft"), "0");
    EXPECT_EQ(b.GetTagValue(f().mapId, "offsetTop"), "0");
    // Other tests build on this 1000 x 700 size: they take the pixel (500,350) as the centre of
    // the map.
    EXPECT_EQ(b.GetTagValue(f().mapId, "offsetWidth"), "1000");
    EXPECT_EQ(b.GetTagValue(f().mapId, "offsetHeight"), "700");
    // Offline means no tile is ever asked for.
    EXPECT_FALSE(b.GetHTMLSource().contains(QRegularExpression("<img[^>]*leaflet-tile")));
    screenshot(QString(f().page).replace(".html", "-tokyo-z6"));
}

// The state the program's waits end on: ready once the page takes calls; "moving" from a call
// or move until the map has stopped and been drawn, then "settled", with what the call did
// already readable; a button held on the map keeps it from settling until released.
TEST_P(MapPage, MapStateSaysWhenACallHasSettled) {
    auto state = [] { return value("map_state"); };
    EXPECT_TRUE(waitUntil([&] { return state() == "settled"; }, 5000));
    struct Case {
        const char* name;
        QString function;
        QVariantList params;
    };
    // The zoom is a page zoom, so 8 is read back on both pages. The last case changes nothing on
    // the map and still has to pass through "moving" and settle, or a wait after such a call would
    // have nothing to go by.
    const Case cases[] = {
        {"zoom", "ChangeZoom", {8}},
        {"pan", "PanTo", {34.7, 135.5}},
        {"map type", "SetMapType", {f().types.value(1)}},
        {"a call that moves nothing", "SetPointName", {QStringLiteral("Point0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CallJS directly rather than call(): the extra round trip in call() could give the page
        // time to draw and settle before the state is read.
        browser().CallJS(c.function, c.params);
        EXPECT_EQ(state(), "moving") << "read right after the call, before a frame was drawn";
        EXPECT_TRUE(waitUntil([&] { return state() == "settled"; }, 5000));
    }
    EXPECT_EQ(readZoomLevel().zoom, 8);
    EXPECT_EQ(readCenter().text, "34.7,135.5");

    const QPoint mid(500, 350);
    mouse(QEvent::MouseMove, mid, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton);
    // Nothing moves while the button is down, and 300 ms would give the page time to settle if it
    // took no notice of the press.
    pump(300);
    EXPECT_EQ(state(), "moving") << "a button held on the map may start a drag";
    mouse(QEvent::MouseButtonRelease, mid, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(waitUntil([&] { return state() == "settled"; }, 5000));
}

// "settled" only once a frame painted after the last change has been painted: the page's frames
// are counted (and can be slowed, or have a call slipped in after their callback) and every
// value map_state takes is logged with the frames so far. Each case must end with a single
// "settled", taken in a frame after the last "moving".
TEST_P(MapPage, MapStateSettlesOnlyAfterTheChangeIsPainted) {
    auto state = [] { return value("map_state"); };
    ASSERT_TRUE(waitUntil([&] { return state() == "settled"; }, 5000));
    // The element gets a `value` property of its own that logs "state@frame" and then passes on to
    // the built-in accessor, so the page and GetTagValue go on working as before. The
    // requestAnimationFrame wrapper counts a frame before running the page's callback. `slow`
    // delays the request for a frame; `slip` is a script queued once, ahead of any zero-delay
    // timer that the callback itself starts. The wrappers last until the next load.
    ASSERT_EQ(browser().evaluate(QStringLiteral(R"JS((function () {
      var e = document.getElementById('map_state');
      var v = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(e), 'value');
      window.zt = {frames: 0, log: [], slow: 0, slip: null};
      Object.defineProperty(e, 'value', {configurable: true,
        get: function () { return v.get.call(this); },
        set: function (s) { zt.log.push(s + '@' + zt.frames); v.set.call(this, s); }});
      var raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = function (cb) {
        var run = function (t) {
          ++zt.frames;
          if (zt.slip) { setTimeout(zt.slip, 0); zt.slip = null; }
          cb(t);
        };
        return zt.slow ? setTimeout(function () { raf(run); }, zt.slow) : raf(run);
      };
      return 'on';
    })())JS")),
              "on");
    // Gives a one-element JSON array such as ["写真"], which is just the argument list that apply()
    // takes, with the quoting done by the JSON writer.
    const auto asJson = [](const QString& s) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact));
    };
    QWidget* view = browser().view();
    const QSize size = view->size();
    struct Case {
        const char* name;
        QString setUp; // script run before the change
        std::function<void()> change;
    };
    // The map type cases take different entries of the list, so each call is a real change. In the
    // second, type 3 is set and type 2 slips in while the page is about to settle: the state may
    // settle only after that later change. The resize goes from 1000 x 700 to 880 x 610, and the
    // last case restores the size for the tests that follow.
    const Case cases[] = {
        {"a frame slower than 100 ms on a view on the screen", "zt.slow = 300;",
         [this] { browser().CallJS("SetMapType", {f().types.value(1)}); }},
        {"a call between a frame's callback and the task after it",
         "zt.slip = function () { SetMapType.apply(null, " + asJson(f().types.value(2)) + "); };",
         [this] { browser().CallJS("SetMapType", {f().types.value(3)}); }},
        {"a resize, whose moveend Leaflet sends 200 ms later", "",
         [&] { view->resize(size - QSize(120, 90)); }},
        {"and back", "", [&] { view->resize(size); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counter and log start afresh before the case's own script, which may set `slow` again.
        // The closing 1 gives the script a plain result to return.
        browser().evaluate("zt.frames = 0; zt.log = []; zt.slow = 0; " + c.setUp + " 1");
        c.change();
        ASSERT_TRUE(waitUntil([&] { return state() == "settled"; }, 5000));
        pump(600); // a late move would show here
        const QStringList log =
            browser().evaluate(QStringLiteral("zt.log.join(' ')")).split(QLatin1Char(' '));
        ASSERT_FALSE(log.isEmpty());
        // Settling too early shows up as a second entry: "settled" for the first change, then
        // "moving" and "settled" again for the later one.
        EXPECT_EQ(log.filter(QStringLiteral("settled@")).size(), 1) << log.join(' ').toStdString();
        EXPECT_TRUE(log.last().startsWith(QStringLiteral("settled@")))
            << log.join(' ').toStdString();
        const QStringList moving = log.filter(QStringLiteral("moving@"));
        ASSERT_FALSE(moving.isEmpty());
        // The numbers after '@' are frame counts: "moving@1 settled@3" compares 3 with 1. Equal
        // numbers would mean that the state settled in the very frame of the last change, before a
        // later one had been drawn.
        EXPECT_GT(log.last().section('@', 1).toInt(), moving.last().section('@', 1).toInt())
            << log.join(' ').toStdString();
    }
    browser().evaluate(QStringLiteral("zt.slow = 0; 1"));
}

TEST_P(MapPage, ScaleAgreesWithWebMercatorAtTheCentre) {
    struct Case {
        double lat, lng;
        int mercatorZoom;
    };
    // The equator, both hemispheres and latitudes up to 78 degrees, with Mercator zooms from 1 to
    // 20, so that a wrong cosine or a wrong zoom offset cannot hide in a single case.
    const Case cases[] = {
        {0, 0, 2},          {35.681236, 139.767125, 6}, {35.0, 135.0, 15},
        {60.17, 24.94, 10}, {-33.87, 151.21, 18},       {78.22, 15.65, 20},
        {-54.8, -68.3, 12}, {43.06, 141.35, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << "," << c.lng << " z" << c.mercatorZoom);
        call("ChangeZoom", {pageZoom(c.mercatorZoom)});
        call("PanTo", {c.lat, c.lng});
        const ZoomLevel z = readZoomLevel();
        const Center centre = readCenter();
        EXPECT_EQ(z.zoom, pageZoom(c.mercatorZoom));
        // Worked out from the centre the page reports, not the one asked for, so a centre that was
        // rounded or shifted does not count as an error of scale. The tolerance is 0.5 percent: at
        // the equator and zoom 2, about 19568 either way.
        const double expected = mercatorD(centre.lat, c.mercatorZoom);
        EXPECT_NEAR(z.d, expected, expected * 0.005);
    }
}

TEST_P(MapPage, ZoomIsClampedToTheFlavoursRange) {
    // Google: 25 becomes 21 and -3 becomes 0. Yahoo: 25 becomes 21 and -2 becomes 1. Text that is
    // no number leaves the zoom at the 9 set before it.
    call("ChangeZoom", {f().maxZoom + 4});
    EXPECT_EQ(readZoomLevel().zoom, f().maxZoom);
    call("ChangeZoom", {f().minZoom - 3});
    EXPECT_EQ(readZoomLevel().zoom, f().minZoom);
    call("ChangeZoom", {QStringLiteral("9")}); // a zoom sent as text works too
    EXPECT_EQ(readZoomLevel().zoom, 9);
    call("ChangeZoom", {QStringLiteral("abc")});
    EXPECT_EQ(readZoomLevel().zoom, 9);
}

TEST_P(MapPage, MapTypesOfTheFlavourOnly) {
    for (const QString& type : f().types) {
        call("SetMapType", {type});
        EXPECT_EQ(readZoomLevel().type, type);
    }
    // A type that belongs to the other page has to be ignored, so the last type set in the loop is
    // still the one shown.
    const QString other = f().zoomOffset == 0 ? QStringLiteral("写真") : QStringLiteral("roadmap");
    call("SetMapType", {other});
    EXPECT_EQ(readZoomLevel().type, f().types.last());
}

TEST_P(MapPage, PanToReadsBackTheSameText) {
    // 35.6f widened to a double is 35.5999985 or so; reading back "35.6" shows that a float
    // reaches the page with its own short digits.
    call("PanTo", {35.6f, 139.7f});
    EXPECT_EQ(readCenter().text, "35.6,139.7");
    call("PanTo", {QStringLiteral("-33.8688"), QStringLiteral("151.2093")});
    EXPECT_EQ(readCenter().text, "-33.8688,151.2093");
    // A longitude past the date line comes back wrapped: 190 - 360 = -170.
    call("PanTo", {10.0, 190.0});
    const Center c = readCenter();
    EXPECT_NEAR(c.lat, 10.0, 1e-6);
    EXPECT_NEAR(c.lng, -170.0, 1e-6);
}

TEST_P(MapPage, AddressesFromTheOfflinePlaceList) {
    struct Case {
        double lat, lng;
        const char16_t* expectedStart; // nullptr: empty
        const char16_t* contains;
    };
    const Case cases[] = {
        {35.6895, 139.6917, u"東京都", u"東京都"},
        {34.6937, 135.5023, u"大阪府", u"大阪市"},
        {43.0667, 141.35, u"北海道", u"札幌市"},
        {48.8566, 2.3522, u"フランス", u"パリ"},
        {40.7128, -74.0060, u"アメリカ合衆国", u"ニューヨーク"},
        {-80.0, 30.0, u"南極大陸", u"南極大陸"},
        {66.0, -175.0, u"ロシア", u"ロシア"}, // Chukotka, east of the date line
        {-30.0, -140.0, nullptr, nullptr},    // the open Pacific
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << "," << c.lng);
        // The same place is asked for in two ways: by the call, which fills LLaddress, and by
        // moving the centre there, which fills address. Both must give the same text, the second
        // behind its prefix. Where no address exists LLaddress must be empty, which also shows
        // that the answer of the row before has been cleared.
        call("GetAddressFromLatLng", {c.lat, c.lng});
        const QString got = value("LLaddress");
        if (!c.expectedStart) {
            EXPECT_EQ(got, "");
            continue;
        }
        EXPECT_TRUE(got.startsWith(QString::fromUtf16(c.expectedStart))) << got.toStdString();
        EXPECT_TRUE(got.contains(QString::fromUtf16(c.contains))) << got.toStdString();
        call("PanTo", {c.lat, c.lng});
        EXPECT_EQ(value("address"), QStringLiteral("中心地: ") + got);
    }
    // Inside Japan far from any municipal seat only the country is known.
    call("GetAddressFromLatLng", {43.66, 142.85}); // the Daisetsuzan mountains
    EXPECT_EQ(value("LLaddress"), QStringLiteral("日本"));
}

TEST_P(MapPage, GeocoderStepsThroughMatches) {
    // Starts far from Japan, so a search that did nothing could not pass for a hit.
    call("PanTo", {0.0, 0.0});
    call("DoGeocoder", {QStringLiteral("大阪"), 0});
    Center c = readCenter();
    EXPECT_LT(km(c.lat, c.lng, 34.6937, 135.5022), 2.0);
    // The second argument picks one of several matches, counted from 0. Match 1 must be another
    // place, more than 1 km from the first, yet still within 100 km of Osaka.
    call("DoGeocoder", {QStringLiteral("大阪"), 1});
    const Center second = readCenter();
    EXPECT_GT(km(second.lat, second.lng, c.lat, c.lng), 1.0);
    EXPECT_LT(km(second.lat, second.lng, 34.6937, 135.5022), 100.0);

    // A full street address is more than the place needs to be found by: it has to lead to within
    // 2 km of the same point in Osaka.
    call("DoGeocoder", {QStringLiteral("大阪府大阪市北区梅田1-1"), 0});
    c = readCenter();
    EXPECT_LT(km(c.lat, c.lng, 34.6937, 135.5022), 2.0);

    call("DoGeocoder", {QStringLiteral("Paris"), 0});
    c = readCenter();
    EXPECT_LT(km(c.lat, c.lng, 48.8566, 2.3522), 2.0);

    // Neither a name without matches nor a number past the last match may move the map.
    const QString before = readCenter().text;
    call("DoGeocoder", {QStringLiteral("存在しない地名xyz"), 0});
    call("DoGeocoder", {QStringLiteral("Paris"), 100000});
    EXPECT_EQ(readCenter().text, before);
    EXPECT_EQ(readZoomLevel().zoom, pageZoom(6)); // a search keeps the zoom, and so the scale
}

TEST_P(MapPage, PointPositionsAndGeodesicDistance) {
    // At Mercator zoom 12 the world is 256 << 12 = 1048576 pixels wide, so 100 pixels are 36000 /
    // 1048576, about 0.03433 degrees of longitude. One pixel is about 0.00034 degrees, which puts
    // the tolerances below well under a pixel.
    call("ChangeZoom", {pageZoom(12)});
    call("PanTo", {35.0, 135.0});
    const double d = readZoomLevel().d;

    // SetPointName says which end of the measurement the next GetPointLatLng fills. The distance
    // stays empty until Point1 has its position as well.
    call("SetPointName", {QStringLiteral("Point0")});
    call("GetPointLatLng", {500, 350});
    EXPECT_NEAR(value("point_lat").toDouble(), 35.0, 1e-4);
    EXPECT_NEAR(value("point_lng").toDouble(), 135.0, 1e-4);
    EXPECT_EQ(value("distance"), "");
    call("SetPointName", {QStringLiteral("Point1")});
    call("GetPointLatLng", {600, 350});
    EXPECT_NEAR(value("point_lng").toDouble(), 135.0 + 100.0 * 360.0 / (256 << 12), 1e-5);
    // 100 pixels along the parallel through the centre: the reported scale.
    EXPECT_NEAR(value("distance").toDouble(), d, d * 0.005);

    call("SetPointName", {QStringLiteral("Point0")}); // a new measurement starts empty
    EXPECT_EQ(value("distance"), "");
}

TEST_P(MapPage, DragDistanceIsHowFarTheContentMoved) {
    const Center before = readCenter();
    drag(QPoint(500, 350), QPoint(620, 290));
    // The page records the distance some time after the release, so wait for it to leave the "0"
    // it has after loading.
    EXPECT_TRUE(waitUntil([] { return value("drag_distance_x") != "0"; }));
    EXPECT_EQ(value("drag_distance_x"), "120");
    EXPECT_EQ(value("drag_distance_y"), "-60");
    const Center after = readCenter();
    EXPECT_LT(after.lng, before.lng); // content moved right: the centre is further west
    EXPECT_LT(after.lat, before.lat); // content moved up: the centre is further south
    call("ClearDragDistance");
    EXPECT_EQ(value("drag_distance_x"), "0");
    EXPECT_EQ(value("drag_distance_y"), "0");
}

TEST_P(MapPage, MeasuringModeKeepsDoubleClickAndKeysFromZooming) {
    const int z0 = readZoomLevel().zoom;
    click(QPoint(300, 300)); // the map has the keyboard focus, as after a user's click
    // The mode is passed as the text "true" or "false", not as a boolean.
    call("SetGettingLength", {QStringLiteral("true")});
    doubleClick(QPoint(400, 300));
    keypadPlus();
    // Gives a zoom that slipped through time to show up; without the pause the comparison could
    // pass too early.
    pump(600);
    EXPECT_EQ(readZoomLevel().zoom, z0);

    call("SetGettingLength", {QStringLiteral("false")});
    pump(600); // apart from the earlier clicks, so this is a fresh double click
    doubleClick(QPoint(600, 450));
    EXPECT_TRUE(waitUntil([&] { return readZoomLevel().zoom == z0 + 1; }));
    click(QPoint(300, 300));
    keypadPlus();
    EXPECT_TRUE(waitUntil([&] { return readZoomLevel().zoom == z0 + 2; }));
}

TEST_P(MapPage, MarkersShowTitlesAsTextAndGoAway) {
    TWebBrowserEx& b = browser();
    const QString title = QStringLiteral("<b id=\"injected\">目的地1</b>");
    call("SetMarker", {title});
    EXPECT_TRUE(b.GetHTMLSource().contains(QStringLiteral("&lt;b id=\"injected\"&gt;目的地1")));
    // If the title had been taken as markup, an element with this id would exist and its text
    // would be read. A missing element reads as empty.
    EXPECT_EQ(b.GetTagValue("injected", "innerHTML"), "");
    call("DeleteMarker");
    // A title fades out before it leaves the page.
    EXPECT_TRUE(waitUntil([&] { return !b.GetHTMLSource().contains(QStringLiteral("目的地1")); }));
}

// The offline map is drawn, on both sides of the date line, in the look of the map type.
TEST_P(MapPage, OfflineBaseMapShowsLandAndSeaAcrossTheDateLine) {
    call("SetMapType", {f().types.first()});
    call("ChangeZoom", {pageZoom(2)});
    call("PanTo", {0.0, 180.0});
    pump(300);
    const QImage shot = browser().view()->grab().toImage();
    // 256 * 2^2. With longitude 180 at x = 500, Alaska at -150 gives dx = -330, which wraps to 30
    // and lands at x = 500 + 85 = 585; Siberia at 130 gives -50 and x = 358. Latitude goes through
    // the Mercator formula, which puts the equator at y = 350 and 64 degrees north at y = 111.
    const double world = 1024.0; // pixels at Web Mercator zoom 2
    auto pixelAt = [&](double lat, double lng) {
        double dx = lng - 180.0;
        if (dx < -180.0) {
            dx += 360.0;
        }
        const double s = std::sin(lat * kPi / 180.0);
        const double y = 0.5 - std::log((1 + s) / (1 - s)) / (4 * kPi);
        return shot.pixelColor(qRound(500 + dx / 360.0 * world), qRound(350 + (y - 0.5) * world));
    };
    const QColor land(0xf2, 0xef, 0xe9), sea(0xaa, 0xd3, 0xdf);
    // Adds up the differences of the three channels. Land and sea are 72 + 28 + 10 = 110 apart, so
    // no colour can be within 24 of both; the slack takes up small differences in drawing.
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               24;
    };
    EXPECT_TRUE(near(pixelAt(64.0, -150.0), land)) << "Alaska";
    EXPECT_TRUE(near(pixelAt(64.0, 130.0), land)) << "Siberia";
    // Russia crosses the date line: its outline must not cut a band across the world.
    EXPECT_TRUE(near(pixelAt(70.0, 110.0), land)) << "northern Siberia";
    EXPECT_TRUE(near(pixelAt(66.0, -110.0), land)) << "northern Canada";
    EXPECT_TRUE(near(pixelAt(-25.0, 135.0), land)) << "Australia";
    EXPECT_TRUE(near(pixelAt(5.0, -150.0), sea)) << "Pacific east of the date line";
    EXPECT_TRUE(near(pixelAt(5.0, 165.0), sea)) << "Pacific west of the date line";
    screenshot(QString(f().page).replace(".html", "-dateline-z2"));
}

INSTANTIATE_TEST_SUITE_P(Flavours, MapPage, ::testing::Values(kGoogle, kYahoo),
                         [](const auto& info) {
                             // Replaces the default index in the test names, so a failure names
                             // the page. Test names take ASCII letters and digits, which rules out
                             // the map type names.
                             return std::string(info.param.zoomOffset == 0 ? "Google" : "Yahoo");
                         });

// Separate suites with the same fixture: their tests run for one page alone, and the MapPage tests
// are not run again for them.
class GooglePage : public MapPage {};
class YahooPage : public MapPage {};

TEST_P(GooglePage, RouteMarksSitAtMapPixels) {
    TWebBrowserEx& b = browser();
    call("SetStart_EndMarker", {QStringLiteral("出発"), 250, 200});
    call("SetStart_EndMarker", {QStringLiteral("到着"), 700, 500});
    const QString src = b.GetHTMLSource();
    EXPECT_TRUE(src.contains(QStringLiteral("出発")));
    EXPECT_TRUE(src.contains(QStringLiteral("到着")));
    // The mark's anchor is the map pixel it was set at.
    const QRegularExpression re(QStringLiteral(
        "translate3d\\((-?\\d+)px, (-?\\d+)px, 0px\\)[^>]*><div class=\"zelmar-route-mark\">出発"));
    // [^>]* keeps the match inside the tag that directly holds the mark, so the offsets belong to
    // that mark. Leaflet places markers relative to its map pane, and as the map has not been
    // moved since loading, those offsets equal map pixels.
    const auto m = re.match(src);
    ASSERT_TRUE(m.hasMatch()) << src.toStdString();
    EXPECT_EQ(m.captured(1).toInt(), 250);
    EXPECT_EQ(m.captured(2).toInt(), 200);
    call("DeleteMarker");
    EXPECT_FALSE(b.GetHTMLSource().contains(QStringLiteral("出発")));
    // Yahoo's functions are not on this page.
    EXPECT_EQ(b.evaluate("typeof SetTitle"), "undefined");
}

TEST_P(YahooPage, TitledLabelGoesWhereTheNextClickIs) {
    TWebBrowserEx& b = browser();
    call("SetTitle", {QStringLiteral("ラベルA")});
    click(QPoint(300, 200));
    EXPECT_TRUE(waitUntil([&] { return b.GetHTMLSource().contains(QStringLiteral("ラベルA")); }));
    click(QPoint(600, 400)); // the title is used once
    EXPECT_EQ(b.GetHTMLSource().count(QStringLiteral("ラベルA")), 1);

    // Here GetAddress works as a command, not as a label: ShowAddress puts the address of the
    // given pixel in a popup, Tokyo at the centre after loading, and a click afterwards must not
    // leave a label with that word.
    call("SetTitle", {QStringLiteral("GetAddress")});
    call("ShowAddress", {500, 350});
    EXPECT_TRUE(b.GetHTMLSource().contains(QStringLiteral("zelmar-address-popup\">東京都")));
    click(QPoint(200, 500));
    EXPECT_FALSE(b.GetHTMLSource().contains(QStringLiteral(">GetAddress<")));
    EXPECT_EQ(b.evaluate("typeof SetStart_EndMarker"), "undefined");
}

TEST_P(YahooPage, CentreMarkComesAndGoes) {
    TWebBrowserEx& b = browser();
    EXPECT_EQ(b.GetTagValue("center_mark", "offsetWidth"), "32");
    call("RemoveCenterMark");
    // "0" rather than an empty reading: the element is still in the page but takes up no room. An
    // element that had been removed would read as empty.
    EXPECT_EQ(b.GetTagValue("center_mark", "offsetWidth"), "0");
    call("AddCenterMark");
    EXPECT_EQ(b.GetTagValue("center_mark", "offsetWidth"), "32");
    call("ChangeZoom", {11});
    call("SetMapType", {QStringLiteral("写真")});
    screenshot("YahooMap-tokyo-z11-photo");
}

// The program's mode banner ("距離測定中", "メモ書き中") lies over the top of the page; the zoom
// buttons stay clear of it. On the Google page the square cover at the bottom right exists to keep
// the zoom buttons from the mouse: it covers them whole.
TEST_P(MapPage, ZoomButtonsStayClearOfTheBannerAndUnderTheCover) {
    TWebBrowserEx& b = browser();
    const QStringList box =
        b.evaluate(
             "(function () { var r = document.querySelector('.leaflet-control-zoom')"
             ".getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom].join(); })()")
            .split(',');
    ASSERT_EQ(box.size(), 4);
    // Rounded outwards, so partly covered pixels count as part of the buttons. QRect includes its
    // bottom right point, hence the - 1: edges at 10 and 44 give the pixels 10 to 43.
    const QRect zoom(QPoint(qFloor(box[0].toDouble()), qFloor(box[1].toDouble())),
                     QPoint(qCeil(box[2].toDouble()) - 1, qCeil(box[3].toDouble()) - 1));
    // A hidden control has the box 0,0,0,0, which makes an empty rectangle; that would overlap
    // nothing and let the banner check pass for no reason.
    ASSERT_FALSE(zoom.isEmpty());
    const QSize page(b.GetTagValue(f().mapId, "offsetWidth").toInt(),
                     b.GetTagValue(f().mapId, "offsetHeight").toInt());
    zelmar::shell::BlindInput in;
    in.provider = QLatin1String(f().page) == QLatin1String(kGoogle.page)
                      ? zelmar::shell::Provider::Google
                      : zelmar::shell::Provider::Yahoo;
    in.canvas = QRect(QPoint(0, 0), page);
    in.mapLeft = 0;
    in.mapWidth = page.width();
    const zelmar::shell::BlindLayout blinds = zelmar::shell::showModeBlindLayout(in);
    SCOPED_TRACE(::testing::Message() << "zoom buttons " << zoom.x() << "," << zoom.y() << " "
                                      << zoom.width() << "x" << zoom.height());
    EXPECT_FALSE(zoom.intersects(blinds.blind));
    if (in.provider == zelmar::shell::Provider::Google) {
        // blind2 is dereferenced below, so the test has to stop here when it holds no value.
        ASSERT_TRUE(blinds.blind2Visible && blinds.blind2);
        EXPECT_TRUE(blinds.blind2->contains(zoom));
    }
    screenshot(QString(f().page).replace(".html", "-zoom-buttons"));
}

// Suites derived from MapPage need an instantiation of their own, or their tests do not run. With
// no name function given, the tests end in the index 0.
INSTANTIATE_TEST_SUITE_P(Google, GooglePage, ::testing::Values(kGoogle));
INSTANTIATE_TEST_SUITE_P(Yahoo, YahooPage, ::testing::Values(kYahoo));

} // namespace

/*
 * Follows a straight-line measurement from the choice of source to the label on the map. The
 * distance comes from the page, from a web service whose query and answer are text, or from pixels
 * times scale. Numbers from the page or the service are checked before use, and one that cannot be
 * a position or distance yields no value. The result is formatted by the line rule in metres or
 * yards, and its label is placed inside the overlay with the hide button above it.
 */
#include "measure/line_distance.h"

#include "measure/length_text.h"
#include "measure/move_length.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zelmar::measure {
namespace {

TEST(LineDistance, SourceByProviderAndServiceSettings) {
    const QString url = QStringLiteral("https://service.example");
    const QString id = QStringLiteral("my-id");
    struct Row {
        const char* name;
        bool google, yahoo;
        QString url, id;
        LineDistanceSource source;
    };
    // The service is used for Yahoo alone, and only when both the address and a non-blank id are
    // set; otherwise Yahoo falls back to the page's distance. The other two providers ignore the
    // settings, although their rows carry both.
    const Row rows[] = {
        {"Google: the page's distance", true, false, url, id, LineDistanceSource::PageDistance},
        {"Yahoo with a service", false, true, url, id, LineDistanceSource::Service},
        {"Yahoo, no service address", false, true, {}, id, LineDistanceSource::PageDistance},
        {"Yahoo, no application id", false, true, url, {}, LineDistanceSource::PageDistance},
        {"Yahoo, blank id", false, true, url, QStringLiteral("  "),
         LineDistanceSource::PageDistance},
        {"goo or own URL", false, false, url, id, LineDistanceSource::PixelsOnly},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(LineDistanceSourceFor(r.google, r.yahoo, r.url, r.id), r.source);
    }
}

TEST(LineDistance, QueryKeepsPlusAndCommaAndLongitudeFirst) {
    // The struct takes latitude first while the query writes longitude first, so 35.6, 139.7 must
    // come out as 139.7,35.6.
    const LinePointLatLng p0{35.6L, 139.7L};
    const LinePointLatLng p1{35.7L, 139.8L};
    const QString expected = QStringLiteral("http://127.0.0.1:8080/OpenLocalPlatform/V1/distance"
                                            "?coordinates=139.7,35.6+139.8,35.7&appid=ABC");
    EXPECT_EQ(
        DistanceQueryUrl(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("ABC"), p0, p1),
        expected);
    // A trailing "/" on the setting does not double the slash.
    EXPECT_EQ(
        DistanceQueryUrl(QStringLiteral("http://127.0.0.1:8080/"), QStringLiteral("ABC"), p0, p1),
        expected);
    // A system format with a decimal comma would split the pairs; the query keeps ".".
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(
        DistanceQueryUrl(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("ABC"), p0, p1),
        expected);
    QLocale::setDefault(QLocale::c());
}

TEST(LineDistance, CoordinateTextIsShortestWithFifteenDigits) {
    struct Row {
        long double v;
        const char* text;
    };
    // Fifteen significant digits in total, not fifteen decimals: 35.1234567890123 has two before
    // the point and thirteen after. Trailing zeros are dropped, and small values stay in plain
    // notation, never 1e-05.
    const Row rows[] = {
        {139.7L, "139.7"},
        {-33.8688L, "-33.8688"},
        {180, "180"},
        {35.12345678901234567L, "35.1234567890123"},
        {0.00001L, "0.00001"},
        {-0.000012345L, "-0.000012345"},
        {0, "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(CoordinateText(r.v), QString::fromLatin1(r.text));
    }
}

TEST(LineDistance, AnswerIsReadFromTheFirstDistanceLine) {
    struct Row {
        const char* name;
        const char* body;
        // Two outcomes must be kept apart: an answer with no distance line gives 0, while a
        // distance line that cannot be read gives nullopt.
        std::optional<long double> km;
    };
    const Row rows[] = {
        {"one line", "<Distance>12.5</Distance>", 12.5L},
        {"XML document, CR LF",
         "<?xml version=\"1.0\"?>\r\n<YDF>\r\n<Feature>\r\n<Geometry>\r\n"
         "<Distance>12.5</Distance>\r\n</Geometry>\r\n</Feature>\r\n</YDF>\r\n",
         12.5L},
        {"blanks around the number", "<Result>\n  <Distance> 0.25 </Distance>\n", 0.25L},
        {"the first tagged line wins", "<Distance>1</Distance>\n<Distance>2</Distance>", 1},
        {"no closing tag on that line", "<Distance>12.5\n</Distance>", std::nullopt},
        {"not a number", "<Distance>far</Distance>", std::nullopt},
        {"empty between the tags", "<Distance></Distance>", std::nullopt},
        {"no distance line", "<Error><Message>invalid appid</Message></Error>", 0},
        // Found by fuzzing: a negative distance was shown as a length.
        {"negative distance", "<Property><Distance>-024</Distance></Property>", std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Comparing the optionals themselves keeps nullopt distinct from 0 and needs no
        // dereference.
        EXPECT_EQ(DistanceKmFromAnswer(QByteArray(r.body)), r.km);
    }
    // 12.5 km is shown by the line rule.
    EXPECT_EQ(
        LineLengthText(*DistanceKmFromAnswer("<Distance>12.5</Distance>") * 1000, false).text(),
        QStringLiteral("12.50Km"));
}

// A distance beyond about 10^125 km (the distance-answer fuzz target) filled its label with
// whatever stood in a fixed 128-character buffer; any finite answer is written out in full.
TEST(LineDistance, HugeAnswerIsShownAsAPlainNumber) {
    const std::optional<long double> km = DistanceKmFromAnswer("<Distance>1e200</Distance>");
    ASSERT_TRUE(km.has_value());
    for (bool yard : {false, true}) {
        const QString number = LineLengthText(*km * 1000, yard).number;
        // 1e200 km is 1e203 m, which has 204 integer digits; dividing by 0.9144 for yards gives
        // about 1.09e203, also 204. The range leaves room for rounding around the power of ten.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{200,205}\\.[0-9]{2}$"))
                        .match(number)
                        .hasMatch())
            << number.left(40).toStdString();
    }
}

// goo and own URLs have nothing but the pixels and the scale.
TEST(LineDistance, PixelEstimateThroughTheLineRule) {
    // 100 pixels at 2 m per pixel are 200 m, and 200 / 0.9144 is 218.72 yards.
    const long double metres = GetMoveLength(SinglePoint{10, 20}, SinglePoint{110, 20}) * 2;
    EXPECT_EQ(LineLengthText(metres, false).text(), QStringLiteral("200.00m"));
    EXPECT_EQ(LineLengthText(metres, true).text(), QStringLiteral("218.72ヤード"));
}

TEST(LineDistance, PageNumbers) {
    // The expected value is a double widened to long double: the page's text is read at double
    // precision, so 35.681236L would not match where long double is wider.
    EXPECT_EQ(PageNumber(QStringLiteral("35.681236"), kPageLatitude),
              static_cast<long double>(35.681236));
    EXPECT_EQ(PageNumber(QStringLiteral(" 1234.5 "), kPageDistanceMetres), 1234.5L);
    for (const char* text : {"", "undefined", "NaN"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(PageNumber(QString::fromLatin1(text), kPageDistanceMetres).has_value());
    }
    // The page's answers are outside input: what no position or distance can be is no answer.
    struct Row {
        const char* text;
        PageRange range;
        bool ok;
    };
    // The limits themselves are accepted: 90 and -180 pass, while -90.0000001 is refused. A
    // distance may be neither negative nor as long as 4e7 m.
    const Row rows[] = {
        {"90", kPageLatitude, true},        {"-90.0000001", kPageLatitude, false},
        {"-180", kPageLongitude, true},     {"180.5", kPageLongitude, false},
        {"1e300", kPageLongitude, false},   {"20037508.343", kPageDistanceMetres, true},
        {"-1", kPageDistanceMetres, false}, {"4e7", kPageDistanceMetres, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(PageNumber(QString::fromLatin1(r.text), r.range).has_value(), r.ok);
    }
    EXPECT_FALSE(LinePointLatLng{}.known());
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument
    // in two.
    EXPECT_FALSE((LinePointLatLng{35, kUnknownLng}.known()));
    // known() is wider than the page's ranges: longitude 360 counts as known here, although
    // PageNumber already refuses 180.5.
    EXPECT_TRUE((LinePointLatLng{-90, 360}.known()));
}

TEST(LineDistance, ResultLabelStaysInsideTheOverlay) {
    const QSizeF overlay(800, 600);
    const QSizeF panel(100, 30);
    struct Row {
        const char* name;
        QPointF start, end;
        QPointF place;
    };
    // The label is centred on the line's middle and then pushed back inside. In the first row the
    // middle (200, 150) less half the panel (50, 15) gives (150, 135). Near the right edge 785 -
    // 50 = 735 would overrun, so x becomes 800 - 100 = 700; near the top left, negative values
    // become 0.
    const Row rows[] = {
        {"centred on the middle", {100, 100}, {300, 200}, {150, 135}},
        {"near the right edge", {780, 300}, {790, 310}, {700, 290}},
        {"near the top left", {0, 0}, {20, 10}, {0, 0}},
        {"near the bottom", {400, 590}, {400, 599}, {350, 570}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(LineLengthPlace(r.start, r.end, panel, overlay), r.place);
    }
    // The button shares the label's left edge and sits 5 pixels above it: 135 - 24 - 5 = 106.
    EXPECT_EQ(HideButtonPlace({150, 135}, {40, 24}), QPointF(150, 106));
}

TEST(LineDistance, HideButtonAreaIncludesItsEdges) {
    const QRectF button(100, 50, 40, 24);
    EXPECT_TRUE(InsideHideButton({100, 50}, button));
    // The far corner, 100 + 40 and 50 + 24, still counts as inside.
    EXPECT_TRUE(InsideHideButton({140, 74}, button));
    EXPECT_FALSE(InsideHideButton({141, 60}, button));
    EXPECT_FALSE(InsideHideButton({120, 49}, button));
}

TEST(LineDistance, StrokeFollowsTheZoomButNeverBelowOnePixel) {
    // The width is a quarter of the zoom, 10 / 4 = 2.5, but at least 1: zoom 3 would give 0.75.
    EXPECT_EQ(LineStrokeWidth(0), 1);
    EXPECT_EQ(LineStrokeWidth(3), 1);
    EXPECT_EQ(LineStrokeWidth(10), 2.5);
    EXPECT_EQ(LineStrokeWidth(21), 5.25);
}

} // namespace
} // namespace zelmar::measure

/*
 * Checks the conversion between decimal degrees and goo coordinate text in both directions.
 * GetGooLatLngText takes 12 seconds off a latitude's magnitude or adds 11.5 seconds to a
 * longitude's, and GooLatLngDegreesText undoes that; the round-trip test feeds the result of one
 * into the other. Unusable input comes back as an empty string from the first and as an empty
 * optional from the second.
 */
#include "mapview/goo_coordinates.h"

#include <gtest/gtest.h>

namespace zelmar::mapview {
namespace {

struct ToGooRow {
    const char* name;
    bool isLat;
    const char* degrees;
    const char* goo;
};

TEST(GetGooLatLngText, ShiftOnTheMagnitudeAndShortestSeconds) {
    // The sign only picks the letter, and the shift works on the magnitude: -33.5 is 33° 30' 0",
    // and 12" less gives S33.29.48. For 35 the subtraction borrows through minutes and degrees.
    const ToGooRow rows[] = {
        {"Tokyo latitude", true, "35.681236", "N35.40.40.45"},
        {"southern latitude", true, "-33.5", "S33.29.48"},
        // 139.76 + 11.5" = 139.7631944…: 45' 47.5"
        {"eastern longitude", false, "139.76", "E139.45.47.5"},
        {"western longitude", false, "-0.1", "W0.6.11.5"},
        {"seconds without decimals", true, "35", "N34.59.48"},
        {"three decimals kept", false, "139.0001", "E139.0.11.86"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetGooLatLngText(r.isLat, QString::fromLatin1(r.degrees)),
                  QString::fromLatin1(r.goo));
    }
}

TEST(GetGooLatLngText, NotANumberGivesNothing) {
    EXPECT_TRUE(GetGooLatLngText(true, QStringLiteral("abc")).isEmpty());
    EXPECT_TRUE(GetGooLatLngText(true, QString()).isEmpty());
    // Found by fuzzing: whole degrees beyond a 64-bit integer made the conversion undefined.
    EXPECT_TRUE(
        GetGooLatLngText(false, QStringLiteral("99999999999999999999999999999999999999999122"))
            .isEmpty());
    EXPECT_TRUE(GetGooLatLngText(true, QStringLiteral("-1e19")).isEmpty());
    // 1e18 still fits a 64-bit integer; N and its 19 digits fill the 20 characters compared.
    // Neighbouring floating-point values lie too far apart there for a 12-second shift to show.
    EXPECT_EQ(GetGooLatLngText(true, QStringLiteral("1e18")).left(20),
              QStringLiteral("N1000000000000000000"));
}

TEST(GetGooLatLngText, SecondsRoundingToSixtyAreWrittenAsSixty) {
    // 1.0166666 − 12" = 1.0133333 … + a hair under a minute: 1° 0' 59.9996"
    const long double degrees = 1.0L + 59.9996L / 3600 + 12.0L / 3600;
    const QString text =
        GetGooLatLngText(true, QString::number(static_cast<double>(degrees), 'f', 12));
    // 59.9996 rounds to 60 at three decimals, and the rounding is not carried into the minutes.
    EXPECT_EQ(text, QStringLiteral("N1.0.60"));
}

TEST(GooLatLngDegreesText, BackToDecimalDegrees) {
    const auto lat = GooLatLngDegreesText(true, QStringLiteral("N35.40.40.45"));
    ASSERT_TRUE(lat.has_value());
    EXPECT_NEAR(lat->toDouble(), 35.681236, 1e-6);
    // 35 + 40/60 + (40.45 + 12)/3600, written with 15 significant digits.
    EXPECT_EQ(*lat, QStringLiteral("35.6812361111111"));
    EXPECT_EQ(*GooLatLngDegreesText(true, QStringLiteral("S33.29.48")), QStringLiteral("-33.5"));
    EXPECT_EQ(*GooLatLngDegreesText(false, QStringLiteral("W0.6.11.5")), QStringLiteral("-0.1"));
}

// Found by fuzzing the goo address: "S-3.27.0" gave the text "--2.54…", no number at all.
TEST(GooLatLngDegreesText, SignedPartsAreNoGooText) {
    for (const char* text : {"S-3.27.0", "N3.-27.0", "E3.27.-1", "W+3.27.0"})
        EXPECT_FALSE(
            GooLatLngDegreesText(text[0] == 'N' || text[0] == 'S', QString::fromLatin1(text))
                .has_value())
            << text;
}

TEST(GooLatLngDegreesText, RoundTripsThroughGooText) {
    for (const char* d : {"35.681236", "43.06417", "26.2125", "-12.5", "0.25"}) {
        for (bool isLat : {true, false}) {
            SCOPED_TRACE(std::string(d) + (isLat ? " lat" : " lng"));
            const QString goo = GetGooLatLngText(isLat, QString::fromLatin1(d));
            const auto back = GooLatLngDegreesText(isLat, goo);
            ASSERT_TRUE(back.has_value());
            // The seconds keep three decimals, so rounding may cost half of the last one, 0.0005
            // seconds.
            EXPECT_NEAR(back->toDouble(), QString::fromLatin1(d).toDouble(), 0.0005 / 3600);
        }
    }
}

TEST(GooLatLngDegreesText, MalformedTextGivesNothing) {
    // The letter and all three numeric parts are required.
    for (const char* t : {"", "N", "N35", "N35.40", "N35.x.1", "N35.40.abc", "35.40.40"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(GooLatLngDegreesText(true, QString::fromLatin1(t)).has_value());
    }
}

} // namespace
} // namespace zelmar::mapview

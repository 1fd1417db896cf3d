/*
 * Pins the text shown for a length in each place that displays one. Yards win over every other
 * setting; otherwise a length of 1000 m or more is shown in Km, and a shorter one in m unless Km
 * is checked. The straight-line text has no Km setting and goes by the length alone. The later
 * tests cover the number formatting beneath these rules: the separator, very large values and
 * limited precision.
 */
#include "measure/length_text.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace zelmar::measure {
namespace {

// One row per case: the same length through the rules that carry a unit.
struct RuleRow {
    const char* name;
    long double metres;
    bool yard;
    // True when Km is checked, false when m is checked. It matters only below 1000 m and without
    // yards: 250 m gives 0.25Km or 250.00m, while 1500 m gives 1.50Km either way.
    bool km;
    const char* running;   // text beside the pointer
    const char* legNumber; // distance box
    const char* legUnit;   // unit label
    const char* line;      // straight-line text
    const char* resume;    // number alone
};

TEST(LengthText, DisplayRulesOnTheirBoundaries) {
    // The yard rows divide by 0.9144: 91.44 m is 100 yards and 1828.8 m is 2000. The second is
    // past 1000 m and still does not turn into Km.
    const RuleRow rows[] = {
        {"just under 1000 m, m checked", 999.994L, false, false, "999.99m", "999.99", "m",
         "999.99m", "999.99"},
        {"exactly 1000 m, m checked", 1000.0L, false, false, "1.00Km", "1.00", "Km", "1.00Km",
         "1.00"},
        {"250 m with Km checked", 250.0L, false, true, "0.25Km", "0.25", "Km", "250.00m", "0.25"},
        {"400 m with Km checked", 400.0L, false, true, "0.40Km", "0.40", "Km", "400.00m", "0.40"},
        {"400 m with m checked", 400.0L, false, false, "400.00m", "400.00", "m", "400.00m",
         "400.00"},
        {"1500 m with m checked", 1500.0L, false, false, "1.50Km", "1.50", "Km", "1.50Km", "1.50"},
        {"1500 m with Km checked", 1500.0L, false, true, "1.50Km", "1.50", "Km", "1.50Km", "1.50"},
        {"91.44 m in yards, m checked", 91.44L, true, false, "100.00ヤード", "100.00", "ヤード",
         "100.00ヤード", "100.00"},
        {"91.44 m in yards, Km checked", 91.44L, true, true, "100.00ヤード", "100.00", "ヤード",
         "100.00ヤード", "100.00"},
        {"yards above 1000 m stay yards", 1828.8L, true, false, "2000.00ヤード", "2000.00",
         "ヤード", "2000.00ヤード", "2000.00"},
        {"nothing yet", 0.0L, false, false, "0.00m", "0.00", "m", "0.00m", "0.00"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RunningLengthText(r.metres, r.yard, r.km).text(), QString::fromUtf8(r.running));
        const LengthText leg = LegLengthText(r.metres, r.yard, r.km);
        EXPECT_EQ(leg.number, QString::fromUtf8(r.legNumber));
        EXPECT_EQ(leg.unitText(), QString::fromUtf8(r.legUnit));
        EXPECT_EQ(LineLengthText(r.metres, r.yard).text(), QString::fromUtf8(r.line));
        EXPECT_EQ(ResumeLengthText(r.metres, r.yard, r.km), QString::fromUtf8(r.resume));
    }
}

TEST(LengthText, UnitTextsRoundTrip) {
    for (LengthUnit u : {LengthUnit::Km, LengthUnit::M, LengthUnit::Yard})
        EXPECT_EQ(LengthUnitFromText(LengthUnitText(u)), u);
    EXPECT_EQ(LengthUnitText(LengthUnit::Yard),
              QString::fromUtf8("\xE3\x83\xA4\xE3\x83\xBC\xE3\x83\x89"));
    // The match is case-sensitive: the label is "Km", and an unknown text gives no unit rather
    // than a default one.
    EXPECT_FALSE(LengthUnitFromText(QStringLiteral("km")).has_value());
}

TEST(LengthText, FixedPointUsesTheSystemSeparatorAndNoGrouping) {
    EXPECT_EQ(FormatFixed2(1234567.891L), QStringLiteral("1234567.89"));
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatFixed2(-0.001L), QStringLiteral("0.00"));
    // The default locale is shared by the whole process, so it has to be set again before the test
    // ends. EXPECT_EQ in between lets the test reach that line even when the comparison fails.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(RunningLengthText(1500, false, false).text(), QStringLiteral("1,50Km"));
    QLocale::setDefault(QLocale::c());
}

// Caught by the distance-answer fuzz target: beyond about 10^125 the text was whatever
// stood in a fixed 128-character buffer. Every finite long double is written in full.
TEST(LengthText, FixedPointOfTheLargestValuesIsWrittenInFull) {
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+\\.00$"));
    for (long double v : {1e130L, -1e300L, std::numeric_limits<long double>::max()}) {
        const QString s = FormatFixed2(v);
        EXPECT_TRUE(plain.match(s).hasMatch()) << s.left(20).toStdString();
        // Count of integer digits: 1e300 has a log10 of 300, hence 301 digits. The largest long
        // double differs between platforms, so its length is computed, not written down.
        const long double digits = std::floor(std::log10(std::fabs(v))) + 1;
        // Takes off the minus sign and the three characters of ".00" before comparing. One digit
        // of slack is needed because a literal such as 1e130L may be stored just below the power
        // of ten, and log10 itself rounds.
        EXPECT_NEAR(static_cast<double>(s.size() - (v < 0 ? 1 : 0) - 3),
                    static_cast<double>(digits), 1);
    }
}

TEST(LengthText, PrecisionKeepsSignificantDigitsFirst) {
    // Ten significant digits: the hundredths of a value with nine integer digits are lost.
    EXPECT_EQ(FormatFixed(123456789.126L, 2, 10), QStringLiteral("123456789.10"));
    // With four integer digits, ten significant digits reach past the hundredths, so only the
    // two-decimal rounding shows.
    EXPECT_EQ(FormatFixed(1234.5678L, 2, 10), QStringLiteral("1234.57"));
}

} // namespace
} // namespace zelmar::measure

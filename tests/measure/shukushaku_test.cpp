#include "measure/shukushaku.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zelmar::measure {
namespace {

struct BoxRow {
    const char* name;
    const char* m;
    const char* p;
    bool km;
    long double shukushaku;
};

TEST(Shukushaku, PixelBoxInvariant) {
    const BoxRow rows[] = {
        {"500 m over 136 px", "500", "136", false, 500.0L / 136},
        {"500 Km over 136 px", "500", "136", true, 500.0L * 1000 / 136},
        {"fractional M", "0.5", "50", true, 10},
        {"M zero", "0", "136", false, 0},
        {"P zero", "500", "0", false, 0},
        {"M negative", "-5", "100", false, 0},
        {"M not a number", "abc", "100", true, 0},
        {"P not a number", "500", "", false, 0},
        {"P not an integer", "500", "12.5", false, 0},
        // Numbers the locale parses that are no distance: never an infinite or undefined scale.
        {"M infinite", "inf", "100", true, 0},
        {"M infinite, other spelling", "Infinity", "100", false, 0},
        {"M not a number (nan)", "nan", "100", true, 0},
        {"M beyond every real", "1e400", "100", true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ShukushakuFromBoxes(QString::fromLatin1(r.m), QString::fromLatin1(r.p), r.km),
                  r.shukushaku);
    }
}

TEST(Shukushaku, BoxesAreReadInTheSystemNumberFormat) {
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(ReadShukushakuM(QStringLiteral("0,5")), 0.5L);
    EXPECT_EQ(ReadShukushakuM(QStringLiteral("2.5")), 2.5L); // the C form still reads
    QLocale::setDefault(QLocale::c());
}

TEST(Shukushaku, CaptionJoinsBoxTextsAndUnitWithoutSpaces) {
    EXPECT_EQ(ShukushakuCaption(QStringLiteral("500"), QStringLiteral("136"), false),
              QStringLiteral("500m/136pixel"));
    EXPECT_EQ(ShukushakuCaption(QStringLiteral("500"), QStringLiteral("136"), true),
              QStringLiteral("500Km/136pixel"));
}

TEST(Shukushaku, UnitChangeRescalesOnlyWithTheOwnUrlProvider) {
    const long double perM =
        ShukushakuFromBoxes(QStringLiteral("500"), QStringLiteral("136"), false);
    // "m" -> "Km" with the own URL: 1000 times, the same as computing from the boxes afresh.
    const auto toKm = ShukushakuAfterUnitChange(perM, true, true);
    ASSERT_TRUE(toKm.has_value());
    EXPECT_EQ(*toKm, perM * 1000);
    EXPECT_NEAR(static_cast<double>(*toKm), 500.0 * 1000 / 136, 1e-9);
    // And back.
    EXPECT_EQ(*ShukushakuAfterUnitChange(*toKm, true, false), perM * 1000 / 1000);
    // An unknown scale stays unknown.
    EXPECT_EQ(*ShukushakuAfterUnitChange(0, true, true), 0);
    // Google, Yahoo, goo: the buttons come with a fresh scale; nothing changes.
    EXPECT_FALSE(ShukushakuAfterUnitChange(perM, false, true).has_value());
}

} // namespace
} // namespace zelmar::measure

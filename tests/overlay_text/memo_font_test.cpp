/*
 * Checks how font names are listed for the memo and how a font's style is packed into bits. The
 * list rules are tried on fixed names with a fixed locale, so the machine's own fonts and language
 * play no part; the installed list is then compared with the live font database, which needs the
 * GUI application that main creates before running the tests.
 */
#include "overlay/memo_font.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

TEST(FontFamilyList, VerticalVariantsOutDuplicatesOnceSortedIgnoringCase) {
    struct Case {
        const char* name;
        QStringList enumerated;
        QStringList listed;
    };
    const Case cases[] = {
        {"at-sign variants left out",
         {"@Noto Sans CJK JP", "Noto Sans CJK JP", "Odd@Name"},
         {"Noto Sans CJK JP"}},
        {"a family reported twice is listed once",
         {"DejaVu Sans", "Noto Serif CJK JP", "DejaVu Sans"},
         {"DejaVu Sans", "Noto Serif CJK JP"}},
        {"names differing in case are different names",
         {"noto mono", "Noto Mono"},
         {"noto mono", "Noto Mono"}},
        {"case-insensitive order",
         {"gamma", "Beta", "delta", "Alpha"},
         {"Alpha", "Beta", "delta", "gamma"}},
        {"one name", {"Zeta"}, {"Zeta"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontFamilyList(c.enumerated, QLocale(QLocale::English)), c.listed) << c.name;
}

TEST(FontFamilyList, JapaneseNamesInTheUsersLocaleOrder) {
    // In a Japanese locale Latin names come before kana names, whatever their case.
    const QStringList listed = FontFamilyList(
        {"游ゴシック", "あいうフォント", "ipaGothic", "Arial"}, QLocale(QLocale::Japanese));
    ASSERT_EQ(listed.size(), 4);
    // Only the Latin names have a pinned order; the two Japanese names are checked for presence
    // alone.
    EXPECT_EQ(listed.mid(0, 2), (QStringList{"Arial", "ipaGothic"}));
    EXPECT_TRUE(listed.contains("あいうフォント") && listed.contains("游ゴシック"));
}

// The offered list is the font database's families, each once, without vertical-writing
// variants, in case-insensitive order; the memo's default family is among them.
TEST(InstalledFontFamilies, EveryInstalledFamilyOnceInOrder) {
    const QStringList families = InstalledFontFamilies();
    EXPECT_TRUE(families.contains(kMemoFontFamily)) << families.join(", ").toStdString();
    ASSERT_GT(families.size(), 1);
    for (const QString& name : QFontDatabase::families()) {
        // Private families are skipped, so the test holds whether or not the list offers them.
        if (!name.contains(QLatin1Char('@')) && !QFontDatabase::isPrivateFamily(name))
            EXPECT_EQ(families.count(name), 1) << name.toStdString();
    }
    EXPECT_EQ(families.filter(QStringLiteral("@")), QStringList());
    // Equality is allowed because names differing only in case become the same string once
    // lowered.
    for (qsizetype i = 1; i < families.size(); ++i)
        EXPECT_LE(QString::localeAwareCompare(families[i - 1].toLower(), families[i].toLower()), 0)
            << families[i - 1].toStdString() << " before " << families[i].toStdString();
}

TEST(FontStyleBits, BoldItalicUnderlineStrikeOut) {
    QFont font;
    for (int bits = 0; bits < 16; ++bits) {
        // The same font is reused, so each call must also clear old bits: going from 7 to 8 drops
        // three styles and sets one.
        SetFontStyleBits(font, bits);
        EXPECT_EQ(FontStyleBits(font), bits);
    }
    // The round trip would still pass if both functions swapped two bits alike; this ties the
    // named constants to the real font flags.
    SetFontStyleBits(font, kFontItalic | kFontStrikeOut);
    EXPECT_TRUE(font.italic() && font.strikeOut() && !font.bold() && !font.underline());
}

} // namespace
} // namespace zelmar::overlay

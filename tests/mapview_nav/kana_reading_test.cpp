/*
 * Checks turning the centre label into a hiragana reading with the real MeCab library and its
 * dictionary, and what happens when either cannot be loaded. KanaAddressReading drops the 中心地:
 * label, has a KanaReader read the rest and leaves digits and Latin letters alone. A reader that
 * could not load can still be called: it reports a reason and gives empty readings.
 */
#include "mapview/kana_reading.h"

#include <gtest/gtest.h>

namespace zm = zelmar::mapview;

// Readable failure messages for Japanese texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Built on first use and kept for the rest of the run, so the tests that need a working reader
// share one.
const zm::KanaReader& realReader() {
    static const zm::KanaReader reader;
    return reader;
}

TEST(KanaReading, RealMeCabWithIpaDictionaryIsAvailable) {
    EXPECT_TRUE(realReader().isAvailable()) << realReader().unavailableReason().toStdString();
}

TEST(KanaReading, AddressesReadInHiragana) {
    ASSERT_TRUE(realReader().isAvailable());
    struct Row {
        const char* name;
        const char* label;
        const char* reading;
    };
    // Numbers stay inside the reading: 北1条西2丁目 gives きた1じょうにし2ちょうめ. The full-width １ is not turned
    // into an ASCII 1.
    const Row rows[] = {
        {"Tokyo", "中心地: 東京都千代田区丸の内", "とうきょうとちよだくまるのうち"},
        {"Kyoto", "中心地: 京都府京都市左京区", "きょうとふきょうとしさきょうく"},
        {"Sapporo with numbers", "中心地: 北海道札幌市中央区北1条西2丁目",
         "ほっかいどうさっぽろしちゅうおうくきた1じょうにし2ちょうめ"},
        {"block numbers kept", "中心地: 大阪府大阪市北区梅田3-1-1",
         "おおさかふおおさかしきたくうめだ3-1-1"},
        {"full-width digit kept as written", "中心地: 丸の内１丁目", "まるのうち１ちょうめ"},
        {"latin kept, katakana to hiragana", "中心地: ABCビル", "ABCびる"},
        {"postal mark and code kept, space kept", "中心地: 〒100-0005 東京都千代田区丸の内",
         "〒100-0005 とうきょうとちよだくまるのうち"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(zm::KanaAddressReading(realReader(), QString::fromUtf8(row.label)),
                  QString::fromUtf8(row.reading));
    }
}

TEST(KanaReading, NothingToReadGivesEmpty) {
    ASSERT_TRUE(realReader().isAvailable());
    EXPECT_EQ(zm::KanaAddressReading(realReader(), QString()), QString());
    EXPECT_EQ(zm::KanaAddressReading(realReader(), QStringLiteral("中心地: ")), QString());
    EXPECT_EQ(zm::KanaAddressReading(realReader(), QStringLiteral("中心地:")), QString());
    EXPECT_EQ(realReader().reading(QString()), QString());
}

// Only 2048 characters after the label are read; the rest is not part of the reading.
TEST(KanaReading, ReadsAtMost2048CharactersAfterTheLabel) {
    ASSERT_TRUE(realReader().isAvailable());
    // Digits come back as they are, so the length of the result shows where reading stopped. Had
    // the label used up part of the 2048 characters, digits would be missing; had 東京 been reached,
    // kana would follow.
    const QString digits(2048, QLatin1Char('1'));
    EXPECT_EQ(zm::KanaAddressReading(realReader(),
                                     QStringLiteral("中心地: ") + digits + QStringLiteral("東京")),
              digits);
}

TEST(KanaReading, MissingLibraryOrDictionaryGivesEmptyReadings) {
    struct Row {
        const char* name;
        zm::KanaReader::Options options;
    };
    // Three stages of failure: nothing to load, a library that loads but has no MeCab functions,
    // and MeCab without its dictionary.
    const Row rows[] = {
        {"library missing", {QStringLiteral("/nonexistent/libmecab.so.2"), QString()}},
        {"not MeCab", {QStringLiteral("libc.so.6"), QString()}},
        {"dictionary missing",
         {QStringLiteral("libmecab.so.2"), QStringLiteral("/nonexistent/ipadic")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const zm::KanaReader reader(row.options);
        EXPECT_FALSE(reader.isAvailable());
        EXPECT_FALSE(reader.unavailableReason().isEmpty());
        EXPECT_EQ(zm::KanaAddressReading(reader, QStringLiteral("中心地: 東京都千代田区")),
                  QString());
    }
}

TEST(KanaReading, EnvironmentChoosesTheLibrary) {
    qputenv("ZELMAR_MECAB_LIBRARY", "/nonexistent/libmecab.so.2");
    const zm::KanaReader::Options o = zm::kanaReaderOptionsFromEnvironment();
    // The options already hold the value; the variable has to be gone before the last check, which
    // expects the default name.
    qunsetenv("ZELMAR_MECAB_LIBRARY");
    EXPECT_EQ(o.libraryName, QStringLiteral("/nonexistent/libmecab.so.2"));
    EXPECT_FALSE(zm::KanaReader(o).isAvailable());
    EXPECT_EQ(zm::kanaReaderOptionsFromEnvironment().libraryName, QStringLiteral("libmecab.so.2"));
}

TEST(KanaReading, KatakanaBecomesHiragana) {
    // Hiragana lie 0x60 below katakana in Unicode, as ト U+30C8 and と U+3068 show. The long mark ー
    // and the dot ・ stay, and so does ヷ below, which has no single hiragana partner.
    EXPECT_EQ(zm::katakanaToHiragana(QStringLiteral("トーキョー・ヴァヶヽヾ")),
              QStringLiteral("とーきょー・ゔぁゖゝゞ"));
    EXPECT_EQ(zm::katakanaToHiragana(QStringLiteral("ヷABC漢字")), QStringLiteral("ヷABC漢字"));
}

} // namespace

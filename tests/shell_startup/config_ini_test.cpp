/*
 * Checks what the program reads from Config.ini at creation and at first showing, and what it
 * writes back. Each test has a temporary folder with its own file, filled through IniFile where
 * the keys matter and as raw bytes where the file is damaged or extreme. The common rule is that a
 * bad file leads to defaults or bounded values, not to a failed start. Edits are built apart from
 * the file and handed to IniFile::apply, which reports whether they were saved.
 */
#include "shell/config_ini.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelmar::shell;
using zelmar::platform::IniFile;

// Reading must not write: the file is still missing afterwards, and fileExists lets the caller
// tell defaults from stored values that happen to be equal.
TEST(ConfigIni, MissingFileGivesEveryDefaultAndCreatesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    const CreationSettings c = readCreationSettings(path);
    EXPECT_FALSE(c.fileExists);
    EXPECT_FALSE(c.Yard);
    EXPECT_TRUE(c.IsChangeCursor);
    EXPECT_TRUE(c.ShowRoadLine);
    EXPECT_FALSE(c.NotShowAddress);
    EXPECT_FALSE(c.ShowAllPlaceOnTrip);
    EXPECT_EQ(c.Compression, 50);
    EXPECT_EQ(c.Speed, (std::array<int, 4>{40, 80, 4, 10}));
    EXPECT_EQ(c.IEVer, 0);
    EXPECT_TRUE(c.Okiniiri.empty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ConfigIni, ReadsStoredValuesAndDefaultsForMissingKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    IniFile ini(path);
    writeFlag(ini, config::Yard, true);
    writeFlag(ini, config::ChangeCursor, false);
    writeInt(ini, config::Compression, 85);
    // One speed out of four is stored, so the result below mixes it with three defaults: 40, 80,
    // 5, 10.
    writeInt(ini, config::Speed[2], 5);
    writeInt(ini, config::IEVer, 11);
    const CreationSettings c = readCreationSettings(path);
    EXPECT_TRUE(c.fileExists);
    EXPECT_TRUE(c.Yard);
    EXPECT_FALSE(c.IsChangeCursor);
    EXPECT_TRUE(c.ShowRoadLine) << "absent key: default";
    EXPECT_EQ(c.Compression, 85);
    EXPECT_EQ(c.Speed, (std::array<int, 4>{40, 80, 5, 10}));
    EXPECT_EQ(c.IEVer, 11);
}

// Favourite N is read from section MyFavoriteN, and each missing key gets its own default: the
// title 住所不明, the map number -1. Section 1 has no title and section 2 no map number, so both
// defaults are seen beside stored values.
TEST(ConfigIni, FavouritesAreReadByIndexWithTheirDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[MyFavorite]\r\nCount=3\r\n"
        "[MyFavorite0]\r\nTitle=東京都千代田区丸の内1?2-Googleマップ\r\nMapNo=0\r\nLat=35.68\r\n"
        "Lng=139.76\r\nZoom=15\r\nMapType=roadmap\r\n"
        "[MyFavorite1]\r\nMapNo=1\r\n"
        "[MyFavorite2]\r\nTitle=a?b-その他地図\r\nURL=https://example.org/\r\n");
    f.close();
    const CreationSettings c = readCreationSettings(path);
    // Must hold before the entries are indexed below.
    ASSERT_EQ(c.Okiniiri.size(), 3u);
    EXPECT_EQ(c.Okiniiri[0].Title, QStringLiteral("東京都千代田区丸の内1－2-Googleマップ"))
        << "a Google title gets its ? back as －";
    EXPECT_EQ(c.Okiniiri[0].Lat, "35.68");
    EXPECT_EQ(c.Okiniiri[1].Title, QStringLiteral("住所不明"));
    EXPECT_EQ(c.Okiniiri[1].MapNo, 1);
    EXPECT_EQ(c.Okiniiri[2].MapNo, -1) << "missing MapNo";
    EXPECT_EQ(c.Okiniiri[2].Title, QStringLiteral("a?b-その他地図")) << "only Google titles change";
}

// Written through favoriteEdits and read through readFavorite, so the two have to agree on section
// and key names. Index 4 is used without favourites 0 to 3, as a record doesn't depend on its
// neighbours.
TEST(ConfigIni, FavouriteRecordRoundTrips) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath("Config.ini"));
    FOkiniiri f;
    f.Title = QStringLiteral("大阪市北区-Yahoo!地図");
    f.MapNo = 1;
    f.MapType = QStringLiteral("写真");
    f.Lat = "34.70";
    f.Lng = "135.49";
    f.Zoom = "16";
    ASSERT_TRUE(ini.apply(zelmar::mapview::favoriteEdits(4, f)));
    const FOkiniiri g = readFavorite(ini.snapshot(), 4);
    EXPECT_EQ(g.Title, f.Title);
    EXPECT_EQ(g.MapNo, 1);
    EXPECT_EQ(g.MapType, f.MapType);
    EXPECT_EQ(g.Zoom, "16");
    // URL was left unset in the record and its key is written all the same, so a record always
    // replaces whatever an older one left in that section.
    EXPECT_EQ(ini.readSectionKeys("MyFavorite4"),
              QStringList({"Title", "MapNo", "URL", "MapType", "Lat", "Lng", "Zoom"}));
}

namespace {

// Opening with WriteOnly empties the file first, so the tables below can use one path for all
// their cases. ASSERT_TRUE leaves only this function; the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Empty when the file can't be opened.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Count is an upper limit, and the list ends at the last section that exists below it. With
// Count=4 and sections 0 and 2 there are three entries: the gap at 1 is filled with defaults so
// that 2 keeps its index, and nothing is made for 3. "MyFavorite04" and "MyFavorite+3" would pass
// as 4 and 3 if the ending were merely converted to a number, and would lengthen the list.
TEST(ConfigIni, ACountTheSectionsDoNotBearOutMakesNoEmptyFavourites) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    const struct {
        const char* name;
        const char* text;
        std::vector<const char*> titles;
    } cases[]{
        {"a corrupt count",
         "[MyFavorite]\nCount=2000000000\n[MyFavorite0]\nTitle=a\n[MyFavorite1]\nTitle=b\n",
         {"a", "b"}},
        {"a missing section inside keeps its place",
         "[MyFavorite]\nCount=4\n[MyFavorite0]\nTitle=a\n[MyFavorite2]\nTitle=c\n",
         {"a", "住所不明", "c"}},
        {"sections beyond the count are not read",
         "[MyFavorite]\nCount=1\n[MyFavorite0]\nTitle=a\n[MyFavorite1]\nTitle=b\n",
         {"a"}},
        {"only the exact section names count",
         "[MyFavorite]\nCount=5\n[MyFavorite0]\nTitle=a\n[MyFavorite04]\nTitle=x\n[MyFavorite+3]\n",
         {"a"}},
        {"a negative count", "[MyFavorite]\nCount=-3\n[MyFavorite0]\nTitle=a\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.text);
        const CreationSettings s = readCreationSettings(path);
        QStringList titles;
        for (const FOkiniiri& f : s.Okiniiri)
            titles << f.Title;
        QStringList expected;
        for (const char* t : c.titles)
            expected << QString::fromUtf8(t);
        EXPECT_EQ(titles, expected);
    }
}

// The zoom stays a text. A whole number is held to 0 to 21, so "22" becomes "21", while "1e9" and
// the empty text aren't whole numbers and are passed on as they stand.
TEST(ConfigIni, FirstShowingHoldsTheZoomToTheSliderAndMarksUnreadableSizes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    const struct {
        const char* zoom;
        const char* held;
    } zooms[]{{"-5", "0"},  {"0", "0"},     {"15", "15"}, {"21", "21"},
              {"22", "21"}, {"1e9", "1e9"}, {"", ""}};
    for (const auto& z : zooms) {
        SCOPED_TRACE(z.zoom);
        writeFile(path, QByteArray("[ZoomLevel]\nValue=") + z.zoom + "\n");
        EXPECT_EQ(readShowingSettings(path).Zoom, QString::fromLatin1(z.held));
    }

    // The literal is split after \0 because an octal escape takes up to three digits: in one
    // piece, \000 would be a single NUL and the two zeros would be lost.
    const char form[] = "[Form]\nWidth=abc\nHeight=8\0"
                        "00\nLeft=30\n";
    // The length is given because the text contains a NUL; - 1 leaves out the literal's own
    // terminator.
    writeFile(path, QByteArray(form, sizeof form - 1));
    const ShowingSettings s = readShowingSettings(path);
    EXPECT_TRUE(s.fileExists);
    EXPECT_EQ(s.Width, 0) << "there but no number: too small to use";
    EXPECT_EQ(s.Height, 0) << "a NUL inside: no number";
    EXPECT_EQ(s.Left, 30);
    // An absent size or position is an empty optional, unlike Width above, which is there but
    // unreadable and gives 0. The caller can so tell "not saved yet" from "not usable".
    EXPECT_FALSE(s.Top.has_value());
    EXPECT_EQ(s.Zoom, "6") << "absent: the default";
}

TEST(ConfigIni, ATooLargeFileIsToldReadAsMissingAndNeverReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    // The settings at the head are valid and differ from the defaults. If the reader took in the
    // beginning of the file and stopped at the limit, Yard and the favourite would show it.
    QByteArray big("[Yard]\r\nValue=1\r\n[MyFavorite]\r\nCount=1\r\n[MyFavorite0]\r\nTitle=a\r\n");
    // The filler alone is as long as the limit, so with the text before it the file is over.
    // Semicolons begin a comment in an INI file, so size is the only thing wrong with it.
    big += QByteArray(zelmar::platform::kMaxIniFileBytes, ';');
    writeFile(path, big);

    const CreationSettings c = readCreationSettings(path);
    EXPECT_FALSE(c.fileExists);
    EXPECT_FALSE(c.Yard);
    EXPECT_TRUE(c.Okiniiri.empty());
    EXPECT_TRUE(c.problem.contains(QStringLiteral("Config.ini"))) << c.problem.toStdString();
    EXPECT_FALSE(readShowingSettings(path).fileExists);

    IniFile ini(path);
    // Saving would mean rewriting the file from content that was not read, and the user's settings
    // would be lost. apply therefore refuses, and the last check compares the file byte for byte.
    EXPECT_FALSE(ini.apply(closingEdits(ClosingSettings{})));
    EXPECT_TRUE(settingsSaveFailedMessage(ini.lastError())
                    .startsWith(QStringLiteral("設定を保存できませんでした。\n")));
    EXPECT_EQ(readFile(path), big);
}

// A 100-byte file named a favourite two thousand million places on; the reader sized its list by
// that number and every start ended in std::bad_alloc. The favourites are bounded, and a file
// that holds more than the bound says so.
TEST(ConfigIni, FavouritesAreBoundedAndAFileWithMoreSaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    // Writes a Count and the sections from "from" up to but not including "to", so the count and
    // the sections can disagree.
    const auto sections = [](int count, int from, int to) {
        QByteArray text = "[MyFavorite]\nCount=" + QByteArray::number(count) + "\n";
        for (int i = from; i < to; ++i)
            text +=
                "[MyFavorite" + QByteArray::number(i) + "]\nTitle=t" + QByteArray::number(i) + "\n";
        return text;
    };
    const int bound = zelmar::mapview::kMaxFavorites;
    // "cut" is about sections that exist below Count but lie past the bound. A lone section at
    // 1999999999 gives no entries, yet the file is cut. Sections bound - 1 and bound give a full
    // list, the first filled up with defaults before it, and the second is cut. Ten sections too
    // many under Count=3 aren't a cut, because the count already excludes them.
    const struct {
        const char* name;
        QByteArray text;
        size_t read;
        bool cut;
    } cases[]{
        {"one section near the largest count", sections(2000000000, 1999999999, 2000000000), 0,
         true},
        {"one section two million places on", sections(2000000000, 1999999, 2000000), 0, true},
        {"more favourites than the bound", sections(bound + 500, 0, bound + 500), size_t(bound),
         true},
        {"exactly the bound", sections(bound, 0, bound), size_t(bound), false},
        {"the last one kept is the bound's last", sections(bound + 1, bound - 1, bound + 1),
         size_t(bound), true},
        {"sections beyond the count are not there", sections(3, 0, bound + 10), 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.text);
        const CreationSettings s = readCreationSettings(path);
        EXPECT_EQ(s.Okiniiri.size(), c.read);
        EXPECT_EQ(s.FavoritesCut, c.cut);
        // The last entry kept has index bound - 1, so its title shows that the list ends exactly
        // there and isn't shifted.
        if (c.read == size_t(bound))
            EXPECT_EQ(s.Okiniiri.back().Title, QStringLiteral("t%1").arg(bound - 1));
    }
    EXPECT_EQ(zelmar::mapview::FavoritesCutMessage(),
              QStringLiteral("お気に入り地点が多すぎるため、最初の1000件だけを読み込みました。"));
}

// "[Speed] 0=-5 2=0" gave an arrival before the start and a time of 2^63 - 1 hours, saved back
// at closing: each speed is held to its box's range, as a typed one is.
TEST(ConfigIni, SpeedsAreHeldToTheirBoxesRanges) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    const struct {
        const char* name;
        const char* text;
        std::array<int, 4> speeds;
    } cases[]{
        {"below each range", "[Speed]\n0=-5\n1=0\n2=0\n3=-2147483648\n", {5, 40, 1, 4}},
        {"above each range", "[Speed]\n0=81\n1=100000\n2=21\n3=2147483647\n", {80, 200, 20, 40}},
        {"the ranges' ends", "[Speed]\n0=5\n1=200\n2=1\n3=40\n", {5, 200, 1, 40}},
        {"no number: the defaults", "[Speed]\n0=fast\n1=\n", {40, 80, 4, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.text);
        EXPECT_EQ(readCreationSettings(path).Speed, c.speeds);
    }
}

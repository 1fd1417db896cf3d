/*
 * Checks how saved map favourites get their titles, which of them may be opened, and how the list
 * is kept in an INI file. The title tests run plain functions over tables of input and expected
 * title. The file tests share a fixture whose addThree writes three records to a Config.ini in a
 * temporary folder; each test then opens the same path again, so addThree has to come first.
 * Records are numbered from 0 with one section each (MyFavorite0, MyFavorite1 and so on), and
 * their number is held as Count in the section MyFavorite.
 */
#include "mapview/favourites.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zm = zelmar::mapview;
using zelmar::platform::IniFile;

// Readable failure messages for Japanese texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Longitude, zoom and map type are the same in each record and URL stays unset, so only title, map
// number and latitude can show which record ended up in which section.
zm::FOkiniiri favourite(const char* title, int mapNo, const char* lat = "") {
    zm::FOkiniiri f;
    f.Title = u8(title);
    f.MapNo = mapNo;
    f.Lat = u8(lat);
    f.Lng = QStringLiteral("139.7");
    f.Zoom = QStringLiteral("15");
    f.MapType = QStringLiteral("roadmap");
    return f;
}

TEST(FavouriteTitles, MapPageAddressBecomesTheTitle) {
    struct Row {
        const char* name;
        zm::MapProvider provider;
        const char* address;
        const char* title;
    };
    // The cut titles hold 29 numerals, not 30: the 30 characters begin with the blank after the
    // postal code or the label, and that blank is not kept. For Yahoo, "中心地:" fills characters 1
    // to 4 and the blank is the 5th. A label with nothing behind it therefore counts as no
    // address.
    const Row rows[] = {
        {"postal code skipped", zm::MapProvider::Google, "中心地: 〒100-0005 東京都千代田区丸の内",
         "東京都千代田区丸の内-Googleマップ"},
        {"30 characters after the postal code", zm::MapProvider::Google,
         "中心地: 〒100-0005 一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三",
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九-Googleマップ"},
        {"without postal code the whole rest, ? as －", zm::MapProvider::Google,
         "  中心地: 東京都千代田区丸の内1?2?3 ", "東京都千代田区丸の内1－2－3-Googleマップ"},
        {"Google without address", zm::MapProvider::Google, "", "住所不明-Googleマップ"},
        {"Yahoo keeps 30 characters from the 5th", zm::MapProvider::Yahoo,
         "中心地: 一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三",
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九-Yahoo!地図"},
        {"Yahoo keeps its ?", zm::MapProvider::Yahoo, "中心地: 大阪市北区1?2",
         "大阪市北区1?2-Yahoo!地図"},
        {"empty Yahoo address", zm::MapProvider::Yahoo, "", "住所不明-Yahoo!地図"},
        {"Yahoo label only", zm::MapProvider::Yahoo, "中心地:", "住所不明-Yahoo!地図"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(zm::PageFavoriteTitle(row.provider, u8(row.address)), u8(row.title));
    }
}

TEST(FavouriteTitles, GooAndOwnPageTitles) {
    EXPECT_EQ(zm::GooFavoriteTitle(u8("中心地: 東京都千代田区")), u8("東京都千代田区-goo地図"));
    EXPECT_EQ(zm::GooFavoriteTitle(u8("中心地: 住所不明")), u8("住所不明-goo地図"));

    struct Row {
        const char* name;
        QStringList lines;
        const char* title;
    };
    // The title has to open and close on one line, and the first such line wins. Whatever gives no
    // text, be it a split, missing or empty title, ends as 住所不明.
    const Row rows[] = {
        {"first title line",
         {"<html>", "<head><title>My map</title></head>", "<title>x</title>"},
         "My map-その他地図"},
        {"title ending on another line", {"<title>My", "map</title>"}, "住所不明-その他地図"},
        {"no title", {"<html>", "</html>"}, "住所不明-その他地図"},
        {"empty title", {"<title></title>"}, "住所不明-その他地図"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(zm::OwnPageFavoriteTitle(row.lines), u8(row.title));
    }
}

TEST(FavouriteTitles, OnlyARecordWithItsProviderOpens) {
    for (int mapNo : {0, 1, 2, 3})
        EXPECT_TRUE(zm::CanOpenFavorite(favourite("a", mapNo))) << mapNo;
    EXPECT_FALSE(zm::CanOpenFavorite(favourite("a", -1))) << "MapNo missing in the file";
    EXPECT_FALSE(zm::CanOpenFavorite(favourite("a", 4)));
}

class FavouriteFile : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's file; the folder is
    // deleted with the fixture.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Config.ini")); }
    // Three favourites added one after the other, with another setting around them.
    std::vector<zm::FOkiniiri> addThree() {
        IniFile ini(path());
        EXPECT_TRUE(ini.writeString("URL", "Value", "GoogleMap.html"));
        std::vector<zm::FOkiniiri> all;
        // Each save gets the whole list so far with the new record last, so the calls see lists of
        // 1, 2 and 3 records.
        for (const zm::FOkiniiri& f :
             {favourite("first", 0, "35.1"), favourite("second", 1, "35.2"),
              favourite("third", 2, "35.3")}) {
            all.push_back(f);
            EXPECT_TRUE(zm::saveAddedFavorite(ini, all));
        }
        return all;
    }
};

TEST_F(FavouriteFile, AddedFavouritesReadBackInOrder) {
    const std::vector<zm::FOkiniiri> all = addThree();
    const IniFile ini(path());
    EXPECT_EQ(ini.readInteger("MyFavorite", "Count", 0), 3);
    const std::vector<zm::FOkiniiri> back = zm::readFavorites(ini.snapshot());
    // This must stop the test on a wrong size, because the loop below indexes back up to 2.
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].Title, all[i].Title);
        EXPECT_EQ(back[i].MapNo, all[i].MapNo);
        EXPECT_EQ(back[i].Lat, all[i].Lat);
        EXPECT_EQ(back[i].Zoom, all[i].Zoom);
    }
    // The comparison covers the order of the keys too, and URL has to be written although the
    // record never set it.
    EXPECT_EQ(ini.readSectionKeys("MyFavorite2"),
              QStringList({"Title", "MapNo", "URL", "MapType", "Lat", "Lng", "Zoom"}));
}

TEST_F(FavouriteFile, DeletingTheFirstOfThreeMovesTheOthersUpAndErasesTheLastSection) {
    std::vector<zm::FOkiniiri> all = addThree();
    // The record leaves the list before the save, which gets only the shortened list: with 2 left,
    // sections 0 and 1 are rewritten and section 2 has to go.
    all.erase(all.begin());
    IniFile ini(path());
    ASSERT_TRUE(zm::saveFavoritesAfterDelete(ini, all));
    EXPECT_EQ(ini.readInteger("MyFavorite", "Count", 0), 2);
    EXPECT_EQ(ini.readString("MyFavorite0", "Title", ""), "second");
    EXPECT_EQ(ini.readInteger("MyFavorite0", "MapNo", -1), 1);
    EXPECT_EQ(ini.readString("MyFavorite0", "Lat", ""), "35.2");
    EXPECT_EQ(ini.readString("MyFavorite1", "Title", ""), "third");
    EXPECT_EQ(ini.readInteger("MyFavorite1", "MapNo", -1), 2);
    EXPECT_FALSE(ini.sectionExists("MyFavorite2"));
    EXPECT_EQ(ini.readString("URL", "Value", ""), "GoogleMap.html") << "other settings stay";

    // The others go one by one.
    all.erase(all.begin());
    ASSERT_TRUE(zm::saveFavoritesAfterDelete(ini, all));
    EXPECT_EQ(ini.readString("MyFavorite0", "Title", ""), "third");
    EXPECT_FALSE(ini.sectionExists("MyFavorite1"));
    all.erase(all.begin());
    ASSERT_TRUE(zm::saveFavoritesAfterDelete(ini, all));
    // The default of -1 tells a stored 0 from a Count that is missing.
    EXPECT_EQ(ini.readInteger("MyFavorite", "Count", -1), 0);
    EXPECT_FALSE(ini.sectionExists("MyFavorite0"));
    EXPECT_TRUE(zm::readFavorites(ini.snapshot()).empty());
}

TEST_F(FavouriteFile, RenamingWritesOnlyTheTitleAndAnEmptyNameStaysEmpty) {
    addThree();
    IniFile ini(path());
    ASSERT_TRUE(zm::saveFavoriteTitle(ini, 1, u8("大阪の宿")));
    EXPECT_EQ(zm::readFavorite(ini.snapshot(), 1).Title, u8("大阪の宿"));
    EXPECT_EQ(zm::readFavorite(ini.snapshot(), 1).Lat, "35.2");
    // The title is compared as empty either way, so the valueExists check is what proves that the
    // key is still in the file.
    ASSERT_TRUE(zm::saveFavoriteTitle(ini, 1, QString()));
    EXPECT_TRUE(ini.valueExists("MyFavorite1", "Title"));
    EXPECT_EQ(zm::readFavorite(ini.snapshot(), 1).Title, QString())
        << "an empty name is not 住所不明";
}

} // namespace

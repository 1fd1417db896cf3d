/*
 * Checks which tile URL templates count as usable, how the tile settings are read, and what
 * happens to values that are refused. The fixture writes a [Tiles] section into a temporary folder
 * and passes that folder to AppSettings::load, so a test supplies only the lines below the header.
 * Environment variables named ZELMAR_ plus a key win over the file; they belong to the whole
 * process, so the fixture clears them before and after each test. Accepted input leaves the
 * refused list empty, while a refused value adds one message and its default is used.
 */
#include "platform/app_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zelmar::platform::AppSettings;

namespace {

// A program folder whose Data/Settings.ini holds the given [Tiles] lines; no ZELMAR_ overrides.
class TileSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // A key tested through the environment must be listed here, or a value from the shell or an
    // earlier test would reach load().
    static constexpr const char* kKeys[] = {
        "RoadTileURL",          "PhotoTileURL",           "TerrainTileURL", "RoadTileAttribution",
        "PhotoTileAttribution", "TerrainTileAttribution", "TileCacheMB"};
    void SetUp() override {
        for (const char* k : kKeys)
            qunsetenv((QByteArray("ZELMAR_") + k).constData());
    }
    void TearDown() override { SetUp(); }
    // Opening with WriteOnly truncates, so a second call in one test sees only its own lines. The
    // bytes go out unchanged, which lets a test pass UTF-8 or code page 932.
    AppSettings load(const QByteArray& tiles) {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QFile f(dir.filePath(QStringLiteral("Data/Settings.ini")));
        // EXPECT_TRUE is needed here: the ASSERT_ macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Tiles]\r\n" + tiles);
        // Closing flushes QFile's buffer; load() reads the file by its path and could otherwise
        // find it empty.
        f.close();
        return AppSettings::load(dir.path());
    }
};

} // namespace

TEST(TileURLProblem, AcceptsHttpTemplatesAndRefusesTheRest) {
    struct Case {
        const char* name;
        const char* url;
        bool usable;
    };
    // The script case carries all three placeholders, so only its scheme can be at fault.
    // Placeholder letters are case-sensitive, and an extra {s} does no harm.
    const Case cases[] = {
        {"osm", "https://tile.openstreetmap.org/{z}/{x}/{y}.png", true},
        {"plain http with port", "http://127.0.0.1:8080/t/{z}/{x}/{y}.png", true},
        {"subdomain letter", "https://{s}.tiles.example.jp/{z}/{x}/{y}.png", true},
        {"query form", "https://tiles.example.jp/t?z={z}&x={x}&y={y}", true},
        {"file scheme", "file:///srv/tiles/{z}/{x}/{y}.png", false},
        {"script", "javascript:alert(1)//{z}{x}{y}", false},
        {"no scheme", "tiles.example.jp/{z}/{x}/{y}.png", false},
        {"no host", "https:///{z}/{x}/{y}.png", false},
        {"no z", "https://tiles.example.jp/{x}/{y}.png", false},
        {"no x", "https://tiles.example.jp/{z}/{y}.png", false},
        {"no y", "https://tiles.example.jp/{z}/{x}.png", false},
        {"other braces", "https://tiles.example.jp/{Z}/{X}/{Y}.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppSettings::tileURLProblem(QString::fromUtf8(c.url)).isEmpty(), c.usable)
            << c.name;
    }
}

TEST_F(TileSettingsTest, EmptySettingsGiveTheUsualServicesAndNoMessage) {
    // A key with nothing after "=" counts as not set, not as a bad value: "TileCacheMB=" gives 200
    // and no message.
    const AppSettings s = load("RoadTileURL=\r\nTileCacheMB=\r\n");
    EXPECT_EQ(s.roadTiles.url, "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    EXPECT_TRUE(s.roadTiles.attribution.contains("OpenStreetMap"));
    EXPECT_EQ(s.photoTiles.url,
              "https://cyberjapandata.gsi.go.jp/xyz/seamlessphoto/{z}/{x}/{y}.jpg");
    EXPECT_EQ(s.terrainTiles.url,
              "https://cyberjapandata.gsi.go.jp/xyz/hillshademap/{z}/{x}/{y}.png");
    EXPECT_TRUE(s.photoTiles.attribution.contains(QStringLiteral("地理院タイル")));
    EXPECT_EQ(s.tileCacheMB, 200);
    EXPECT_TRUE(s.refused.isEmpty()) << s.refused.join('|').toStdString();
}

TEST_F(TileSettingsTest, OwnServerFromFileAndEnvironmentWinsOverFile) {
    // The file below names another photo server, so port 9 in the result can only have come from
    // this variable.
    qputenv("ZELMAR_PhotoTileURL", "http://127.0.0.1:9/photo/{z}/{x}/{y}.jpg");
    const AppSettings s = load("RoadTileURL=https://tiles.example.jp/road/{z}/{x}/{y}.png\r\n"
                               "RoadTileAttribution=© 例の地図\r\n"
                               "PhotoTileURL=https://tiles.example.jp/photo/{z}/{x}/{y}.jpg\r\n"
                               "TileCacheMB=50\r\n");
    EXPECT_EQ(s.roadTiles.url, "https://tiles.example.jp/road/{z}/{x}/{y}.png");
    EXPECT_EQ(s.roadTiles.attribution, QStringLiteral("© 例の地図"));
    EXPECT_EQ(s.photoTiles.url, "http://127.0.0.1:9/photo/{z}/{x}/{y}.jpg");
    EXPECT_EQ(s.tileCacheMB, 50);
    EXPECT_TRUE(s.refused.isEmpty());
}

TEST_F(TileSettingsTest, RefusedValuesFallBackToDefaultsWithOneMessageEach) {
    struct Case {
        const char* name;
        QByteArray lines;
        const char* key;
    };
    const Case cases[] = {
        {"file URL", "TerrainTileURL=file:///etc/{z}/{x}/{y}\r\n", "TerrainTileURL"},
        {"missing y", "RoadTileURL=https://tiles.example.jp/{z}/{x}.png\r\n", "RoadTileURL"},
        {"cache zero", "TileCacheMB=0\r\n", "TileCacheMB"},
        {"cache text", "TileCacheMB=many\r\n", "TileCacheMB"},
        // Over this the engine's byte count would overflow.
        {"cache too big", "TileCacheMB=4096\r\n", "TileCacheMB"},
    };
    for (const Case& c : cases) {
        const AppSettings s = load(c.lines);
        // ASSERT stops the test here, since refused[0] below needs an entry.
        ASSERT_EQ(s.refused.size(), 1) << c.name;
        EXPECT_TRUE(s.refused[0].contains(QString::fromLatin1(c.key))) << c.name;
        EXPECT_TRUE(s.refused[0].contains(QStringLiteral("既定"))) << c.name;
        // All these defaults are checked in every case, so one bad value must not disturb the
        // other settings either.
        EXPECT_EQ(s.roadTiles.url, "https://tile.openstreetmap.org/{z}/{x}/{y}.png") << c.name;
        EXPECT_TRUE(s.terrainTiles.url.startsWith("https://cyberjapandata.gsi.go.jp/")) << c.name;
        EXPECT_EQ(s.tileCacheMB, 200) << c.name;
    }
}

// An installer's Settings.ini saved in code page 932 gives its Japanese attribution as written;
// one that is no text in either encoding gives the defaults and says why.
TEST_F(TileSettingsTest, ACodePage932FileIsReadAndAnUndecodableOneIsTold) {
    // "国土地理院" in code page 932.
    AppSettings s = load("RoadTileAttribution=\x8d\x91\x93\x79\x92\x6e\x97\x9d\x89\x40\r\n");
    EXPECT_EQ(s.roadTiles.attribution, QStringLiteral("国土地理院"));
    EXPECT_TRUE(s.refused.isEmpty()) << s.refused.join('|').toStdString();

    // The URL line is valid by itself, but the lone 0x80 on the next line makes the whole file
    // undecodable, so the URL must not be used.
    s = load("RoadTileURL=http://tiles.example/{z}/{x}/{y}.png\r\nRoadTileAttribution=\x80\r\n");
    ASSERT_EQ(s.refused.size(), 1);
    EXPECT_TRUE(s.refused[0].contains(QStringLiteral("Settings.ini")));
    EXPECT_TRUE(s.refused[0].contains(QStringLiteral("文字コード")));
    EXPECT_NE(s.roadTiles.url, QStringLiteral("http://tiles.example/{z}/{x}/{y}.png"))
        << "nothing is read from it";
}

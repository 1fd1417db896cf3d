// Our map page online with tile settings of the program's own: the configured URL is the one
// asked, an attribution keeps its text and http(s) links and nothing that could run, and with no
// tile server answering the offline base map stays without an error.
#include "mapview/browser_profile.h"
#include "webengine_env.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace zelmar::mapview::testing {
namespace {

class TileSources : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AppSettings s = platform::AppSettings::load(QStringLiteral("/nonexistent"));
        // A port nobody listens on: every tile fails at once.
        s.roadTiles.url = QStringLiteral("http://127.0.0.1:9/road/{z}/{x}/{y}.png");
        s.roadTiles.attribution =
            QStringLiteral("© 例の地図 <a href=\"https://tiles.example.jp/about\">出典</a>"
                           "<img src=x onerror=\"document.title='ran'\">"
                           "<a href=\"javascript:document.title='ran'\">悪い</a>"
                           "<script>document.title='ran'</script>");
        script.setName(QStringLiteral("test-tile-sources"));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setSourceCode(tileSourcesScript(s));
        scripts().insert(script);
        ASSERT_TRUE(
            load(dataPageUrl(QStringLiteral("GoogleMap.html"), QStringLiteral("type=roadmap")),
                 QStringLiteral("document.body.getAttribute('data-ready')")));
    }
    void TearDown() override { scripts().remove(script); }
    static QWebEngineScriptCollection& scripts() {
        auto* view = static_cast<QWebEngineView*>(browser().view());
        return view->page()->scripts();
    }
    QWebEngineScript script;
};

TEST_F(TileSources, ConfiguredUrlAndAttributionAreUsedSafely) {
    TWebBrowserEx& b = browser();
    EXPECT_EQ(b.evaluate(QStringLiteral("document.body.getAttribute('data-ready')")), "online");
    ASSERT_TRUE(waitUntil([&] {
        return !b.evaluate(QStringLiteral("(document.querySelector('.leaflet-tile')||{}).src"))
                    .isEmpty();
    }));
    EXPECT_TRUE(b.evaluate(QStringLiteral("document.querySelector('.leaflet-tile').src"))
                    .startsWith(QStringLiteral("http://127.0.0.1:9/road/")));

    const QString attribution = b.evaluate(
        QStringLiteral("document.querySelector('.leaflet-control-attribution').innerHTML"));
    EXPECT_TRUE(
        attribution.contains(QStringLiteral("<a href=\"https://tiles.example.jp/about\">出典</a>")))
        << attribution.toStdString();
    EXPECT_TRUE(attribution.contains(QStringLiteral("© 例の地図"))) << attribution.toStdString();
    EXPECT_TRUE(attribution.contains(QStringLiteral("悪い"))) << attribution.toStdString();
    for (const char* bad : {"<img", "javascript:", "<script", "onerror"})
        EXPECT_FALSE(attribution.contains(QLatin1String(bad))) << bad;
    pump(500);
    EXPECT_NE(b.evaluate(QStringLiteral("document.title")), "ran");
}

TEST_F(TileSources, NoTileServerLeavesTheOfflineMapWithItsNames) {
    TWebBrowserEx& b = browser();
    // Once the view's tiles have all failed, the tile layer goes and our place names come back.
    EXPECT_TRUE(waitUntil(
        [&] {
            return b.evaluate(QStringLiteral(
                       "document.querySelectorAll('.leaflet-tile').length")) == "0" &&
                   b.evaluate(QStringLiteral(
                       "getComputedStyle(document.querySelector('.zelmar-labels')).display")) !=
                       "none";
        },
        10000));
}

} // namespace
} // namespace zelmar::mapview::testing

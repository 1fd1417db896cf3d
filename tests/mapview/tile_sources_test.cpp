// Our map page online with tile settings of the program's own: the configured URL is the one
// asked, an attribution keeps its text and http(s) links and nothing that could run, and with no
// tile server answering the offline base map stays without an error.
#include "mapview/browser_profile.h"
#include "webengine_env.h"

#include <QBuffer>
#include <QHostAddress>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace zelmar::mapview::testing {
namespace {

// Answers every request with one green PNG tile and keeps the request lines.
class GreenTiles : public QTcpServer {
public:
    GreenTiles() {
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(Qt::green);
        QBuffer buf(&png_);
        buf.open(QIODevice::WriteOnly);
        tile.save(&buf, "PNG");
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->canReadLine())
                        return;
                    requests << QString::fromLatin1(s->readLine()).trimmed();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                             QByteArray::number(png_.size()) + "\r\nConnection: close\r\n\r\n" +
                             png_);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QStringList requests;

private:
    QByteArray png_;
};

class TileSources : public ::testing::Test {
protected:
    // tileServer: where the tiles are asked for.
    void open(const QString& tileServer) {
        platform::AppSettings s = platform::AppSettings::load(QStringLiteral("/nonexistent"));
        s.roadTiles.url = tileServer + QStringLiteral("/road/{z}/{x}/{y}.png");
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
    void TearDown() override {
        scripts().remove(script);
        load(QStringLiteral("about:blank"));
    }
    static QWebEngineScriptCollection& scripts() {
        auto* view = static_cast<QWebEngineView*>(browser().view());
        return view->page()->scripts();
    }
    QWebEngineScript script;
};

TEST_F(TileSources, ConfiguredUrlAndAttributionAreUsedSafely) {
    GreenTiles server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    open(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    TWebBrowserEx& b = browser();
    EXPECT_EQ(b.evaluate(QStringLiteral("document.body.getAttribute('data-ready')")), "online");
    ASSERT_TRUE(waitUntil([&] {
        return b.evaluate(QStringLiteral(
                   "document.querySelectorAll('.leaflet-tile-loaded').length > 0")) == "true";
    }));
    ASSERT_FALSE(server.requests.isEmpty());
    for (const QString& r : std::as_const(server.requests))
        EXPECT_TRUE(r.startsWith(QStringLiteral("GET /road/"))) << r.toStdString();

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
    // A port nobody listens on: every tile fails at once.
    open(QStringLiteral("http://127.0.0.1:9"));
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

// The settings go into every page the profile shows; only our two pages may take them (a tile
// address may carry an access key), not a site with a page of the same name, not a local page.
TEST(TileSourcesGuard, OnlyOurOwnPagesGetTheSettings) {
    GreenTiles site; // answers anything, a page too
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    platform::AppSettings s = platform::AppSettings::load(QStringLiteral("/nonexistent"));
    s.mapPageBaseURL = dataPageUrl(QString());
    s.roadTiles.url = QStringLiteral("https://tiles.example.jp/{z}/{x}/{y}.png?key=SECRET-KEY");
    QWebEngineScript script;
    script.setName(QStringLiteral("guarded-tile-sources"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(tileSourcesScript(s));
    auto& scripts = static_cast<QWebEngineView*>(browser().view())->page()->scripts();
    scripts.insert(script);
    struct Row {
        QString url;
        const char* expected; // typeof window.ZelmarTileSources
    };
    const Row rows[] = {
        {dataPageUrl(QStringLiteral("GoogleMap.html"), QStringLiteral("offline=1")), "object"},
        {dataPageUrl(QStringLiteral("YahooMap.html"), QStringLiteral("offline=1")), "object"},
        {QStringLiteral("http://127.0.0.1:%1/GoogleMap.html").arg(site.serverPort()), "undefined"},
        {fixtureUrl(QStringLiteral("contract_fixture.html")), "undefined"},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(load(r.url)) << r.url.toStdString();
        EXPECT_EQ(browser().evaluate(QStringLiteral("typeof window.ZelmarTileSources")), r.expected)
            << r.url.toStdString();
    }
    scripts.remove(script);
    load(QStringLiteral("about:blank"));
}

} // namespace
} // namespace zelmar::mapview::testing

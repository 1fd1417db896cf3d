// What pages may do in the program's browser. A page the user opens as a local file (an own URL)
// is shown but reads no local file and reaches no remote address; our own map pages get their
// own files and nothing else, neither the settings beside them nor the user's files; no other
// page gets at our pages' files.
#include "mapview/script_call.h"
#include "webengine_env.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace zelmar::mapview::testing {
namespace {

// Keeps every connection that reaches it with its first line; answers with a small page.
class Listener : public QTcpServer {
public:
    Listener() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                ++connections;
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->canReadLine())
                        return;
                    lines << QString::fromLatin1(s->readLine()).trimmed();
                    const QByteArray page = "<!DOCTYPE html><title>remote page</title>";
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" +
                             page);
                    s->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    int connections = 0;
    QStringList lines;
};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Whether the page shown gets `url` through a new element of that kind ("img" or "script").
QString elementLoad(const char* tag, const QString& url) {
    TWebBrowserEx& b = browser();
    b.evaluate(QStringLiteral("(function(){window.zelmarProbe='';var e=document.createElement(%1);"
                              "e.onload=function(){window.zelmarProbe='loaded';};"
                              "e.onerror=function(){window.zelmarProbe='refused';};"
                              "e.src=%2;document.head.appendChild(e);})()")
                   .arg(jsStringLiteral(QLatin1String(tag)), jsStringLiteral(url)));
    waitUntil([&] { return !b.evaluate(QStringLiteral("window.zelmarProbe")).isEmpty(); });
    return b.evaluate(QStringLiteral("window.zelmarProbe"));
}

TEST(PageRights, LocalPageReadsNoFileAndReachesNoServer) {
    // A downloaded page beside the user's files, and a key elsewhere in the home folder.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir dir(home.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("Downloads")) && dir.mkpath(QStringLiteral(".ssh")));
    const QString key = dir.filePath(QStringLiteral(".ssh/id_ed25519"));
    ASSERT_TRUE(writeFile(key, "PRIVATE-KEY-TEXT"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("Downloads/Config.ini")),
                          "[MyFavorite1]\nTitle=CONFIG-TEXT\n"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("Downloads/local_data.js")),
                          "window.localData = 'LOCAL-SCRIPT-TEXT';\n"));
    const QString page = dir.filePath(QStringLiteral("Downloads/map.html"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ZELMAR_TEST_FIXTURE_DIR "/hostile_local_page.html"), page));

    Listener server;
    ASSERT_TRUE(server.isListening());
    QUrl url = QUrl::fromLocalFile(page);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("server"), server.address());
    query.addQueryItem(QStringLiteral("secret"), QUrl::fromLocalFile(key).toString());
    url.setQuery(query);
    ASSERT_TRUE(load(url.toString(QUrl::FullyEncoded),
                     QStringLiteral("document.title.indexOf('tried')===0?'yes':null")));

    // The page is shown and ran, and read nothing.
    EXPECT_EQ(browser().evaluate(QStringLiteral("document.title")), "tried read=none");
    // Every way out was tried; the whole page goes last.
    browser().CallJS(QStringLiteral("leave"));
    pump(2000);
    EXPECT_EQ(server.connections, 0) << server.lines.join(QLatin1Char(' ')).toStdString();
}

TEST(PageRights, OwnPagesGetTheirOwnFilesOnly) {
    ASSERT_TRUE(load(dataPageUrl(QStringLiteral("GoogleMap.html"), QStringLiteral("offline=1")),
                     QStringLiteral("document.body.getAttribute('data-ready')")));
    // The browser reports the address the program asked for.
    EXPECT_EQ(browser().currentUrl(),
              dataPageUrl(QStringLiteral("GoogleMap.html"), QStringLiteral("offline=1")));
    struct Row {
        const char* what;
        const char* tag;
        QString url;
        const char* expected;
    };
    const Row rows[] = {
        {"a picture of its own", "img", QStringLiteral("leaflet/images/marker-icon.png"), "loaded"},
        {"the same picture as a local file", "img",
         dataPageUrl(QStringLiteral("leaflet/images/marker-icon.png")), "refused"},
        {"the settings beside the pages", "script", QStringLiteral("Settings.ini"), "refused"},
        {"a picture beside the pages", "img", QStringLiteral("zelmar.png"), "refused"},
        {"a way out of the folder", "script", QStringLiteral("mappage/%2e%2e/Settings.ini"),
         "refused"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(elementLoad(r.tag, r.url), r.expected) << r.what;
}

TEST(PageRights, OtherPagesGetNothingOfOurPages) {
    Listener server;
    ASSERT_TRUE(server.isListening());
    ASSERT_TRUE(load(server.address() + QStringLiteral("/GoogleMap.html")));
    EXPECT_EQ(elementLoad("script", QStringLiteral("zelmar://map-pages/mappage/geo.js")),
              "refused");
    EXPECT_EQ(
        elementLoad("img", QStringLiteral("zelmar://map-pages/leaflet/images/marker-icon.png")),
        "refused");
}

} // namespace
} // namespace zelmar::mapview::testing

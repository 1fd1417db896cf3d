// The local goo stand-in answers in the forms the program builds and parses: the map form,
// the link form that redirects to it, the older page with now_url, and the title and
// position-line markers.
#include "mapview/center_address.h"
#include "platform/http_client.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using zelmar::platform::httpGet;
using zelmar::platform::HttpGetOptions;
using zelmar::platform::HttpResponse;

// Readable failure messages for Japanese texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// All tests share one server process, started before the first and stopped after the last. It
// prints its port as the first line of its standard output, and base() builds the addresses from
// that.
class GooSiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        site_ = new QProcess;
        site_->setProgram(QStringLiteral(ZELMAR_NODE));
        site_->setArguments({QStringLiteral(ZELMAR_GOO_SITE_SCRIPT)});
        // Standard output stays reserved for the port line, while the server's errors appear among
        // the test's own output.
        site_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        site_->start();
        ASSERT_TRUE(site_->waitForStarted(10000));
        // Data may arrive before the line is complete, so this waits on until there is a line
        // break. If nothing comes for 10 seconds or the server ends, the loop stops, an incomplete
        // or empty line is read, and an empty one turns into port 0, which the check below
        // rejects.
        while (!site_->canReadLine() && site_->waitForReadyRead(10000)) {
        }
        port_ = site_->readLine().trimmed().toInt();
        ASSERT_GT(port_, 0);
    }
    static void TearDownTestSuite() {
        // Asks politely first and kills after 5 seconds; the second wait makes sure a killed
        // process is gone before the object is deleted.
        site_->terminate();
        if (!site_->waitForFinished(5000))
            site_->kill();
        site_->waitForFinished(5000);
        delete site_;
        site_ = nullptr;
    }
    static QString base() { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }
    static QString linkBase() { return base() + QStringLiteral("link/"); }
    static QStringList lines(const HttpResponse& r) {
        return QString::fromUtf8(r.body).split(QLatin1Char('\n'));
    }
    // Only the line is lowered for the comparison, so marker must be given in lower case. The line
    // comes back in its original spelling, or empty when none matches.
    static QString firstLineContaining(const QStringList& ls, const QString& marker) {
        for (const QString& l : ls)
            if (l.toLower().contains(marker))
                return l;
        return {};
    }

    static QProcess* site_;
    static int port_;
};
QProcess* GooSiteTest::site_ = nullptr;
int GooSiteTest::port_ = 0;

// Longitude comes first, then latitude, each in parts separated by dots. The server refuses the
// opposite order.
const QString kPos = QStringLiteral("E139.45.42.2N35.40.40.45");
const QString kListItem = QStringLiteral("<li class=\"italian\">");
const QString kAnchor = QStringLiteral("<a href=\"/map/search/latlon/");

TEST_F(GooSiteTest, MapFormPageCarriesTitleAndPositionLine) {
    const QString url = base() + QStringLiteral("map/latlon/") + kPos + QStringLiteral("/zoom/9/");
    const HttpResponse r = httpGet(url);
    ASSERT_TRUE(r.isSuccess()) << r.error.toStdString() << " " << r.status;
    const QStringList ls = lines(r);

    const QString item = firstLineContaining(ls, kListItem);
    ASSERT_FALSE(item.isEmpty());
    const qsizetype a = item.indexOf(kAnchor, 0, Qt::CaseInsensitive);
    ASSERT_GE(a, 0);
    const QString rest = item.mid(a + kAnchor.size());
    EXPECT_EQ(rest.left(rest.indexOf(QLatin1Char('/'))), kPos);
    EXPECT_TRUE(rest.contains(QStringLiteral("/zoom/9/")));

    // The newer page leaves now_url empty, so the position comes from the list item.
    EXPECT_TRUE(firstLineContaining(ls, QStringLiteral("id=\"now_url\""))
                    .contains(QStringLiteral("value=\"\"")));
    EXPECT_EQ(zelmar::mapview::GetGooCenterAddress(ls, url),
              QStringLiteral("中心地: 東京都千代田区"));
}

TEST_F(GooSiteTest, LinkFormRedirectsToTheMapForm) {
    const QString link =
        linkBase() + QStringLiteral("map.php?MAP=") + kPos + QStringLiteral("&ZM=-2");
    HttpGetOptions noFollow;
    // With no redirect allowed, the 302 itself is returned. The second request uses the default
    // options and ends at the map form, where ZM=-2 has become /zoom/-2/.
    noFollow.maxRedirects = 0;
    EXPECT_EQ(httpGet(link, noFollow).status, 302);

    const HttpResponse r = httpGet(link);
    ASSERT_TRUE(r.isSuccess()) << r.error.toStdString();
    EXPECT_EQ(r.finalUrl,
              base() + QStringLiteral("map/latlon/") + kPos + QStringLiteral("/zoom/-2/"));
    EXPECT_TRUE(firstLineContaining(lines(r), kListItem).contains(QStringLiteral("/zoom/-2/")));
}

// This page has no list item, so the address can only be found through now_url.
TEST_F(GooSiteTest, OlderPageNamesItsAddressInNowUrl) {
    const QString url =
        base() + QStringLiteral("map.php?MAP=") + kPos + QStringLiteral("&ZM=1&W=1");
    const HttpResponse r = httpGet(url);
    ASSERT_TRUE(r.isSuccess()) << r.error.toStdString();
    const QStringList ls = lines(r);
    const QRegularExpression nowUrl(QStringLiteral("id=\"now_url\" value=\"([^\"]*)\""));
    const auto m = nowUrl.match(firstLineContaining(ls, QStringLiteral("now_url")));
    ASSERT_TRUE(m.hasMatch());
    // The attribute is HTML, where & is written as &amp;, so it is decoded before the comparison
    // with the requested address.
    EXPECT_EQ(m.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")), url);
    EXPECT_TRUE(firstLineContaining(ls, kListItem).isEmpty());
    EXPECT_EQ(zelmar::mapview::GetGooCenterAddress(ls, url),
              QStringLiteral("中心地: 東京都千代田区"));
}

// Each of these pages loads successfully; only the address differs. Osaka shows that a second
// known place is told apart, while the sea, a western longitude, the front page and a page without
// a position all give the text for an unknown address.
TEST_F(GooSiteTest, PlacesOutsideTheKnownListAreNationwide) {
    struct Row {
        const char* name;
        QString path;
        const char* address;
    };
    const Row rows[] = {
        {"Osaka", QStringLiteral("map/latlon/E135.29.50N34.42.10/zoom/2/"),
         "中心地: 大阪府大阪市北区"},
        {"open sea", QStringLiteral("map/latlon/E150.0.0N25.0.0/zoom/2/"), "中心地: 住所不明"},
        {"abroad", QStringLiteral("map/latlon/W0.7.30N51.30.0/zoom/2/"), "中心地: 住所不明"},
        {"front page", QString(), "中心地: 住所不明"},
        {"page without position", QStringLiteral("map/nowhere/"), "中心地: 住所不明"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HttpResponse r = httpGet(base() + row.path);
        ASSERT_TRUE(r.isSuccess()) << r.error.toStdString();
        EXPECT_EQ(zelmar::mapview::GetGooCenterAddress(lines(r), base() + row.path),
                  QString::fromUtf8(row.address));
    }
}

// In order: latitude before longitude, a zoom of 13 where 9 is accepted, a zoom that is no number,
// a link without its latitude, and an unknown path. Since httpGet follows redirects here, the 404
// may come from the last address reached.
TEST_F(GooSiteTest, MalformedAddressesAreNotFound) {
    for (const char* path :
         {"map/latlon/N35.0.0E139.0.0/zoom/9/", "map/latlon/E139.0.0N35.0.0/zoom/13/",
          "map/latlon/E139.0.0N35.0.0/zoom/x/", "link/map.php?MAP=E139.0.0&ZM=9", "nothing"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(httpGet(base() + QString::fromLatin1(path)).status, 404);
    }
}

} // namespace

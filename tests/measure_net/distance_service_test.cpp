/*
 * Sends real HTTP requests through RequestLineDistance to servers on this machine and checks the
 * metres and the message that come back. The fixture starts one server for the whole suite; its
 * handler records the target, then picks an answer from the path and the application id. Tests
 * therefore choose a case by the id they pass, and can read back what was asked. Two cases need no
 * such answers and use sockets of their own: a server that stays silent and a port that was closed
 * again.
 */
#include "local_http_server.h"

#include "measure/distance_service.h"

#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace zelmar::measure {
namespace {

// The service's figure is in kilometres, so this 12.5 has to come out as 12500 metres.
const QByteArray kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<YDF>\r\n"
                        "<ResultInfo><Count>1</Count></ResultInfo>\r\n<Feature>\r\n"
                        "<Geometry><Type>linestring</Type></Geometry>\r\n"
                        "<Distance>12.5</Distance>\r\n</Feature>\r\n</YDF>\r\n";

// A distance service whose answer is picked by the application id, so one server serves every
// case; it remembers the targets it was asked for.
class DistanceServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new LocalHttpServer;
        server_->setHandler([](const QByteArray& target) -> QByteArray {
            {
                // SetUp and targets() take the same lock, so the handler may run on another thread
                // than the test. The inner block releases it before an answer is built.
                QMutexLocker lock(&mutex_);
                targets_.append(target);
            }
            // Cutting the 6 characters of "/moved" leaves the path and query of the same request,
            // so the redirect leads to the normal route below with its id intact.
            if (target.startsWith("/moved"))
                return httpAnswer(301, "Moved Permanently", "Location: " + target.mid(6) + "\r\n",
                                  {});
            if (!target.startsWith("/OpenLocalPlatform/V1/distance?"))
                return {};
            // The target has no scheme or host; QUrl reads it as a relative reference, and its
            // query can still be taken apart.
            const QByteArray id = QUrlQuery(QUrl(QString::fromLatin1(target)))
                                      .queryItemValue(QStringLiteral("appid"))
                                      .toLatin1();
            if (id == "ok")
                return httpAnswer(200, "OK", "Content-Type: application/xml\r\n", kXml);
            if (id == "unclosed")
                return httpAnswer(200, "OK", {}, "<YDF>\n<Distance>12.5\n</YDF>\n");
            // Well-formed XML without a Distance element, unlike the unclosed case above: the two
            // must be told apart.
            if (id == "nodistance")
                return httpAnswer(200, "OK", {}, "<Error><Message>bad id</Message></Error>\n");
            if (id == "empty")
                return httpAnswer(200, "OK", {}, {});
            if (id == "denied")
                return httpAnswer(403, "Forbidden", {}, "<Error>denied</Error>");
            return {}; // an unknown route: 400
        });
        // The handler is set before the start, so that no request can arrive without one. A result
        // of 0 counts as a failed start.
        ASSERT_NE(server_->start(), 0);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    // The server and its list outlive a single test; without this the counts of targets would
    // include requests from earlier tests.
    void SetUp() override {
        QMutexLocker lock(&mutex_);
        targets_.clear();
    }
    static QString base() { return QString::fromLatin1(server_->baseUrl()); }
    static QByteArrayList targets() {
        QMutexLocker lock(&mutex_);
        // The copy is made while the lock is still held, so callers get a list that later requests
        // do not change.
        return targets_;
    }

    static LocalHttpServer* server_;
    static QMutex mutex_;
    static QByteArrayList targets_;
    const LinePointLatLng p0{35.6L, 139.7L};
    const LinePointLatLng p1{35.7L, 139.8L};
};
LocalHttpServer* DistanceServiceTest::server_ = nullptr;
QMutex DistanceServiceTest::mutex_;
QByteArrayList DistanceServiceTest::targets_;

TEST_F(DistanceServiceTest, QueryArrivesUnencodedAndTheKilometresBecomeMetres) {
    const ServiceDistance d = RequestLineDistance(base(), QStringLiteral("ok"), p0, p1);
    EXPECT_EQ(d.metres, 12500);
    EXPECT_TRUE(d.message.isEmpty()) << d.message.toStdString();
    // One call makes one request. In the target, longitude comes first in each pair, the reverse
    // of how p0 and p1 are written, and the plus sign and commas arrive unescaped.
    ASSERT_EQ(targets().size(), 1);
    EXPECT_EQ(targets().at(0),
              "/OpenLocalPlatform/V1/distance?coordinates=139.7,35.6+139.8,35.7&appid=ok");
}

TEST_F(DistanceServiceTest, RedirectIsFollowed) {
    const ServiceDistance d =
        RequestLineDistance(base() + QStringLiteral("/moved"), QStringLiteral("ok"), p0, p1);
    EXPECT_EQ(d.metres, 12500);
    // The first target is the one under /moved, the second the one the client followed; its ending
    // shows that coordinates and id survived.
    ASSERT_EQ(targets().size(), 2);
    EXPECT_TRUE(targets().at(1).endsWith("coordinates=139.7,35.6+139.8,35.7&appid=ok"));
}

// Every failure leaves the pixel estimate to the caller and tells the user in Japanese what went
// wrong, with the status line after it.
TEST_F(DistanceServiceTest, FailuresGiveNoMetresAndSayWhyInJapanese) {
    struct Row {
        const char* id;
        QString message;
    };
    // The status alone does not decide: an unclosed or empty body under 200 is reported as
    // unreadable, while 403 and 400 are reported as refused. The id "unknown" matches no case of
    // the handler, which gives the 400.
    const Row rows[] = {
        {"unclosed", kDistanceServiceUnreadable + QStringLiteral("\n（HTTP/1.1 200 OK）")},
        {"empty", kDistanceServiceUnreadable + QStringLiteral("\n（HTTP/1.1 200 OK）")},
        {"denied", kDistanceServiceRefused + QStringLiteral("\n（HTTP/1.1 403 Forbidden）")},
        {"unknown", kDistanceServiceRefused + QStringLiteral("\n（HTTP/1.1 400 Bad Request）")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const ServiceDistance d = RequestLineDistance(base(), QString::fromLatin1(r.id), p0, p1);
        EXPECT_EQ(d.metres, 0);
        EXPECT_EQ(d.message, r.message);
    }
}

TEST_F(DistanceServiceTest, AnswerWithoutDistanceIsQuiet) {
    // The body does hold an error text, but it is not passed on: the caller sees 0 metres and an
    // empty message.
    const ServiceDistance d = RequestLineDistance(base(), QStringLiteral("nodistance"), p0, p1);
    EXPECT_EQ(d.metres, 0);
    EXPECT_TRUE(d.message.isEmpty());
}

// A service that never answers costs the time-out, not a frozen window.
TEST_F(DistanceServiceTest, SilentServiceEndsAtTheTimeout) {
    QTcpServer silent; // accepts connections and never reads or answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
    // The system completes connections for a listening socket, so connecting succeeds and only the
    // time-out in the last argument ends the wait.
    const ServiceDistance d = RequestLineDistance(url, QStringLiteral("ok"), p0, p1, 300);
    EXPECT_EQ(d.metres, 0);
    // The transfer's own English words only after the Japanese sentence.
    EXPECT_TRUE(d.message.startsWith(kDistanceServiceUnreachable +
                                     QStringLiteral("時間内に応答がありませんでした。\n（")))
        << d.message.toStdString();
}

TEST(DistanceService, UnreachableServiceTellsWhy) {
    quint16 port = 0;
    {
        // Port 0 lets the system choose a free port. The probe closes at the end of the block,
        // which leaves a number where connecting is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const ServiceDistance d =
        RequestLineDistance(QStringLiteral("http://127.0.0.1:%1").arg(port), QStringLiteral("x"),
                            {35.6L, 139.7L}, {35.7L, 139.8L});
    EXPECT_EQ(d.metres, 0);
    EXPECT_TRUE(d.message.startsWith(kDistanceServiceUnreachable +
                                     QStringLiteral("接続できませんでした。")))
        << d.message.toStdString();
}

} // namespace
} // namespace zelmar::measure

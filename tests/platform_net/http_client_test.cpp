/*
 * Runs httpGet against a server on the loopback address and checks the status, body, final
 * address, status line and error text that come back. The fixture's tests share one plain HTTP
 * server, started before the first of them and deleted after the last. The other tests need a
 * closed port, a malformed address or a TLS server, so they arrange that themselves.
 */
#include "local_http_server.h"

#include "platform/http_client.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zelmar::platform::httpGet;
using zelmar::platform::HttpGetOptions;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new LocalHttpServer;
        ASSERT_NE(server_->start(), 0);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static QString url(const char* path) { return QString::fromLatin1(server_->baseUrl() + path); }
    // Static because SetUpTestSuite runs before any fixture object exists.
    static LocalHttpServer* server_;
};
LocalHttpServer* HttpClientTest::server_ = nullptr;

TEST_F(HttpClientTest, OkAnswerCarriesStatusAndBody) {
    const auto r = httpGet(url("/ok"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_TRUE(r.isSuccess());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(r.finalUrl, url("/ok"));
    EXPECT_EQ(r.statusLine, QStringLiteral("HTTP/1.1 200 OK"));
}

// A 404 is an answer, not a transport failure: the caller decides what it means.
TEST_F(HttpClientTest, NotFoundIsAnAnswerButNotSuccess) {
    const auto r = httpGet(url("/missing"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_FALSE(r.isSuccess());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "not here");
    EXPECT_EQ(r.statusLine, QStringLiteral("HTTP/1.1 404 Not Found"));
}

// /chain/N needs N+1 redirects to reach /ok. /chain/2 goes to /chain/1, /chain/0 and /ok, three
// hops that just fit a limit of 3, while /chain/3 needs four and ends as an error with status 0.
// With a limit of 0 the 302 itself is the answer and still counts as ok.
TEST_F(HttpClientTest, RedirectsAreFollowedUpToTheLimit) {
    struct Row {
        const char* name;
        const char* path;
        int maxRedirects;
        bool ok;
        long status;
    };
    const Row rows[] = {
        {"one hop", "/chain/0", 5, true, 200},
        {"exactly the limit", "/chain/2", 3, true, 200},
        {"one over the limit", "/chain/3", 3, false, 0},
        {"endless loop", "/loop", 5, false, 0},
        {"not followed when off", "/chain/0", 0, true, 302},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HttpGetOptions o;
        o.maxRedirects = row.maxRedirects;
        const auto r = httpGet(url(row.path), o);
        EXPECT_EQ(r.ok(), row.ok) << r.error.toStdString();
        EXPECT_EQ(r.status, row.status);
        // The row that does not follow redirects is ok too, but it stops at the 302, so these
        // values do not apply to it.
        if (row.ok && row.status == 200) {
            EXPECT_EQ(r.statusLine, QStringLiteral("HTTP/1.1 200 OK")); // the last answer's
            EXPECT_EQ(r.body, "hello");
            EXPECT_EQ(r.finalUrl, url("/ok"));
        }
        if (!row.ok) {
            EXPECT_FALSE(r.error.isEmpty());
        }
    }
}

// A web answer must not be able to send the client to a local file.
TEST_F(HttpClientTest, RedirectToFileIsRefused) {
    const auto r = httpGet(url("/to-file"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.body.isEmpty());
}

// The address the caller passes is held to a scheme rule as well, not just a redirect's target.
TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    const auto r = httpGet(QStringLiteral("file:///etc/hostname"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.body.isEmpty());
}

// The limit is inclusive: 1000 bytes pass and 1001 fail. Without a Content-Length the size is not
// known beforehand, so the limit has to hold on the bytes that arrive. A body over the limit comes
// back empty, not cut to 1000 bytes.
TEST_F(HttpClientTest, BodyLimitHoldsWithAndWithoutLengthHeader) {
    struct Row {
        const char* name;
        const char* path;
        bool ok;
    };
    const Row rows[] = {
        {"at the limit", "/big?n=1000", true},
        {"over, announced", "/big?n=1001", false},
        {"at the limit, unannounced", "/big?n=1000&close=1", true},
        {"over, unannounced", "/big?n=5000&close=1", false},
    };
    HttpGetOptions o;
    o.maxBodyBytes = 1000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto r = httpGet(url(row.path), o);
        EXPECT_EQ(r.ok(), row.ok) << r.error.toStdString();
        if (row.ok) {
            EXPECT_EQ(r.body.size(), 1000);
        } else {
            EXPECT_TRUE(r.body.isEmpty());
        }
    }
}

TEST_F(HttpClientTest, SilentServerEndsWithTimeout) {
    HttpGetOptions o;
    // The /silent route takes the request and leaves the connection open, so the timeout is what
    // ends this call.
    o.timeoutMs = 300;
    const auto r = httpGet(url("/silent"), o);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(HttpClient, ClosedPortGivesAnError) {
    quint16 port = 0;
    {
        QTcpServer probe;
        // Port 0 lets the system pick a free port, whose number is kept after the probe closes.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    } // closed again: nothing listens there now
    const auto r = httpGet(QStringLiteral("http://127.0.0.1:%1/ok").arg(port));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(HttpClient, MalformedAddressGivesAnError) {
    // The scheme is accepted but there is no host to connect to.
    const auto r = httpGet(QStringLiteral("http://"));
    EXPECT_FALSE(r.ok());
}

// A server whose certificate nobody vouches for must not be trusted.
TEST(HttpClient, UntrustedCertificateIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   key, QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // A missing openssl program also ends up here, because waitForFinished returns false when the
    // process did not start.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        GTEST_SKIP() << "openssl could not make a test certificate";
    QFile certFile(cert), keyFile(key);
    ASSERT_TRUE(certFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    LocalHttpServer tls(certFile.readAll(), keyFile.readAll());
    ASSERT_NE(tls.start(), 0);
    HttpGetOptions o;
    o.timeoutMs = 5000;
    const auto r = httpGet(QString::fromLatin1(tls.baseUrl() + "/ok"), o);
    EXPECT_FALSE(r.ok());
    // Tells a refused certificate from other failures, such as a timeout or a refused connection.
    EXPECT_TRUE(r.error.contains(QLatin1String("certificate"), Qt::CaseInsensitive))
        << r.error.toStdString();
    EXPECT_TRUE(r.body.isEmpty());
}

} // namespace

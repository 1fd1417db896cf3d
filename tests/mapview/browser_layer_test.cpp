// The browser layer against the real engine: reads, calls, hostile arguments, missing elements
// and functions, navigation errors, a page that does not answer, and nested reads.
#include "webengine_env.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

using namespace zelmar::mapview;
using namespace zelmar::mapview::testing;

namespace {

class BrowserLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            load(fixtureUrl("contract_fixture.html"), "typeof Echo === 'function' ? 'yes' : null"));
    }

    // Calls Echo and waits until the page has recorded the call.
    QJsonArray echo(const QVariantList& params) {
        TWebBrowserEx& b = browser();
        const int before = b.GetTagValue("count", "value").toInt();
        b.CallJS("Echo", params);
        EXPECT_TRUE(waitUntil([&] { return b.GetTagValue("count", "value").toInt() > before; }));
        return QJsonDocument::fromJson(b.GetTagValue("echo", "value").toUtf8()).array();
    }
};

TEST_F(BrowserLayer, ReadsInnerHtmlValueAndOffsets) {
    TWebBrowserEx& b = browser();
    EXPECT_EQ(b.GetTagValue("box", "innerHTML"), QStringLiteral("中身 &amp; more"));
    EXPECT_EQ(b.GetTagValue("count", "value"), "0");
    EXPECT_EQ(b.GetTagValue("box", "offsetLeft"), "37");
    EXPECT_EQ(b.GetTagValue("box", "offsetTop"), "21");
    EXPECT_EQ(b.GetTagValue("box", "offsetWidth"), "300");
    EXPECT_EQ(b.GetTagValue("box", "offsetHeight"), "150");
    EXPECT_TRUE(b.GetHTMLSource().startsWith("<html"));
    EXPECT_TRUE(b.GetHTMLSource().contains("FIXTURE-MARKER"));
    EXPECT_EQ(b.currentUrl(), fixtureUrl("contract_fixture.html"));
}

TEST_F(BrowserLayer, MissingElementOrPropertyReadsAsEmpty) {
    TWebBrowserEx& b = browser();
    EXPECT_EQ(b.GetTagValue("no_such_element", "innerHTML"), "");
    EXPECT_EQ(b.GetTagValue("box", "noSuchProperty"), "");
    EXPECT_EQ(b.GetTagValue("box\");alert(1);(\"", "innerHTML"), "");
}

TEST_F(BrowserLayer, HostileTextArrivesUnchanged) {
    const QString hostile = QString::fromUtf16(
        u"\"quoted\" 'single' back\\slash \\\" line\nbreak\r\ttab </script><script>x()</script>"
        u" <!-- \u2028\u2029 中心地: 東京都 \U0001F5FE %1 ${x} `tick`");
    const QJsonArray got = echo({hostile, QStringLiteral(""), 42, -0.25, 35.6f});
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got[0].toObject()["type"].toString(), "string");
    EXPECT_EQ(got[0].toObject()["value"].toString(), hostile);
    EXPECT_EQ(got[1].toObject()["value"].toString(), "");
    EXPECT_EQ(got[2].toObject()["type"].toString(), "number");
    EXPECT_EQ(got[2].toObject()["value"].toDouble(), 42.0);
    EXPECT_EQ(got[3].toObject()["value"].toDouble(), -0.25);
    EXPECT_EQ(got[4].toObject()["value"].toDouble(), 35.6);
    EXPECT_TRUE(echo({}).isEmpty()); // no arguments: an empty list
}

TEST_F(BrowserLayer, MissingFunctionOrBadNameHasNoEffect) {
    TWebBrowserEx& b = browser();
    b.CallJS("NoSuchFunction", {QStringLiteral("x")});
    b.CallJS("Echo();document.body.innerHTML='';//", {});
    b.CallJS("box", {}); // an element id, not a function
    pump(200);
    EXPECT_TRUE(b.GetHTMLSource().contains("FIXTURE-MARKER"));
    EXPECT_EQ(b.GetTagValue("count", "value"), "0");
    EXPECT_EQ(echo({1}).size(), 1); // the page still works
}

TEST_F(BrowserLayer, NavigationErrorsReachTheCaller) {
    TWebBrowserEx& b = browser();
    EXPECT_FALSE(b.Navigate(fixtureUrl("no_such_page.html")).isEmpty());
    EXPECT_FALSE(b.Navigate("").isEmpty());
    EXPECT_FALSE(b.Navigate("http://").isEmpty());
    EXPECT_FALSE(b.Navigate("javascript:alert(1)").isEmpty());
    EXPECT_EQ(b.GetTagValue("count", "value"), "0"); // the page shown stays
}

// A navigation counts as loaded when its own load ends: not when the "about:blank" shown
// before it ends, nor before the page is there.
TEST_F(BrowserLayer, ANavigationIsLoadedWhenItsOwnLoadEnds) {
    TWebBrowserEx& b = browser();
    EXPECT_TRUE(b.pageLoaded());
    ASSERT_TRUE(b.Navigate(QStringLiteral("about:blank")).isEmpty());
    ASSERT_TRUE(b.Navigate(fixtureUrl("contract_fixture.html")).isEmpty());
    EXPECT_FALSE(b.pageLoaded());
    ASSERT_TRUE(waitUntil([&] { return b.pageLoaded(); }, 10000));
    EXPECT_EQ(b.GetTagValue("count", "value"), "0") << "the page awaited is the one shown";
}

TEST_F(BrowserLayer, PageThatDoesNotAnswerReadsAsEmptyThenRecovers) {
    TWebBrowserEx& b = browser();
    b.setReadTimeout(300);
    b.CallJS("Busy", {1500});
    EXPECT_EQ(b.GetTagValue("count", "value"), ""); // timed out
    b.setReadTimeout(1000);
    // The late answer of the timed-out read must not leak into later reads.
    EXPECT_TRUE(waitUntil([&] { return b.GetTagValue("count", "value") == "0"; }, 5000));
    EXPECT_EQ(b.GetTagValue("box", "offsetLeft"), "37");
}

TEST_F(BrowserLayer, ReadStartedInsideAnotherReadGetsItsOwnAnswer) {
    TWebBrowserEx& b = browser();
    QString inner;
    // A timer handler that runs while the outer read waits, as hook events and timers do.
    QTimer::singleShot(0, [&] { inner = b.GetTagValue("box", "offsetWidth"); });
    b.CallJS("Busy", {200}); // keeps the outer read waiting long enough for the timer
    const QString outer = b.GetTagValue("count", "value");
    waitUntil([&] { return !inner.isEmpty(); });
    EXPECT_EQ(outer, "0");
    EXPECT_EQ(inner, "300");
}

} // namespace

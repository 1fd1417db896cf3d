// The scripted page stand-in behaves the way widget tests rely on: sequenced answers for
// polling, recorded calls with the real script text, and call handlers that change the page.
#include "mapview/fake_map_browser.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

using namespace zelmar::mapview;

// Three answers are queued and four reads made: the fourth gets the third answer again and
// readCount still goes up, so it counts reads, not answers used up. An id that was given no value
// reads as empty.
TEST(FakeMapBrowser, PollingSeesQueuedAnswersThenTheLastOneStays) {
    FakeMapBrowser b;
    b.queueTagValues("zoomlevel", "innerHTML", {"", "", "ZoomLevel:7;roadmap D = 120.5"});
    EXPECT_EQ(b.GetTagValue("zoomlevel", "innerHTML"), "");
    EXPECT_EQ(b.GetTagValue("zoomlevel", "innerHTML"), "");
    EXPECT_EQ(b.GetTagValue("zoomlevel", "innerHTML"), "ZoomLevel:7;roadmap D = 120.5");
    EXPECT_EQ(b.GetTagValue("zoomlevel", "innerHTML"), "ZoomLevel:7;roadmap D = 120.5");
    EXPECT_EQ(b.readCount("zoomlevel", "innerHTML"), 4);
    EXPECT_EQ(b.GetTagValue("missing", "value"), "");
}

TEST(FakeMapBrowser, CallsAreRecordedAndHandlersChangeThePage) {
    FakeMapBrowser b;
    // The handler has run by the time CallJS returns: 42 is already 0 at the next read, with no
    // event loop in between. SetMarker has no handler and is recorded all the same.
    b.onCall("ClearDragDistance",
             [&b](const QVariantList&) { b.setTagValue("drag_distance_x", "value", "0"); });
    b.setTagValue("drag_distance_x", "value", "42");
    b.CallJS("ClearDragDistance");
    b.CallJS("SetMarker", {QStringLiteral("目的地1")});
    EXPECT_EQ(b.GetTagValue("drag_distance_x", "value"), "0");
    ASSERT_EQ(b.calls().size(), 2);
    EXPECT_EQ(b.callsNamed("SetMarker").at(0).params.at(0).toString(), QStringLiteral("目的地1"));
    EXPECT_TRUE(b.calls().at(1).script.contains(QStringLiteral("(\"目的地1\")")));
}

TEST(FakeMapBrowser, NavigationFinishesByItselfOrFailsAsTold) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    FakeMapBrowser b;
    // wait() looks for signals that arrive while it runs, so loadFinished must come from the event
    // loop after Navigate has returned; hence the application object.
    QSignalSpy finished(&b, &MapBrowser::loadFinished);
    EXPECT_EQ(b.Navigate("file:///x/GoogleMap.html"), "");
    EXPECT_EQ(b.currentUrl(), "file:///x/GoogleMap.html");
    EXPECT_TRUE(finished.wait(1000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());

    // A refused address is still listed in navigations(), but currentUrl() keeps the earlier page.
    b.setNavigateError("no such page");
    EXPECT_EQ(b.Navigate("file:///x/Other.html"), "no such page");
    EXPECT_EQ(b.currentUrl(), "file:///x/GoogleMap.html");
    EXPECT_EQ(b.navigations().size(), 2);
}

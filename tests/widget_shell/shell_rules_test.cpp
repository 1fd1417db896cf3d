// Window-free rules of the main window and the overlay: hook gates, click or drag, the page's
// zoom label, the bounded polls, waits, window placement and the overlay picture shift.
#include "shell/hook_gates.h"
#include "shell/track_bar.h"
#include "shell/wait.h"
#include "shell/window_placement.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using namespace zelmar::shell;

namespace {

// ---- gates ----

HookGateInput openInput() {
    HookGateInput in;
    in.mapOperationMode = true;
    return in;
}

TEST(HookGates, AllOpenPasses) {
    EXPECT_EQ(firstClosedGate(openInput()), HookGate::Pass);
}

TEST(HookGates, EachGateClosesAlone) {
    struct Case {
        const char* name;
        void (*close)(HookGateInput&);
        HookGate expected;
    };
    const std::vector<Case> cases{
        {"page loading", [](HookGateInput& i) { i.mapLoading = true; }, HookGate::MapLoading},
        {"other tab", [](HookGateInput& i) { i.mapTabActive = false; }, HookGate::NotMapTab},
        {"own synthetic click", [](HookGateInput& i) { i.vertualMouseUp = true; },
         HookGate::VertualMouseUp},
        {"over version dialog",
         [](HookGateInput& i) { i.cursorOverVersionForm = [] { return true; }; },
         HookGate::OverVersionForm},
        {"version dialog closing", [](HookGateInput& i) { i.versionFormClosing = true; },
         HookGate::VersionFormClosing},
        {"goo start page", [](HookGateInput& i) { i.urlIsGooBase = true; }, HookGate::GooStartPage},
        {"own URL without drag", [](HookGateInput& i) { i.providerIsOther = true; },
         HookGate::OtherProviderNoDrag},
        {"measuring without drag", [](HookGateInput& i) { i.mapOperationMode = false; },
         HookGate::NotMapModeNoDrag},
        {"foreign window", [](HookGateInput& i) { i.cursorOverOwnWindow = [] { return false; }; },
         HookGate::ForeignWindow},
        {"outside the picture",
         [](HookGateInput& i) { i.cursorInsideCanvas = [] { return false; }; },
         HookGate::OutsideCanvas},
    };
    for (const Case& c : cases) {
        HookGateInput in = openInput();
        c.close(in);
        EXPECT_EQ(firstClosedGate(in), c.expected) << c.name;
    }
}

TEST(HookGates, EarlierGateWinsOverLater) {
    HookGateInput in = openInput();
    in.cursorInsideCanvas = [] { return false; };
    in.versionFormClosing = true; // gate 5 (and its flag reset) comes before gate 10
    EXPECT_EQ(firstClosedGate(in), HookGate::VersionFormClosing);
    in.mapLoading = true;
    EXPECT_EQ(firstClosedGate(in), HookGate::MapLoading);
}

TEST(HookGates, ClosingVersionDialogOnlyCountsInMapOperationMode) {
    HookGateInput in = openInput();
    in.mapOperationMode = false;
    in.mapDragging = true; // a drag handed over from the overlay
    in.versionFormClosing = true;
    EXPECT_EQ(firstClosedGate(in), HookGate::Pass);
}

TEST(HookGates, DragOpensMeasuringAndOwnUrlGates) {
    HookGateInput in = openInput();
    in.providerIsOther = true;
    in.mapOperationMode = false;
    in.mapDragging = true;
    EXPECT_EQ(firstClosedGate(in), HookGate::Pass);
}

// The questions about the cursor cost X server round trips: asked only when every gate before
// theirs is open, and never for a message that is not acted on.
TEST(HookGates, CursorIsAskedOnlyWhenTheGatesBeforeItAreOpen) {
    struct Case {
        const char* name;
        unsigned wParam;
        void (*set)(HookGateInput&);
        int asked; // cursor questions asked
    };
    const std::vector<Case> cases{
        {"press, all open", kWmLButtonDown, [](HookGateInput&) {}, 3},
        {"wheel while the page loads", kWmMouseWheel, [](HookGateInput& i) { i.mapLoading = true; },
         0},
        {"release while measuring", kWmLButtonUp,
         [](HookGateInput& i) { i.mapOperationMode = false; }, 1}, // only the version dialog's
        {"motion, all open", kWmMouseMove, [](HookGateInput&) {}, 1},
        {"motion on another tab", kWmMouseMove, [](HookGateInput& i) { i.mapTabActive = false; },
         0},
        {"right press", kWmRButtonDown, [](HookGateInput&) {}, 1},
    };
    for (const Case& c : cases) {
        int asked = 0;
        HookGateInput in = openInput();
        in.cursorOverVersionForm = [&asked] { return ++asked, false; };
        in.cursorOverOwnWindow = [&asked] { return ++asked, true; };
        in.cursorInsideCanvas = [&asked] { return ++asked, true; };
        c.set(in);
        firstClosedGate(in, lastGateFor(c.wParam));
        EXPECT_EQ(asked, c.asked) << c.name;
    }
    // A motion still clears the closing version dialog's flag, and nothing after that gate.
    HookGateInput in = openInput();
    in.versionFormClosing = true;
    EXPECT_EQ(firstClosedGate(in, lastGateFor(kWmMouseMove)), HookGate::VersionFormClosing);
    in.versionFormClosing = false;
    in.cursorOverOwnWindow = [] { return false; };
    EXPECT_EQ(firstClosedGate(in, lastGateFor(kWmMouseMove)), HookGate::Pass);
}

TEST(HookGates, CanvasRectangleExcludesRightAndBottomEdges) {
    EXPECT_TRUE(insideScreenRect(10, 20, 10, 20, 100, 50));
    EXPECT_TRUE(insideScreenRect(109, 69, 10, 20, 100, 50));
    EXPECT_FALSE(insideScreenRect(110, 30, 10, 20, 100, 50));
    EXPECT_FALSE(insideScreenRect(30, 70, 10, 20, 100, 50));
    EXPECT_FALSE(insideScreenRect(9, 30, 10, 20, 100, 50));
}

// ---- click or drag ----

TEST(ReleaseClassification, FourPixelsIsClickFiveIsDrag) {
    struct Case {
        QPointF down;
        QPoint up;
        ReleaseKind kind;
    };
    const std::vector<Case> cases{
        {{100, 100}, {104, 104}, ReleaseKind::Click},
        {{100, 100}, {96, 96}, ReleaseKind::Click},
        {{100, 100}, {105, 100}, ReleaseKind::DragEnd},
        {{100, 100}, {100, 105}, ReleaseKind::DragEnd},
        {{100, 100}, {95, 100}, ReleaseKind::DragEnd},
        {{100.5, 100}, {105, 100}, ReleaseKind::Click},   // 4.5 rounds to even 4
        {{99.5, 100}, {105, 100}, ReleaseKind::DragEnd},  // 5.5 rounds to even 6
        {{100.4, 100}, {105, 100}, ReleaseKind::DragEnd}, // 4.6 rounds to 5
        {{0, 0}, {3, 3}, ReleaseKind::NoPress},           // no press was seen
        {{0, 0}, {300, 300}, ReleaseKind::NoPress},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyRelease(c.down, c.up), c.kind)
            << c.down.x() << "," << c.down.y() << " -> " << c.up.x();
}

// ---- the page's zoom label ----

TEST(ZoomLabel, MapTypeAndZoom) {
    EXPECT_EQ(mapTypeFromZoomLabel(QStringLiteral("ZoomLevel:12;Roadmap D = 152.87")),
              QStringLiteral("roadmap"));
    EXPECT_EQ(mapTypeFromZoomLabel(QStringLiteral("ZoomLevel:12; Satellite  D = 9")),
              QStringLiteral("satellite"));
    // Without " D = " the type runs to the end of the text.
    EXPECT_EQ(mapTypeFromZoomLabel(QStringLiteral("ZoomLevel:7;Hybrid")), QStringLiteral("hybrid"));
    EXPECT_EQ(mapTypeFromZoomLabel(QStringLiteral("ZoomLevel:7;写真 D = 30")),
              QStringLiteral("写真"));
    EXPECT_EQ(zoomTextFromZoomLabel(QStringLiteral("ZoomLevel:12;roadmap D = 152")),
              QStringLiteral("12"));
    EXPECT_EQ(zoomTextFromZoomLabel(QStringLiteral("ZoomLevel:3;地図")), QStringLiteral("3"));
}

// ---- drag distance polling ----

const QSizeF kScreen(1920, 1080);

struct ScriptedReads {
    std::vector<std::optional<DragDistanceText>> answers; // the last one repeats
    int reads = 0;
    std::optional<DragDistanceText> operator()() {
        const auto& a = answers[std::min<size_t>(reads, answers.size() - 1)];
        ++reads;
        return a;
    }
};

TEST(DragDistancePoll, PageThatAlwaysSaysZeroFallsBackToMouseAfterSixteenReads) {
    ScriptedReads page{{DragDistanceText{QStringLiteral("0"), QStringLiteral("0")}}};
    int waits = 0;
    const auto r = pollDragDistance(
        std::ref(page),
        [&] {
            ++waits;
            return false;
        },
        QPointF(40, -25), kScreen);
    EXPECT_EQ(page.reads, 16);
    EXPECT_EQ(waits, 16);
    EXPECT_TRUE(r.fromMouse);
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, -25);
}

TEST(DragDistancePoll, FirstNonZeroAnswerEndsThePolling) {
    const DragDistanceText zero{QStringLiteral("0"), QStringLiteral("0")};
    ScriptedReads page{{zero, zero, DragDistanceText{QStringLiteral("abc"), QStringLiteral("")},
                        DragDistanceText{QStringLiteral("12.5"), QStringLiteral("0")}}};
    const auto r = pollDragDistance(
        std::ref(page), [] { return false; }, QPointF(99, 99), kScreen);
    EXPECT_EQ(page.reads, 4); // non-numbers count as 0
    EXPECT_FALSE(r.fromMouse);
    EXPECT_EQ(r.x, 12.5);
    EXPECT_EQ(r.y, 0);
}

// The page's answers are outside input: a length beyond the screen (the map moves no farther
// than the pointer) is no answer, like a non-number, and an infinite one too (1e300 reached
// undefined behaviour when the route picture was moved by it).
TEST(DragDistancePoll, LengthsBeyondTheScreenAreNoAnswer) {
    struct Row {
        const char* x;
        const char* y;
        double expectedX, expectedY;
        bool fromMouse;
    };
    const Row rows[] = {
        {"1e300", "0", 5, 6, true},
        {"-1e300", "-1e300", 5, 6, true},
        {"1921", "0", 5, 6, true},
        {"0", "-1081", 5, 6, true},
        {"Infinity", "0", 5, 6, true},
        {"1920", "-1080", 1920, -1080, false}, // across the whole screen
        {"1e300", "40", 0, 40, false},         // the readable length counts
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.x) + ", " + r.y);
        ScriptedReads page{{DragDistanceText{QString::fromUtf8(r.x), QString::fromUtf8(r.y)}}};
        const auto res = pollDragDistance(
            std::ref(page), [] { return false; }, QPointF(5, 6), kScreen);
        EXPECT_EQ(res.fromMouse, r.fromMouse);
        EXPECT_EQ(res.x, r.expectedX);
        EXPECT_EQ(res.y, r.expectedY);
    }
}

TEST(DragDistancePoll, UnreadablePageTakesTheMouseDifferenceAtOnce) {
    ScriptedReads page{{std::nullopt}};
    const auto r = pollDragDistance(
        std::ref(page), [] { return false; }, QPointF(-7, 3), kScreen);
    EXPECT_EQ(page.reads, 1);
    EXPECT_TRUE(r.fromMouse);
    EXPECT_EQ(r.x, -7);
}

TEST(DragDistancePoll, ClosingDuringAWaitStopsTheEvent) {
    ScriptedReads page{{DragDistanceText{QStringLiteral("0"), QStringLiteral("0")}}};
    int waits = 0;
    const auto r = pollDragDistance(
        std::ref(page), [&] { return ++waits == 2; }, QPointF(1, 1), kScreen);
    EXPECT_TRUE(r.stoppedByEnd);
    EXPECT_EQ(page.reads, 2);
    EXPECT_FALSE(r.fromMouse);
}

// ---- zoom polling after a wheel turn ----

TEST(ZoomPoll, UnchangedLevelPollsEightTimesAndChangesNothing) {
    int reads = 0;
    const auto r = pollZoomAfterWheel(
        [&] {
            ++reads;
            return QStringLiteral("ZoomLevel:21;roadmap D = 1");
        },
        [] { return false; }, 21);
    EXPECT_EQ(r.polls, 8);
    EXPECT_EQ(reads, 8);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(r.zoomText, QStringLiteral("21"));
}

TEST(ZoomPoll, StopsAtTheFirstNewLevel) {
    const QStringList answers{QString(), QStringLiteral("ZoomLevel:6;roadmap"),
                              QStringLiteral("ZoomLevel:7;roadmap")};
    int reads = 0;
    const auto r =
        pollZoomAfterWheel([&] { return answers[std::min(reads++, 2)]; }, [] { return false; }, 6);
    EXPECT_EQ(r.polls, 3); // the empty reading counts as a poll
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.zoom, 7);
}

TEST(ZoomPoll, LevelsNoPageShowsAreNoReading) {
    for (const char* label : {"ZoomLevel:22;roadmap", "ZoomLevel:-1;roadmap",
                              "ZoomLevel:99999999999;roadmap", "ZoomLevel:7.5;roadmap"}) {
        SCOPED_TRACE(label);
        const auto r =
            pollZoomAfterWheel([&] { return QString::fromUtf8(label); }, [] { return false; }, 6);
        EXPECT_EQ(r.polls, 8);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.zoom, 6);
        EXPECT_TRUE(r.zoomText.isEmpty());
    }
}

TEST(ZoomPoll, EmptyReadingsNeverMoveTheSlider) {
    const auto r = pollZoomAfterWheel([] { return QString(); }, [] { return false; }, 6);
    EXPECT_EQ(r.polls, 8);
    EXPECT_FALSE(r.changed);
    EXPECT_TRUE(r.zoomText.isEmpty());
}

TEST(GooPoll, PollsWhileUnchangedAtMostEightTimes) {
    int refreshes = 0;
    auto r = pollGooChange([&] { return true; }, [] { return false; }, [&] { ++refreshes; });
    EXPECT_EQ(r.polls, 8);
    EXPECT_EQ(refreshes, 8);
    refreshes = 0;
    r = pollGooChange([&] { return refreshes < 2; }, [] { return false; }, [&] { ++refreshes; });
    EXPECT_EQ(r.polls, 2);
}

// ---- waits ----

// An event loop on a clock of its own: events come at given times; handling the pending ones
// takes no time, blocking moves the clock to the next event or to the block's bound. A wait
// that slept instead of blocking would see an event only at the end of its sleep.
struct FakeLoop {
    long long now = 0;
    std::vector<std::pair<long long, std::function<void()>>> events; // by time, handled once
    std::vector<int> blocks;                                         // each block's bound
    std::vector<long long> handledAt;                                // when each event ran
    int rounds = 0;

    void at(long long t, std::function<void()> f) {
        auto it = events.begin();
        while (it != events.end() && it->first <= t)
            ++it;
        events.insert(it, {t, std::move(f)});
    }
    bool runDue() {
        if (events.empty() || events.front().first > now)
            return false;
        auto f = std::move(events.front().second);
        events.erase(events.begin());
        handledAt.push_back(now);
        f(); // may wait itself: a nested loop on the same clock
        return true;
    }
    WaitEnvironment env() {
        return {[this] { return now; },
                [this](int maxMs) {
                    ++rounds;
                    if (runDue() || maxMs <= 0)
                        return;
                    blocks.push_back(maxMs);
                    const long long bound = now + maxMs;
                    if (!events.empty() && events.front().first <= bound) {
                        now = events.front().first;
                        runDue();
                    } else {
                        now = bound;
                    }
                }};
    }
};

// Wait(200) with events at 30 and 75: each is handled when it comes, the wait blocks for the
// rest of its own time in between and ends at 200, in three blocks in all.
TEST(WaitRule, BlocksForEventsUntilItsOwnTimeIsUp) {
    FakeLoop loop;
    const bool ending = false;
    loop.at(30, [] {});
    loop.at(75, [] {});
    Wait(200, ending, loop.env());
    EXPECT_EQ(loop.now, 200);
    EXPECT_EQ(loop.handledAt, (std::vector<long long>{30, 75}));
    EXPECT_EQ(loop.blocks, (std::vector<int>{200, 170, 125}));
}

TEST(WaitRule, ZeroWaitsNotAtAll) {
    FakeLoop loop;
    Wait(0, false, loop.env());
    EXPECT_EQ(loop.rounds, 0);
    EXPECT_FALSE(WaitFor(
        0, false, [] { return false; }, loop.env()));
    EXPECT_EQ(loop.rounds, 1); // the pending events and one question
    EXPECT_TRUE(loop.blocks.empty());
}

// Nested waits on one clock: each keeps its own bound; closing ends all of them at the event
// that set it.
TEST(WaitRule, NestedWaitsKeepTheirOwnBoundsAndClosingEndsThemAtOnce) {
    struct Case {
        const char* name;
        unsigned inner;
        long long closingAt; // -1: no closing
        long long innerEnds, outerEnds;
    };
    const Case cases[] = {
        {"shorter inner wait: the outer one goes on to its own end", 100, -1, 150, 200},
        {"longer inner wait: the outer one ends when it returns", 300, -1, 350, 350},
        {"closing inside the inner wait", 100, 80, 80, 80},
        {"closing in the outer wait before the inner one", 100, 20, -1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLoop loop;
        bool ending = false;
        long long innerEnd = -1;
        const WaitEnvironment env = loop.env();
        if (c.closingAt >= 0)
            loop.at(c.closingAt, [&] { ending = true; });
        loop.at(50, [&] { // a hook event that waits, handled inside the outer wait
            Wait(c.inner, ending, env);
            innerEnd = loop.now;
        });
        Wait(200, ending, env);
        EXPECT_EQ(innerEnd, c.innerEnds);
        EXPECT_EQ(loop.now, c.outerEnds);
    }
}

// A wait for a condition: asked after every event as it comes and after every block of at most
// kWaitForAskEveryMs; the fixed time as the bound and closing as the end.
TEST(WaitRule, AWaitForAConditionEndsWhenItHoldsAndAtTheFixedTimeAtTheLatest) {
    struct Case {
        const char* name;
        long long answerAt;  // an event makes the condition hold; -1: none
        long long holdsFrom; // or the condition holds from this time on; -1: never
        long long closingAt;
        bool expected;
        long long endsAt;
    };
    const Case cases[] = {
        {"holds at once", -1, 0, -1, true, 0},
        {"the page answers between two looks", 33, -1, -1, true, 33},
        {"holds by the clock: seen at the next look", -1, 45, -1, true, 50},
        {"never holds: the fixed time", -1, -1, -1, false, 200},
        {"answer only after the fixed time", 250, -1, -1, false, 200},
        {"closing before it holds", 100, -1, 27, false, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLoop loop;
        bool ending = false, answered = false;
        if (c.answerAt >= 0)
            loop.at(c.answerAt, [&] { answered = true; });
        if (c.closingAt >= 0)
            loop.at(c.closingAt, [&] { ending = true; });
        const bool held = WaitFor(
            200, ending, [&] { return answered || (c.holdsFrom >= 0 && loop.now >= c.holdsFrom); },
            loop.env());
        EXPECT_EQ(held, c.expected);
        EXPECT_EQ(loop.now, c.endsAt);
        for (int b : loop.blocks)
            EXPECT_LE(b, kWaitForAskEveryMs);
    }
}

TEST(WaitRule, AWaitForAConditionInsideAnotherDoesNotChangeTheOuterOnesTime) {
    FakeLoop loop;
    const bool ending = false;
    long long nestedEnd = -1;
    const WaitEnvironment env = loop.env();
    loop.at(50, [&] {
        WaitFor(
            200, ending, [] { return false; }, env);
        nestedEnd = loop.now;
    });
    EXPECT_FALSE(WaitFor(
        200, ending, [] { return false; }, env));
    EXPECT_EQ(nestedEnd, 250);
    EXPECT_EQ(loop.now, 250); // past its own 200 ms when the inner one returned: it ends
}

// The real event loop: with nothing to do the block ends at its bound (no wait hangs), and an
// event posted from another thread wakes it.
TEST(WaitRule, TheRealEventLoopEndsAtTheBoundAndWakesForPostedEvents) {
    int argc = 1;
    char name[] = "shell_rules_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const bool ending = false;
    Wait(30, ending);
    EXPECT_FALSE(WaitFor(30, ending, [] { return false; }));

    std::atomic<bool> posted{false};
    bool seen = false;
    std::thread other([&] {
        QMetaObject::invokeMethod(
            &app, [&] { seen = true; }, Qt::QueuedConnection);
        posted = true;
    });
    // The bound is far beyond any machine's delay: only a loop that never woke would reach it.
    EXPECT_TRUE(WaitFor(600000, ending, [&] { return seen; }));
    other.join();
    EXPECT_TRUE(posted);
}

// ---- window placement ----

TEST(WindowPlacement, SavedPlaceAndWorkAreaRules) {
    struct Case {
        const char* name;
        SavedFormPlace saved;
        QRect work;
        QRect expected;
        bool normal;
    };
    const QSize current(1200, 820);
    const std::vector<Case> cases{
        {"too big for the work area",
         {2000, 1500, 10, 10},
         {0, 0, 1920, 1040},
         {10, 10, 1870, 990},
         true},
        {"fits", {900, 700, 120, 80}, {0, 0, 1920, 1040}, {120, 80, 900, 700}, false},
        {"left of and above the work area",
         {900, 700, -300, -20},
         {0, 40, 1920, 1000},
         {0, 40, 900, 700},
         false},
        // Saved on a monitor that is gone: 118 x 44 pixels of it showed.
        {"beyond the right and bottom edges: pulled back wholly",
         {900, 700, 1802, 996},
         {0, 0, 1920, 1040},
         {1020, 340, 900, 700},
         false},
        {"beyond every edge on a work area that does not start at 0",
         {900, 700, 5000, 4000},
         {100, 30, 1820, 1010},
         {1020, 340, 900, 700},
         false},
        {"a hand-edited size and place far off: the work area less 50, on it",
         {100000, 100000, -70000, -70000},
         {0, 0, 1920, 1040},
         {0, 0, 1870, 990},
         true},
        {"the largest numbers a file can give",
         {2147483647, 2147483647, 2147483647, 2147483647},
         {0, 0, 1920, 1040},
         {50, 50, 1870, 990},
         true},
        {"keys missing", {}, {0, 0, 1920, 1040}, {50, 50, 1200, 820}, false},
        {"only one side too big", {1000, 1100, 5, 5}, {0, 0, 1920, 1040}, {5, 5, 1870, 990}, true},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = placeSavedWindow(c.saved, current, c.work);
        EXPECT_EQ(p.geometry, c.expected) << c.name;
        EXPECT_EQ(p.madeNormal, c.normal) << c.name;
    }
}

TEST(WindowPlacement, UnreadableOrTooSmallSizesAreDecidedByTheWorkArea) {
    // A size that was no number reads as 0. The work area less 50 lies wholly on it only from
    // (50, 50) on.
    const QSize current(1200, 820), minimum(470, 660);
    const QRect work(0, 0, 1920, 1040);
    const struct {
        const char* name;
        SavedFormPlace saved;
        QRect expected;
        bool normal;
    } cases[]{
        {"width unreadable", {0, 700, 120, 80}, {50, 50, 1870, 990}, true},
        {"height 0", {900, 0, 120, 80}, {50, 50, 1870, 990}, true},
        {"negative width", {-900, 700, 120, 80}, {50, 50, 1870, 990}, true},
        {"a 127-pixel window", {127, 121, 120, 80}, {50, 50, 1870, 990}, true},
        {"one pixel below the minimum", {469, 700, 120, 80}, {50, 50, 1870, 990}, true},
        {"the minimum itself", {470, 660, 120, 80}, {120, 80, 470, 660}, false},
        {"missing size: the current one",
         {std::nullopt, std::nullopt, 120, 80},
         {120, 80, 1200, 820},
         false},
    };
    for (const auto& c : cases) {
        const WindowPlacement p = placeSavedWindow(c.saved, current, work, minimum);
        EXPECT_EQ(p.geometry, c.expected) << c.name;
        EXPECT_EQ(p.madeNormal, c.normal) << c.name;
    }
    // Without a minimum a size of nothing is still no size.
    EXPECT_TRUE(placeSavedWindow({0, 700, 0, 0}, current, work).madeNormal);
}

TEST(WindowPlacement, RestoredWindowIsMovedWhollyOntoTheWorkArea) {
    const QRect work(0, 30, 1920, 1010); // a panel along the top
    const QSize size(900, 700);
    const struct {
        const char* name;
        QPoint saved, placed;
    } cases[]{
        // Saved on a second monitor left of the primary one: moved to the work area's left edge.
        {"left of the work area", {-1500, 100}, {0, 100}},
        {"under the top panel", {200, 10}, {200, 30}},
        {"left and above", {-5, -5}, {0, 30}},
        {"right of and below the work area", {2500, 1500}, {1020, 340}},
        {"one pixel out on the right", {1021, 100}, {1020, 100}},
        {"just on", {1020, 340}, {1020, 340}},
        {"the int's far ends", {-2147483647 - 1, 2147483647}, {0, 340}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keepWindowOnWorkArea(c.saved, size, work), c.placed) << c.name;
}

TEST(PictureShift, HalfTheGrowthLessVerticallyForTheMapPages) {
    const QSize before(800, 600), after(900, 700);
    EXPECT_EQ(pictureShift(before, after, Provider::Google), QPointF(50, 45));
    EXPECT_EQ(pictureShift(before, after, Provider::Yahoo), QPointF(50, 45));
    EXPECT_EQ(pictureShift(before, after, Provider::Goo), QPointF(50, 50));
    EXPECT_EQ(pictureShift(before, after, Provider::Other), QPointF(50, 50));
    EXPECT_EQ(pictureShift(after, before, Provider::Google), QPointF(-50, -45));
}

TEST(CanvasRect, NewerGooPageLeavesAStrip) {
    EXPECT_EQ(canvasRect(QSize(800, 600), false), QRect(0, 0, 800, 600));
    EXPECT_EQ(canvasRect(QSize(800, 600), true), QRect(0, 40, 800, 560));
}

TEST(ModeBlind, PlacesPerProvider) {
    BlindInput in;
    in.canvas = QRect(0, 0, 800, 600);
    in.blindWidth = 300;
    in.blind2Height = 60;
    in.mapLeft = 10;
    in.mapWidth = 700;

    in.provider = Provider::Google;
    BlindLayout l = showModeBlindLayout(in);
    EXPECT_EQ(l.blind, QRect(0, 0, 225, 40));
    ASSERT_TRUE(l.blind2);
    EXPECT_EQ(*l.blind2, QRect(750, 490, 50, 60));
    EXPECT_TRUE(l.blind2Visible);
    EXPECT_FALSE(l.blind3Visible);

    in.provider = Provider::Yahoo;
    l = showModeBlindLayout(in);
    EXPECT_EQ(l.blind, QRect(10 + 700 - 5 - 300, 0, 225, 40));
    EXPECT_FALSE(l.blind2Visible);

    in.provider = Provider::Goo;
    in.canvas = QRect(0, 40, 800, 560);
    in.gooLatlonPage = true;
    l = showModeBlindLayout(in);
    EXPECT_EQ(l.blind, QRect(0, 40, 450, 40));
    EXPECT_TRUE(l.blind2Visible);
    EXPECT_TRUE(l.blind3Visible);
    EXPECT_EQ(l.blind3Pos, QPoint(0, 150));
    in.gooLatlonPage = false;
    l = showModeBlindLayout(in);
    EXPECT_EQ(l.blind3Pos, QPoint(0, 40 + 40 + 45));

    in.provider = Provider::Other;
    EXPECT_FALSE(showModeBlindLayout(in).apply);
}

// ---- sliders ----

TEST(TrackBarGeometry, KnobFormulas) {
    // Zoom slider 160 wide, knob 12: value 6 of 0..21.
    EXPECT_DOUBLE_EQ(creationKnobX(160, 12, 0, 21, 6), (160.0 - 12) / 21 * 6 - 6);
    EXPECT_DOUBLE_EQ(creationKnobX(95, 12, 5, 80, 5), -6);
    EXPECT_DOUBLE_EQ(creationKnobX(95, 12, 5, 80, 80), 95 - 12 - 6);
    EXPECT_DOUBLE_EQ(zoomKnobX(160, 12, 0, 21, 21), 160 - 6);
}

} // namespace

// Waiting for the map page: the fixed times stay the bound of every wait; our own map pages say
// when a load is done (map_state not empty) and when the map has stopped after a call or move
// ("settled"), so the user waits for the page, not for the clock.
#include "mapview/map_browser.h"
#include "measure/page_answers.h"
#include "shell/main_form.h"
#include "shell/wait.h"
#include "shell/wait_trace.h"

#include <QElapsedTimer>

namespace zelmar::shell {

namespace {
const QString kStateId = QStringLiteral("map_state");
const QString kStateAttribute = QStringLiteral("value");

// Only "moving" and "settled" are a state; any other text is no answer.
measure::PageState pageState(mapview::MapBrowser* page) {
    return measure::ReadPageState(page->GetTagValue(kStateId, kStateAttribute));
}

// One trace line for a wait: its kind, its bound, the time it took and how it ended.
class WaitTrace {
public:
    WaitTrace(const char* kind, unsigned bound) : kind_(kind), bound_(bound) {
        if (waitTraceOn())
            clock_.start();
    }
    void end(const char* how) const {
        if (clock_.isValid())
            traceStep(QStringLiteral("%1 %2 ms: %3 ms, %4")
                          .arg(QLatin1String(kind_))
                          .arg(bound_)
                          .arg(clock_.elapsed())
                          .arg(QLatin1String(how)));
    }

private:
    const char* kind_;
    unsigned bound_;
    QElapsedTimer clock_;
};
} // namespace

bool TZelmar_MainForm::pageAnswersWaits() const {
    const Provider p = provider();
    // A page that does not publish its state (another page at that address) gets the fixed
    // times and reads, as before.
    return !settings.fixedPageWaits && WebBrowser1 &&
           (p == Provider::Google || p == Provider::Yahoo) && WebBrowser1->pageLoaded() &&
           pageState(WebBrowser1) != measure::PageState::Unknown;
}

bool TZelmar_MainForm::pageReady() {
    return WebBrowser1 && WebBrowser1->pageLoaded() &&
           pageState(WebBrowser1) != measure::PageState::Unknown;
}

bool TZelmar_MainForm::pageSettled() {
    return WebBrowser1 && WebBrowser1->pageLoaded() &&
           pageState(WebBrowser1) == measure::PageState::Settled;
}

void TZelmar_MainForm::WaitForPage(unsigned T) {
    const WaitTrace trace("page wait", T);
    const Provider p = provider();
    if (settings.fixedPageWaits || !WebBrowser1 ||
        (p != Provider::Google && p != Provider::Yahoo)) {
        Wait(T);
        trace.end("fixed");
        return;
    }
    // Asked straight away: a page that does not publish its state never says it has settled
    // and so gets the whole time, as before.
    trace.end(WaitFor(T, IsEnding, [this] { return pageSettled(); }) ? "settled" : "bound");
}

void TZelmar_MainForm::WaitForNavigation(unsigned T, Provider p) {
    const WaitTrace trace("navigation wait", T);
    if (settings.fixedPageWaits || !WebBrowser1 || p == Provider::Goo) {
        Wait(T);
        trace.end("fixed");
        return;
    }
    if (p == Provider::Other) {
        trace.end(WaitFor(T, IsEnding, [this] { return WebBrowser1->pageLoaded(); }) ? "loaded"
                                                                                     : "bound");
        return;
    }
    bool loaded = false;
    const bool ready = WaitFor(T, IsEnding, [this, &loaded] {
        if (!loaded && WebBrowser1->pageLoaded()) {
            loaded = true;
            traceStep(QStringLiteral("page load finished"));
        }
        return pageReady();
    });
    trace.end(ready ? "ready" : "bound");
}

bool TZelmar_MainForm::PollPage(int reads, unsigned pauseMs, const std::function<bool()>& read,
                                bool settledAnswer) {
    const WaitTrace trace("page poll", static_cast<unsigned>(reads) * pauseMs);
    if (!pageAnswersWaits()) {
        for (int i = 0; i < reads; ++i) {
            if (read()) {
                trace.end("fixed, read");
                return true;
            }
            Wait(pauseMs);
            if (IsEnding)
                return false;
        }
        trace.end("fixed, no read");
        return false;
    }
    bool held = false;
    WaitFor(static_cast<unsigned>(reads) * pauseMs, IsEnding, [&] {
        // Settled first: a read taken after it shows the map as it stays.
        const bool settled = settledAnswer && pageSettled();
        held = read();
        return held || settled;
    });
    trace.end(held ? "read" : "no read");
    return held;
}

} // namespace zelmar::shell

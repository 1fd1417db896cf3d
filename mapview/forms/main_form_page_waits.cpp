// Waiting for the map page: the fixed times stay the bound of every wait; our own map pages say
// when a load is done (map_state not empty) and when the map has stopped after a call or move
// ("settled"), so the user waits for the page, not for the clock.
#include "mapview/map_browser.h"
#include "shell/main_form.h"
#include "shell/wait.h"

namespace zelmar::shell {

namespace {
const QString kStateId = QStringLiteral("map_state");
const QString kStateAttribute = QStringLiteral("value");
const QString kSettled = QStringLiteral("settled");
} // namespace

bool TZelmar_MainForm::pageAnswersWaits() const {
    const Provider p = provider();
    // A page that does not publish its state (another page at that address) gets the fixed
    // times and reads, as before.
    return !settings.fixedPageWaits && WebBrowser1 &&
           (p == Provider::Google || p == Provider::Yahoo) && WebBrowser1->pageLoaded() &&
           !WebBrowser1->GetTagValue(kStateId, kStateAttribute).isEmpty();
}

bool TZelmar_MainForm::pageReady() {
    return WebBrowser1 && WebBrowser1->pageLoaded() &&
           !WebBrowser1->GetTagValue(kStateId, kStateAttribute).isEmpty();
}

bool TZelmar_MainForm::pageSettled() {
    return WebBrowser1 && WebBrowser1->pageLoaded() &&
           WebBrowser1->GetTagValue(kStateId, kStateAttribute) == kSettled;
}

void TZelmar_MainForm::WaitForPage(unsigned T) {
    if (!pageAnswersWaits()) {
        Wait(T);
        return;
    }
    WaitFor(T, IsEnding, [this] { return pageSettled(); });
}

void TZelmar_MainForm::WaitForNavigation(unsigned T, Provider p) {
    if (settings.fixedPageWaits || !WebBrowser1 || p == Provider::Goo) {
        Wait(T);
        return;
    }
    if (p == Provider::Other) {
        WaitFor(T, IsEnding, [this] { return WebBrowser1->pageLoaded(); });
        return;
    }
    WaitFor(T, IsEnding, [this] { return pageReady(); });
}

bool TZelmar_MainForm::PollPage(int reads, unsigned pauseMs, const std::function<bool()>& read,
                                bool settledAnswer) {
    if (!pageAnswersWaits()) {
        for (int i = 0; i < reads; ++i) {
            if (read())
                return true;
            Wait(pauseMs);
            if (IsEnding)
                return false;
        }
        return false;
    }
    bool held = false;
    WaitFor(static_cast<unsigned>(reads) * pauseMs, IsEnding, [&] {
        // Settled first: a read taken after it shows the map as it stays.
        const bool settled = settledAnswer && pageSettled();
        held = read();
        return held || settled;
    });
    return held;
}

} // namespace zelmar::shell

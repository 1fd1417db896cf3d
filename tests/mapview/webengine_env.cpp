/*
 * Keeps one browser in one window for the tests and drives it from the test's own thread. The
 * first call of browser() builds both, and later calls share them, so page state carries over from
 * one test to the next. Loading starts a navigation and then polls through waitUntil, which runs
 * the event loop in short turns until the page has finished and its probe answers.
 */
#include "webengine_env.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace zelmar::mapview::testing {

namespace {
QWidget* window_ = nullptr;
TWebBrowserEx* browser_ = nullptr;
} // namespace

TWebBrowserEx& browser() {
    if (browser_) {
        return *browser_;
    }
    static QWidget* window = [] {
        auto* w = new QWidget;
        w->setObjectName("BrowserTestWindow");
        w->resize(1000, 700);
        return w;
    }();
    static TWebBrowserEx* b = [] {
        auto* br = new TWebBrowserEx(window);
        br->setMapPageBase(dataPageUrl(QString()));
        br->view()->setGeometry(0, 0, 1000, 700);
        window->show();
        return br;
    }();
    window_ = window;
    browser_ = b;
    return *b;
}

// Call it last: the statics in browser() are not run again, so no new browser can follow. If none
// was ever built, both deletes act on null and do nothing.
void shutdown() {
    delete browser_;
    delete window_; // the view and its page go with their window
    browser_ = nullptr;
    window_ = nullptr;
}

void pump(int ms) {
    // The engine's browser side runs in this thread's event loop: block in it, never sleep.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs) {
            // A slow predicate can use up the time itself, so the condition gets one last look.
            return pred();
        }
        pump(20);
    }
    return true;
}

bool load(const QString& url, const QString& readyProbe) {
    TWebBrowserEx& b = browser();
    // The spy must exist before Navigate, or a loadFinished emitted during that call would be
    // missed.
    QSignalSpy finished(&b, &MapBrowser::loadFinished);
    const QString problem = b.Navigate(url);
    if (!problem.isEmpty()) {
        ADD_FAILURE() << "navigation refused: " << problem.toStdString();
        return false;
    }
    if (!waitUntil([&] { return finished.count() > 0; }, 30000)) {
        ADD_FAILURE() << "page did not finish loading: " << url.toStdString();
        return false;
    }
    if (!finished.last().at(0).toBool()) {
        ADD_FAILURE() << "page failed to load: " << url.toStdString();
        return false;
    }
    // Any non-empty text counts as ready, even "false", so a probe must yield empty text until
    // then.
    if (!readyProbe.isEmpty() &&
        !waitUntil([&] { return !b.evaluate(readyProbe).isEmpty(); }, 30000)) {
        ADD_FAILURE() << "page never became ready: " << url.toStdString();
        return false;
    }
    return true;
}

QString dataPageUrl(const QString& page, const QString& query) {
    // An empty page name gives the folder's address with its closing slash, the form browser()
    // passes as the base. The query is set separately because fromLocalFile would take a "?" as
    // part of the file name.
    QUrl u = QUrl::fromLocalFile(QStringLiteral(ZELMAR_TEST_DATA_DIR "/") + page);
    if (!query.isEmpty()) {
        u.setQuery(query);
    }
    return u.toString();
}

QString fixtureUrl(const QString& name) {
    return QUrl::fromLocalFile(QStringLiteral(ZELMAR_TEST_FIXTURE_DIR "/") + name).toString();
}

void screenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("ZELMAR_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        return;
    }
    QDir().mkpath(dir);
    // Gives the page event-loop time to paint before the grab.
    pump(300);
    browser().view()->window()->grab().save(dir + "/" + name + ".png");
}

} // namespace zelmar::mapview::testing

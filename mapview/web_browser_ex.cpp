#include "mapview/web_browser_ex.h"

#include "mapview/map_page_scheme.h"
#include "mapview/script_call.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace zelmar::mapview {

Q_LOGGING_CATEGORY(lcPageConsole, "zelmar.mapview.page", QtWarningMsg)

namespace {

// Forwards the page's console to a logging category, so a broken page can be diagnosed with
// QT_LOGGING_RULES="zelmar.mapview.page.debug=true".
class MapPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override {
        if (level == ErrorMessageLevel) {
            qCWarning(lcPageConsole).noquote() << source << line << message;
        } else {
            qCDebug(lcPageConsole).noquote() << source << line << message;
        }
    }
};

// The state one synchronous read shares with its callback; the callback may come after the
// read has given up, or while a nested read is waiting, so it only ever touches this.
struct PendingRead {
    QString result;
    bool done = false;
    QEventLoop* loop = nullptr;
};

} // namespace

TWebBrowserEx::TWebBrowserEx(QWidget* parent, QWebEngineProfile* profile) : MapBrowser(parent) {
    registerMapPageScheme(); // before the engine's first object, when main() has not done it
    view_ = new QWebEngineView(parent);
    if (profile)
        profile->setParent(this);
    auto* page = profile ? new MapPage(profile, view_) : new MapPage(view_);
    view_->setPage(page);
    // A page opened as a file is shown, but reads no other local file and reaches no remote
    // address. Our own pages are no local content (map_page_scheme.h) and need neither.
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // The end of the last navigation's own load: "about:blank", which each navigation shows
    // first, ends a load of its own that is not the one awaited.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        const bool blank = info.url().scheme() == QLatin1String("about");
        if (blank == (awaited_.scheme() == QLatin1String("about")))
            setPageLoaded(true);
    });
    connect(view_, &QWebEngineView::loadStarted, this, &MapBrowser::loadStarted);
    connect(view_, &QWebEngineView::loadFinished, this, &MapBrowser::loadFinished);
    connect(view_, &QWebEngineView::urlChanged, this,
            [this](const QUrl& url) { emit urlChanged(mapPageAddressOf(url, mapPageBase_)); });
}

TWebBrowserEx::~TWebBrowserEx() {
    // The view belongs to its parent widget when it has one; a parentless view is ours. A
    // profile of ours must outlive its page, so the view goes first then.
    const bool ownProfile = view_ && view_->page() && view_->page()->profile()->parent() == this;
    if (view_ && (!view_->parent() || ownProfile)) {
        delete view_.data();
    }
}

QString TWebBrowserEx::navigationProblem(const QString& url) {
    if (url.trimmed().isEmpty()) {
        return QStringLiteral("empty address");
    }
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid()) {
        return QStringLiteral("invalid address: %1").arg(u.errorString());
    }
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("about") || scheme == QLatin1String("data")) {
        return {};
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return u.host().isEmpty() ? QStringLiteral("address without host: %1").arg(url) : QString();
    }
    if (scheme == QLatin1String("file")) {
        const QString path = u.toLocalFile();
        if (!QFileInfo(path).isFile()) {
            return QStringLiteral("file not found: %1").arg(path);
        }
        return {};
    }
    return QStringLiteral("unsupported address: %1").arg(url);
}

QString TWebBrowserEx::Navigate(const QString& url) {
    QString problem = navigationProblem(url);
    if (!problem.isEmpty() || !view_) {
        return problem.isEmpty() ? QStringLiteral("browser closed") : problem;
    }
    awaited_ = mapPageLoadUrl(url, mapPageBase_);
    setPageLoaded(false);
    view_->load(awaited_);
    return {};
}

void TWebBrowserEx::CallJS(const QString& name, const QVariantList& params) {
    const QString script = scriptCall(name, params);
    if (script.isEmpty() || !view_) {
        return;
    }
    view_->page()->runJavaScript(script);
}

QString TWebBrowserEx::evaluate(const QString& script) {
    if (!view_) {
        return {};
    }
    auto pending = std::make_shared<PendingRead>();
    QEventLoop loop;
    pending->loop = &loop;
    view_->page()->runJavaScript(script, [pending](const QVariant& v) {
        pending->done = true;
        if (v.isValid() && !v.isNull()) {
            pending->result = v.toString();
        }
        if (pending->loop) {
            pending->loop->quit();
        }
    });
    if (!pending->done) {
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(readTimeoutMs_);
        // User input waits until the answer is in; everything else (timers, posted hook
        // events) runs, as it would in the callers' own waits.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    pending->loop = nullptr;
    return pending->done ? pending->result : QString();
}

QString TWebBrowserEx::GetTagValue(const QString& id, const QString& attribute) {
    return evaluate(tagValueScript(id, attribute));
}

QString TWebBrowserEx::GetHTMLSource() {
    return evaluate(
        QStringLiteral("document.documentElement?document.documentElement.outerHTML:null"));
}

QString TWebBrowserEx::currentUrl() const {
    if (!view_) {
        return {};
    }
    const QUrl u = view_->url();
    return u.isEmpty() ? QString() : mapPageAddressOf(u, mapPageBase_);
}

void TWebBrowserEx::setMapPageBase(const QString& mapPageBase) {
    mapPageBase_ = mapPageBase;
    if (view_)
        MapPageSchemeHandler::serveBase(view_->page()->profile(), mapPageBase);
}

QWidget* TWebBrowserEx::view() {
    return view_;
}

} // namespace zelmar::mapview

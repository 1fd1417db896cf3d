#pragma once
// The map browser over Qt WebEngine: loads the map pages, calls their functions with arguments
// as script literals, and reads element properties synchronously for the polling callers.
#include "mapview/map_browser.h"

#include <QPointer>
#include <QUrl>

class QWebEngineProfile;
class QWebEngineView;

namespace zelmar::mapview {

class TWebBrowserEx : public MapBrowser {
    Q_OBJECT
public:
    // The view is created as a child of parent (may be null for a top-level view). With a
    // profile the page uses it (and this object takes it over); without, the engine's default
    // profile, which keeps nothing on disk.
    explicit TWebBrowserEx(QWidget* parent = nullptr, QWebEngineProfile* profile = nullptr);
    ~TWebBrowserEx() override;

    QString Navigate(const QString& url) override;
    void CallJS(const QString& name, const QVariantList& params = {}) override;
    QString GetTagValue(const QString& id, const QString& attribute) override;
    QString GetHTMLSource() override;
    QString currentUrl() const override;
    QWidget* view() override;

    // Where our own map pages are (MapPageBaseURL): pages under a local base are loaded through
    // the program's own scheme, and the addresses this browser reports are the ones asked for.
    void setMapPageBase(const QString& mapPageBase);

    // How long a read waits for the page before it counts as not answering (1000 ms).
    void setReadTimeout(int ms) { readTimeoutMs_ = ms; }
    int readTimeout() const { return readTimeoutMs_; }

    // Runs any script and returns its result as text (empty for null, undefined or time-out).
    QString evaluate(const QString& script);

    // Why a url cannot be opened at all, or empty text when it can be tried.
    static QString navigationProblem(const QString& url);

private:
    QPointer<QWebEngineView> view_;
    QUrl awaited_; // the address of the last navigation
    QString mapPageBase_;
    int readTimeoutMs_ = 1000;
};

} // namespace zelmar::mapview

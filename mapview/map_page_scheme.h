#pragma once
// Our own map pages reach the browser through a scheme of the program's own
// (zelmar://map-pages/GoogleMap.html) when their base is a local folder: so they are no local
// content, and get exactly what they need, their own files from that folder and map tiles from
// the network. Local content (a page the user opens as a file) gets neither local files nor
// remote addresses (TWebBrowserEx's settings); remote pages get no local file, as on the web.
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace zelmar::mapview {

inline constexpr char kMapPageScheme[] = "zelmar";
inline constexpr char kMapPageHost[] = "map-pages";

// Makes the scheme known to the engine. It must come before the engine starts (main() calls it
// before the application object); later calls change nothing.
void registerMapPageScheme();

// The address the browser loads for `address`: a page under a local base (a file:// folder)
// through our scheme, with its query; anything else as it is.
QUrl mapPageLoadUrl(const QString& address, const QString& mapPageBase);

// The address the program asked for, from the one the browser shows.
QString mapPageAddressOf(const QUrl& loaded, const QString& mapPageBase);

// The file our scheme serves for `url` from the base folder: one of the two pages, or a file in
// a folder beside them (their scripts, styles and pictures). Empty for anything else: the
// settings and data files beside the pages are no page's business, and nothing leaves the folder.
QString mapPageFile(const QUrl& url, const QString& folder);

// True when `loaded` (as the browser shows it) is one of our two map pages under the base:
// same origin, and the base's path followed by the page's name.
bool isOwnMapPage(const QUrl& loaded, const QString& mapPageBase);

// location.origin + location.pathname of each of our two pages as the browser shows them.
QStringList ownMapPageLocations(const QString& mapPageBase);

// Serves our pages from their folder, to the program's own navigations and to our pages only.
class MapPageSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void setFolder(const QString& folder) { folder_ = folder; }
    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // The profile's handler, installed on first use, serving the base's folder when the base
    // is a local one.
    static void serveBase(QWebEngineProfile* profile, const QString& mapPageBase);

private:
    QString folder_;
};

} // namespace zelmar::mapview

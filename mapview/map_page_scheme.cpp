/*
 * Carries the program's local map pages over its own scheme instead of file addresses, and answers
 * the browser's requests for them. mapPageLoadUrl and mapPageAddressOf translate between the file
 * base and the scheme root in the two directions; under a base that is no local folder they do no
 * translation. When a request comes in, MapPageSchemeHandler lets mapPageFile turn the URL into a
 * file path, then streams that file. serveBase has to run first, because without a folder
 * mapPageFile finds nothing and each request fails.
 */
#include "mapview/map_page_scheme.h"

#include "mapview/providers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace zelmar::mapview {
namespace {

// The folder of a local base ("file:///…/Data/"), else empty.
QString localFolder(const QString& mapPageBase) {
    const QUrl base(mapPageBase);
    if (!base.isLocalFile() || !mapPageBase.endsWith(QLatin1Char('/')))
        return {};
    return base.toLocalFile();
}

QString schemeRoot() {
    return QStringLiteral("%1://%2/")
        .arg(QLatin1String(kMapPageScheme), QLatin1String(kMapPageHost));
}

bool isOurScheme(const QUrl& url) {
    return url.scheme() == QLatin1String(kMapPageScheme) &&
           url.host() == QLatin1String(kMapPageHost);
}

// location.origin + location.pathname as the page sees them.
QString locationOf(const QUrl& url) {
    QUrl u = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if ((u.scheme() == QLatin1String("http") && u.port() == 80) ||
        (u.scheme() == QLatin1String("https") && u.port() == 443))
        u.setPort(-1);
    return u.toString(QUrl::FullyEncoded);
}

} // namespace

void registerMapPageScheme() {
    if (!QWebEngineUrlScheme::schemeByName(kMapPageScheme).name().isEmpty())
        return;
    QWebEngineUrlScheme scheme(kMapPageScheme);
    // An origin of its own, so that relative addresses and the page's query work as on the web.
    // Neither local (no file access) nor secure (tile servers on plain http stay reachable).
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl mapPageLoadUrl(const QString& address, const QString& mapPageBase) {
    if (localFolder(mapPageBase).isEmpty() || !address.startsWith(mapPageBase))
        return QUrl(address);
    return QUrl(schemeRoot() + address.mid(mapPageBase.size()));
}

QString mapPageAddressOf(const QUrl& loaded, const QString& mapPageBase) {
    if (localFolder(mapPageBase).isEmpty() || !isOurScheme(loaded))
        return loaded.toString();
    // Path, query and fragment without the leading "/".
    return mapPageBase +
           loaded.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded).mid(1);
}

QString mapPageFile(const QUrl& url, const QString& folder) {
    if (folder.isEmpty() || !isOurScheme(url))
        return {};
    // Decoded before it is split, so that an encoded slash or dot, such as "%2F", meets the same
    // checks as a plain one.
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    const QStringList parts = path.mid(1).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        // No way up (".."), no hidden files, nothing left out.
        if (part.isEmpty() || part.startsWith(QLatin1Char('.')))
            return {};
    }
    // A single part is a file directly in the folder: "Config.ini" is refused, while "js/map.js"
    // has two parts and passes.
    if (parts.size() == 1 && parts.front() != kGoogleMapPage && parts.front() != kYahooMapPage)
        return {};
    return QDir(folder).filePath(parts.join(QLatin1Char('/')));
}

QStringList ownMapPageLocations(const QString& mapPageBase) {
    QStringList locations;
    // Goes through mapPageLoadUrl so that a local base is listed in its scheme form, the form the
    // browser reports; a web base keeps its own address.
    for (QStringView page : {kGoogleMapPage, kYahooMapPage})
        locations << locationOf(mapPageLoadUrl(mapPageBase + page.toString(), mapPageBase));
    return locations;
}

bool isOwnMapPage(const QUrl& loaded, const QString& mapPageBase) {
    return !mapPageBase.isEmpty() && ownMapPageLocations(mapPageBase).contains(locationOf(loaded));
}

void MapPageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    // The program's own navigations come from no page; other requests only from our pages.
    const QUrl from = job->initiator();
    if ((!from.isEmpty() && !isOurScheme(from)) || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = mapPageFile(job->requestUrl(), folder_);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* file = new QFile(path, job); // read while the job lives
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const QString type =
        QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    job->reply(type.toUtf8(), file);
}

void MapPageSchemeHandler::serveBase(QWebEngineProfile* profile, const QString& mapPageBase) {
    const QString folder = localFolder(mapPageBase);
    if (!profile || folder.isEmpty())
        return;
    auto* handler = qobject_cast<MapPageSchemeHandler*>(
        const_cast<QWebEngineUrlSchemeHandler*>(profile->urlSchemeHandler(kMapPageScheme)));
    if (!handler) {
        // The profile owns the handler as its parent. One handler serves later calls too, so a new
        // local base replaces the folder for the whole profile.
        handler = new MapPageSchemeHandler(profile);
        profile->installUrlSchemeHandler(kMapPageScheme, handler);
    }
    handler->setFolder(folder);
}

} // namespace zelmar::mapview

/*
 * Picks the test by the address's scheme: a file address is looked up on disk, http and https get
 * one request, and other schemes fail without one.
 */
#include "shell/connection_check.h"

#include "platform/http_client.h"

#include <QFileInfo>
#include <QUrl>

namespace zelmar::shell {

bool mapPagesReachable(const QString& mapPageBaseURL) {
    const QUrl url(mapPageBaseURL);
    if (url.isLocalFile())
        return QFileInfo(url.toLocalFile()).isDir();
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        return false;
    platform::HttpGetOptions options;
    options.userAgent = QByteArrayLiteral("CIAAgent");
    return platform::httpGet(mapPageBaseURL, options).ok();
}

} // namespace zelmar::shell

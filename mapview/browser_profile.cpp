#include "mapview/browser_profile.h"

#include "mapview/map_page_scheme.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace zelmar::mapview {
namespace {

QJsonObject sourceObject(const platform::AppSettings::TileSource& src) {
    return QJsonObject{{QStringLiteral("url"), src.url},
                       {QStringLiteral("attribution"), src.attribution}};
}

} // namespace

QString tileCacheFolder() {
    // GenericCacheLocation is $XDG_CACHE_HOME when set, else ~/.cache.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("zelmar"));
}

QString programUserAgent(const QString& engineUserAgent) {
    const QString ours = QStringLiteral("Zelmar/" ZELMAR_VERSION);
    const QString engine = engineUserAgent.trimmed();
    return engine.isEmpty() ? ours : engine + QLatin1Char(' ') + ours;
}

QString tileSourcesScript(const platform::AppSettings& settings) {
    const QJsonObject sources{{QStringLiteral("road"), sourceObject(settings.roadTiles)},
                              {QStringLiteral("photo"), sourceObject(settings.photoTiles)},
                              {QStringLiteral("terrain"), sourceObject(settings.terrainTiles)}};
    // The profile runs it in every page it shows: only our own map pages get the settings (a
    // tile address may hold an access key). The document checks where it is before anything.
    const QJsonArray ours =
        QJsonArray::fromStringList(ownMapPageLocations(settings.mapPageBaseURL));
    return QStringLiteral("(function(){if(%1.indexOf(location.origin+location.pathname)<0)return;"
                          "window.ZelmarTileSources=%2;})();")
        .arg(QString::fromUtf8(QJsonDocument(ours).toJson(QJsonDocument::Compact)),
             QString::fromUtf8(QJsonDocument(sources).toJson(QJsonDocument::Compact)));
}

QWebEngineProfile* createProgramProfile(const platform::AppSettings& settings, QObject* parent) {
    auto* profile = new QWebEngineProfile(QStringLiteral("zelmar"), parent);
    profile->setCachePath(tileCacheFolder());
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile->setHttpCacheMaximumSize(settings.tileCacheMB * 1024 * 1024);
    profile->setHttpUserAgent(programUserAgent(profile->httpUserAgent()));

    QWebEngineScript tiles;
    tiles.setName(QStringLiteral("zelmar-tile-sources"));
    tiles.setInjectionPoint(QWebEngineScript::DocumentCreation);
    tiles.setWorldId(QWebEngineScript::MainWorld);
    tiles.setRunsOnSubFrames(false);
    tiles.setSourceCode(tileSourcesScript(settings));
    profile->scripts()->insert(tiles);
    return profile;
}

} // namespace zelmar::mapview

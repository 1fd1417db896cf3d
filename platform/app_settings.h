#pragma once
// Addresses and keys the program talks to, from Data/Settings.ini beside the program; each
// can be overridden by the environment variable ZELMAR_<Key> (tests, self-hosted pages).
#include <QString>
#include <QStringList>

namespace zelmar::platform {

struct AppSettings {
    QString mapPageBaseURL;     // folder holding GoogleMap.html and YahooMap.html, ends in "/"
    QString gooBaseURL;         // ends in "/"
    QString gooLinkBaseURL;     // ends in "/"
    QString distanceServiceURL; // scheme and host
    QString distanceAppId;      // a user setting; empty unless the user supplies one
    QString machineKeyRoot;     // folder of the machine-wide key store
    // Query the map pages are loaded with (without "?"), e.g. "offline=1" for the embedded
    // base map only; empty = none.
    QString mapPageParameters;
    // Section "Waits", key "FixedPageWaits" (1/true): every wait on the map pages takes its
    // full fixed time instead of ending when the page has answered.
    bool fixedPageWaits = false;

    // Online tiles of our map pages ([Tiles]): a URL with {z}, {x}, {y} and the attribution
    // shown with it (text, where <a href="http(s)://…"> links are kept). Terrain is the shading
    // drawn over the road tiles.
    struct TileSource {
        QString url;
        QString attribution;
    };
    TileSource roadTiles;
    TileSource photoTiles;
    TileSource terrainTiles;
    int tileCacheMB = 200; // bound of the browser's disk cache, in megabytes

    // One Japanese message per setting refused in favour of its default, for the user.
    QStringList refused;

    // programFolder: the folder of the running program, with or without trailing "/".
    static AppSettings load(const QString& programFolder);

    // Why a tile URL cannot be used (not http(s), no host, a placeholder missing), or empty.
    static QString tileURLProblem(const QString& url);
};

} // namespace zelmar::platform

/*
 * Turns Data/Settings.ini and the ZELMAR_ environment variables into one filled AppSettings.
 * load() takes a single snapshot of the file and hands it to the helpers, which go through value()
 * for each key. Tile addresses and the cache size are checked on the way: an unusable one gives
 * way to its default and adds a message to the refused list, so loading still completes. The other
 * settings are taken without a check.
 */
#include "platform/app_settings.h"

#include "platform/ini_file.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace zelmar::platform {
namespace {

// The environment is asked first, so an override works even when the file could not be read. The
// variable's name leaves out the section, so a key used in two sections would share one override.
// A variable that is set but empty still wins over the file and over def.
QString value(const IniSnapshot& ini, const char* key, const QString& def,
              const QString& section = QStringLiteral("Hosts")) {
    const QByteArray env = QByteArray("ZELMAR_") + key;
    if (qEnvironmentVariableIsSet(env.constData()))
        return qEnvironmentVariable(env.constData());
    return ini.readString(section, QString::fromLatin1(key), def);
}

// The tile services the pages have always used, with the attribution they require.
constexpr auto kOsmAttribution =
    u"&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors";
constexpr auto kGsiAttribution =
    u"<a href=\"https://maps.gsi.go.jp/development/ichiran.html\">地理院タイル</a>";
constexpr int kDefaultTileCacheMB = 200;
// 2047 * 1048576 = 2146435072 still fits a 32-bit int; 2048 megabytes would be 2^31, one too many.
constexpr int kMaxTileCacheMB = 2047; // the engine takes the bound in bytes as an int

AppSettings::TileSource tileSource(const IniSnapshot& ini, const char* urlKey,
                                   const char* attributionKey, const QString& defaultURL,
                                   const QString& defaultAttribution, QStringList& refused) {
    const QString tiles = QStringLiteral("Tiles");
    AppSettings::TileSource src{value(ini, urlKey, QString(), tiles).trimmed(),
                                value(ini, attributionKey, QString(), tiles).trimmed()};
    // Empty or blank means not set and takes the default silently. This has to come before the
    // check, which would report an empty address as a problem.
    if (src.url.isEmpty()) {
        src.url = defaultURL;
    } else if (!AppSettings::tileURLProblem(src.url).isEmpty()) {
        // The message quotes the refused address, so it is built before the default overwrites it.
        refused << QStringLiteral("設定「%1」の値「%2」は地図タイルのURLとして使えません。\n"
                                  "http:// か https:// で始まり、{z}、{x}、{y} を含むURLを指定"
                                  "してください。既定のURLを使います。")
                       .arg(QString::fromLatin1(urlKey), src.url);
        src.url = defaultURL;
    }
    // Decided apart from the address: a configured address without its own attribution gets the
    // default one.
    if (src.attribution.isEmpty())
        src.attribution = defaultAttribution;
    return src;
}

int readTileCacheMB(const IniSnapshot& ini, QStringList& refused) {
    const QString text = value(ini, "TileCacheMB", QString(), QStringLiteral("Tiles")).trimmed();
    if (text.isEmpty())
        return kDefaultTileCacheMB;
    bool ok = false;
    const int mb = text.toInt(&ok);
    // toInt clears ok for text such as "200MB" or a number too big for int, so these are refused
    // just like 0 or 2048.
    if (ok && mb >= 1 && mb <= kMaxTileCacheMB)
        return mb;
    refused << QStringLiteral("設定「TileCacheMB」の値「%1」は使えません。\n"
                              "1から%2までの整数（メガバイト）を指定してください。"
                              "既定の%3を使います。")
                   .arg(text)
                   .arg(kMaxTileCacheMB)
                   .arg(kDefaultTileCacheMB);
    return kDefaultTileCacheMB;
}

// An empty string stays empty, so that load() can still tell an unset folder from a given one.
QString withSlash(QString s) {
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}

} // namespace

AppSettings AppSettings::load(const QString& programFolder) {
    const QString folda = withSlash(programFolder);
    const IniSnapshot ini = IniSnapshot::load(folda + QStringLiteral("Data/Settings.ini"));
    AppSettings s;
    // A file that was not read gives every default; the user learns why.
    if (!ini.problem().isEmpty())
        s.refused << ini.problem();
    s.mapPageBaseURL = withSlash(value(ini, "MapPageBaseURL", QString()));
    if (s.mapPageBaseURL.isEmpty())
        s.mapPageBaseURL = QUrl::fromLocalFile(folda + QStringLiteral("Data/")).toString();
    s.gooBaseURL = withSlash(value(ini, "GooBaseURL", QStringLiteral("https://map.goo.ne.jp/")));
    s.gooLinkBaseURL =
        withSlash(value(ini, "GooLinkBaseURL", QStringLiteral("https://map.goo.ne.jp/link/")));
    s.distanceServiceURL =
        value(ini, "DistanceServiceURL", QStringLiteral("https://map.yahooapis.jp"));
    s.distanceAppId = value(ini, "DistanceAppId", QString());
    s.mapPageParameters = value(ini, "MapPageParameters", QString());
    // Case and surrounding blanks do not matter, so " TRUE " turns it on; other words, such as
    // "yes", leave it off without a message.
    const QString fixed =
        value(ini, "FixedPageWaits", QString(), QStringLiteral("Waits")).trimmed().toLower();
    s.fixedPageWaits = fixed == QLatin1String("1") || fixed == QLatin1String("true");
    s.machineKeyRoot = value(ini, "MachineKeyRoot", QString());
    if (s.machineKeyRoot.isEmpty())
        s.machineKeyRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Wendrik/MachineKeys");
    s.roadTiles = tileSource(ini, "RoadTileURL", "RoadTileAttribution",
                             QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"),
                             QString::fromUtf16(kOsmAttribution), s.refused);
    s.photoTiles = tileSource(
        ini, "PhotoTileURL", "PhotoTileAttribution",
        QStringLiteral("https://cyberjapandata.gsi.go.jp/xyz/seamlessphoto/{z}/{x}/{y}.jpg"),
        QString::fromUtf16(kGsiAttribution), s.refused);
    s.terrainTiles = tileSource(
        ini, "TerrainTileURL", "TerrainTileAttribution",
        QStringLiteral("https://cyberjapandata.gsi.go.jp/xyz/hillshademap/{z}/{x}/{y}.png"),
        QString::fromUtf16(kGsiAttribution), s.refused);
    s.tileCacheMB = readTileCacheMB(ini, s.refused);
    return s;
}

QString AppSettings::tileURLProblem(const QString& url) {
    // Leaflet's {s} stands for a subdomain letter; the host is checked with one put in.
    const QUrl u(QString(url).replace(QLatin1String("{s}"), QLatin1String("a")));
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("not an http(s) address");
    if (u.host().isEmpty())
        return QStringLiteral("no host");
    // Searched in the address as given, with exact case: "{Z}" or "{-y}" does not count. The first
    // one missing is the one reported.
    for (const auto* p : {"{z}", "{x}", "{y}"}) {
        if (!url.contains(QLatin1String(p)))
            return QStringLiteral("no %1").arg(QLatin1String(p));
    }
    return {};
}

} // namespace zelmar::platform

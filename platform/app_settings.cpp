#include "platform/app_settings.h"

#include "platform/ini_file.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace zelmar::platform {
namespace {

QString value(const IniSnapshot& ini, const char* key, const QString& def,
              const QString& section = QStringLiteral("Hosts")) {
    const QByteArray env = QByteArray("ZELMAR_") + key;
    if (qEnvironmentVariableIsSet(env.constData()))
        return qEnvironmentVariable(env.constData());
    return ini.readString(section, QString::fromLatin1(key), def);
}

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
    const QString fixed =
        value(ini, "FixedPageWaits", QString(), QStringLiteral("Waits")).trimmed().toLower();
    s.fixedPageWaits = fixed == QLatin1String("1") || fixed == QLatin1String("true");
    s.machineKeyRoot = value(ini, "MachineKeyRoot", QString());
    if (s.machineKeyRoot.isEmpty())
        s.machineKeyRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Wendrik/MachineKeys");
    return s;
}

} // namespace zelmar::platform

#include "shell/config_ini.h"

#include <QFileInfo>

namespace zelmar::shell {

using platform::IniFile;

QString readText(const IniFile& ini, const ConfigKey& k, const QString& def) {
    return ini.readString(k.sectionName(), k.keyName(), def);
}
int readInt(const IniFile& ini, const ConfigKey& k, int def) {
    return ini.readInteger(k.sectionName(), k.keyName(), def);
}
bool readFlag(const IniFile& ini, const ConfigKey& k, bool def) {
    return ini.readBool(k.sectionName(), k.keyName(), def);
}
bool writeText(IniFile& ini, const ConfigKey& k, const QString& v) {
    return ini.writeString(k.sectionName(), k.keyName(), v);
}
bool writeInt(IniFile& ini, const ConfigKey& k, int v) {
    return ini.writeInteger(k.sectionName(), k.keyName(), v);
}
bool writeFlag(IniFile& ini, const ConfigKey& k, bool v) {
    return ini.writeBool(k.sectionName(), k.keyName(), v);
}

QString favoriteSection(int index) {
    return QStringLiteral("MyFavorite") + QString::number(index);
}

FOkiniiri readFavorite(const IniFile& ini, int index) {
    const QString s = favoriteSection(index);
    FOkiniiri f;
    f.Title = ini.readString(s, QStringLiteral("Title"), config::kUnknownTitle);
    f.MapNo = ini.readInteger(s, QStringLiteral("MapNo"), -1);
    f.URL = ini.readString(s, QStringLiteral("URL"), QString());
    f.MapType = ini.readString(s, QStringLiteral("MapType"), QString());
    f.Lat = ini.readString(s, QStringLiteral("Lat"), QString());
    f.Lng = ini.readString(s, QStringLiteral("Lng"), QString());
    f.Zoom = ini.readString(s, QStringLiteral("Zoom"), QString());
    // Google's address text carries "?" where the page meant "－".
    if (f.MapNo == 0)
        f.Title.replace(QLatin1Char('?'), QStringLiteral("－"));
    return f;
}

bool writeFavorite(IniFile& ini, int index, const FOkiniiri& f) {
    const QString s = favoriteSection(index);
    return ini.writeString(s, QStringLiteral("Title"), f.Title) &&
           ini.writeInteger(s, QStringLiteral("MapNo"), f.MapNo) &&
           ini.writeString(s, QStringLiteral("URL"), f.URL) &&
           ini.writeString(s, QStringLiteral("MapType"), f.MapType) &&
           ini.writeString(s, QStringLiteral("Lat"), f.Lat) &&
           ini.writeString(s, QStringLiteral("Lng"), f.Lng) &&
           ini.writeString(s, QStringLiteral("Zoom"), f.Zoom);
}

CreationSettings readCreationSettings(const QString& configPath) {
    CreationSettings c;
    const IniFile ini(configPath);
    if (!ini.exists())
        return c;
    c.fileExists = true;
    c.Yard = readFlag(ini, config::Yard, false);
    c.IsChangeCursor = readFlag(ini, config::ChangeCursor, true);
    c.ShowRoadLine = readFlag(ini, config::ShowRoadLine, true);
    c.NotShowAddress = readFlag(ini, config::NotShowAddress, false);
    c.ShowAllPlaceOnTrip = readFlag(ini, config::ShowAllPlaceOnTrip, false);
    c.Compression = readInt(ini, config::Compression, config::kDefaultCompression);
    for (size_t i = 0; i < c.Speed.size(); ++i)
        c.Speed[i] = readInt(ini, config::Speed[i], config::kDefaultSpeed[i]);
    c.IEVer = readInt(ini, config::IEVer, 0);
    const int count = readInt(ini, config::MyFavoriteCount, 0);
    for (int i = 0; i < count; ++i)
        c.Okiniiri.push_back(readFavorite(ini, i));
    return c;
}

} // namespace zelmar::shell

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
    c.Okiniiri = mapview::readFavorites(ini);
    return c;
}

} // namespace zelmar::shell

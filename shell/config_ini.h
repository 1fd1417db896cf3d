#pragma once
// Config.ini: every section and key the program reads or writes, with its default, the reads
// done while the main window is created and first shown, and the write at closing. Each reading
// pass reads the file once; every write goes to the file at once (IniFile caches nothing), so a
// check box that writes at once is in the file at once.
#include "mapview/favourites.h"
#include "mapview/providers.h"
#include "platform/ini_file.h"

#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zelmar::shell {

struct ConfigKey {
    const char* section;
    const char* key;
    QString sectionName() const { return QString::fromUtf8(section); }
    QString keyName() const { return QString::fromUtf8(key); }
};

namespace config {
inline constexpr ConfigKey UrlValue{"URL", "Value"};
inline constexpr ConfigKey OldGooURL{"URL", "OldGooURL"};
inline constexpr ConfigKey Lat{"LatLng", "Lat"};
inline constexpr ConfigKey Lng{"LatLng", "Lng"};
inline constexpr ConfigKey ZoomLevel{"ZoomLevel", "Value"};
inline constexpr ConfigKey MapType{"MapType", "Value"};
inline constexpr ConfigKey FormWidth{"Form", "Width"};
inline constexpr ConfigKey FormHeight{"Form", "Height"};
inline constexpr ConfigKey FormLeft{"Form", "Left"};
inline constexpr ConfigKey FormTop{"Form", "Top"};
inline constexpr ConfigKey FormMaximized{"Form", "Maximized"};
inline constexpr ConfigKey Yard{"Yard", "Value"};
inline constexpr ConfigKey ChangeCursor{"ChangeCursor", "Value"};
inline constexpr ConfigKey ShowRoadLine{"ShowRoadLine", "Value"};
inline constexpr ConfigKey NotShowAddress{"NotShowAddress", "Value"};
inline constexpr ConfigKey ShowAllPlaceOnTrip{"ShowAllPlaceOnTrip", "Value"};
inline constexpr ConfigKey Compression{"Compression", "Value"};
inline constexpr ConfigKey Ellipsoid{"Distance", "Ellipsoid"};
inline constexpr std::array<ConfigKey, 4> Speed{
    {{"Speed", "0"}, {"Speed", "1"}, {"Speed", "2"}, {"Speed", "3"}}};
inline constexpr ConfigKey IEVer{"IEVer", "Value"};
inline constexpr ConfigKey MyFavoriteCount{mapview::kFavoriteCountSection,
                                           mapview::kFavoriteCountKey};

// Defaults when a key is absent.
inline const QString kDefaultURL = mapview::kGoogleMapPage.toString();
inline const QString kDefaultLat = QStringLiteral("36");
inline const QString kDefaultLng = QStringLiteral("140");
inline const QString kDefaultZoom = QStringLiteral("6");
inline const QString kDefaultGoogleMapType = QStringLiteral("roadmap");
inline const QString kDefaultYahooMapType = QStringLiteral("地図");
inline constexpr int kDefaultLeft = 50;
inline constexpr int kDefaultTop = 50;
inline constexpr int kDefaultCompression = 50;
inline constexpr std::array<int, 4> kDefaultSpeed{40, 80, 4, 10};
} // namespace config

// Favourite places and their sections (mapview/favourites.h).
using mapview::favoriteSection;
using mapview::FOkiniiri;
using mapview::readFavorite;

// What the main window takes from Config.ini while it is created.
struct CreationSettings {
    bool fileExists = false; // there and read; a file that could not be read counts as missing
    QString problem;         // why a file that is there was not read, for the user
    bool Yard = false;
    bool IsChangeCursor = true;
    bool ShowRoadLine = true;
    bool NotShowAddress = false;
    bool ShowAllPlaceOnTrip = false;
    bool Ellipsoid = false;
    int Compression = config::kDefaultCompression;
    std::array<int, 4> Speed = config::kDefaultSpeed;
    int IEVer = 0;
    std::vector<FOkiniiri> Okiniiri;
    bool FavoritesCut = false; // the file holds more favourites than are kept
};

// Reads in the order the main window's creation does; defaults when the file is missing. A speed
// is held to its box's range, as a typed one is.
CreationSettings readCreationSettings(const QString& configPath);

// What the first showing takes from Config.ini.
struct ShowingSettings {
    bool fileExists = false; // as for CreationSettings
    // The Form keys; absent ones are empty, and a size that is there but no number reads as 0,
    // too small to use, so that the work area decides.
    std::optional<int> Width, Height, Left, Top;
    QString Lat = config::kDefaultLat;
    QString Lng = config::kDefaultLng;
    QString Zoom = config::kDefaultZoom;
    QString MapType = config::kDefaultGoogleMapType;
    QString URL = config::kDefaultURL;
    QString OldGooURL;
};

// Reads the keys the first showing restores, in one pass. A zoom that is a whole number is held
// to the zoom slider's range; other text is kept for the map pages to judge.
ShowingSettings readShowingSettings(const QString& configPath);
QString zoomWithinSlider(const QString& zoomText);

// What the closing writes.
struct ClosingSettings {
    QString URL, OldGooURL, Lat, Lng, Zoom, MapType;
    QRect normalGeometry; // the window's own area when not maximised
    bool Maximized = false;
    bool Yard = false;
    bool ChangeCursor = true;
    bool ShowRoadLine = true;
    std::array<int, 4> Speed = config::kDefaultSpeed;
    int Compression = config::kDefaultCompression;
};

// The closing's keys in their order, for one write of the file.
std::vector<platform::IniEdit> closingEdits(const ClosingSettings& s);

// Typed helpers over a ConfigKey.
int readInt(const platform::IniFile& ini, const ConfigKey& k, int def);
bool writeText(platform::IniFile& ini, const ConfigKey& k, const QString& v);
bool writeInt(platform::IniFile& ini, const ConfigKey& k, int v);
bool writeFlag(platform::IniFile& ini, const ConfigKey& k, bool v);
platform::IniEdit textEdit(const ConfigKey& k, const QString& v);
platform::IniEdit intEdit(const ConfigKey& k, int v);
platform::IniEdit flagEdit(const ConfigKey& k, bool v);

// The message when Config.ini could not be written: the reason follows on its own line.
QString settingsSaveFailedMessage(const QString& reason);
// The message when Config.ini is there but was not read at start-up.
QString settingsNotReadMessage(const QString& problem);

} // namespace zelmar::shell

/*
 * Moves settings between Config.ini and plain structs. The two reading passes each load one
 * snapshot and copy its values into a struct, whose own defaults stand when the snapshot was not
 * read. Closing goes the other way: closingEdits turns a struct into a list of edits and leaves
 * the writing to its caller. Speeds and numeric zooms are clamped while they are read, so an
 * edited file cannot push them past their controls.
 */
#include "shell/config_ini.h"

#include "shell/track_bar.h"

#include <algorithm>

namespace zelmar::shell {

using platform::IniEdit;
using platform::IniFile;
using platform::IniSnapshot;

int readInt(const IniFile& ini, const ConfigKey& k, int def) {
    return ini.readInteger(k.sectionName(), k.keyName(), def);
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
IniEdit textEdit(const ConfigKey& k, const QString& v) {
    return IniEdit::write(k.sectionName(), k.keyName(), v);
}
IniEdit intEdit(const ConfigKey& k, int v) {
    // Numbers and flags both become text edits, so textEdit is the one place where a key turns
    // into an edit.
    return textEdit(k, QString::number(v));
}
IniEdit flagEdit(const ConfigKey& k, bool v) {
    return textEdit(k, v ? QStringLiteral("1") : QStringLiteral("0"));
}

QString settingsSaveFailedMessage(const QString& reason) {
    QString m = QStringLiteral("設定を保存できませんでした。");
    // An empty reason adds no line break, so the message does not end in a blank line.
    if (!reason.isEmpty())
        m += QLatin1Char('\n') + reason;
    return m;
}

QString settingsNotReadMessage(const QString& problem) {
    // The added text promises the user that the file is left as it is, so a caller that shows it
    // must not write settings in that run.
    return problem +
           QStringLiteral("\n既定の設定で起動します。このファイルは書き換えずに残します。");
}

namespace {

QString text(const IniSnapshot& ini, const ConfigKey& k, const QString& def) {
    return ini.readString(k.sectionName(), k.keyName(), def);
}
int integer(const IniSnapshot& ini, const ConfigKey& k, int def) {
    return ini.readInteger(k.sectionName(), k.keyName(), def);
}
bool flag(const IniSnapshot& ini, const ConfigKey& k, bool def) {
    return ini.readBool(k.sectionName(), k.keyName(), def);
}
// Tells an absent key from one whose value is no number: the first gives nullopt, the second gives
// `unreadable`.
std::optional<int> present(const IniSnapshot& ini, const ConfigKey& k, int unreadable) {
    if (!ini.valueExists(k.sectionName(), k.keyName()))
        return std::nullopt;
    return integer(ini, k, unreadable);
}

} // namespace

CreationSettings readCreationSettings(const QString& configPath) {
    CreationSettings c;
    const IniSnapshot ini = IniSnapshot::load(configPath);
    // Only the problem text is filled in here; fileExists stays false and the other fields keep
    // their defaults.
    if (ini.status() != IniSnapshot::Status::Read) {
        c.problem = ini.problem();
        return c;
    }
    c.fileExists = true;
    c.Yard = flag(ini, config::Yard, false);
    c.IsChangeCursor = flag(ini, config::ChangeCursor, true);
    c.ShowRoadLine = flag(ini, config::ShowRoadLine, true);
    c.NotShowAddress = flag(ini, config::NotShowAddress, false);
    c.ShowAllPlaceOnTrip = flag(ini, config::ShowAllPlaceOnTrip, false);
    c.Ellipsoid = flag(ini, config::Ellipsoid, false);
    c.Compression = integer(ini, config::Compression, config::kDefaultCompression);
    // The ranges are shifted by one against the speeds: Speed[0] is held to kTrackBarRanges[1] and
    // Speed[3] to kTrackBarRanges[4]. A change to either array's order must keep this pairing.
    for (size_t i = 0; i < c.Speed.size(); ++i) {
        // A speed outside the box's range gives times before the start or beyond any clock.
        const TrackBarRange& box = kTrackBarRanges[i + 1];
        c.Speed[i] =
            std::clamp(integer(ini, config::Speed[i], config::kDefaultSpeed[i]), box.Min, box.Max);
    }
    c.IEVer = integer(ini, config::IEVer, 0);
    // FavoritesCut is filled through the pointer by the same call that returns the list.
    c.Okiniiri = mapview::readFavorites(ini, &c.FavoritesCut);
    return c;
}

QString zoomWithinSlider(const QString& zoomText) {
    bool ok = false;
    const int zoom = zoomText.trimmed().toInt(&ok);
    if (!ok)
        return zoomText;
    // Text already in range is returned as it came, spaces included; only a number outside it is
    // rewritten. Were the range 1 to 20, "25" would become "20", while " 7 " would stay as it is.
    const int held = std::clamp(zoom, kZoomTrackBarRange.Min, kZoomTrackBarRange.Max);
    return held == zoom ? zoomText : QString::number(held);
}

ShowingSettings readShowingSettings(const QString& configPath) {
    ShowingSettings s;
    const IniSnapshot ini = IniSnapshot::load(configPath);
    // The reason for a failed read is not passed on here; readCreationSettings reports it.
    if (ini.status() != IniSnapshot::Status::Read)
        return s;
    s.fileExists = true;
    // No default position or size is put in, so the caller can tell a missing Left from a stored
    // 0.
    s.Width = present(ini, config::FormWidth, 0);
    s.Height = present(ini, config::FormHeight, 0);
    s.Left = present(ini, config::FormLeft, 0);
    s.Top = present(ini, config::FormTop, 0);
    s.Lat = text(ini, config::Lat, config::kDefaultLat);
    s.Lng = text(ini, config::Lng, config::kDefaultLng);
    s.Zoom = zoomWithinSlider(text(ini, config::ZoomLevel, config::kDefaultZoom));
    s.MapType = text(ini, config::MapType, config::kDefaultGoogleMapType);
    s.URL = text(ini, config::UrlValue, config::kDefaultURL);
    s.OldGooURL = text(ini, config::OldGooURL, QString());
    return s;
}

// The Form size and place come from the normal geometry and the maximised state has its own flag,
// so closing a maximised window keeps the area it returns to. NotShowAddress and Ellipsoid, among
// others, are read at creation but are not in this list.
std::vector<IniEdit> closingEdits(const ClosingSettings& s) {
    std::vector<IniEdit> e{
        textEdit(config::UrlValue, s.URL),
        textEdit(config::OldGooURL, s.OldGooURL),
        textEdit(config::Lat, s.Lat),
        textEdit(config::Lng, s.Lng),
        textEdit(config::ZoomLevel, s.Zoom),
        textEdit(config::MapType, s.MapType),
        intEdit(config::FormWidth, s.normalGeometry.width()),
        intEdit(config::FormHeight, s.normalGeometry.height()),
        intEdit(config::FormLeft, s.normalGeometry.x()),
        intEdit(config::FormTop, s.normalGeometry.y()),
        flagEdit(config::FormMaximized, s.Maximized),
        flagEdit(config::Yard, s.Yard),
        flagEdit(config::ChangeCursor, s.ChangeCursor),
        flagEdit(config::ShowRoadLine, s.ShowRoadLine),
    };
    // The index is also the key's name, so Speed[2] goes to key "2", where readCreationSettings
    // looks for it.
    for (size_t i = 0; i < s.Speed.size(); ++i)
        e.push_back(intEdit(config::Speed[i], s.Speed[i]));
    e.push_back(intEdit(config::Compression, s.Compression));
    return e;
}

} // namespace zelmar::shell

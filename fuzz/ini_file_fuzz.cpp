// Settings files come from anywhere: Config.ini and Memo.ini are the user's, edited by hand or
// copied from another machine, and Data/Settings.ini is the installer's. Any bytes are read by
// every reader the program has for them, then written to. Beyond "no crash, no undefined
// behaviour", these rules hold for every file:
//  - every section and key the file lists is found again by its name;
//  - a write changes the key written and no other value the file held;
//  - the memo state and the favourites read back as they were written;
//  - writing the same value twice leaves the same bytes (the file settles after one write);
//  - refused settings fall back to usable defaults.
#include "fuzz/fuzz_check.h"
#include "mapview/favourites.h"
#include "overlay/memo_state.h"
#include "platform/app_settings.h"
#include "platform/ini_file.h"
#include "shell/config_ini.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace zelmar;
using platform::IniFile;
using platform::IniSnapshot;

QTemporaryDir* folder = nullptr;

using zelmar::fuzz::check;

QString path(const QString& name) {
    return folder->filePath(name);
}

QByteArray fileBytes(const QString& p) {
    QFile f(p);
    check(f.open(QIODevice::ReadOnly), "the written file can be read");
    return f.readAll();
}

void putFile(const QString& p, const QByteArray& bytes) {
    QFile f(p);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
    check(f.write(bytes) == bytes.size(), "scratch file written");
}

// Every value the file holds, by folded section and key, as the first of equal names gives it.
using Values = QHash<QPair<QString, QString>, QString>;

Values allValues(const IniSnapshot& ini) {
    Values v;
    for (const QString& s : ini.readSections()) {
        check(ini.sectionExists(s), "a listed section is found");
        for (const QString& k : ini.readSectionKeys(s)) {
            check(ini.valueExists(s, k), "a listed key is found");
            const QPair<QString, QString> at{s.toCaseFolded(), k.toCaseFolded()};
            if (!v.contains(at))
                v.insert(at, ini.readString(s, k, {}));
        }
    }
    return v;
}

// The file's own section and key where it has one, so that writes land among its lines.
QPair<QString, QString> target(const IniSnapshot& ini, std::size_t pick) {
    const QStringList sections = ini.readSections();
    if (sections.isEmpty())
        return {QStringLiteral("Form"), QStringLiteral("Width")};
    const QString s = sections[static_cast<qsizetype>(pick % sections.size())];
    const QStringList keys = ini.readSectionKeys(s);
    if (keys.isEmpty())
        return {s, QStringLiteral("Value")};
    return {s, keys[static_cast<qsizetype>(pick % keys.size())]};
}

void checkWrite(const QByteArray& file, std::size_t pick) {
    const QString config = path(QStringLiteral("Config.ini"));
    putFile(config, file);
    const IniSnapshot before = IniSnapshot::load(config);
    if (before.status() != IniSnapshot::Status::Read)
        return;
    const Values old = allValues(before);
    const auto [section, key] = target(before, pick);
    const QString value = QStringLiteral("v%1").arg(pick);

    IniFile ini(config);
    check(ini.writeString(section, key, value), "a write succeeds");
    const IniSnapshot after = ini.snapshot();
    check(after.readString(section, key, {}) == value, "the written value reads back");
    const Values now = allValues(after);
    const QPair<QString, QString> written{section.toCaseFolded(), key.toCaseFolded()};
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        if (it.key() == written)
            continue;
        check(now.value(it.key(), QStringLiteral("\x01missing")) == it.value(),
              "a write leaves every other value as it was");
    }
    const QByteArray once = fileBytes(config);
    check(ini.writeString(section, key, value), "the same write succeeds again");
    check(fileBytes(config) == once, "writing the same value again leaves the same bytes");
}

void checkFavorites(const QByteArray& file) {
    const QString config = path(QStringLiteral("Config.ini"));
    putFile(config, file);
    const shell::CreationSettings created = shell::readCreationSettings(config);
    const shell::ShowingSettings shown = shell::readShowingSettings(config);
    check(created.fileExists == shown.fileExists, "both start-up passes see the file");
    if (created.Okiniiri.empty())
        return;
    IniFile ini(config);
    check(mapview::saveFavoritesAfterDelete(ini, created.Okiniiri), "favourites are saved");
    const std::vector<mapview::FOkiniiri> again = mapview::readFavorites(ini.snapshot());
    check(again.size() == created.Okiniiri.size(), "as many favourites read back");
    for (size_t i = 0; i < again.size(); ++i) {
        const mapview::FOkiniiri& a = created.Okiniiri[i];
        const mapview::FOkiniiri& b = again[i];
        check(a.Title == b.Title && a.MapNo == b.MapNo && a.URL == b.URL &&
                  a.MapType == b.MapType && a.Lat == b.Lat && a.Lng == b.Lng && a.Zoom == b.Zoom,
              "a saved favourite reads back as it was");
    }
}

void checkMemo(const QByteArray& file) {
    const QString memoIni = path(QStringLiteral("Memo.ini"));
    putFile(memoIni, file);
    // The picture named after the file's first section, when that makes a plain file name.
    QString name = QStringLiteral("memo");
    const IniSnapshot ini = IniSnapshot::load(memoIni);
    const QStringList sections = ini.readSections();
    if (!sections.isEmpty() && !sections[0].isEmpty() && !sections[0].contains(QLatin1Char('/')) &&
        !sections[0].startsWith(QLatin1Char('.')))
        name = sections[0];
    const QString picture = path(name + QStringLiteral(".png"));
    overlay::MemoData current;
    current.MainFormLeft = 10;
    current.MainFormWidth = 800;
    const std::optional<overlay::MemoData> read = overlay::readMemoSection(picture, current);
    if (read) {
        check(read->MapNo >= -1 && read->MapNo <= 2, "a map number the program knows");
        check(read->MapNo != 2 || !read->IsPanelSettingVisible, "goo never shows the panel");
    }
    if (overlay::memoNameProblem(picture))
        return;
    overlay::MemoData d = read.value_or(current);
    d.MapNo = 1;
    d.Lat = QStringLiteral("35.5");
    d.URL = QStringLiteral("line\r\nbreak");
    if (ini.status() != IniSnapshot::Status::Read && ini.status() != IniSnapshot::Status::Missing) {
        // A file the program could not read is never written over: what it holds would be lost.
        check(bool(overlay::writeMemoSection(picture, d)), "a file not read is not written");
        check(fileBytes(memoIni) == file, "a file not read keeps its bytes");
        return;
    }
    check(!overlay::writeMemoSection(picture, d), "the memo section is written");
    const std::optional<overlay::MemoData> back = overlay::readMemoSection(picture, current);
    check(back.has_value(), "the written memo section is found");
    check(back->MapNo == 1 && back->Lat == d.Lat && back->MapType == d.MapType.trimmed() &&
              back->Zoom == d.Zoom.trimmed() && back->URL == QStringLiteral("line  break") &&
              back->mainFormRect() == d.mainFormRect() &&
              back->IsMainFormMaximized == d.IsMainFormMaximized &&
              back->IsPanelSettingVisible == d.IsPanelSettingVisible,
          "the memo section reads back as written");
}

void checkAppSettings(const QByteArray& file) {
    putFile(path(QStringLiteral("Data/Settings.ini")), file);
    const platform::AppSettings s = platform::AppSettings::load(folder->path());
    check(s.tileCacheMB >= 1 && s.tileCacheMB <= 2047, "a usable tile cache bound");
    for (const auto* t : {&s.roadTiles, &s.photoTiles, &s.terrainTiles}) {
        check(platform::AppSettings::tileURLProblem(t->url).isEmpty(), "a usable tile address");
        check(!t->attribution.isEmpty(), "tiles are attributed");
    }
    check(s.gooBaseURL.endsWith(QLatin1Char('/')) && s.mapPageBaseURL.endsWith(QLatin1Char('/')),
          "base addresses end in a slash");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The settings must come from the file, not from a tester's environment.
    for (const char* key :
         {"MapPageBaseURL", "MapPageParameters", "GooBaseURL", "GooLinkBaseURL",
          "DistanceServiceURL", "DistanceAppId", "MachineKeyRoot", "RoadTileURL", "PhotoTileURL",
          "TerrainTileURL", "RoadTileAttribution", "PhotoTileAttribution", "TerrainTileAttribution",
          "TileCacheMB", "FixedPageWaits"})
        qunsetenv((QByteArray("ZELMAR_") + key).constData());
    // Every write is made durable (synced); in memory that costs nothing, on a disk it would
    // bound the target to a few inputs a second.
    const QString shm = QStringLiteral("/dev/shm");
    folder = QFileInfo(shm).isWritable()
                 ? new QTemporaryDir(shm + QStringLiteral("/zelmar-ini-fuzz-XXXXXX"))
                 : new QTemporaryDir;
    check(folder->isValid() && QDir(folder->path()).mkpath(QStringLiteral("Data")),
          "a scratch folder");
    // The folder goes when the run ends (libFuzzer ends it with exit()); only a crash, whose
    // input is kept, leaves it behind.
    std::atexit([] {
        delete folder;
        folder = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536)
        return -1;
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkWrite(file, size);
    checkFavorites(file);
    checkMemo(file);
    checkAppSettings(file);
    return 0;
}

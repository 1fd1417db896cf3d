/*
 * Ties a picture's path to a section of the Memo.ini in its folder and moves the map view and
 * window state between MemoData and that section. Section name and ini path are worked out from
 * the picture path on each call, so a renamed picture no longer finds its section. The name check
 * is separate: writeMemoSection does not repeat it, so it belongs before a save.
 */
#include "overlay/memo_state.h"

#include "platform/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace zelmar::overlay {
namespace {

// The highest map number accepted on reading, and the one map that forces the settings panel off.
constexpr int kGoo = 2;

QString boolText(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

bool hasControlCharacter(const QString& s) {
    for (const QChar c : s)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

// Only the last extension counts: "a.PNG" stays, while "trip.v2" becomes "trip.v2.png".
QString memoImageFileName(const QString& chosen) {
    if (QFileInfo(chosen).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + QStringLiteral(".png");
}

QString memoSectionName(const QString& imagePath) {
    return QFileInfo(imagePath).completeBaseName();
}

QString memoIniPath(const QString& imagePath) {
    return QFileInfo(imagePath).absoluteDir().filePath(kMemoIniName);
}

std::optional<QString> memoNameProblem(const QString& imagePath) {
    const QString section = memoSectionName(imagePath);
    // Blanks inside the name pass; only those at the ends make it differ from its trimmed form.
    // The message shows the simplified name, so a line break in it cannot split the text.
    if (hasControlCharacter(section) || section != section.trimmed())
        return QStringLiteral("「%1」はメモ書き作業状態の名前に使えません。\n"
                              "改行などの制御文字や前後の空白のない名前で保存してください。")
            .arg(section.simplified());
    // Another picture of the folder whose section would be found under this name.
    const platform::IniFile ini(memoIniPath(imagePath));
    const QDir folder = QFileInfo(imagePath).absoluteDir();
    for (const QString& other : ini.readSections()) {
        // An identical name is this picture's own section, which a save replaces, so it is no
        // clash.
        if (other == section || other.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        // A section differing only in case blocks the name only while its picture exists. With
        // section "trip", saving "Trip.png" is refused if trip.png is there and allowed if only
        // the section is left.
        for (const QString& file : folder.entryList(QDir::Files)) {
            if (memoSectionName(file) == other &&
                QFileInfo(file).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
                return QStringLiteral(
                           "「%1」は同じフォルダーの「%2」と大文字・小文字だけが違うため、"
                           "メモ書き作業状態の名前に使えません。\n別の名前で保存してください。")
                    .arg(section, file);
        }
    }
    return std::nullopt;
}

// Key names must match those in readMemoSection. saveMemoState also compares these values as text
// with what Memo.ini holds, so each needs one fixed spelling.
QList<std::pair<QString, QString>> memoSectionKeys(const MemoData& d) {
    return {
        {QStringLiteral("MapNo"), QString::number(d.MapNo)},
        {QStringLiteral("MapType"), d.MapType},
        {QStringLiteral("Lat"), d.Lat},
        {QStringLiteral("Lng"), d.Lng},
        {QStringLiteral("Zoom"), d.Zoom},
        {QStringLiteral("URL"), d.URL},
        {QStringLiteral("MainFormLeft"), QString::number(d.MainFormLeft)},
        {QStringLiteral("MainFormTop"), QString::number(d.MainFormTop)},
        {QStringLiteral("MainFormWidth"), QString::number(d.MainFormWidth)},
        {QStringLiteral("MainFormHeight"), QString::number(d.MainFormHeight)},
        {QStringLiteral("IsMainFormMaximized"), boolText(d.IsMainFormMaximized)},
        {QStringLiteral("IsPanelSettingVisible"), boolText(d.IsPanelSettingVisible)},
    };
}

platform::WriteError writeMemoSection(const QString& imagePath, const MemoData& d) {
    platform::IniFile ini(memoIniPath(imagePath));
    if (!ini.replaceSection(memoSectionName(imagePath), memoSectionKeys(d)))
        return ini.lastError();
    return std::nullopt;
}

std::optional<MemoData> readMemoSection(const QString& imagePath, const MemoData& current) {
    // One reading of Memo.ini for all twelve keys.
    const platform::IniSnapshot ini = platform::IniSnapshot::load(memoIniPath(imagePath));
    const QString s = memoSectionName(imagePath);
    if (!ini.sectionExists(s))
        return std::nullopt;
    MemoData d;
    d.MapNo = ini.readInteger(s, QStringLiteral("MapNo"), -1);
    // A stored 3 or -7 becomes -1, but the other keys are still read.
    if (d.MapNo < 0 || d.MapNo > kGoo)
        d.MapNo = -1;
    d.MapType = ini.readString(s, QStringLiteral("MapType"), {});
    d.Lat = ini.readString(s, QStringLiteral("Lat"), {});
    d.Lng = ini.readString(s, QStringLiteral("Lng"), {});
    d.Zoom = ini.readString(s, QStringLiteral("Zoom"), {});
    d.URL = ini.readString(s, QStringLiteral("URL"), {});
    // The fallback works key by key: a section with only MainFormLeft combines that saved value
    // with the current top, width and height.
    d.MainFormLeft = ini.readInteger(s, QStringLiteral("MainFormLeft"), current.MainFormLeft);
    d.MainFormTop = ini.readInteger(s, QStringLiteral("MainFormTop"), current.MainFormTop);
    d.MainFormWidth = ini.readInteger(s, QStringLiteral("MainFormWidth"), current.MainFormWidth);
    d.MainFormHeight = ini.readInteger(s, QStringLiteral("MainFormHeight"), current.MainFormHeight);
    d.IsMainFormMaximized =
        ini.readBool(s, QStringLiteral("IsMainFormMaximized"), current.IsMainFormMaximized);
    d.IsPanelSettingVisible =
        ini.readBool(s, QStringLiteral("IsPanelSettingVisible"), current.IsPanelSettingVisible);
    // Comes after the key is read, so that it overrides even a stored 1.
    if (d.MapNo == kGoo)
        d.IsPanelSettingVisible = false;
    return d;
}

// Loads the file again, so the answer describes Memo.ini as it is now, not as an earlier read
// found it.
std::optional<QString> memoIniProblem(const QString& imagePath) {
    const platform::IniSnapshot ini = platform::IniSnapshot::load(memoIniPath(imagePath));
    if (ini.problem().isEmpty())
        return std::nullopt;
    return ini.problem();
}

QString memoNoDataMessage(const QString& section) {
    return QLatin1Char('"') + section + QStringLiteral("\"のデータはありませんでした。");
}

} // namespace zelmar::overlay

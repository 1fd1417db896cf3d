#pragma once
// The memo work state: a PNG of the drawing beside a section of Memo.ini in the same folder,
// named after the picture, that brings the same map view and window back.
#include "platform/atomic_file.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>

namespace zelmar::overlay {

inline const QString kMemoFilter = QStringLiteral("pngファイル(*.png)|*.png");
inline const QString kMemoIniName = QStringLiteral("Memo.ini");
inline const QString kMemoLoadFailed = QStringLiteral("メモを読み込めませんでした。");
// A memo picture holds one screen's drawing; a file beyond this is no memo picture.
inline constexpr qint64 kMaxMemoPictureBytes = qint64{256} << 20;

// The record FMemoData.
struct MemoData {
    int MapNo = -1;                  // 0 Google, 1 Yahoo!, 2 goo; -1: no map
    QString URL;                     // goo
    QString MapType, Lat, Lng, Zoom; // Google and Yahoo!
    int MainFormLeft = 0, MainFormTop = 0, MainFormWidth = 0, MainFormHeight = 0;
    bool IsMainFormMaximized = false;
    bool IsPanelSettingVisible = true;

    QRect mainFormRect() const {
        return {MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight};
    }
};

// The picture's file name: as chosen when it ends in ".png" (any letter case), else with ".png"
// appended, so that the drawing is always kept with its alpha.
QString memoImageFileName(const QString& chosen);
// The section of a picture: its file name without folder and last extension.
QString memoSectionName(const QString& imagePath);
QString memoIniPath(const QString& imagePath);

// Why the picture's name cannot name a section of the folder's Memo.ini that would read back as
// this picture's own: a line break or other control character, blanks at either end, or another
// picture of the folder whose name differs only in letter case (sections are found without
// regard to case). Nothing when it can.
std::optional<QString> memoNameProblem(const QString& imagePath);

// The twelve keys of a section, in the order they are written.
QList<std::pair<QString, QString>> memoSectionKeys(const MemoData& data);

// Erases the picture's section and writes the twelve keys anew, in one write of Memo.ini.
platform::WriteError writeMemoSection(const QString& imagePath, const MemoData& data);

// The picture's section, or nothing when Memo.ini has none. Absent keys take the defaults: map
// -1, empty texts, and the current window's place and panel (from `current`). A map other than
// Google, Yahoo! or goo reads as -1. A goo map never shows the settings panel.
std::optional<MemoData> readMemoSection(const QString& imagePath, const MemoData& current);

// Why the picture's Memo.ini was not read (too large, unreadable, not text), in words for the
// user; nothing when it was read or is missing.
std::optional<QString> memoIniProblem(const QString& imagePath);

// The message for a picture without a section: its base name in double quotes.
QString memoNoDataMessage(const QString& section);

} // namespace zelmar::overlay

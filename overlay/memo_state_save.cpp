#include "overlay/memo_state_save.h"

#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/write_stages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace zelmar::overlay {
namespace {

const QString kNoteSection = QStringLiteral("MemoSave");
const QString kNoteKeysSection = QStringLiteral("Section");
const QString kNoteImage = QStringLiteral("Image");
const QString kNotePicture = QStringLiteral("Picture");

// 0 when the staged picture now stands under the picture's name, else the error number.
int putStagedPicture(const QString& picture) {
    const QByteArray from = QFile::encodeName(stagedMemoPicturePath(picture));
    if (::rename(from.constData(), QFile::encodeName(picture).constData()) != 0)
        return errno;
    platform::syncFolderOf(picture);
    platform::writeStage(platform::kStageRenamed, picture);
    return 0;
}

// Memo.ini holds the section with exactly these keys and values.
bool sectionHolds(const QString& iniPath, const QString& section,
                  const QList<std::pair<QString, QString>>& keys) {
    const platform::IniSnapshot ini = platform::IniSnapshot::load(iniPath);
    if (!ini.sectionExists(section))
        return false;
    for (const auto& [key, value] : keys)
        if (!ini.valueExists(section, key) || ini.readString(section, key, {}) != value)
            return false;
    return true;
}

void removeNote(const QString& notePath) {
    QFile::remove(notePath);
    platform::writeStage("removed", notePath);
}

} // namespace

QString stagedMemoPicturePath(const QString& picturePath) {
    const QFileInfo info(picturePath);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".memo-new");
}

platform::WriteError saveMemoState(const QString& imagePath, const QByteArray& png,
                                   const MemoData& data, const QString& notePath) {
    // A save cut off earlier is settled first: its note is about to be replaced.
    finishMemoSave(notePath);
    // The file the picture is written to: the one a link under the chosen name names, as the
    // atomic writer replaces it.
    const QString picture = platform::fileBehindLinks(imagePath);
    if (picture.isEmpty())
        return platform::fileErrorReason(ELOOP) + QStringLiteral("\nファイル: ") +
               QDir::toNativeSeparators(imagePath);
    const QString staged = stagedMemoPicturePath(picture);
    const QList<std::pair<QString, QString>> keys = memoSectionKeys(data);

    // 1. The note: which picture, and the section that makes the save complete. Without it (a
    // data folder that cannot be written) the save still keeps each file whole.
    std::vector<platform::IniEdit> note{
        platform::IniEdit::erase(kNoteSection), platform::IniEdit::erase(kNoteKeysSection),
        platform::IniEdit::write(kNoteSection, kNoteImage, QFileInfo(imagePath).absoluteFilePath()),
        platform::IniEdit::write(kNoteSection, kNotePicture, picture)};
    for (const auto& [key, value] : keys)
        note.push_back(platform::IniEdit::write(kNoteKeysSection, key, value));
    platform::IniFile noteFile(notePath);
    const bool noted = noteFile.apply(note);

    // 2. The new picture beside the old one, with the old one's owner and permissions; refused
    // when the user may not write the old one.
    if (const platform::WriteError e =
            platform::writeReplacementFile(staged, png, picture, imagePath)) {
        if (noted)
            removeNote(notePath);
        return e;
    }
    // 3. The section: from here on the save counts as made.
    platform::IniFile ini(memoIniPath(imagePath));
    if (!ini.replaceSection(memoSectionName(imagePath), keys)) {
        QFile::remove(staged);
        if (noted)
            removeNote(notePath);
        return ini.lastError();
    }
    // 4. The picture under its name. Should that fail, the note stays for the next start.
    if (const int error = putStagedPicture(picture))
        return platform::fileErrorReason(error) + QStringLiteral("\nファイル: ") +
               QDir::toNativeSeparators(imagePath);
    if (noted)
        removeNote(notePath);
    return std::nullopt;
}

void finishMemoSave(const QString& notePath) {
    const platform::IniSnapshot note = platform::IniSnapshot::load(notePath);
    if (note.status() == platform::IniSnapshot::Status::Missing)
        return;
    const QString image = note.readString(kNoteSection, kNoteImage, {});
    const QString picture = note.readString(kNoteSection, kNotePicture, {});
    if (!image.isEmpty() && !picture.isEmpty() &&
        QFileInfo::exists(stagedMemoPicturePath(picture))) {
        QList<std::pair<QString, QString>> keys;
        for (const QString& key : note.readSectionKeys(kNoteKeysSection))
            keys.append({key, note.readString(kNoteKeysSection, key, {})});
        if (!keys.isEmpty() && sectionHolds(memoIniPath(image), memoSectionName(image), keys)) {
            if (putStagedPicture(picture) != 0)
                return;
        } else {
            QFile::remove(stagedMemoPicturePath(picture));
        }
    }
    removeNote(notePath);
}

} // namespace zelmar::overlay

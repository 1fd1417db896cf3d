#pragma once
// Saving the memo state, which is two files that must agree: the picture under the name the user
// chose and its section of the folder's Memo.ini. Each file alone is replaced atomically, but a
// crash between the two would leave a new picture beside an old section, or, at a first save, a
// picture without a section. So the new picture waits under a hidden name beside the old one
// until Memo.ini holds the new section, and a note in the data folder tells the next start how
// far a cut-off save came: it then puts the waiting picture in place (the section was written) or
// removes it (it was not). The stored files are the ones a plain save writes.
#include "overlay/memo_state.h"
#include "platform/atomic_file.h"

#include <QByteArray>
#include <QString>

namespace zelmar::overlay {

// The note of a memo save in progress, in the data folder.
inline const QString kMemoSaveNoteName = QStringLiteral("MemoSaving.ini");

// The hidden name the new picture waits under until its section is written.
QString stagedMemoPicturePath(const QString& picturePath);

// Writes the picture (png: its encoded bytes) and the section of Memo.ini for imagePath, keeping
// the note at notePath meanwhile. A failure before the section is written leaves the old picture
// and section as they were.
platform::WriteError saveMemoState(const QString& imagePath, const QByteArray& png,
                                   const MemoData& data, const QString& notePath);

// Completes or undoes the save the note at notePath tells of, if any, and removes the note;
// the note stays when the picture could not be put in place.
void finishMemoSave(const QString& notePath);

} // namespace zelmar::overlay

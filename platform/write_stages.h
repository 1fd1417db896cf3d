#pragma once
// Where a save stands, for the test that kills the program in the middle of its saves. Only with
// ZELMAR_WRITE_STAGES=<log file> set does anything happen: each stage of a save appends one line
// "<stage>\t<file>" to that log and then holds the save for ZELMAR_WRITE_STAGE_PAUSE_MS
// milliseconds (200 when not given), so that the test can kill the program while the files stand
// exactly as that stage left them. ZELMAR_WRITE_STAGE_FILES, when given, names the files (names
// without folder, separated by "/") whose saves are logged and held; the others go on unheld.
// Without ZELMAR_WRITE_STAGES a stage costs one test of a flag.
#include <QString>

namespace zelmar::platform {

// Stages of one atomic write, in order.
inline constexpr char kStageTemporary[] = "temporary"; // empty temporary file made
inline constexpr char kStageHalf[] = "half";           // half of the bytes in the temporary file
inline constexpr char kStageSynced[] = "synced";       // all bytes on the disk, not yet renamed
inline constexpr char kStageRenamed[] = "renamed";     // the file replaced under its name

void writeStage(const char* stage, const QString& file);

} // namespace zelmar::platform

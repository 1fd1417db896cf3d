#pragma once
// The road-length file's bytes. It is written in code page 932 (Shift_JIS as Japanese Windows
// systems have it) so that files move between those systems and this one, with CR LF after every
// line and no byte-order mark. Reading honours a UTF-8 or UTF-16 byte-order mark; a file without
// one is UTF-8 when its bytes are valid UTF-8, otherwise code page 932.
#include "platform/code_page_932.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelmar::route {

// Files larger than this are no road-length file (a real one holds a few lines).
inline constexpr qint64 kMaxRoadLengthFileBytes = 1 << 20;

using platform::FromCodePage932;
using platform::ToCodePage932;

// The lines as the file holds them. When some text cannot be kept in code page 932, the file is
// written as UTF-8 with its byte-order mark instead, so that nothing the user typed is lost.
QByteArray EncodeRoadLengthFile(const QStringList& lines);
// The file's text by the rules above (bytes valid in neither encoding are read as code page 932
// with a replacement character for each bad byte).
QString DecodeRoadLengthFile(const QByteArray& bytes);
// Lines split at CR LF, LF or CR; a break after the last line adds no empty line.
QStringList SplitFileLines(const QString& text);

// The file's bytes; nothing when it cannot be read, is no regular file (a named pipe is never
// waited on) or is too large to be a road-length file.
std::optional<QByteArray> ReadRoadLengthFile(const QString& path);

} // namespace zelmar::route

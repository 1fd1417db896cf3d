#pragma once
// Code page 932 (Shift_JIS as Japanese Windows systems have it), through iconv: the encoding of
// the road-length file and of settings files saved by editors and the profile interface on those
// systems.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zelmar::platform {

// Text in code page 932; nothing when a character has no code there or would not read back as
// the same character.
std::optional<QByteArray> ToCodePage932(const QString& text);
// Code page 932 bytes as text; nothing when they are not valid code page 932.
std::optional<QString> FromCodePage932(const QByteArray& bytes);
// As FromCodePage932, with a replacement character for each byte that is no character.
QString FromCodePage932Lenient(const QByteArray& bytes);
// The bytes as UTF-8; nothing when they are not valid UTF-8.
std::optional<QString> FromStrictUtf8(QByteArrayView bytes);

} // namespace zelmar::platform

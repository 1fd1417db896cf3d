/*
 * Converts road-length lines to file bytes and back. On loading, the bytes from ReadRoadLengthFile
 * suit DecodeRoadLengthFile, which settles on one encoding for the whole file, and SplitFileLines
 * cuts the resulting text into lines. The fallback output of EncodeRoadLengthFile begins with the
 * mark that decoding tests first, so it reads back as UTF-8. No state is kept between calls.
 */
#include "route/road_length_encoding.h"

#include "platform/regular_file.h"

#include <QStringDecoder>

namespace zelmar::route {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr char kUtf16BeBom[] = "\xFE\xFF";

// The view ends at the first zero byte, so this works only for marks without one, like these
// three.
bool startsWith(const QByteArray& bytes, const char* mark) {
    return bytes.startsWith(QByteArrayView(mark));
}

} // namespace

QByteArray EncodeRoadLengthFile(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // One character that does not fit switches the whole file to UTF-8, not just its line.
    if (std::optional<QByteArray> bytes = ToCodePage932(text))
        return *bytes;
    return QByteArray(kUtf8Bom) + text.toUtf8();
}

QString DecodeRoadLengthFile(const QByteArray& bytes) {
    if (startsWith(bytes, kUtf8Bom))
        return QString::fromUtf8(bytes.mid(3));
    if (startsWith(bytes, kUtf16LeBom))
        return QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    if (startsWith(bytes, kUtf16BeBom))
        return QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2));
    // Short Japanese text in UTF-8 is often valid code page 932 as well ("出発時刻,09:05" is),
    // while code page 932 text is almost never valid UTF-8: UTF-8 is tried first.
    if (std::optional<QString> text = platform::FromStrictUtf8(bytes))
        return *text;
    if (std::optional<QString> text = FromCodePage932(bytes))
        return *text;
    return platform::FromCodePage932Lenient(bytes);
}

QStringList SplitFileLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // In "a\r\nb" the CR at 1 ends "a", i steps over the LF and start becomes 3, so no empty
        // line comes between.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

std::optional<QByteArray> ReadRoadLengthFile(const QString& path) {
    return platform::readRegularFile(path, kMaxRoadLengthFileBytes);
}

} // namespace zelmar::route

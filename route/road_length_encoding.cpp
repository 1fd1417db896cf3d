#include "route/road_length_encoding.h"

#include "platform/regular_file.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace zelmar::route {

namespace {

constexpr char kCodePage932[] = "CP932";
constexpr char kUtf8[] = "UTF-8";
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr char kUtf16BeBom[] = "\xFE\xFF";
constexpr char kUtf8Replacement[] = "\xEF\xBF\xBD";

// One iconv conversion. With `lenient`, a byte that cannot be read becomes the UTF-8
// replacement character (the target must then be UTF-8); otherwise the conversion fails.
std::optional<QByteArray> convert(const char* to, const char* from, const QByteArray& in,
                                  bool lenient) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    size_t done = 0;
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = out.data() + done;
        size_t dstLeft = static_cast<size_t>(out.size()) - done;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        done = static_cast<size_t>(dst - out.data());
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ, or EINVAL for a sequence cut off at the end: a byte that is no character.
        if (!lenient) {
            ok = false;
            break;
        }
        out.resize(static_cast<qsizetype>(done));
        out.append(kUtf8Replacement);
        done = static_cast<size_t>(out.size());
        out.resize(out.size() + static_cast<qsizetype>(srcLeft) * 2 + 16);
        ++src;
        --srcLeft;
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(static_cast<qsizetype>(done));
    return out;
}

bool startsWith(const QByteArray& bytes, const char* mark) {
    return bytes.startsWith(QByteArrayView(mark));
}

std::optional<QString> strictUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QByteArray> ToCodePage932(const QString& text) {
    std::optional<QByteArray> bytes = convert(kCodePage932, kUtf8, text.toUtf8(), false);
    // Some characters have a code that reads back as another one (a wave dash comes back as a
    // full-width tilde): such text is not kept in this code page.
    if (!bytes || FromCodePage932(*bytes) != text)
        return std::nullopt;
    return bytes;
}

std::optional<QString> FromCodePage932(const QByteArray& bytes) {
    const std::optional<QByteArray> utf8 = convert(kUtf8, kCodePage932, bytes, false);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

QByteArray EncodeRoadLengthFile(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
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
    if (std::optional<QString> text = strictUtf8(bytes))
        return *text;
    if (std::optional<QString> text = FromCodePage932(bytes))
        return *text;
    return QString::fromUtf8(convert(kUtf8, kCodePage932, bytes, true).value_or(QByteArray()));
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

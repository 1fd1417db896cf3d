#include "platform/code_page_932.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace zelmar::platform {

namespace {

constexpr char kCodePage932[] = "CP932";
constexpr char kUtf8[] = "UTF-8";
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

QString FromCodePage932Lenient(const QByteArray& bytes) {
    return QString::fromUtf8(convert(kUtf8, kCodePage932, bytes, true).value_or(QByteArray()));
}

std::optional<QString> FromStrictUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace zelmar::platform

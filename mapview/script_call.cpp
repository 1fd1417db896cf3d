/*
 * Builds the JavaScript text for calling a page function and for reading an element's property;
 * nothing is run here. scriptCall checks the function name and joins the arguments that jsArgument
 * renders, while tagValueScript puts its id and attribute straight through jsStringLiteral.
 * Numbers, true, false and null go into the script bare, and other values go in as quoted
 * literals, which keeps text from being read as code.
 */
#include "mapview/script_call.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zelmar::mapview {

namespace {

QString hex4(char16_t c) {
    return QStringLiteral("\\u%1").arg(static_cast<unsigned>(c), 4, 16, QLatin1Char('0'));
}

QString realText(double v) {
    if (std::isnan(v)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(v)) {
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Formatted as a float, because widening to double first would show extra digits: 0.1f would come
// out as 0.10000000149011612 instead of 0.1.
QString floatText(float v) {
    if (!std::isfinite(v)) {
        return realText(v);
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
}

} // namespace

QString jsStringLiteral(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'<':
            // "</script>" and "<!--" must not appear when the text sits inside a script element.
            out += hex4(c);
            break;
        case u'>':
            out += hex4(c);
            break;
        // U+2028 and U+2029 end a line in JavaScript, and before ES2019 a raw one inside a string
        // literal was a syntax error.
        case 0x2028:
        case 0x2029:
            out += hex4(c);
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += hex4(c);
            } else {
                out += QChar(c);
            }
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString jsArgument(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return QStringLiteral("null");
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
        return floatText(value.toFloat());
    case QMetaType::Double:
        return realText(value.toDouble());
    // A value QVariant cannot turn into text, such as a QVariantMap, arrives as an empty literal.
    default:
        return jsStringLiteral(value.toString());
    }
}

// Accepts ASCII names only and no dots, since scriptCall looks up a single property of window;
// "map.zoom" and "2f" are refused.
bool isScriptIdentifier(const QString& name) {
    if (name.isEmpty()) {
        return false;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (digit && i > 0))) {
            return false;
        }
    }
    return true;
}

QString scriptCall(const QString& name, const QVariantList& params) {
    if (!isScriptIdentifier(name)) {
        return {};
    }
    QStringList args;
    args.reserve(params.size());
    for (const QVariant& p : params) {
        args << jsArgument(p);
    }
    // Look the function up as a property so that a page without it stays untouched.
    return QStringLiteral("(function(){var f=window[%1];if(typeof f==='function'){f(%2);}})();")
        .arg(jsStringLiteral(name), args.join(QLatin1Char(',')));
}

// A missing element or property gives null, which differs from the "" of an empty property.
// String(v) lets numbers such as offsetLeft arrive as text. Both places are filled by one arg()
// call, so an id that contains "%2" is not filled in again.
QString tagValueScript(const QString& id, const QString& attribute) {
    return QStringLiteral("(function(){var e=document.getElementById(%1);if(!e){return null;}"
                          "var v=e[%2];if(v===undefined||v===null){return null;}"
                          "return String(v);})();")
        .arg(jsStringLiteral(id), jsStringLiteral(attribute));
}

} // namespace zelmar::mapview

/*
 * Splits text at line breaks, trying CR LF first so it counts once.
 */
#include "mapview/source_lines.h"

#include <QRegularExpression>

namespace zelmar::mapview {

QStringList SourceLines(const QString& source) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return source.split(lineBreak);
}

} // namespace zelmar::mapview

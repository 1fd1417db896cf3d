#pragma once
// A page's source as the lines the readers of titles, position lines and addresses look at.
#include <QString>
#include <QStringList>

namespace zelmar::mapview {

// Split at CR LF, LF or CR.
QStringList SourceLines(const QString& source);

} // namespace zelmar::mapview

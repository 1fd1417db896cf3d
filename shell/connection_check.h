#pragma once
// The start-up check that the map pages can be reached: a file address needs its folder, a web
// address must answer (any HTTP status counts as an answer, as an opened address does).
#include <QString>

namespace zelmar::shell {

inline const QString kNoInternetMessage =
    QStringLiteral("インターネットにつながっていません。\r終了します。");

// True when the base address of the map pages can be opened.
bool mapPagesReachable(const QString& mapPageBaseURL);

} // namespace zelmar::shell

#pragma once
// The distance service asked for the straight-line distance between two positions: one
// synchronous GET, bounded in time, its XML answer read for the kilometres.
#include "measure/line_distance.h"

#include <QString>

namespace zelmar::measure {

// What the user is told when the service gave no distance (the technical text follows).
inline const QString kDistanceServiceUnreachable =
    QStringLiteral("距離サービスに問い合わせできませんでした。");
inline const QString kDistanceServiceRefused =
    QStringLiteral("距離サービスが要求を受け付けませんでした。");
inline const QString kDistanceServiceUnreadable =
    QStringLiteral("距離サービスの応答から距離を読み取れませんでした。");

struct ServiceDistance {
    long double metres = 0; // 0: the service gave none (the pixel estimate is used)
    QString message;        // what the user is told when the request or its answer failed
};

// Any failure (no answer, an HTTP error, an empty body, an unreadable number) gives 0 metres and
// a message in Japanese that says which, followed by the answer's status line (the transfer's own
// words when no answer arrived). An answer without a distance line gives 0 metres and no message.
ServiceDistance RequestLineDistance(const QString& serviceUrl, const QString& appId,
                                    LinePointLatLng p0, LinePointLatLng p1,
                                    int timeoutMs = kDistanceServiceTimeoutMs);

} // namespace zelmar::measure

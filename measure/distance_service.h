#pragma once
// The distance service asked for the straight-line distance between two positions: one
// synchronous GET, bounded in time, its XML answer read for the kilometres.
#include "measure/line_distance.h"

#include <QString>

namespace zelmar::measure {

struct ServiceDistance {
    long double metres = 0; // 0: the service gave none (the pixel estimate is used)
    QString message;        // what the user is told when the request or its answer failed
};

// Any failure (no answer, an HTTP error, an empty body, an unreadable number) gives 0 metres and
// the answer's status line as the message (the transfer's own error when no answer arrived).
// An answer without a distance line gives 0 metres and no message.
ServiceDistance RequestLineDistance(const QString& serviceUrl, const QString& appId,
                                    LinePointLatLng p0, LinePointLatLng p1,
                                    int timeoutMs = kDistanceServiceTimeoutMs);

} // namespace zelmar::measure

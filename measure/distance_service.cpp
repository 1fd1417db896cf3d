#include "measure/distance_service.h"

#include "platform/http_client.h"

namespace zelmar::measure {

namespace {

// The Japanese sentence first; the answer's status line (or the transfer's own words when no
// answer arrived) after it, for whoever looks into the fault.
QString failureText(const platform::HttpResponse& r) {
    QString text;
    QString detail = r.statusLine;
    if (!r.ok()) {
        text = kDistanceServiceUnreachable + platform::httpFailureReason(r.failure);
        detail = r.error;
    } else if (!r.isSuccess()) {
        text = kDistanceServiceRefused;
    } else {
        text = kDistanceServiceUnreadable;
    }
    if (detail.isEmpty() && r.ok())
        detail = QStringLiteral("HTTP %1").arg(r.status);
    if (!detail.isEmpty())
        text += QStringLiteral("\n（") + detail + QStringLiteral("）");
    return text;
}

} // namespace

ServiceDistance RequestLineDistance(const QString& serviceUrl, const QString& appId,
                                    LinePointLatLng p0, LinePointLatLng p1, int timeoutMs) {
    platform::HttpGetOptions options;
    options.timeoutMs = timeoutMs;
    options.connectTimeoutMs = timeoutMs;
    const platform::HttpResponse r =
        platform::httpGet(DistanceQueryUrl(serviceUrl, appId, p0, p1), options);
    if (!r.isSuccess() || r.body.isEmpty())
        return {0, failureText(r)};
    const std::optional<long double> km = DistanceKmFromAnswer(r.body);
    if (!km)
        return {0, failureText(r)};
    return {*km * 1000, {}};
}

} // namespace zelmar::measure
